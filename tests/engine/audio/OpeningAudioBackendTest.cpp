/*
 * Tests a backend that opens the real one on another thread while the game goes on. Calls that can
 * be answered without the card return at once, and Play waits for the opening to finish. HeldCard
 * lets a test choose when the opening ends, and the other cases cover an opener that finds no
 * card, destruction during the opening and a real opening through SDL.
 */
#include "engine/audio/OpeningAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "support/EngineTest.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

using namespace engine;

namespace
{

VoiceRequest Tone(const std::string& name, bool loop = false)
{
    VoiceRequest request;
    request.clip = AudioClip::FromSamples(name, std::vector<float>(22050, 0.25f), 1, 22050);
    request.loop = loop;
    return request;
}

// An opener held until the test lets it go, handing out a null backend the test can read.
struct HeldCard
{
    // Its future can be taken only once, so Opener may be called once for each HeldCard.
    std::promise<void> release;
    // Owned by whoever receives the opener's result. It is written on the opening thread, so read
    // it only after a call that has waited for the card.
    NullAudioBackend* card = nullptr;

    OpeningAudioBackend::Opener Opener()
    {
        return [this, released = release.get_future().share()]() -> std::unique_ptr<AudioBackend>
        {
            released.wait();
            auto made = std::make_unique<NullAudioBackend>();
            card = made.get();
            return made;
        };
    }
};

TEST(OpeningAudioBackend, FramesGoOnWhileTheCardOpensAndNothingAskedForMeanwhileIsLost)
{
    // Declared before the backend because the opener keeps a pointer to it.
    HeldCard held;
    OpeningAudioBackend backend(held.Opener());
    // None of these waits for the card: the frame's end, the engine's pause, a stop, a question.
    backend.Update();
    backend.SetPaused(true);
    backend.StopAll();
    EXPECT_FALSE(backend.IsPlaying(1));
    EXPECT_FALSE(backend.isOpen());

    // Play blocks this thread, so the release has to come from another one.
    std::thread opener([&held] { held.release.set_value(); });
    const VoiceId music = backend.Play(Tone("Music", true)); // waits for the card
    opener.join();
    EXPECT_TRUE(backend.isOpen());
    ASSERT_NE(held.card, nullptr);
    ASSERT_EQ(held.card->played().size(), 1u);
    EXPECT_EQ(held.card->played()[0].clip, "Music");
    EXPECT_TRUE(held.card->paused()) << "the pause asked for while it opened";
    EXPECT_TRUE(backend.IsPlaying(music));
    backend.SetPaused(false);
    EXPECT_FALSE(held.card->paused());
    backend.Stop(music);
    EXPECT_FALSE(held.card->IsPlaying(music)) << "the calls reach the card that was opened";
}

TEST(OpeningAudioBackend, NoCardLeavesSilenceThatStillAnswers)
{
    // An opener that returns null stands for a machine without sound; opening still counts as
    // done.
    OpeningAudioBackend backend([]() -> std::unique_ptr<AudioBackend> { return nullptr; });
    const VoiceId voice = backend.Play(Tone("Coin"));
    EXPECT_TRUE(backend.isOpen());
    EXPECT_NE(voice, 0u) << "the null backend keeps its books";
    backend.StopAll();
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.Update();
}

TEST(OpeningAudioBackend, GoingAwayWaitsForTheOpeningToEnd)
{
    // Outlives the inner scope, and is atomic because the opening thread writes it.
    std::atomic<bool> ended = false;
    {
        OpeningAudioBackend backend(
            [&ended]() -> std::unique_ptr<AudioBackend>
            {
                // The delay gives the scope time to end first; a destructor that didn't wait would
                // leave the flag false below.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ended = true;
                return std::make_unique<NullAudioBackend>();
            });
    }
    EXPECT_TRUE(ended) << "no opening thread outlives the backend";
}

// The real card through SDL's dummy driver, opened on its thread as the game opens it.
TEST(OpeningAudioBackend, TheSoundCardOpenedOnItsThreadPlays)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The explicit return type turns the SDL backend's pointer into one to the base class. The
    // driver is chosen beforehand, since opening starts without waiting for a call.
    OpeningAudioBackend backend([]() -> std::unique_ptr<AudioBackend> { return SdlAudioBackend::Open(); });
    const VoiceId voice = backend.Play(Tone("Tone", true));
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

} // namespace
