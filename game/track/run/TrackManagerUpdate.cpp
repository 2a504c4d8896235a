// TrackManager's frame: segments kept ahead and their rows built, and while the track moves the score and
// distance, the car's reference point, the floating origin, segment removal, the speed curve, the distance
// rank, the world bending and the missions. A frame that lays out no segment and builds no row allocates
// nothing.
#include "game/track/run/TrackManager.h"

#include "engine/core/Time.h"
#include "game/persistence/SaveManager.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/WorldCurver.h"
#include "game/util/Saturating.h"
#include "game/vehicle/CharacterInputController.h"

#include <cmath>

namespace
{
// Seconds for each axis. ForceForward straightens one axis after the other, so the whole takes 4
// s.
constexpr float k_StraighteningTime = 2.0f;
}

void TrackManager::Update()
{
    // Nothing to lay out before a run has begun or once the catalogue is gone.
    CharacterInputController* car = characterController.Get();
    if (zoneTypeProgressionList.empty() || !ThemeDatabase::Instance()->isLoaded || car == nullptr)
    {
        return;
    }
    // Done before the count is taken, since dead references would otherwise count as segments laid
    // out ahead.
    DropDestroyedSegments();
    const size_t laidOut = m_Segments.size();
    const bool filled = FillSegments();
    // A frame that copied a segment builds only the rows the car is about to reach.
    m_RowBuilder.Build(car->transform().position().z,
                       m_Segments.size() == laidOut ? RowBuilder::k_RowsPerFrame : 0);
    // Layout and row building above also run while the track stands; everything below needs
    // movement.
    if (!filled || !m_IsMoving)
    {
        return;
    }
    AdvanceAlongTrack(m_Speed * engine::Time::deltaTime());
    const glm::vec3 offset = MoveCurrentSegmentToPastIfPassed(*car);
    // The hand-over may have emptied the list, and UpdateTrackPoint uses the current segment
    // without a null check.
    if (currentSegment() == nullptr)
    {
        return;
    }
    UpdateTrackPoint();
    MoveParallax(offset);
    // The dot product is the squared distance from the origin, so the threshold is compared with a
    // square, and no root is taken.
    if (glm::dot(m_currentPos, m_currentPos) > k_FloatingOriginThreshold)
    {
        ShiftWorldToOrigin(*car);
    }
    car->transform().SetRotation(m_currentRot);
    // The car's position is read again here because a shift may just have moved it; the past
    // segments were moved by the same z.
    RemovePassedSegments(car->transform().position().z);
    Accelerate();
    RaiseDistanceRank();
    BendWorldForCurrentSegment();
    UpdateMissions();
}

// Turns distance into whole points and carries the fraction over. With 0.7 stored and a step of
// 0.6 the sum is 1.3: one point times the multiplier is scored and 0.3 stays for the next frame.
void TrackManager::AdvanceAlongTrack(float step)
{
    m_ScoreAccum += step;
    const int whole = static_cast<int>(std::floor(m_ScoreAccum));
    if (whole != 0)
    {
        m_Score = Saturating::Add(m_Score, Saturating::Multiply(whole, m_Multiplier));
        m_ScoreAccum -= static_cast<float>(whole);
    }
    m_CurrentSegmentDistance += step;
    m_TotalWorldDistance += step;
}

