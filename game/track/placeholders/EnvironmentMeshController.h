#pragma once
// On a scenery model: shows at most one of its variants (objects under the model, hidden in the template),
// each with its percentage chance; the chances left over show none.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

class EnvironmentMeshController : public engine::Component
{
public:
    struct WeightedVariant
    {
        engine::Ref<engine::GameObject> variant;
        int chanceToAppear = 0;
    };

    std::vector<WeightedVariant> variants;

    // The variant a draw r from 0 to 99 shows, or -1 for none.
    int VariantForDraw(int r) const;

protected:
    void Start() override;
};
