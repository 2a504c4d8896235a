/*
 * Turns a settings key into a web address and opens it only after a long press and a correct sum.
 * OpenLink builds the address, parks it in the static s_PendingAddress and loads the gate's scene;
 * the component in that scene reads it back once the sum is right. Update drives one of two steps,
 * chosen by m_HoldDone: UpdateHold counts the press, then Type collects digits and calls Check on
 * the last one. A wrong answer goes back to the hold step with the address still pending.
 */
#include "game/ui/ParentalGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebAddress.h"
#include "engine/ui/ScreenLayout.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UINavigationController.h"

#include <algorithm>

namespace
{
// Totals run from 10 to 18, so a full answer has two digits; a wider addend range would have to
// keep to that.
constexpr size_t k_AnswerDigits = 2;
} // namespace

std::optional<std::string> ParentalGate::LinkAddress(const std::string& settingKey, std::string_view page,
                                                     std::string_view query)
{
    std::string address = engine::Settings::GetString(settingKey);
    if (!engine::WebAddress::IsHttpOrHttps(address))
    {
        engine::Log::Error("ParentalGate: the setting '" + settingKey + "' holds no http or https address");
        return std::nullopt;
    }
    constexpr std::string_view k_PlainCharacters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~";
    // Characters such as "#", "%" and spaces are refused, not escaped, so a value must need no
    // encoding: "id=abc-1" passes, "id=a b" does not.
    if (query.find_first_not_of(std::string(k_PlainCharacters) + "=&") != std::string_view::npos)
    {
        engine::Log::Error("ParentalGate: the query '" + std::string(query) +
                           "' holds more than names and values");
        return std::nullopt;
    }
    const std::string queryPart = query.empty() ? "" : "?" + std::string(query);
    if (page.empty())
    {
        return address + queryPart;
    }
    // Without ":", "?" or "#" a page cannot bring its own scheme, query or fragment. Two dots in a
    // row are refused even inside a name, such as "a..b".
    if (page.find_first_not_of(std::string(k_PlainCharacters) + "/") != std::string_view::npos ||
        page.find("..") != std::string_view::npos)
    {
        engine::Log::Error("ParentalGate: the page '" + std::string(page) + "' is no plain path of the site");
        return std::nullopt;
    }
    // Joined at a slash, so the page always stays on the site of the setting.
    while (address.ends_with('/'))
    {
        address.pop_back();
    }
    // Leading slashes are dropped because one is added here: "//terms/" becomes "terms/". A page
    // of slashes alone finds no start, so page.size() gives an empty rest and the address ends in
    // a single slash.
    const size_t start = page.find_first_not_of('/');
    return address + "/" + std::string(page.substr(start == std::string_view::npos ? page.size() : start)) +
           queryPart;
}

bool ParentalGate::OpenLink(const std::string& settingKey, std::string_view page, std::string_view query)
{
    std::optional<std::string> address = LinkAddress(settingKey, page, query);
    if (!address)
    {
        return false;
    }
    // Stored before the scene is requested, because Check reads it from here. If the gate is
    // already loaded, the newer address replaces the one it was going to open.
    s_PendingAddress = std::move(*address);
    if (!engine::SceneManager::IsSceneLoaded(k_SceneName))
    {
        engine::SceneManager::LoadSceneAsync(k_SceneName, engine::LoadSceneMode::Additive);
    }
    return true;
}

// Static, so it can serve as a plain callback for both the back action and the close button.
void ParentalGate::Close()
{
    engine::SceneManager::UnloadSceneAsync(k_SceneName);
}

void ParentalGate::Start()
{
    // The texts come first: the sum and the hold hint below are both written from m_Texts.
    ChooseTexts();
    BindOperations();
    AskNewSum();
    ShowHoldStep(m_Texts.holdText);
    UINavigationController::actionStack.AddAction(&ParentalGate::Close);
    m_PushedBackAction = true;
}

void ParentalGate::ChooseTexts()
{
    const std::string_view language =
        LocalizationController::LanguageName(LocalizationController::Instance()->currentLanguage);
    auto found = texts.find(language);
    if (found == texts.end())
    {
        // With neither the player's language nor "en" in the map, m_Texts stays empty and Word
        // falls back to digits.
        found = texts.find("en");
    }
    if (found != texts.end())
    {
        m_Texts = found->second;
    }
    ScreenWidgets::SetText(title, m_Texts.title);
    ScreenWidgets::SetText(subtitle, m_Texts.subtitle);
    ScreenWidgets::SetText(holdLabel, m_Texts.holdLabel);
}

void ParentalGate::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        // Without a layout no button is bound, but the space bar, the number keys and the back
        // action still work.
        return;
    }
    // A tap on the hold button is what a child does: it only says to keep holding.
    layout->Bind("Hold", [this] { ScreenWidgets::SetText(holdHint, m_Texts.keepHoldingText); });
    for (int digit = 0; digit <= 9; ++digit)
    {
        // The digit is captured by value, so each of "Digit0" to "Digit9" keeps its own number
        // after the loop moves on.
        layout->Bind("Digit" + std::to_string(digit), [this, digit] { Type(digit); });
    }
    layout->Bind("Erase", [this] { Erase(); });
    layout->Bind("Close", &ParentalGate::Close);
}

