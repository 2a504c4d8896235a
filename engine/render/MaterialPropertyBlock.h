#pragma once
// Values that override a material's for one renderer only (a coin's spin phase, a blink colour),
// so the shared material stays untouched.
#include "engine/render/ShaderProperties.h"

namespace engine
{

class MaterialPropertyBlock final : public ShaderProperties
{
};

} // namespace engine
