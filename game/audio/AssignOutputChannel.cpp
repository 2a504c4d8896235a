/*
 * On waking, looks up the mixer groups that match mixerGroup and sends the object's audio source
 * to the first whose name is exactly equal. Without a source the component removes itself, and
 * without any matching group it logs an error and leaves the source's output as it was.
 */
#include "game/audio/AssignOutputChannel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/audio/MusicPlayer.h"

void AssignOutputChannel::Awake()
{
    const std::string context = " (object '" + gameObject().name() + "')";
    auto* source = GetComponent<engine::AudioSource>();
    if (source == nullptr)
    {
        engine::Log::Error("That object don't have any audio source, can't change it's output" + context);
        engine::Destroy(this);
        return;
    }
    const MusicPlayer* player = MusicPlayer::instance();
    // A missing player or mixer gives an empty list, so it ends in the same error as an unknown
    // group.
    const auto groups = player != nullptr && player->mixer
                            ? player->mixer->FindMatchingGroups(mixerGroup)
                            : std::vector<std::shared_ptr<engine::AudioMixerGroup>>{};
    if (groups.empty())
    {
        engine::Log::Error("Could not find any group called " + mixerGroup + context);
    }
    for (const auto& group : groups)
    {
        // Compared again in full, so that a group which matched the search under another name is
        // not taken.
        if (group->name() == mixerGroup)
        {
            source->SetOutputAudioMixerGroup(group);
            return;
        }
    }
}
