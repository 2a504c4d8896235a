#pragma once
// Holds the world's bend at fixed curve values in every scene, whatever the world curver does: it sets the
// two shader values after every frame's updates, just before the frame is drawn. The run itself goes on as it
// would.
#include "engine/core/Subsystem.h"

#include <glm/glm.hpp>

class PinnedBend final : public engine::Subsystem
{
public:
    // x: "_CurveStrengthX" (sideways), y: "_CurveStrength" (vertical). Takes part in the frame while it
    // lives.
    explicit PinnedBend(glm::vec2 bend);
    ~PinnedBend() override;
    PinnedBend(const PinnedBend&) = delete;
    PinnedBend& operator=(const PinnedBend&) = delete;

    void AfterLateUpdate() override;

private:
    glm::vec2 m_Bend;
};
