/*
 * Presses keys through the handle that AutoplayInputBackend::Install returns and reads them back
 * from engine::Input. A press is only a request until the next Step, which turns it into a key
 * going down; the Step after that releases it. Installing wraps the backend already in place, so a
 * scripted one must be installed first for its keys to come through as well.
 */
#include "game/autoplay/AutoplayInputBackend.h"

#include "engine/input/ScriptedInputBackend.h"
#include "support/EngineTest.h"

namespace
{

class AutoplayInputBackendTest : public testing_support::EngineTest
{
};

TEST_F(AutoplayInputBackendTest, APressIsDownForOneFrameThenComesUp)
{
    const std::shared_ptr<AutoplayInputBackend::Keys> keys = AutoplayInputBackend::Install();
    keys->Press(engine::KeyCode::LeftArrow);
    keys->Press(engine::KeyCode::LeftArrow); // asked twice in a frame: one press
    Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::LeftArrow));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::LeftArrow));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::RightArrow));
    Step();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::LeftArrow));
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::LeftArrow));
    // The release is reported on the second frame without being asked for: Keys is only told to
    // press.
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::LeftArrow));
}

TEST_F(AutoplayInputBackendTest, TheBackendItWrapsStillReportsItsOwnInput)
{
    engine::ScriptedInputBackend& player = engine::ScriptedInputBackend::Install();
    player.PressKey(engine::KeyCode::Space);
    const std::shared_ptr<AutoplayInputBackend::Keys> keys = AutoplayInputBackend::Install();
    keys->Press(engine::KeyCode::UpArrow);
    Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::UpArrow));
}

TEST_F(AutoplayInputBackendTest, KeysOutliveTheirBackend)
{
    const std::shared_ptr<AutoplayInputBackend::Keys> keys = AutoplayInputBackend::Install();
    // The shared pointer keeps the keys alive after the reset, so the press below is harmless but
    // reaches no backend.
    engine::Engine::Reset(); // drops the backend
    keys->Press(engine::KeyCode::DownArrow);
    Step();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::DownArrow));
}

} // namespace
