#pragma once
// Where the in-run tutorial stands for the game session: whether it runs (from its Start marker to its End)
// and whether an Action marker waits for its move. While either holds, the run refuses to pause.
#include "game/persistence/Singleton.h"

class TutorialState : public Singleton<TutorialState>
{
public:
    bool isTutorialActionActive = false;
    bool isTutorialEnd = true;
};
