#pragma once
// A mixer: a tree of named groups under "Master", each with its own volume. A source routed to a group
// plays at its own volume times the volumes of the group and of every group above it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return m_Name; }
    // The names from "Master" down to this group, joined by '/'.
    std::string path() const;
    const std::shared_ptr<AudioMixerGroup>& parent() const { return m_Parent; }

    float volume() const { return m_Volume; }
    // Clamped to [0, 1]; takes effect at once on what plays.
    void SetVolume(float volume);
    float EffectiveVolume() const;

private:
    std::string m_Name;
    std::shared_ptr<AudioMixerGroup> m_Parent;
    float m_Volume = 1.0f;
};

class AudioMixer
{
public:
    explicit AudioMixer(std::string name);

    const std::string& name() const { return m_Name; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return m_Groups.front(); }
    // A new group under `parent` (the master group when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Every group whose path contains `subPath`, in the order they were added; all of them for "".
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

private:
    std::string m_Name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_Groups;
};

} // namespace engine
