#pragma once
// The continue offer's countdown bar: its fill empties over `duration` seconds of game time, and when it is
// empty `onTimerEnd` runs once. Pause holds it, Restart starts it again from full, Kill stops it for good.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <functional>

class TimeBar : public engine::Component
{
public:
    engine::Ref<engine::Image> fill;
    float duration = 5.0f;
    std::function<void()> onTimerEnd;

    void StartTimer();
    void Pause() { m_Running = false; }
    void Restart() { StartTimer(); }
    void Kill();

    bool isRunning() const { return m_Running; }
    float timeLeft() const { return m_TimeLeft; }

protected:
    void Update() override;

private:
    void ShowFill() const;

    bool m_Running = false;
    float m_TimeLeft = 0.0f;
};
