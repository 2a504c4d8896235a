/*
 * Connects animator content to the asset factories: one reader turns JSON into a controller asset,
 * the other adds an Animator to an object and hands it such an asset's controller. Problems are
 * reported on the "controller" field.
 */
#include "engine/assets/AnimatorFactories.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace engine
{
namespace
{
std::unique_ptr<DataAsset> ReadController(AssetReader& fields)
{
    auto asset = std::make_unique<AnimatorControllerAsset>();
    if (!fields.Require("controller"))
    {
        // The asset is returned with a null controller, not as a null asset, so its type can still
        // be recognized; ReadAnimator checks for the null controller.
        return asset;
    }
    std::vector<std::string> errors;
    asset->controller = AnimatorController::Read(nlohmann::json(fields.node()["controller"]), errors);
    for (const std::string& error : errors)
    {
        fields.Error("controller", error);
    }
    return asset;
}

void ReadAnimator(GameObject& object, AssetReader& fields)
{
    auto* animator = object.AddComponent<Animator>();
    animator->SetSpeed(fields.Float("speed", 1.0f));
    if (!fields.Require("controller"))
    {
        return;
    }
    DataAsset* data = fields.Data("controller");
    auto* asset = dynamic_cast<AnimatorControllerAsset*>(data);
    // Only an asset of another type is reported here. A null one passes through and leaves the
    // Animator without a controller.
    if (data != nullptr && asset == nullptr)
    {
        fields.Error("controller", "'" + fields.String("controller", "") + "' is not an AnimatorController");
        return;
    }
    if (asset != nullptr && asset->controller != nullptr)
    {
        animator->SetController(asset->controller);
    }
}
} // namespace

void AnimatorFactories::Register()
{
    AssetFactories::RegisterDataAsset("AnimatorController", ReadController);
    AssetFactories::RegisterComponent("Animator", ReadAnimator);
}

} // namespace engine
