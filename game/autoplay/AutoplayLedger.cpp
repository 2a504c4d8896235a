/*
 * Keeps a running balance and logs each change to it through Enter, which writes the text that
 * Line builds.
 */
#include "game/autoplay/AutoplayLedger.h"

#include "engine/core/Log.h"

void AutoplayLedger::Start(int coins, int gems, std::string_view what)
{
    m_Started = true;
    // Replaces the balance, where Earn and Spend change it: 1000, then 37 earned and 600 spent,
    // leaves 437.
    m_Coins = coins;
    m_Gems = gems;
    Enter("start", coins, gems, what);
}

void AutoplayLedger::Earn(int coins, int gems, std::string_view what)
{
    m_Coins += coins;
    m_Gems += gems;
    Enter("earned", coins, gems, what);
}

void AutoplayLedger::Spend(int coins, int gems, std::string_view what)
{
    m_Coins -= coins;
    m_Gems -= gems;
    // Logged as passed, with no minus sign: the word "spent" marks the deduction.
    Enter("spent", coins, gems, what);
}

std::string AutoplayLedger::Line(std::string_view kind, int coins, int gems, std::string_view what)
{
    return std::string(k_Prefix) + std::string(kind) + " " + std::to_string(coins) + " coins " +
           std::to_string(gems) + " gems (" + std::string(what) + ")";
}

void AutoplayLedger::Enter(std::string_view kind, int coins, int gems, std::string_view what)
{
    engine::Log::Info(Line(kind, coins, gems, what));
}
