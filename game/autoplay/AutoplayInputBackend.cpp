#include "game/autoplay/AutoplayInputBackend.h"

#include <algorithm>

void AutoplayInputBackend::Keys::Press(engine::KeyCode key)
{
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
    m_Down.clear();
    for (engine::KeyCode key : m_Keys->pending())
    {
        frame.keysDown.push_back(key);
        frame.keysHeld.push_back(key);
        m_Down.push_back(key);
    }
    m_Keys->pending().clear();
}
