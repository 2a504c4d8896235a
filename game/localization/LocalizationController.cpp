/*
 * Picks one text table at startup and answers every later lookup from it. OnSingletonAwake turns
 * the device's locale into a language, fills the table through LocalizationsFor and then hands
 * MissionBase a lookup function, so missions get their texts without depending on this class.
 * Lookups by enum go straight to the table, while lookups by name first pass through KeyFromName.
 * Both end in the same missing-text marker when nothing is found, so a caller gets a string in
 * every case and needs no error check.
 */
#include "game/localization/LocalizationController.h"

#include "engine/platform/DeviceLocale.h"
#include "game/persistence/MissionBase.h"
#include "game/util/Logger.h"

#include <algorithm>
#include <array>

namespace
{
using LOCALIZED_STRINGS = LocalizationController::LOCALIZED_STRINGS;
using LANGUAGE = LocalizationController::LANGUAGE;

constexpr std::string_view k_LogCategory = "localizations";

// The array's size comes from k_KeyCount, which is worked out from WEEKLY_BEST as the last
// enumerator. A key added after it must move that constant too. A forgotten row still compiles:
// the array then ends in an entry with an empty name and the first key, AGE_QUESTION.
constexpr std::array<LocalizationController::KeyName, LocalizationController::k_KeyCount> k_KeyNames{{
    {"AGE_QUESTION", LOCALIZED_STRINGS::AGE_QUESTION},
    {"OK", LOCALIZED_STRINGS::OK},
    {"CANCEL", LOCALIZED_STRINGS::CANCEL},
    {"TERMS_TITLE", LOCALIZED_STRINGS::TERMS_TITLE},
    {"TERMS_BODY", LOCALIZED_STRINGS::TERMS_BODY},
    {"YES", LOCALIZED_STRINGS::YES},
    {"NO", LOCALIZED_STRINGS::NO},
    {"PRIVACY_LINK", LOCALIZED_STRINGS::PRIVACY_LINK},
    {"TERMS_LINK", LOCALIZED_STRINGS::TERMS_LINK},
    {"ERROR_TITLE", LOCALIZED_STRINGS::ERROR_TITLE},
    {"PLAY", LOCALIZED_STRINGS::PLAY},
    {"SELECT", LOCALIZED_STRINGS::SELECT},
    {"UNLOCK", LOCALIZED_STRINGS::UNLOCK},
    {"UPGRADE", LOCALIZED_STRINGS::UPGRADE},
    {"INVINCIBILITY", LOCALIZED_STRINGS::INVINCIBILITY},
    {"MAGNET", LOCALIZED_STRINGS::MAGNET},
    {"COINS", LOCALIZED_STRINGS::COINS},
    {"SETTINGS", LOCALIZED_STRINGS::SETTINGS},
    {"MUSIC", LOCALIZED_STRINGS::MUSIC},
    {"SOUND", LOCALIZED_STRINGS::SOUND},
    {"PRIVACY", LOCALIZED_STRINGS::PRIVACY},
    {"TERMS", LOCALIZED_STRINGS::TERMS},
    {"COPYRIGHT", LOCALIZED_STRINGS::COPYRIGHT},
    {"DATA_TRACKING", LOCALIZED_STRINGS::DATA_TRACKING},
    {"SHOP_TITLE", LOCALIZED_STRINGS::SHOP_TITLE},
    {"SHOP_COIN", LOCALIZED_STRINGS::SHOP_COIN},
    {"SHOP_GEM", LOCALIZED_STRINGS::SHOP_GEM},
    {"BACK", LOCALIZED_STRINGS::BACK},
    {"FREE", LOCALIZED_STRINGS::FREE},
    {"WATCH_AD", LOCALIZED_STRINGS::WATCH_AD},
    {"SAVE", LOCALIZED_STRINGS::SAVE},
    {"GIVE_UP", LOCALIZED_STRINGS::GIVE_UP},
    {"QUIT_TITLE", LOCALIZED_STRINGS::QUIT_TITLE},
    {"QUIT_BODY", LOCALIZED_STRINGS::QUIT_BODY},
    {"NO_INTERNET", LOCALIZED_STRINGS::NO_INTERNET},
    {"GREAT", LOCALIZED_STRINGS::GREAT},
    {"NOTIFICATION_DAILY_TITLE", LOCALIZED_STRINGS::NOTIFICATION_DAILY_TITLE},
    {"NOTIFICATION_DAILY_BODY", LOCALIZED_STRINGS::NOTIFICATION_DAILY_BODY},
    {"NOTIFICATION_RANDOM_TITLE", LOCALIZED_STRINGS::NOTIFICATION_RANDOM_TITLE},
    {"NOTIFICATION_RANDOM_BODY1", LOCALIZED_STRINGS::NOTIFICATION_RANDOM_BODY1},
    {"NOTIFICATION_RANDOM_BODY2", LOCALIZED_STRINGS::NOTIFICATION_RANDOM_BODY2},
    {"EARNED", LOCALIZED_STRINGS::EARNED},
    {"SELECTED", LOCALIZED_STRINGS::SELECTED},
    {"BOOSTER", LOCALIZED_STRINGS::BOOSTER},
    {"MISSION_TITLE", LOCALIZED_STRINGS::MISSION_TITLE},
    {"MISSION_CLAIM", LOCALIZED_STRINGS::MISSION_CLAIM},
    {"MISSION_RUN", LOCALIZED_STRINGS::MISSION_RUN},
    {"MISSION_COIN", LOCALIZED_STRINGS::MISSION_COIN},
    {"MISSION_SLIDE", LOCALIZED_STRINGS::MISSION_SLIDE},
    {"MISSION_REWARD", LOCALIZED_STRINGS::MISSION_REWARD},
    {"SCORE", LOCALIZED_STRINGS::SCORE},
    {"RATE_US_TITLE", LOCALIZED_STRINGS::RATE_US_TITLE},
    {"RATE_US_BODY", LOCALIZED_STRINGS::RATE_US_BODY},
    {"DAILY_TITLE", LOCALIZED_STRINGS::DAILY_TITLE},
    {"DAILY_CLAIM", LOCALIZED_STRINGS::DAILY_CLAIM},
    {"DAILY_BODY", LOCALIZED_STRINGS::DAILY_BODY},
    {"DAILY_DAY", LOCALIZED_STRINGS::DAILY_DAY},
    {"LEADERBOARD", LOCALIZED_STRINGS::LEADERBOARD},
    {"POSITION", LOCALIZED_STRINGS::POSITION},
    {"YOU", LOCALIZED_STRINGS::YOU},
    {"BEST_SCORE", LOCALIZED_STRINGS::BEST_SCORE},
    {"NO_AD_BODY", LOCALIZED_STRINGS::NO_AD_BODY},
    {"CALM_ROAD", LOCALIZED_STRINGS::CALM_ROAD},
    {"LEARNER_SPEED", LOCALIZED_STRINGS::LEARNER_SPEED},
    {"RESET_TITLE", LOCALIZED_STRINGS::RESET_TITLE},
    {"RESET_BODY", LOCALIZED_STRINGS::RESET_BODY},
    // The hub's weekly road.
    {"WEEKLY_ROAD", LOCALIZED_STRINGS::WEEKLY_ROAD},
    {"WEEKLY_BEST", LOCALIZED_STRINGS::WEEKLY_BEST},
}};

// In the order the locale is tested in: the first code the locale text contains wins.
constexpr std::array<std::pair<std::string_view, LANGUAGE>, 8> k_LanguageCodes{{
    {"en", LANGUAGE::en},
    {"it", LANGUAGE::it},
    {"de", LANGUAGE::de},
    {"es", LANGUAGE::es},
    {"fr", LANGUAGE::fr},
    {"pt", LANGUAGE::pt},
    {"ms", LANGUAGE::ms},
    {"id", LANGUAGE::id},
}};

// One string for the whole run, because GetLocalizedStringByKey returns a reference and needs
// something that outlives the call to point at.
const std::string& MissingText()
{
    static const std::string s_Missing(LocalizationController::k_MissingText);
    return s_Missing;
}

// The lookup given to MissionBase, which knows keys by name, such as "MISSION_COIN". An unknown
// name reads as the missing text. The instance is fetched at each call, so nothing here holds on
// to it.
std::string LookUpByName(std::string_view keyName, std::string_view placeholderValue)
{
    const std::optional<LOCALIZED_STRINGS> key = LocalizationController::KeyFromName(keyName);
    if (!key)
    {
        return MissingText();
    }
    return LocalizationController::Instance()->GetLocalizedStringByKey(*key, placeholderValue);
}
} // namespace

