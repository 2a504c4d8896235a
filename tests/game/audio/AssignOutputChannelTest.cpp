/*
 * Checks how AssignOutputChannel sends the AudioSource beside it to a mixer group found by name.
 * The component does this while it is being added, so the tests read the result without running a
 * frame. The MusicPlayer that supplies the mixer must therefore exist before a speaker is made,
 * which SetUp() sees to.
 */
#include "game/audio/AssignOutputChannel.h"
#include "engine/core/GameObject.h"
#include "game/audio/MusicPlayer.h"
#include "tests/game/audio/AudioTest.h"

using namespace engine;

namespace
{

class AssignOutputChannelTest : public audio_testing::AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        auto* player = GameObject::Create("MusicPlayer")->AddComponent<MusicPlayer>();
        player->mixer = std::make_shared<AudioMixer>("Mixer");
        // One group name begins the other, so a search by partial name would find both.
        music = player->mixer->AddGroup("Music");
        musicBox = player->mixer->AddGroup("MusicBox");
    }

    static GameObject& Make(const std::string& group, bool withSource = true)
    {
        GameObject* object = GameObject::Create("Speaker");
        if (withSource)
        {
            // Added before AssignOutputChannel, which looks for the source as soon as it is added.
            object->AddComponent<AudioSource>();
        }
        object->AddComponent<AssignOutputChannel>(group);
        return *object;
    }

    // The group the source on a new object of that group name plays through.
    static std::shared_ptr<AudioMixerGroup> RoutedTo(const std::string& group)
    {
        const auto* source = Make(group).GetComponent<AudioSource>();
        return source != nullptr ? source->outputAudioMixerGroup() : nullptr;
    }

    std::shared_ptr<AudioMixerGroup> music;
    std::shared_ptr<AudioMixerGroup> musicBox;
};

TEST_F(AssignOutputChannelTest, RoutesToTheGroupOfExactlyThatName)
{
    EXPECT_EQ(RoutedTo("Music"), music);
    EXPECT_EQ(RoutedTo("MusicBox"), musicBox);
}

TEST_F(AssignOutputChannelTest, PartialMatchesOnlyLeaveTheOutputAlone)
{
    LogCapture log;
    // "Mus" is part of both names but equal to neither: the output stays unset and no error is
    // logged, unlike a name that matches nothing.
    EXPECT_EQ(RoutedTo("Mus"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AssignOutputChannelTest, AnUnknownGroupIsLogged)
{
    LogCapture log;
    EXPECT_EQ(RoutedTo("Voices"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find any group called Voices (object 'Speaker')"));
}

TEST_F(AssignOutputChannelTest, WithoutAnAudioSourceItLogsAndRemovesItself)
{
    LogCapture log;
    GameObject& object = Make("Music", false);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "That object don't have any audio source, can't change it's output (object 'Speaker')"));
    // The component is taken away with the frame, not at the moment it logs.
    Step();
    EXPECT_EQ(object.GetComponent<AssignOutputChannel>(), nullptr);
}

} // namespace
