/*
 * Adds the bot's key presses and taps to the input frame the wrapped backend has filled. Requests
 * wait in the shared Keys object until Poll turns them into down events; m_Down and m_Touching
 * then carry them to the next Poll, which releases them.
 */
#include "game/autoplay/AutoplayInputBackend.h"

#include <algorithm>

void AutoplayInputBackend::Keys::Press(engine::KeyCode key)
{
    // A key asked for twice before a poll goes down once.
    if (std::find(m_Pending.begin(), m_Pending.end(), key) == m_Pending.end())
    {
        m_Pending.push_back(key);
    }
}

AutoplayInputBackend::AutoplayInputBackend(std::unique_ptr<engine::InputBackend> inner)
    : m_Inner(std::move(inner))
{
    m_Down.reserve(static_cast<size_t>(engine::KeyCode::Count));
}

std::shared_ptr<AutoplayInputBackend::Keys> AutoplayInputBackend::Install()
{
    auto backend = std::make_unique<AutoplayInputBackend>(engine::Input::TakeBackend());
    // Copied before the move below, which leaves backend empty.
    std::shared_ptr<Keys> keys = backend->keys();
    engine::Input::SetBackend(std::move(backend));
    return keys;
}

void AutoplayInputBackend::Poll(engine::InputFrame& frame)
{
    if (m_Inner)
    {
        m_Inner->Poll(frame);
    }
    for (engine::KeyCode key : m_Down)
    {
        frame.keysUp.push_back(key);
    }
    // Without this, keys already released would come up again next frame.
    m_Down.clear();
    for (engine::KeyCode key : m_Keys->pending())
    {
        frame.keysDown.push_back(key);
        frame.keysHeld.push_back(key);
        m_Down.push_back(key);
    }
    m_Keys->pending().clear();
    for (engine::Touch& touch : m_Touching)
    {
        touch.phase = engine::TouchPhase::Ended;
        frame.touches.push_back(touch);
    }
    m_Touching.clear();
    // Finger ids above the player's own, so a tap never mixes with a real touch.
    constexpr int k_FirstFinger = 10;
    constexpr int k_Fingers = 10;
    for (glm::vec2 at : m_Keys->pendingTaps())
    {
        m_Touching.push_back(
            engine::Touch{k_FirstFinger + m_NextFinger, at, glm::vec2(0.0f), engine::TouchPhase::Began});
        // Ids run from 10 to 19, then start again at 10.
        m_NextFinger = (m_NextFinger + 1) % k_Fingers;
        frame.touches.push_back(m_Touching.back());
    }
    m_Keys->pendingTaps().clear();
}
