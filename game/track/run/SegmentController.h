#pragma once
// The root of a segment: a stored piece of track with a path for the car (the children of pathParent) and
// rows of lanes whose placeholders turn into models of the zone the copy is shown in. Also the lane constants
// every track size is built from.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/track/run/Lanes.h"
#include "game/track/run/RandomStream.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

class RowController;
class TrackManager;

class SegmentController : public engine::Component
{
public:
    static constexpr int numberOfLanes = Lanes::k_Count;
    static constexpr float laneTileWidth = Lanes::k_TileWidth;
    static constexpr float laneTileDepth = Lanes::k_TileDepth;

    int assignedZoneIndex = 0;
    int assignedSubZoneIndex = 0;
    std::vector<engine::Ref<RowController>> rows; // authoring list; not read during play
    engine::Ref<engine::GameObject> pathParent;
    bool canFlipAlongX = false;
    bool canFlipAlongZ = false; // authoring flag; not read during play
    bool isStartSegment = false;
    bool isLastSegment = false;
    engine::Ref<TrackManager> manager;
    engine::Ref<engine::GameObject> objectRoot;
    engine::Ref<engine::GameObject> collectibleTransform;

    // Position and rotation `wt` world units along the path.
    void GetPointAtInWorldUnit(float wt, glm::vec3& pos, glm::quat& rot) const;
    void GetPointAtInWorldUnit(float wt, glm::vec3& pos, glm::quat& rot, int lane) const;
    // Position and rotation at the path fraction t, spread evenly over the point indices.
    void GetPointAt(float t, glm::vec3& pos, glm::quat& rot) const;
    // The last path point's world position now.
    glm::vec3 GetEndPosition() const;

    float worldLength() const { return m_WorldLength; }
    const glm::vec3& endPosition() const { return m_endPosition; }

    // Gives the segment and each of its rows a random stream split from the engine's generator: what the
    // segment's mirroring and its rows' placeholders draw from, whenever they are built. A segment without
    // streams (one not laid out by a track) draws from the engine's generator.
    void SplitStreams();
    // The stream a part of a segment draws from: its row's, else its segment's; null in no segment with
    // streams.
    static RandomStream* StreamOf(const engine::Component& part);

    // Destroys the segment with everything under it.
    void Cleanup();
    // Mirrors every row below the segment left to right.
    void MirrorRows();

protected:
    void OnEnable() override;
    void Start() override;

private:
    // The children of pathParent, read in place: the path is walked several times a frame.
    using PathPointList = std::vector<std::unique_ptr<engine::GameObject>>;
    const PathPointList& PathPoints() const;

    float m_WorldLength = 0.0f;
    glm::vec3 m_endPosition{0.0f};
    std::optional<RandomStream> m_Random;
};
