/*
 * Checks that a pinned bend replaces the one the world curver gives to the shaders for as long as
 * the pin exists, without changing the curver's own values.
 */
#include "app/PinnedBend.h"

#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "game/track/run/WorldCurver.h"

#include "support/EngineTest.h"

#include <optional>

namespace
{
using engine::ShaderIds;

class PinnedBendTest : public testing_support::EngineTest
{
protected:
    // Reads the bend back from the shader globals, sideways in x and vertical in y, so the test
    // sees what is drawn and not what the curver holds.
    static glm::vec2 DrawnBend()
    {
        return {engine::Shader::GetGlobalFloat(ShaderIds::k_CurveStrengthX),
                engine::Shader::GetGlobalFloat(ShaderIds::k_CurveStrength)};
    }
};

TEST_F(PinnedBendTest, TheFrameIsDrawnWithThePinnedBendWhileTheCurverGoesOnBending)
{
    auto* curver = engine::GameObject::Create("WorldCurver")->AddComponent<WorldCurver>();
    std::optional<PinnedBend> pinned;
    pinned.emplace(glm::vec2(0.0f, WorldCurver::MIN_STRENGHT_Y));
    Step();
    // Sets the curver far from the pinned value, so that the two can't be confused in the check
    // after the step.
    curver->curveStrengthX = WorldCurver::MAX_STRENGTH_X;
    curver->curveStrengthY = -WorldCurver::MAX_STRENGTH_Y;
    Step();
    EXPECT_EQ(DrawnBend(), glm::vec2(0.0f, WorldCurver::MIN_STRENGHT_Y));
    EXPECT_EQ(curver->curveStrengthX, WorldCurver::MAX_STRENGTH_X) << "the run's own bend is left alone";

    // Destroying the pin ends its hold; the step after it lets the curver's values reach the
    // shaders again.
    pinned.reset();
    Step();
    EXPECT_EQ(DrawnBend(), glm::vec2(WorldCurver::MAX_STRENGTH_X, -WorldCurver::MAX_STRENGTH_Y))
        << "once unpinned, the curver's bend is drawn again";
}

} // namespace
