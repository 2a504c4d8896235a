/*
 * Measures a segment's path, answers positions along it and hands out the random streams its parts
 * draw from. OnEnable caches the path's length and end point from the children of pathParent,
 * while the point queries read those children live and so follow a segment that has since been
 * moved. SplitStreams has to run before Start if the mirroring is to draw from the segment's own
 * stream.
 */
#include "game/track/run/SegmentController.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/track/run/RowController.h"

#include <algorithm>
#include <cmath>

const SegmentController::PathPointList& SegmentController::PathPoints() const
{
    // A shared empty list lets a reference be returned when there is no path parent, so callers
    // handle just an empty path.
    static const PathPointList k_NoPoints;
    const engine::GameObject* path = pathParent.Get();
    return path != nullptr ? path->children() : k_NoPoints;
}

void SegmentController::OnEnable()
{
    const PathPointList& points = PathPoints();
    if (points.size() < 2)
    {
        engine::Log::Error("Segment '" + name() + "' needs a path of at least two points");
    }
    m_WorldLength = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
    {
        m_WorldLength +=
            glm::distance(points[i - 1]->transform().position(), points[i]->transform().position());
    }
    m_endPosition = points.empty() ? transform().position() : points.back()->transform().position();
    if (!objectRoot)
    {
        objectRoot = engine::GameObject::Create("ObjectRoot", &transform());
    }
    collectibleTransform = gameObject().Find("Coins");
}

void SegmentController::Start()
{
    const RandomStream::Use draws(StreamOf(*this));
    // The draw is made only for a segment that may flip, so other segments leave their stream
    // where it was.
    if (canFlipAlongX && engine::Random::Range(0, 2) == 0)
    {
        MirrorRows();
    }
}

void SegmentController::SplitStreams()
{
    m_Random = RandomStream::Split();
    // The segment's own stream is in use while the rows' streams are split, so it has to be
    // created first.
    const RandomStream::Use draws(&*m_Random);
    for (RowController* row : gameObject().GetComponentsInChildren<RowController>(true))
    {
        row->random = RandomStream::Split();
    }
}

RandomStream* SegmentController::StreamOf(const engine::Component& part)
{
    if (RowController* row = part.GetComponentInParent<RowController>(); row != nullptr && row->random)
    {
        return &*row->random;
    }
    SegmentController* segment = part.GetComponentInParent<SegmentController>();
    return segment != nullptr && segment->m_Random ? &*segment->m_Random : nullptr;
}

void SegmentController::MirrorRows()
{
    for (RowController* row : gameObject().GetComponentsInChildren<RowController>(true))
    {
        row->MirrorAxisX();
    }
}

void SegmentController::GetPointAtInWorldUnit(float wt, glm::vec3& pos, glm::quat& rot) const
{
    GetPointAt(m_WorldLength > 0.0f ? wt / m_WorldLength : 0.0f, pos, rot);
}

void SegmentController::GetPointAtInWorldUnit(float wt, glm::vec3& pos, glm::quat& rot, int) const
{
    GetPointAtInWorldUnit(wt, pos, rot);
}

void SegmentController::GetPointAt(float t, glm::vec3& pos, glm::quat& rot) const
{
    const PathPointList& points = PathPoints();
    if (points.empty())
    {
        pos = transform().position();
        rot = transform().rotation();
        return;
    }
    // Each pair of neighbouring points gets an equal share of t, however far apart they are. With
    // 5 points, t = 0.6 gives scaled 2.4, so i = 2 and f = 0.4.
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    const size_t i = static_cast<size_t>(std::floor(scaled));
    // Reached at t = 1 and with a single point; without it points[i + 1] would be read past the
    // end.
    if (i >= points.size() - 1)
    {
        pos = points.back()->transform().position();
        rot = points.back()->transform().rotation();
        return;
    }
    const float f = scaled - static_cast<float>(i);
    pos = glm::mix(points[i]->transform().position(), points[i + 1]->transform().position(), f);
    // A linear mix of two rotations is shorter than unit length, so it is normalised again.
    rot = glm::normalize(
        glm::lerp(points[i]->transform().rotation(), points[i + 1]->transform().rotation(), f));
}

glm::vec3 SegmentController::GetEndPosition() const
{
    const PathPointList& points = PathPoints();
    return points.empty() ? transform().position() : points.back()->transform().position();
}

void SegmentController::Cleanup()
{
    engine::Destroy(&gameObject());
}
