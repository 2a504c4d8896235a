#pragma once
// The full-screen prompt of the desktop's update flow, a screen of its own ("UpdatePrompt") over whatever
// shows. Its "Download" operation opens the download page (the setting "downloadPageUrl", else the game's
// store page) behind the grown-ups' gate; "Later" and the back key close it. The flow's callback runs when
// the prompt is gone. A prompt asked for while one shows ends at once, showing nothing more.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalUpdateService.h"

#include <functional>
#include <string>
#include <string_view>

class UpdatePrompt : public engine::Component
{
public:
    static constexpr std::string_view k_SceneName = "UpdatePrompt";

    static void Open(AppUpdateType type, std::function<void()> onClosed);
    static void Close();
    // Opens the download page behind the gate; false (logged) when no address is set.
    static bool OpenDownloadPage();

    engine::Ref<engine::Text> body;
    std::string flexibleBodyText;
    std::string immediateBodyText;

    // What the shown prompt was opened for.
    AppUpdateType type() const { return m_Type; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline AppUpdateType s_PendingType = AppUpdateType::Flexible;
    static inline std::function<void()> s_PendingOnClosed;

    AppUpdateType m_Type = AppUpdateType::Flexible;
    std::function<void()> m_OnClosed;
    bool m_PushedBackAction = false;
};
