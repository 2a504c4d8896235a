#include "app/GameAppDevices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullBackend.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "support/EngineTest.h"

namespace
{

class GameAppDevicesTest : public testing_support::EngineTest
{
protected:
    // A canvas with one image, so a drawn frame has an interface to draw.
    void AddInterface()
    {
        engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::Canvas>();
        engine::RectTransform::Create("Image", &canvas->transform())
            ->gameObject()
            .AddComponent<engine::Image>();
    }
};

TEST_F(GameAppDevicesTest, HeadlessFramesDrawNothingUntilDrawingIsTurnedOn)
{
    const std::unique_ptr<GameAppDevices> devices = GameAppDevices::OpenHeadless();
    ASSERT_NE(devices, nullptr);
    AddInterface();
    const auto& backend = dynamic_cast<const engine::NullBackend&>(devices->renderer().backend());
    Step(2);
    EXPECT_EQ(backend.framesPresented(), 0) << "headless frames leave the renderer out";
    EXPECT_TRUE(engine::UiDrawList::Get().commands().empty()) << "and build no interface to draw";
    devices->SetDrawing(true);
    devices->SetDrawing(true); // a second time draws each frame once still
    Step(1);
    EXPECT_EQ(backend.framesPresented(), 1);
    EXPECT_GT(backend.lastFrame().uiCommands, 0);
    devices->SetDrawing(false);
    Step(3);
    EXPECT_EQ(backend.framesPresented(), 1);
}

// Nobody hears a headless session nor reads its sounds: it remembers only the last few, so a session of
// thousands of runs keeps flat memory.
TEST_F(GameAppDevicesTest, AHeadlessSessionRemembersOnlyItsLastFewSounds)
{
    const std::unique_ptr<GameAppDevices> devices = GameAppDevices::OpenHeadless();
    auto* silence = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::backend());
    ASSERT_NE(silence, nullptr);
    const size_t room = GameAppDevices::k_SilentHistoryRoom;
    engine::VoiceRequest request;
    request.clip = engine::AudioClip::FromSamples("Coin", std::vector<float>(64, 0.1f), 1, 22050);
    for (size_t play = 0; play < 10 * room + 3; ++play)
    {
        request.volume = static_cast<float>(play);
        silence->Play(request);
    }
    EXPECT_GE(silence->played().size(), room);
    EXPECT_LE(silence->played().size(), 2 * room);
    EXPECT_EQ(silence->played().back().volume, static_cast<float>(10 * room + 2)) << "the latest is kept";
}

} // namespace