// Hands at most one segment over per call. The returned offset is measured from the segment that
// was current on entry, even if it has just been passed.
glm::vec3 TrackManager::MoveCurrentSegmentToPastIfPassed(const CharacterInputController& car)
{
    SegmentController* segment = currentSegment();
    if (segment == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const glm::vec3 offset = car.transform().position() - segment->transform().position();
    if (offset.z > segment->worldLength())
    {
        // Subtracted rather than zeroed, so the overshoot counts in the next segment: 20.3 along a
        // length of 20 becomes 0.3.
        m_CurrentSegmentDistance -= segment->worldLength();
        // The reference is copied before the erase, so the segment stays known to the origin shift
        // and to removal.
        m_PastSegments.push_back(m_Segments.front());
        m_Segments.erase(m_Segments.begin());
    }
    return offset;
}

// Needs a current segment; callers check for one first.
void TrackManager::UpdateTrackPoint()
{
    currentSegment()->GetPointAtInWorldUnit(m_CurrentSegmentDistance, m_currentPos, m_currentRot);
}

void TrackManager::MoveParallax(const glm::vec3& offset) const
{
    if (const engine::GameObject* root = parallaxRoot.Get())
    {
        for (const auto& child : root->children())
        {
            child->transform().Translate(offset * parallaxRatio);
        }
    }
}

// Moves the segments back by the whole reference point but the car only along z. With the point at
// (2, 0, 101), segments move by (-2, 0, -101) and the car by -101 in z.
void TrackManager::ShiftWorldToOrigin(CharacterInputController& car)
{
    car.SetLockIsGround(true);
    const glm::vec3 shift = -m_currentPos;
    for (const engine::Ref<SegmentController>& segment : m_Segments)
    {
        if (SegmentController* live = segment.Get())
        {
            live->transform().Translate(shift);
        }
    }
    car.transform().Translate(glm::vec3(0.0f, 0.0f, shift.z));
    // Past segments move too, because RemovePassedSegments compares their ends with the car's z.
    for (const engine::Ref<SegmentController>& segment : m_PastSegments)
    {
        if (SegmentController* past = segment.Get())
        {
            past->transform().Translate(shift);
        }
    }
    // The stored point dates from before the shift, so it is taken again from the moved segment.
    UpdateTrackPoint();
    car.SetLockIsGround(false);
}

// Compacts the list in place and keeps its order. From A, a dead reference, B and C, with A far
// enough behind, B and C move to slots 0 and 1 and the list shrinks to 2.
void TrackManager::RemovePassedSegments(float carZ)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_PastSegments.size(); ++i)
    {
        SegmentController* past = m_PastSegments[i].Get();
        if (past == nullptr)
        {
            continue;
        }
        // The difference turns negative once the segment's end lies behind the car.
        if (past->GetEndPosition().z - carZ < k_SegmentRemovalDistance)
        {
            past->Cleanup();
            continue;
        }
        m_PastSegments[kept++] = m_PastSegments[i];
    }
    m_PastSegments.resize(kept);
}

// A step may carry the speed slightly past maxSpeed; the next call sets it back to the limit.
void TrackManager::Accelerate()
{
    if (m_Speed < maxSpeed)
    {
        m_Speed += accelleration * engine::Time::deltaTime();
    }
    else
    {
        m_Speed = maxSpeed;
    }
}

// Gives at most one rank per call and saves only then. At 2.5 times k_DistancePerRank, rank 0
// becomes 1, the next call makes it 2, and rank 3 has to wait for three times the distance.
void TrackManager::RaiseDistanceRank() const
{
    SaveManager* save = SaveManager::instance();
    if (save == nullptr)
    {
        return;
    }
    int& rank = save->playerData.rank;
    if (m_TotalWorldDistance > k_DistancePerRank * (static_cast<float>(rank) + 1.0f))
    {
        rank = Saturating::Add(rank, 1);
        save->Save();
    }
}

// Called every moving frame, so it relies on the curver to ignore repeats: SetDirections does
// nothing while the list is filled, ForceForward while a straightening runs.
void TrackManager::BendWorldForCurrentSegment() const
{
    WorldCurver* curver = worldCurver.Get();
    const SegmentController* segment = currentSegment();
    if (curver == nullptr || segment == nullptr)
    {
        return;
    }
    if (segment->isStartSegment)
    {
        if (ThemeDatabase::HasZone(segment->assignedZoneIndex))
        {
            curver->SetDirections(ThemeDatabase::GetZone(segment->assignedZoneIndex).curvedDirections);
        }
    }
    else if (segment->isLastSegment)
    {
        curver->ForceForward(k_StraighteningTime);
    }
}

// Keeps the order of the survivors, which matters because the front is the current segment and the
// back is where the next one is attached.
void TrackManager::DropDestroyedSegments()
{
    std::erase_if(m_Segments, [](const engine::Ref<SegmentController>& segment) { return !segment; });
}
