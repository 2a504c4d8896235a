#pragma once
// An engine module that takes part in the frame at fixed moments (input, physics, tweens, rendering).
// Modules register themselves with the Engine; the core never names them.
namespace engine
{

class Subsystem
{
public:
    virtual ~Subsystem() = default;

    virtual void BeginFrame() {}      // before anything else: input polling
    virtual void PhysicsStep() {}     // after each FixedUpdate step: trigger contacts
    virtual void AfterLateUpdate() {} // tweens
    virtual void Render() {}          // drawing and presenting
    virtual void EndFrame() {}        // after end-of-frame routines
    virtual void OnEngineReset() {}   // forget all per-run state (tests)

    // Within each moment, lower priorities run first (tweens move things before the UI lays them out).
    virtual int Priority() const { return 0; }
};

} // namespace engine
