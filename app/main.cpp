#include "engine/core/Engine.h"

int main()
{
    engine::Engine::Step(1.0f / 60.0f);
    return 0;
}
