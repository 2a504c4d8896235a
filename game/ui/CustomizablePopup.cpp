/*
 * Hands a configuration from a caller to a popup scene through one static pointer, then shows it
 * and runs its callbacks. Start copies that pointer into the popup, picks the layout by the
 * configuration's dynamic type, binds the layout's operations and puts a back action on the shared
 * stack; OnDestroy undoes the bindings and the back action. From Start on, buttons and keyboard
 * work on the popup's own pointer, so a configuration set meanwhile affects only the next popup.
 * Each layout fills the focus order that the keyboard code walks.
 */
#include "game/ui/CustomizablePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/ScreenLayout.h"
#include "game/audio/SoundManager.h"
#include "game/flow/Scenes.h"
#include "game/ui/GraphicFade.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UINavigationController.h"
#include "game/util/ExtensionMethods.h"

namespace
{

// An empty std::function throws std::bad_function_call when called, so the check lets a button be
// configured without a callback.
void Run(const CustomizablePopup::Callback& callback)
{
    if (callback)
    {
        callback();
    }
}

// The configuration's callback of that layout, or nothing when the shown popup has another layout.
template <class Configuration>
void RunIf(const CustomizablePopup::BaseConfiguration* shown,
           CustomizablePopup::Callback Configuration::*callback)
{
    // The cast gives null both for another layout and for a null configuration, so a popup started
    // with nothing configured reaches no callback.
    if (const auto* configuration = dynamic_cast<const Configuration*>(shown))
    {
        Run(configuration->*callback);
    }
}
} // namespace

// Replaces the shared pointer instead of editing its object: a popup already on screen keeps the
// old configuration alive through m_Shown, even while one of its callbacks configures the next
// popup.
void CustomizablePopup::ConfigureWith(SingleButtonConfiguration configuration)
{
    activeConfiguration = std::make_shared<SingleButtonConfiguration>(std::move(configuration));
}

void CustomizablePopup::ConfigureWith(DoubleButtonConfiguration configuration)
{
    activeConfiguration = std::make_shared<DoubleButtonConfiguration>(std::move(configuration));
}

void CustomizablePopup::ConfigureWith(UnlockButtonConfiguration configuration)
{
    activeConfiguration = std::make_shared<UnlockButtonConfiguration>(std::move(configuration));
}

void CustomizablePopup::LoadScene()
{
    // Only starts the load. Start reads activeConfiguration later, so the configuration must be in
    // place by then; Open sets it before calling this.
    engine::SceneManager::LoadSceneAsync(ExtensionMethods::GetName(Scenes::CustomizablePopup),
                                         engine::LoadSceneMode::Additive);
}

// Static and without arguments, so it can serve directly as a button callback or a back action.
// The unload is asynchronous: the bindings and the back action are removed in OnDestroy, not here.
void CustomizablePopup::DismissPopup()
{
    engine::SceneManager::UnloadSceneAsync(ExtensionMethods::GetName(Scenes::CustomizablePopup));
}

void CustomizablePopup::Start()
{
    if (engine::Image* background = backgroundImage.Get())
    {
        // Starts from transparent so that the fade runs from alpha 0 up to 120/255, about 0.47,
        // whatever colour the scene stored.
        background->SetColor(baseBackgroundColor);
        m_Fade = GraphicFade::To(*background, k_BackgroundAlpha, k_FadeTime);
    }
    // Everything is hidden first, so a null configuration shows neither panel and the later steps
    // still run.
    Clear();
    m_Shown = activeConfiguration;
    if (const auto* single = dynamic_cast<const SingleButtonConfiguration*>(m_Shown.get()))
    {
        ShowSingle(*single);
    }
    else if (const auto* twin = dynamic_cast<const DoubleButtonConfiguration*>(m_Shown.get()))
    {
        ShowDouble(*twin);
    }
    else if (const auto* unlock = dynamic_cast<const UnlockButtonConfiguration*>(m_Shown.get()))
    {
        ShowUnlock(*unlock);
    }
    BindOperations();
    Focus(0);
    UINavigationController::actionStack.AddAction(&CustomizablePopup::DismissPopup);
    m_PushedBackAction = true;
}

void CustomizablePopup::Clear()
{
    ScreenWidgets::SetText(title, "");
    ScreenWidgets::SetText(body, "");
    ScreenWidgets::Show(singleButtonConfiguration, false);
    ScreenWidgets::Show(doubleButtonConfiguration, false);
    ScreenWidgets::Show(noticePopup, false);
    ScreenWidgets::Show(unlockPopup, false);
}

void CustomizablePopup::FillBase(const BaseConfiguration& configuration)
{
    ScreenWidgets::SetText(title, configuration.title);
    ScreenWidgets::SetText(body, configuration.body);
    ScreenWidgets::SetText(unlockTitle, configuration.title);
}

