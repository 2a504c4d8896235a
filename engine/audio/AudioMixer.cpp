/*
 * Links each group to its parent and works out paths and volumes by recursing up to the root.
 * Nothing is cached, so a changed volume counts for the whole subtree at the next query. SetVolume
 * stores the value before it asks for a refresh, because the sources read it back during that
 * call.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine
{

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : m_Name(std::move(name)), m_Parent(std::move(parent))
{
}

std::string AudioMixerGroup::path() const
{
    return m_Parent ? m_Parent->path() + "/" + m_Name : m_Name;
}

void AudioMixerGroup::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::RefreshVolumes();
}

float AudioMixerGroup::EffectiveVolume() const
{
    return m_Parent ? m_Volume * m_Parent->EffectiveVolume() : m_Volume;
}

AudioMixer::AudioMixer(std::string name) : m_Name(std::move(name))
{
    // Has to stay the first entry: master() returns the front of the list.
    m_Groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent)
{
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    m_Groups.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    std::vector<std::shared_ptr<AudioMixerGroup>> matches;
    // The text may span a separator: "Master/Mu" finds "Master/Music" and the groups below it.
    std::ranges::copy_if(m_Groups, std::back_inserter(matches),
                         [subPath](const auto& group)
                         { return group->path().find(subPath) != std::string::npos; });
    return matches;
}

} // namespace engine
