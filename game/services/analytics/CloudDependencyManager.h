#pragma once
// Runs the cloud analytics service's dependency check once per process, without blocking a frame. Any
// finished check counts as success.
#include "game/persistence/Singleton.h"

class CloudDependencyManager : public Singleton<CloudDependencyManager>
{
public:
    // False until the check has finished.
    bool isInitialized = false;

protected:
    void Start() override;
};
