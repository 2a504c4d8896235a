#include "app/GameAppDevices.h"

#include "engine/render/NullBackend.h"

#include "support/EngineTest.h"

namespace
{

class GameAppDevicesTest : public testing_support::EngineTest
{
};

TEST_F(GameAppDevicesTest, UndrawnFramesAreSteppedWithoutTheRenderer)
{
    const std::unique_ptr<GameAppDevices> devices = GameAppDevices::OpenHeadless();
    ASSERT_NE(devices, nullptr);
    const auto& backend = dynamic_cast<const engine::NullBackend&>(devices->renderer().backend());
    Step(2);
    EXPECT_EQ(backend.framesPresented(), 2);
    devices->SetDrawing(false);
    Step(3);
    EXPECT_EQ(backend.framesPresented(), 2);
    devices->SetDrawing(true);
    devices->SetDrawing(true); // a second time draws each frame once still
    Step(1);
    EXPECT_EQ(backend.framesPresented(), 3);
}

} // namespace