// The reference points into the table itself or at the shared missing text, so a hit costs no
// copy. A caller that keeps the text beyond the life of the table must copy it.
const std::string& LocalizationController::GetLocalizedStringByKey(LOCALIZED_STRINGS key) const
{
    const auto found = m_Localizations.find(key);
    return found == m_Localizations.end() ? MissingText() : found->second;
}

std::string LocalizationController::GetLocalizedStringByKey(LOCALIZED_STRINGS key,
                                                            std::string_view placeholderValue) const
{
    const auto found = m_Localizations.find(key);
    if (found == m_Localizations.end())
    {
        return MissingText();
    }
    // Works on a copy, so the table keeps its placeholders for the next call.
    std::string text = found->second;
    // Each search resumes behind the value just inserted, so a value that itself contains "[#]" is
    // not replaced again and the loop ends. With "[#]/[#]" and "7", the first match at 0 gives
    // "7/[#]", the search goes on from 1, finds the second at 2 and gives "7/7".
    for (size_t at = text.find(PLACEHOLDER_STRING); at != std::string::npos;
         at = text.find(PLACEHOLDER_STRING, at + placeholderValue.size()))
    {
        text.replace(at, PLACEHOLDER_STRING.size(), placeholderValue);
    }
    return text;
}

// The order of k_LanguageCodes decides when a locale contains more than one code. "fr_CA" contains
// only "fr" and gives fr; "ja_JP" contains none of the codes and gives UNSOPPORTED, which
// OnSingletonAwake turns into English.
LocalizationController::LANGUAGE LocalizationController::ConvertFromTextToLanguage(std::string_view locale)
{
    for (const auto& [code, language] : k_LanguageCodes)
    {
        if (locale.find(code) != std::string_view::npos)
        {
            return language;
        }
    }
    return LANGUAGE::UNSOPPORTED;
}

