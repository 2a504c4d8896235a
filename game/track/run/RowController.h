#pragma once
// One row of a segment: a strip of road one laneTileDepth long with three lanes, two between-lane positions
// and two roadsides. Placeholders are children of the lane objects. On its first frame the row lays a road
// model of its segment's sub-zone under itself, unless it hides the road.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/track/catalogue/LevelEditorEnums.h"
#include "game/track/run/RandomStream.h"
#include "game/track/run/SegmentController.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

class RowController : public engine::Component
{
public:
    engine::Ref<engine::GameObject> left, center, right;
    engine::Ref<engine::GameObject> centerLeft, centerRight;
    engine::Ref<engine::GameObject> borderLeft, borderRight;

    // The authored layout, kept for tools; during play only shouldHideRoad is read.
    LevelEditorEnums::SingleSlot leftSlot = LevelEditorEnums::SingleSlot::Empty;
    LevelEditorEnums::SingleSlot centerSlot = LevelEditorEnums::SingleSlot::Empty;
    LevelEditorEnums::SingleSlot rightSlot = LevelEditorEnums::SingleSlot::Empty;
    LevelEditorEnums::DoubleSlot centerLeftSlot = LevelEditorEnums::DoubleSlot::Empty;
    LevelEditorEnums::DoubleSlot centerRightSlot = LevelEditorEnums::DoubleSlot::Empty;
    LevelEditorEnums::Collectable leftCollectable = LevelEditorEnums::Collectable::Empty;
    LevelEditorEnums::Collectable centerCollectable = LevelEditorEnums::Collectable::Empty;
    LevelEditorEnums::Collectable rightCollectable = LevelEditorEnums::Collectable::Empty;
    LevelEditorEnums::Environment environmentLeft = LevelEditorEnums::Environment::Empty;
    LevelEditorEnums::Environment environmentRight = LevelEditorEnums::Environment::Empty;
    bool shouldHideRoad = false;
    // What the row's road and placeholders draw from; given when its segment is laid out.
    std::optional<RandomStream> random;

    // The distance between the left and right lanes: how far a mirror moves each of them.
    static inline const glm::vec3 mirrorOffsetAxisX{2.0f * SegmentController::laneTileWidth, 0.0f, 0.0f};

    // Swaps the left and right lanes and the two between-lane positions, with everything in them, and turns
    // the coin diagonals in the lanes the other way.
    void MirrorAxisX();

protected:
    void Start() override;
};
