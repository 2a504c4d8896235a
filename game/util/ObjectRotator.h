#pragma once
// Keeps its object turning about the chosen world axes at a steady speed in game time, about the centre
// of what it draws (or its own position when it draws nothing); optionally from a random starting angle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine
{
class MeshRenderer;
}

class ObjectRotator : public engine::Component
{
public:
    bool randomizeStartingRotation = false;
    bool rotateAroundX = false;
    bool rotateAroundY = false;
    bool rotateAroundZ = false;
    float rotationSpeed = 45.0f; // degrees per second

    // The axis chosen at Start: one component per flag, so two flags turn about their diagonal.
    const glm::vec3& axis() const { return m_Axis; }

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 Pivot() const;
    void Turn(float degrees);

    engine::Ref<engine::MeshRenderer> m_Renderer;
    glm::vec3 m_Axis{0.0f};
};
