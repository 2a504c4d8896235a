#pragma once
// An animation state machine kept in a bundle, for the animators of the bundle's objects to play:
//   "CarAnimator": {"data": "AnimatorController", "controller": { ...the controller's JSON form... }}
// The form is AnimatorController's (engine/anim/AnimatorController.h). A controller with problems is not
// kept; each problem is reported with the file, the asset and the field.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/DataAsset.h"

#include <memory>

namespace engine
{

class AnimatorControllerAsset final : public DataAsset
{
public:
    std::shared_ptr<const AnimatorController> controller;
};

} // namespace engine