// Reads the code table backwards, so a language's name is the same code that selects it.
// UNSOPPORTED has no row there and takes the last return. The view points at literal text and
// stays valid.
std::string_view LocalizationController::LanguageName(LANGUAGE language)
{
    for (const auto& [code, entry] : k_LanguageCodes)
    {
        if (entry == language)
        {
            return code;
        }
    }
    return "UNSOPPORTED";
}

std::span<const LocalizationController::KeyName> LocalizationController::KeyNames()
{
    return k_KeyNames;
}

// Compares whole names with case, in a linear scan. An unknown name gives no value rather than a
// default key, which leaves the caller to choose what to show.
std::optional<LocalizationController::LOCALIZED_STRINGS>
LocalizationController::KeyFromName(std::string_view name)
{
    const auto found = std::find_if(k_KeyNames.begin(), k_KeyNames.end(),
                                    [name](const KeyName& entry) { return entry.first == name; });
    if (found == k_KeyNames.end())
    {
        return std::nullopt;
    }
    return found->second;
}

LocalizationController::Localizations LocalizationController::LocalizationsFor(LANGUAGE language)
{
    // There is no default case, so a compiler that checks enum switches can point out a language
    // added without a table. English and UNSOPPORTED leave the switch for the plain English table,
    // which needs no fallback merged in.
    switch (language)
    {
    case LANGUAGE::it:
        return WithEnglishFallback(LoadItalianLocalizations());
    case LANGUAGE::de:
        return WithEnglishFallback(LoadGermanLocalizations());
    case LANGUAGE::es:
        return WithEnglishFallback(LoadSpanishLocalizations());
    case LANGUAGE::fr:
        return WithEnglishFallback(LoadFrenchLocalizations());
    case LANGUAGE::pt:
        return WithEnglishFallback(LoadPortugueseLocalizations());
    case LANGUAGE::ms:
        return WithEnglishFallback(LoadMalasianLocalizations());
    case LANGUAGE::id:
        return WithEnglishFallback(LoadIndonesianLocalizations());
    case LANGUAGE::en:
    case LANGUAGE::UNSOPPORTED:
        break;
    }
    return LoadEnglishLocalizations();
}

LocalizationController::Localizations LocalizationController::WithEnglishFallback(Localizations language)
{
    // merge moves over only the English texts of keys the language lacks.
    language.merge(LoadEnglishLocalizations());
    return language;
}

void LocalizationController::OnSingletonAwake()
{
    const std::string locale = engine::DeviceLocale::Current();
    if (locale.empty())
    {
        // Only logged: an empty locale contains no code, so the steps below end in English.
        Logger::Log(k_LogCategory, "android locale is null");
    }
    Logger::Log(k_LogCategory, "langauge is " + locale);
    LANGUAGE language = ConvertFromTextToLanguage(locale);
    // Resolved before it is stored, so this method leaves currentLanguage naming the language
    // whose table is loaded, not UNSOPPORTED.
    if (language == LANGUAGE::UNSOPPORTED)
    {
        language = LANGUAGE::en;
    }
    currentLanguage = language;
    m_Localizations = LocalizationsFor(language);
    Logger::Log(k_LogCategory, "detected locale is " + std::string(LanguageName(language)));
    // Installed last, once the table is filled. Until then MissionBase answers with its own "###".
    MissionBase::SetTextLookup(&LookUpByName);
}
