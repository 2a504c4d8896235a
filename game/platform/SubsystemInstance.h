#pragma once
// The one instance of a local platform service that takes part in the engine's frame: made and registered
// with the engine on first use, kept for the process (an engine reset only tells it to forget its state).
#include "engine/core/Engine.h"

template <class T> T& SubsystemInstance()
{
    static T* instance = []
    {
        auto* created = new T();
        engine::Engine::AddSubsystem(*created);
        return created;
    }();
    return *instance;
}
