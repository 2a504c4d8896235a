#pragma once
// The bot's hands: key presses and taps it asks for reach the game through engine input, exactly as a
// player's keys do. Wraps the backend the session runs on (the window's input, or none when headless), so the
// window still reports its size and its closing. A press goes down in the next frame and comes up in the
// frame after.
#include "engine/input/Input.h"

#include <memory>
#include <vector>

class AutoplayInputBackend final : public engine::InputBackend
{
public:
    // What the bot presses; shared with the backend, which may go away first (an engine reset).
    class Keys
    {
    public:
        Keys() { m_Pending.reserve(static_cast<size_t>(engine::KeyCode::Count)); }
        void Press(engine::KeyCode key);
        // A finger down at a window point (origin bottom-left) in the next frame, up in the frame after.
        void Tap(glm::vec2 position) { m_PendingTaps.push_back(position); }
        // Keys asked for since the last frame; moved out by the backend.
        std::vector<engine::KeyCode>& pending() { return m_Pending; }
        std::vector<glm::vec2>& pendingTaps() { return m_PendingTaps; }

    private:
        std::vector<engine::KeyCode> m_Pending;
        std::vector<glm::vec2> m_PendingTaps;
    };

    explicit AutoplayInputBackend(std::unique_ptr<engine::InputBackend> inner = nullptr);

    // Installs a bot backend around the current one and answers its keys.
    static std::shared_ptr<Keys> Install();

    const std::shared_ptr<Keys>& keys() const { return m_Keys; }
    void Poll(engine::InputFrame& frame) override;

private:
    std::unique_ptr<engine::InputBackend> m_Inner;
    std::shared_ptr<Keys> m_Keys = std::make_shared<Keys>();
    std::vector<engine::KeyCode> m_Down;   // went down in the last frame: they come up in this one
    std::vector<engine::Touch> m_Touching; // fingers down in the last frame: they lift in this one
    int m_NextFinger = 0;
};
