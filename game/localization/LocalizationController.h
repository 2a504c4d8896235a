#pragma once
// Every text the player reads, by key, in one of eight languages. The language is chosen once, from the
// device's locale, when the instance is created, and the table of that language's built-in texts is fixed
// from then on. Keys the chosen language lacks read in English; a key without any text reads "###".
#include "game/persistence/Singleton.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class LocalizationController : public Singleton<LocalizationController>
{
public:
    enum class LANGUAGE
    {
        en,
        it,
        de,
        es,
        fr,
        pt,
        ms,
        id,
        UNSOPPORTED,
    };

    enum class LOCALIZED_STRINGS
    {
        AGE_QUESTION,
        OK,
        CANCEL,
        TERMS_TITLE,
        TERMS_BODY,
        YES,
        NO,
        PRIVACY_LINK,
        TERMS_LINK,
        ERROR_TITLE,
        PLAY,
        SELECT,
        UNLOCK,
        UPGRADE,
        INVINCIBILITY,
        MAGNET,
        COINS,
        SETTINGS,
        MUSIC,
        SOUND,
        PRIVACY,
        TERMS,
        COPYRIGHT,
        DATA_TRACKING,
        SHOP_TITLE,
        SHOP_COIN,
        SHOP_GEM,
        BACK,
        FREE,
        WATCH_AD,
        SAVE,
        GIVE_UP,
        QUIT_TITLE,
        QUIT_BODY,
        NO_INTERNET,
        GREAT,
        NOTIFICATION_DAILY_TITLE,
        NOTIFICATION_DAILY_BODY,
        NOTIFICATION_RANDOM_TITLE,
        NOTIFICATION_RANDOM_BODY1,
        NOTIFICATION_RANDOM_BODY2,
        EARNED,
        SELECTED,
        BOOSTER,
        MISSION_TITLE,
        MISSION_CLAIM,
        MISSION_RUN,
        MISSION_COIN,
        MISSION_SLIDE,
        MISSION_REWARD,
        SCORE,
        RATE_US_TITLE,
        RATE_US_BODY,
        DAILY_TITLE,
        DAILY_CLAIM,
        DAILY_BODY,
        DAILY_DAY,
        LEADERBOARD,
        POSITION,
        YOU,
        BEST_SCORE,
        NO_AD_BODY,
        CALM_ROAD,
        LEARNER_SPEED,
        RESET_TITLE,
        RESET_BODY,
        // The hub's weekly road.
        WEEKLY_ROAD,
        WEEKLY_BEST,
    };

    using Localizations = std::map<LOCALIZED_STRINGS, std::string>;
    using KeyName = std::pair<std::string_view, LOCALIZED_STRINGS>;

    static constexpr std::string_view PLACEHOLDER_STRING = "[#]";
    static constexpr std::string_view k_MissingText = "###";
    static constexpr int k_KeyCount = static_cast<int>(LOCALIZED_STRINGS::WEEKLY_BEST) + 1;

    // The language in use; English until the table is loaded.
    LANGUAGE currentLanguage = LANGUAGE::en;

    // The text of `key` in the current language, or "###".
    const std::string& GetLocalizedStringByKey(LOCALIZED_STRINGS key) const;
    // The same with every "[#]" replaced by the value (which brings its own leading blank where one is
    // wanted).
    std::string GetLocalizedStringByKey(LOCALIZED_STRINGS key, std::string_view placeholderValue) const;
    const Localizations& localizations() const { return m_Localizations; }

    // The first of "en", "it", "de", "es", "fr", "pt", "ms", "id" that the locale text contains (case
    // matters, so only the language code decides: "in_ID" is no language), else UNSOPPORTED.
    static LANGUAGE ConvertFromTextToLanguage(std::string_view locale);
    // "en", "it", ... and "UNSOPPORTED".
    static std::string_view LanguageName(LANGUAGE language);
    // Every key with its name, in the order of LOCALIZED_STRINGS.
    static std::span<const KeyName> KeyNames();
    static std::optional<LOCALIZED_STRINGS> KeyFromName(std::string_view name);
    // The built-in list of a language (UNSOPPORTED reads as English), English filling any key it lacks.
    static Localizations LocalizationsFor(LANGUAGE language);
    static Localizations WithEnglishFallback(Localizations language);

protected:
    void OnSingletonAwake() override;

private:
    static Localizations LoadEnglishLocalizations();
    static Localizations LoadItalianLocalizations();
    static Localizations LoadGermanLocalizations();
    static Localizations LoadSpanishLocalizations();
    static Localizations LoadFrenchLocalizations();
    static Localizations LoadPortugueseLocalizations();
    static Localizations LoadMalasianLocalizations();
    static Localizations LoadIndonesianLocalizations();

    Localizations m_Localizations;
};