void ParentalGate::AskNewSum()
{
    std::uniform_int_distribution<int> addend(k_SmallestAddend, k_LargestAddend);
    // Draws both numbers again until the total is large enough: 2 and 5 make 7 and are thrown
    // away, 4 and 6 make 10 and stay.
    do
    {
        m_First = addend(m_Random);
        m_Second = addend(m_Random);
    } while (m_First + m_Second < k_SmallestTotal);
    ScreenWidgets::SetText(question, Word(m_First) + " " + m_Texts.plusWord + " " + Word(m_Second));
    m_Typed.clear();
    ScreenWidgets::SetText(answer, "");
}

// The cast turns a negative number into a huge index, so it takes the same fallback to digits as
// one beyond the word list.
std::string ParentalGate::Word(int number) const
{
    const auto index = static_cast<size_t>(number);
    return index < m_Texts.numberWords.size() ? m_Texts.numberWords[index] : std::to_string(number);
}

// Resets the whole hold step, at the start and after a wrong answer. Clearing m_HoldDone also
// makes Type refuse digits until a new hold is complete.
void ParentalGate::ShowHoldStep(const std::string& hint)
{
    m_Held = 0.0f;
    m_HoldDone = false;
    ScreenWidgets::SetText(holdHint, hint);
    if (engine::Image* fill = holdFill.Get())
    {
        fill->SetFillAmount(0.0f);
    }
    ScreenWidgets::Show(holdStep, true);
    ScreenWidgets::Show(sumStep, false);
}

void ParentalGate::Update()
{
    if (m_HoldDone)
    {
        TypeFromKeyboard();
    }
    else
    {
        UpdateHold();
    }
}

// The button or the space bar, held without a break; letting go starts again from nothing.
void ParentalGate::UpdateHold()
{
    const engine::Button* button = holdButton.Get();
    const bool held =
        (button != nullptr && button->isPressed()) || engine::Input::GetKey(engine::KeyCode::Space);
    // Unscaled time keeps the hold at real seconds even when the game's time is slowed or stopped.
    m_Held = held ? m_Held + engine::Time::unscaledDeltaTime() : 0.0f;
    if (engine::Image* fill = holdFill.Get())
    {
        // Half the time, 1.5 s of 3, fills half the image; the cap covers the last frame, which
        // can overshoot.
        fill->SetFillAmount(std::min(m_Held / k_HoldSeconds, 1.0f));
    }
    if (m_Held >= k_HoldSeconds)
    {
        m_HoldDone = true;
        ScreenWidgets::Show(holdStep, false);
        ScreenWidgets::Show(sumStep, true);
    }
}

void ParentalGate::TypeFromKeyboard()
{
    using engine::KeyCode;
    for (int digit = 0; digit <= 9; ++digit)
    {
        // Relies on the key codes Alpha0 to Alpha9 following one another without a gap.
        if (engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit)))
        {
            Type(digit);
        }
    }
    if (engine::Input::GetKeyDown(KeyCode::Backspace))
    {
        Erase();
    }
}

void ParentalGate::Type(int digit)
{
    // This guard serves both the keypad and the keyboard. When a wrong answer reopens the hold
    // step, further digits pressed in the same frame are dropped here.
    if (!m_HoldDone || digit < 0 || digit > 9 || m_Typed.size() >= k_AnswerDigits)
    {
        return;
    }
    m_Typed += static_cast<char>('0' + digit);
    ScreenWidgets::SetText(answer, m_Typed);
    // For 7 and 5, typing 1 gives "1" and waits; typing 2 gives "12" and is judged at once, with
    // no confirm button.
    if (m_Typed.size() == k_AnswerDigits)
    {
        Check();
    }
}

// Only the first digit can be taken back before the answer counts, since the second is judged as
// it is typed.
void ParentalGate::Erase()
{
    if (!m_Typed.empty())
    {
        m_Typed.pop_back();
        ScreenWidgets::SetText(answer, m_Typed);
    }
}

void ParentalGate::Check()
{
    if (m_Typed != std::to_string(m_First + m_Second))
    {
        // The new sum also clears the typed digits, so the next attempt starts empty.
        AskNewSum();
        ShowHoldStep(m_Texts.wrongAnswerText);
        return;
    }
    engine::Application::OpenURL(s_PendingAddress);
    Close();
}

void ParentalGate::OnDestroy()
{
    // A gate destroyed before Start ran has pushed nothing, and removing an action then would take
    // another screen's entry.
    if (m_PushedBackAction)
    {
        UINavigationController::actionStack.RemoveLastAction();
    }
}