void CustomizablePopup::ShowSingle(const SingleButtonConfiguration& configuration)
{
    FillBase(configuration);
    ScreenWidgets::Show(noticePopup, true);
    ScreenWidgets::Show(singleButtonConfiguration, true);
    ScreenWidgets::SetText(singleButton1Text, configuration.singleButton1Text);
    m_FocusOrder = {singleButton1};
}

void CustomizablePopup::ShowDouble(const DoubleButtonConfiguration& configuration)
{
    FillBase(configuration);
    ScreenWidgets::Show(noticePopup, true);
    ScreenWidgets::Show(doubleButtonConfiguration, true);
    ScreenWidgets::SetText(doubleButton1Text, configuration.doubleButton1Text);
    ScreenWidgets::SetText(doubleButton2Text, configuration.doubleButton2Text);
    m_FocusOrder = {doubleButton1, doubleButton2};
}

void CustomizablePopup::ShowUnlock(const UnlockButtonConfiguration& configuration)
{
    FillBase(configuration);
    if (engine::GameObject* panel = unlockPopup.Get())
    {
        // Scaled to 0.8 before activation so that the panel does not flash at full size ahead of
        // the tween back to 1.
        panel->transform().SetLocalScale(glm::vec3(k_UnlockStartScale, k_UnlockStartScale, 1.0f));
        engine::TransformTweens::ScaleLocal(panel->transform(), glm::vec3(1.0f), k_FadeTime)
            .SetEase(engine::Ease::OutElastic)
            .SetRealTime();
        panel->SetActive(true);
    }
    if (engine::Image* image = unlockImage.Get())
    {
        image->SetSprite(configuration.unlockSprite);
        image->SetPreserveAspect(true);
    }
    ScreenWidgets::SetText(unlockButtonText, configuration.unlockButtonText);
    m_FocusOrder = {unlockButton};
    SoundManager::Instance()->PlayGameSound("Fanfare", 1.0f);
}

// Every operation is answered whatever the layout: a button of another layout is hidden, and its press runs
// nothing.
void CustomizablePopup::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    // The callbacks are looked up in m_Shown at press time. The lambdas capture this, hence the
    // Unbind calls in OnDestroy; a name bound here must also be listed in k_Operations.
    layout->Bind("SingleButton1",
                 [this] { RunIf(m_Shown.get(), &SingleButtonConfiguration::singleButton1Callback); });
    layout->Bind("DoubleButton1",
                 [this] { RunIf(m_Shown.get(), &DoubleButtonConfiguration::doubleButton1Callback); });
    layout->Bind("DoubleButton2",
                 [this] { RunIf(m_Shown.get(), &DoubleButtonConfiguration::doubleButton2Callback); });
    layout->Bind("UnlockButton",
                 [this] { RunIf(m_Shown.get(), &UnlockButtonConfiguration::unlockButtonCallback); });
}

engine::Button* CustomizablePopup::focusedButton() const
{
    if (m_Focused < 0 || m_Focused >= static_cast<int>(m_FocusOrder.size()))
    {
        return nullptr;
    }
    return m_FocusOrder[static_cast<size_t>(m_Focused)].Get();
}

void CustomizablePopup::Focus(int index)
{
    // The index is not range-checked here: MoveFocus wraps it, and Start passes 0, which an empty
    // order turns into -1.
    m_Focused = m_FocusOrder.empty() ? -1 : index;
    for (size_t i = 0; i < m_FocusOrder.size(); ++i)
    {
        if (engine::Button* button = m_FocusOrder[i].Get())
        {
            const float scale = static_cast<int>(i) == m_Focused ? k_FocusScale : 1.0f;
            button->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        }
    }
}

void CustomizablePopup::MoveFocus(int step)
{
    const int count = static_cast<int>(m_FocusOrder.size());
    if (count > 0)
    {
        // C++ % keeps the sign of the left operand, so count is added before the second %: with
        // two buttons, focus 0 and step -1, -1 % 2 is -1, plus 2 is 1, and the focus wraps to the
        // last button.
        Focus(((m_Focused + step) % count + count) % count);
    }
}

void CustomizablePopup::Update()
{
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::UpArrow))
    {
        MoveFocus(-1);
    }
    else if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::DownArrow) ||
             Input::GetKeyDown(KeyCode::Tab))
    {
        MoveFocus(1);
    }
    else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
    {
        if (engine::Button* button = focusedButton())
        {
            button->Press();
        }
    }
}

void CustomizablePopup::OnDestroy()
{
    m_Fade.Kill();
    if (engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>())
    {
        for (const char* operation : k_Operations)
        {
            layout->Unbind(operation);
        }
    }
    // Without the flag, a popup destroyed before its Start had run would remove an action that
    // another screen pushed.
    if (m_PushedBackAction)
    {
        UINavigationController::actionStack.RemoveLastAction();
    }
}
