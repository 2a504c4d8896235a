/*
 * Passes calls on to a backend that a std::async task creates. Opened waits for the task and takes
 * its result once, while OpenedSoFar only looks whether it is there; Play uses the first, the
 * other calls the second. Even a const query may be the one to collect the result, hence the
 * mutable members. Nothing here is locked, so the calls have to come from one thread.
 */
#include "engine/audio/OpeningAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

#include <chrono>

namespace engine
{

OpeningAudioBackend::OpeningAudioBackend(Opener open)
    : m_Opening(std::async(std::launch::async, std::move(open)))
{
}

OpeningAudioBackend::~OpeningAudioBackend()
{
    // Once the result has been taken the future is no longer valid, and waiting on it would be
    // undefined.
    if (m_Opening.valid())
    {
        m_Opening.wait();
    }
}

VoiceId OpeningAudioBackend::Play(const VoiceRequest& request)
{
    return Opened().Play(request);
}

void OpeningAudioBackend::SetVolume(VoiceId voice, float volume)
{
    if (AudioBackend* card = OpenedSoFar())
    {
        card->SetVolume(voice, volume);
    }
}

void OpeningAudioBackend::Stop(VoiceId voice)
{
    if (AudioBackend* card = OpenedSoFar())
    {
        card->Stop(voice);
    }
}

void OpeningAudioBackend::StopAll()
{
    if (AudioBackend* card = OpenedSoFar())
    {
        card->StopAll();
    }
}

bool OpeningAudioBackend::IsPlaying(VoiceId voice) const
{
    const AudioBackend* card = OpenedSoFar();
    return card != nullptr && card->IsPlaying(voice);
}

void OpeningAudioBackend::SetPaused(bool paused)
{
    m_Paused = paused;
    if (AudioBackend* card = OpenedSoFar())
    {
        card->SetPaused(paused);
    }
}

void OpeningAudioBackend::Update()
{
    if (AudioBackend* card = OpenedSoFar())
    {
        card->Update();
    }
}

bool OpeningAudioBackend::isOpen() const
{
    return OpenedSoFar() != nullptr;
}

AudioBackend* OpeningAudioBackend::OpenedSoFar() const
{
    // m_Backend is tested first because wait_for must not be called on a future whose result was
    // taken. The zero timeout makes it a mere look.
    const bool ended =
        m_Backend != nullptr || m_Opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return ended ? &Opened() : nullptr;
}

AudioBackend& OpeningAudioBackend::Opened() const
{
    if (m_Backend == nullptr)
    {
        m_Backend = m_Opening.get();
        if (m_Backend == nullptr)
        {
            m_Backend = std::make_unique<NullAudioBackend>();
        }
        // Hands on a pause set during the opening, before the first voice can start.
        m_Backend->SetPaused(m_Paused);
    }
    return *m_Backend;
}

} // namespace engine
