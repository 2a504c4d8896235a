#pragma once
// The process-wide host of routines that must outlive the screen that starts them (catalogue loading,
// the music restart). Created on first use on its own object, kept across scene loads. Disabling the
// runner destroys its object; the next request creates a new runner at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class RoutineRunner : public engine::Component
{
public:
    // The runner; never null.
    static RoutineRunner* instance();
    // Runs the routine on the runner and answers its handle.
    static engine::RoutineHandle StartStaticRoutine(engine::Routine routine);

protected:
    void OnDisable() override;

private:
    // The runner that is alive, enabled and not on its way out, or null.
    static RoutineRunner* Usable();

    static inline engine::Ref<RoutineRunner> m_Instance;
};
