#pragma once
// The general-purpose popup, a scene of its own loaded additively over whatever shows. A caller fills one of
// the three configurations (single button, double button, unlock), makes it active and loads the scene; the
// popup shows the active configuration when it starts, pushes its dismissal on the back-action stack and pops
// it when its scene is gone. Its buttons run the named operations "SingleButton1", "DoubleButton1",
// "DoubleButton2" and "UnlockButton" of its layout; a callback closes the popup only by calling DismissPopup.
// By keyboard: arrows or Tab move between the shown buttons, Return or Space presses the chosen one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CustomizablePopup : public engine::Component
{
public:
    using Callback = std::function<void()>;

    struct BaseConfiguration
    {
        virtual ~BaseConfiguration() = default;
        std::string title;
        std::string body;
    };
    struct SingleButtonConfiguration : BaseConfiguration
    {
        std::string singleButton1Text;
        Callback singleButton1Callback;
    };
    struct DoubleButtonConfiguration : BaseConfiguration
    {
        std::string doubleButton1Text;
        std::string doubleButton2Text;
        Callback doubleButton1Callback;
        Callback doubleButton2Callback;
    };
    struct UnlockButtonConfiguration : BaseConfiguration
    {
        std::string unlockTitle; // not shown: the unlock panel's title shows the base title
        engine::Sprite unlockSprite;
        std::string unlockButtonText;
        Callback unlockButtonCallback;
    };

    static constexpr glm::vec4 baseBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float k_BackgroundAlpha = 120.0f / 255.0f;
    static constexpr float k_FadeTime = 0.5f;
    static constexpr float k_UnlockStartScale = 0.8f;
    static constexpr float k_FocusScale = 1.08f;
    static constexpr std::array<const char*, 4> k_Operations = {"SingleButton1", "DoubleButton1",
                                                                "DoubleButton2", "UnlockButton"};

    // What the next popup shows; stays set after the popup closes.
    static inline std::shared_ptr<BaseConfiguration> activeConfiguration;

    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> noticePopup;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::GameObject> singleButtonConfiguration;
    engine::Ref<engine::GameObject> doubleButtonConfiguration;
    engine::Ref<engine::Button> singleButton1;
    engine::Ref<engine::Text> singleButton1Text;
    engine::Ref<engine::Button> doubleButton1;
    engine::Ref<engine::Button> doubleButton2;
    engine::Ref<engine::Text> doubleButton1Text;
    engine::Ref<engine::Text> doubleButton2Text;
    engine::Ref<engine::GameObject> unlockPopup;
    engine::Ref<engine::Text> unlockTitle;
    engine::Ref<engine::Image> unlockImage;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> unlockButtonText;

    static void ConfigureWith(SingleButtonConfiguration configuration);
    static void ConfigureWith(DoubleButtonConfiguration configuration);
    static void ConfigureWith(UnlockButtonConfiguration configuration);
    // Makes the configuration active and loads the popup scene additively.
    template <class Configuration> static void Open(Configuration configuration)
    {
        ConfigureWith(std::move(configuration));
        LoadScene();
    }
    static void LoadScene();
    static void DismissPopup();

    // The configuration this popup shows (the active one when it started), or null.
    const BaseConfiguration* shownConfiguration() const { return m_Shown.get(); }
    // The button the keyboard would press, or null.
    engine::Button* focusedButton() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Clear();
    void FillBase(const BaseConfiguration& configuration);
    void ShowSingle(const SingleButtonConfiguration& configuration);
    void ShowDouble(const DoubleButtonConfiguration& configuration);
    void ShowUnlock(const UnlockButtonConfiguration& configuration);
    void BindOperations();
    void Focus(int index);
    void MoveFocus(int step);

    std::shared_ptr<BaseConfiguration> m_Shown;
    bool m_PushedBackAction = false;
    std::vector<engine::Ref<engine::Button>> m_FocusOrder;
    int m_Focused = -1;
    engine::Tween m_Fade;
};
