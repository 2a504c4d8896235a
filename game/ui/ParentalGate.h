#pragma once
// Every link that leaves the game passes a grown-up first. OpenLink takes the address from the settings
// (never from outside input) and shows the gate, a screen of its own over whatever shows: hold a button for
// three seconds, then answer a sum written out in words ("SEVEN PLUS FIVE") on the keypad. Only the right
// answer opens the address; a wrong one asks a new sum after a new hold, and letting go early starts the hold
// again. The back key or the close button leaves without opening anything.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class ParentalGate : public engine::Component
{
public:
    // The gate's scene and screen layout; loaded by this name, it has no member in Scenes.
    static constexpr std::string_view k_SceneName = "ParentalGate";
    static constexpr float k_HoldSeconds = 3.0f;
    // Both numbers of a sum; their total is always two digits, so no single tap answers it.
    static constexpr int k_SmallestAddend = 2;
    static constexpr int k_LargestAddend = 9;
    static constexpr int k_SmallestTotal = 10;

    // Shows the gate for the address of the setting `settingKey`, followed by `page` (a page of that site,
    // e.g. "terms/"), and by `query` after a "?" (e.g. "id=com.vroomly.game"). Answers false, logged, when
    // the setting is no http or https address, the page is no plain path or the query holds more than names,
    // values, "=" and "&"; nothing shows then.
    static bool OpenLink(const std::string& settingKey, std::string_view page = "",
                         std::string_view query = "");
    // The address OpenLink would open: the setting's, with the page joined at a slash and the query after it;
    // none (logged) when it may not be opened.
    static std::optional<std::string> LinkAddress(const std::string& settingKey, std::string_view page = "",
                                                  std::string_view query = "");
    static void Close();
    // The address the shown (or next) gate opens.
    static const std::string& pendingAddress() { return s_PendingAddress; }

    engine::Ref<engine::GameObject> holdStep;
    engine::Ref<engine::Button> holdButton;
    engine::Ref<engine::Image> holdFill;
    engine::Ref<engine::Text> holdHint;
    engine::Ref<engine::GameObject> sumStep;
    engine::Ref<engine::Text> question;
    engine::Ref<engine::Text> answer;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> subtitle;
    engine::Ref<engine::Text> holdLabel;

    // What the gate says in one language.
    struct Texts
    {
        std::string title;
        std::string subtitle;
        std::string holdLabel;
        std::string holdText;
        std::string keepHoldingText;
        std::string wrongAnswerText;
        std::string plusWord;
        std::vector<std::string> numberWords; // zero to nine
    };
    // By language code ("en", "de", ...); the player's language, else "en", is shown.
    std::map<std::string, Texts, std::less<>> texts;

    // The texts the gate shows, chosen when it starts.
    const Texts& shownTexts() const { return m_Texts; }

    int firstAddend() const { return m_First; }
    int secondAddend() const { return m_Second; }
    bool holdDone() const { return m_HoldDone; }
    float heldSeconds() const { return m_Held; }
    const std::string& typedAnswer() const { return m_Typed; }

    // The keypad: one digit of the answer; the second digit decides.
    void Type(int digit);
    void Erase();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChooseTexts();
    void BindOperations();
    void AskNewSum();
    void ShowHoldStep(const std::string& hint);
    void UpdateHold();
    void TypeFromKeyboard();
    void Check();
    std::string Word(int number) const;

    static inline std::string s_PendingAddress;

    Texts m_Texts;
    std::mt19937 m_Random{std::random_device{}()};
    int m_First = 0;
    int m_Second = 0;
    float m_Held = 0.0f;
    bool m_HoldDone = false;
    std::string m_Typed;
    bool m_PushedBackAction = false;
};
