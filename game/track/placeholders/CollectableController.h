#pragma once
// A collectable placeholder in a lane: on its first frame it lays out coins, gems or power-ups of its
// segment's zone in one of the designers' layouts (a single coin, a diagonal, an arc over an obstacle, a
// wall, the letters of the brand word...). Every coin gets its own spin phase.
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/track/catalogue/PlacedCollectableType.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class CollectableController : public engine::Component
{
public:
    using CollectableType = PlacedCollectableType;

    enum class CollectablePatternType : int32_t
    {
        Single = 0,
        Double = 1,
        DiagonalLeft = 2,
        DiagonalRight = 3,
        DiagonalFull = 4,
        Jump = 5,
        WalkableJump = 6,
        Wall = 7,
        ZUM = 8,
        Z = 9,
        U = 10,
        M = 11,
    };

    // One position of a layout in the placeholder's space, and the entry of collectableTypes put there.
    struct Placement
    {
        size_t entry = 0;
        glm::vec3 position{0.0f};
    };

    static constexpr int collectableLayer = engine::LayerMask::k_Collectable;
    static constexpr float ROTATION_OFFSET_AMOUNT = 0.4f;
    static constexpr float k_SinkDepth = 0.25f; // every collectable sits this far below its layout position

    // The names content files and placed objects use.
    static constexpr std::array<std::pair<std::string_view, CollectableType>, 6> k_TypeNames = {{
        {"Coin", CollectableType::Coin},
        {"Premium", CollectableType::Premium},
        {"Magnet", CollectableType::Magnet},
        {"Invincibility", CollectableType::Invincibility},
        {"Multiplier", CollectableType::Multiplier},
        {"SuperCoin", CollectableType::SuperCoin},
    }};
    static constexpr std::array<std::pair<std::string_view, CollectablePatternType>, 12> k_PatternNames = {{
        {"Single", CollectablePatternType::Single},
        {"Double", CollectablePatternType::Double},
        {"DiagonalLeft", CollectablePatternType::DiagonalLeft},
        {"DiagonalRight", CollectablePatternType::DiagonalRight},
        {"DiagonalFull", CollectablePatternType::DiagonalFull},
        {"Jump", CollectablePatternType::Jump},
        {"WalkableJump", CollectablePatternType::WalkableJump},
        {"Wall", CollectablePatternType::Wall},
        {"ZUM", CollectablePatternType::ZUM},
        {"Z", CollectablePatternType::Z},
        {"U", CollectablePatternType::U},
        {"M", CollectablePatternType::M},
    }};

    // Shared by every coin of the process; made on the first placeholder's first frame.
    static inline std::optional<engine::MaterialPropertyBlock> properties;
    static inline float rotationOffset = 0.0f; // degrees, the spin phase handed to the last coin

    CollectablePatternType type = CollectablePatternType::Single;
    std::vector<CollectableType> collectableTypes{CollectableType::Coin};
    glm::vec3 PositionBaseLine{0.0f}; // authoring value; not read during play

    // The positions of a layout, or none for a value outside the layouts.
    static std::optional<std::vector<Placement>> Layout(CollectablePatternType pattern);
    // "Coin", "Premium", ...; empty for a value outside the kinds.
    static std::string_view KindName(CollectableType kind);
    static std::string_view PatternName(CollectablePatternType pattern);

    // A mirrored row turns diagonals the other way; the other layouts are symmetric.
    void MirrorAxisX();
    // Puts a collectable of the zone at `position` (placeholder space), 0.25 lower. A gem shows one time in
    // ten and leaves the position empty otherwise.
    void AddCollectableAtPosition(CollectableType kind, const glm::vec3& position);

protected:
    void Start() override;
};
