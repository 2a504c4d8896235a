#include "app/GameAppDevices.h"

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

} // namespace
