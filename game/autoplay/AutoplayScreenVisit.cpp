/*
 * Carries a visit through opening, waiting, acting, closing and waiting again, at most one phase
 * per Step, finding buttons by scene and operation name. Begin sets the starting phase and must
 * come before the first Step. Derived visits put their work into Act. One counter, m_Waited,
 * limits both waits and is reset only by Begin.
 */
#include "game/autoplay/AutoplayScreenVisit.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OperationBinding.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/flow/Scenes.h"
#include "game/util/ExtensionMethods.h"

#include <vector>

const engine::Button* AutoplayScreenVisit::Control(std::string_view scene, std::string_view operation)
{
    const engine::Scene* loaded = engine::SceneManager::GetSceneByName(scene);
    if (loaded == nullptr || !loaded->isLoaded())
    {
        return nullptr;
    }
    std::vector<engine::OperationBinding*> bindings;
    loaded->FindObjectsOfType(bindings);
    for (const engine::OperationBinding* binding : bindings)
    {
        const auto* button = binding->GetComponent<engine::Button>();
        // Hidden or disabled buttons are passed over, so a button returned can be pressed now;
        // with duplicates the first match wins.
        if (binding->operation == operation && button != nullptr && button->interactable() &&
            button->gameObject().activeInHierarchy())
        {
            return button;
        }
    }
    return nullptr;
}

const engine::Text* AutoplayScreenVisit::TextAt(std::string_view scene, std::string_view path)
{
    const engine::Scene* loaded = engine::SceneManager::GetSceneByName(scene);
    const auto* layout = loaded != nullptr ? loaded->FindObjectOfType<engine::ScreenLayout>() : nullptr;
    return layout != nullptr ? layout->Find<engine::Text>(path) : nullptr;
}

bool AutoplayScreenVisit::Offered(const AutoplaySession&) const
{
    return !m_Screen.openOperation.empty() &&
           Control(ExtensionMethods::GetName(Scenes::Main), m_Screen.openOperation) != nullptr;
}

bool AutoplayScreenVisit::IsOpen() const
{
    return engine::SceneManager::IsSceneLoaded(m_Screen.scene);
}

void AutoplayScreenVisit::Begin(bool open)
{
    m_Phase = open ? Phase::Acting : Phase::Opening;
    m_Waited = 0;
    ++m_Visits;
}

bool AutoplayScreenVisit::Step(AutoplaySession& bot)
{
    switch (m_Phase)
    {
    case Phase::Opening:
        m_Phase = Phase::WaitingToOpen;
        // A tap that is not taken ends the visit here, since no screen would come.
        return !bot.Tap(Control(ExtensionMethods::GetName(Scenes::Main), m_Screen.openOperation));
    case Phase::WaitingToOpen:
        m_Phase = IsOpen() ? Phase::Acting : Phase::WaitingToOpen;
        // Gives up once the patience is used up: with k_PatienceSteps at 10, the eleventh
        // fruitless step ends the visit.
        return !IsOpen() && ++m_Waited > k_PatienceSteps;
    case Phase::Acting:
        m_Phase = Act(bot) ? Phase::Closing : Phase::Acting;
        return false;
    case Phase::Closing:
        return Close(bot);
    case Phase::WaitingToClose:
        if (!IsOpen())
        {
            return true;
        }
        // A close the screen did not take (it was busy) is given again.
        m_Phase = ++m_Waited % k_PatienceSteps == 0 ? Phase::Closing : Phase::WaitingToClose;
        // The steps waited for opening count here too; past three patiences the visit ends even
        // with the screen still open.
        return m_Waited > 3 * k_PatienceSteps;
    }
    return true;
}

bool AutoplayScreenVisit::Act(AutoplaySession&)
{
    return true;
}

bool AutoplayScreenVisit::Close(AutoplaySession& bot)
{
    // A screen that closed by itself needs no further input.
    if (!IsOpen())
    {
        return true;
    }
    m_Phase = Phase::WaitingToClose;
    const engine::Button* control = nullptr;
    for (const std::string& operation : m_Screen.closeOperations)
    {
        control = control != nullptr ? control : Control(m_Screen.scene, operation);
    }
    // Odd visits go back and even ones tap the button, so both ways get used; back also stands in
    // when the tap is not taken.
    if (m_Visits % 2 == 1 || !bot.Tap(control))
    {
        bot.PressBack();
    }
    return false;
}
