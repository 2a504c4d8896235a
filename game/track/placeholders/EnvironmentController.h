#pragma once
// A roadside scenery placeholder: on its first frame it takes a weighted random scenery model of its size
// from its segment's sub-zone. Scenery is modelled for the left side; on the right the placeholder mirrors
// it.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

class EnvironmentController : public engine::Component
{
public:
    enum class EnvironmentType : int32_t
    {
        Single = 0,
        Double = 1,
        Triple = 2,
    };

    enum class EnvironmentSide : int32_t
    {
        Left = 0,
        Right = 1,
    };

    EnvironmentType type = EnvironmentType::Single;
    EnvironmentSide side = EnvironmentSide::Left;

    // Authoring value; not read during play.
    const glm::vec3& PositionBaseLine() const { return m_PositionBaseLine; }
    void SetPositionBaseLine(const glm::vec3& value) { m_PositionBaseLine = value; }

    // "Single", "Double", "Triple"; empty for a value outside the sizes.
    static std::string_view KindName(EnvironmentType type);

protected:
    void Start() override;

private:
    glm::vec3 m_PositionBaseLine{0.0f};
};
