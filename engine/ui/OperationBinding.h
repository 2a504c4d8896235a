#pragma once
// Names the operation a button of a screen layout runs: the layout's controller registers a handler under
// that name (ScreenLayout::Bind), so content decides which button does what and code never holds the button.
// `source` says where the binding was written ("<file>: asset '<asset>', field '<field>'") for messages.
#include "engine/core/Component.h"

#include <string>

namespace engine
{

class OperationBinding final : public Component
{
public:
    std::string operation;
    std::string source;
};

} // namespace engine
