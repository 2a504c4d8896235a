#pragma once
// Fits its user-interface rectangle to the screen's safe area (the part no notch or rounded corner covers):
// the anchors take the safe area's share of the screen on every side. It fits again whenever the screen's
// size or safe area changes, so a resized window keeps its margins.
#include "engine/core/Component.h"
#include "engine/input/Screen.h"

#include <glm/glm.hpp>

class ScreenContainer : public engine::Component
{
public:
    void Fit();

protected:
    void Start() override;
    void Update() override;

private:
    engine::ScreenRect m_FittedArea;
    glm::ivec2 m_FittedScreen{0};
};
