/*
 * Shows the update prompt as an additive scene and reports its closing through a callback. Open
 * cannot reach the component that the scene will create, so it parks the type and callback in
 * statics, and Start moves them into the new instance. Closing only unloads the scene; OnDestroy
 * then runs the callback.
 */
#include "game/services/update/UpdatePrompt.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "engine/ui/ScreenLayout.h"
#include "game/services/update/RateMeController.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/UINavigationController.h"

void UpdatePrompt::Open(AppUpdateType type, std::function<void()> onClosed)
{
    // A pending callback means a prompt was requested but its Start has not run yet, which covers
    // the time while the scene loads. onClosed must hold a function, as it is called here
    // directly.
    if (engine::SceneManager::IsSceneLoaded(k_SceneName) || s_PendingOnClosed)
    {
        onClosed();
        return;
    }
    s_PendingType = type;
    s_PendingOnClosed = std::move(onClosed);
    engine::SceneManager::LoadSceneAsync(k_SceneName, engine::LoadSceneMode::Additive);
}

void UpdatePrompt::Close()
{
    engine::SceneManager::UnloadSceneAsync(k_SceneName);
}

bool UpdatePrompt::OpenDownloadPage()
{
    if (!engine::Settings::GetString("downloadPageUrl", "").empty())
    {
        return ParentalGate::OpenLink("downloadPageUrl");
    }
    return RateMeController::OpenStorePage();
}

void UpdatePrompt::Start()
{
    m_Type = s_PendingType;
    // The exchange empties the static, which ends the pending state; from then on the loaded scene
    // is what turns a second Open away.
    m_OnClosed = std::exchange(s_PendingOnClosed, nullptr);
    if (engine::Text* text = body.Get())
    {
        text->SetText(m_Type == AppUpdateType::Immediate ? immediateBodyText : flexibleBodyText);
    }
    if (engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>())
    {
        layout->Bind("Download", [] { OpenDownloadPage(); });
        layout->Bind("Later", &UpdatePrompt::Close);
    }
    UINavigationController::actionStack.AddAction(&UpdatePrompt::Close);
    m_PushedBackAction = true;
}

void UpdatePrompt::OnDestroy()
{
    // A prompt destroyed before its Start added no back action, and removing one anyway would take
    // another screen's.
    if (m_PushedBackAction)
    {
        UINavigationController::actionStack.RemoveLastAction();
    }
    if (std::function<void()> onClosed = std::move(m_OnClosed))
    {
        onClosed();
    }
}
