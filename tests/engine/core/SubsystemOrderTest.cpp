/*
 * Checks that Engine calls subsystems by ascending Priority(), that registration order decides
 * ties, and that registering the same object twice doesn't make it run twice.
 */
#include "engine/core/Engine.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace
{
class RecordingSubsystem final : public engine::Subsystem
{
public:
    RecordingSubsystem(std::string name, int priority, std::vector<std::string>& calls)
        : m_Name(std::move(name)), m_Priority(priority), m_Calls(calls)
    {
    }
    void AfterLateUpdate() override { m_Calls.push_back(m_Name); }
    int Priority() const override { return m_Priority; }

private:
    std::string m_Name;
    int m_Priority;
    // All recorders of a test write to the same vector, so its order is the call order across
    // subsystems. It must outlive them.
    std::vector<std::string>& m_Calls;
};
} // namespace

class SubsystemOrderTest : public testing_support::EngineTest
{
};

TEST_F(SubsystemOrderTest, LowerPriorityRunsFirstWhateverTheRegistrationOrder)
{
    std::vector<std::string> calls;
    RecordingSubsystem layout("layout", 100, calls);
    RecordingSubsystem plain("plain", 0, calls);
    RecordingSubsystem tweens("tweens", -100, calls);
    RecordingSubsystem latePlain("latePlain", 0, calls);
    engine::Engine::AddSubsystem(layout);
    engine::Engine::AddSubsystem(plain);
    engine::Engine::AddSubsystem(tweens);
    engine::Engine::AddSubsystem(latePlain);
    // A repeated registration: "plain" must still appear once, and ahead of "latePlain".
    engine::Engine::AddSubsystem(plain);

    Step();

    EXPECT_EQ(calls, (std::vector<std::string>{"tweens", "plain", "latePlain", "layout"}));
    // The subsystems are locals, so they are taken out of Engine before they go out of scope.
    for (auto* subsystem : {&layout, &plain, &tweens, &latePlain})
    {
        engine::Engine::RemoveSubsystem(*subsystem);
    }
}
