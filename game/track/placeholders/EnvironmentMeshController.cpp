/*
 * Walks one percentage draw through the variants in list order and switches on the one it lands
 * in.
 */
#include "game/track/placeholders/EnvironmentMeshController.h"

#include "engine/core/Random.h"
#include "game/track/run/SegmentController.h"

int EnvironmentMeshController::VariantForDraw(int r) const
{
    for (size_t i = 0; i < variants.size(); ++i)
    {
        if (r < variants[i].chanceToAppear)
        {
            return static_cast<int>(i);
        }
        // With chances 30 and 20, a draw of 45 becomes 15 here and picks index 1; 50 or more picks
        // none.
        r -= variants[i].chanceToAppear;
    }
    return -1;
}

void EnvironmentMeshController::Start()
{
    const RandomStream::Use draws(SegmentController::StreamOf(*this));
    const int chosen = VariantForDraw(engine::Random::Range(0, 100));
    if (chosen < 0)
    {
        return;
    }
    if (engine::GameObject* variant = variants[static_cast<size_t>(chosen)].variant.Get())
    {
        variant->SetActive(true);
    }
}
