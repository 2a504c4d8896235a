/*
 * Treats the children of a path object as a polyline, measures it in OnEnable and answers position
 * and rotation queries along it by fraction or by distance. Queries read the points afresh on each
 * call, but the length stays as OnEnable left it, so distance queries depend on OnEnable having
 * run.
 */
#include "game/track/SegmentController.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/track/RowController.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Transform*> SegmentController::PathPoints() const
{
    std::vector<engine::Transform*> points;
    if (const engine::GameObject* path = pathParent.Get())
    {
        for (const auto& child : path->children())
        {
            points.push_back(&child->transform());
        }
    }
    return points;
}

void SegmentController::OnEnable()
{
    const std::vector<engine::Transform*> points = PathPoints();
    // This is only reported: with one point the length is 0 and the end is that point, and with
    // none the end is the segment's own position.
    if (points.size() < 2)
    {
        engine::Log::Error("Segment '" + name() + "' needs a path of at least two points");
    }
    m_WorldLength = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
    {
        m_WorldLength += glm::distance(points[i - 1]->position(), points[i]->position());
    }
    m_endPosition = points.empty() ? transform().position() : points.back()->position();
    if (!objectRoot)
    {
        objectRoot = engine::GameObject::Create("ObjectRoot", &transform());
    }
    collectibleTransform = gameObject().Find("Coins");
}

void SegmentController::Start()
{
    if (canFlipAlongX && engine::Random::Range(0, 2) == 0)
    {
        MirrorRows();
    }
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
    // The test avoids a division by zero, so a path without length answers with its first point.
    GetPointAt(m_WorldLength > 0.0f ? wt / m_WorldLength : 0.0f, pos, rot);
}

void SegmentController::GetPointAtInWorldUnit(float wt, glm::vec3& pos, glm::quat& rot, int) const
{
    GetPointAtInWorldUnit(wt, pos, rot);
}

void SegmentController::GetPointAt(float t, glm::vec3& pos, glm::quat& rot) const
{
    const std::vector<engine::Transform*> points = PathPoints();
    if (points.empty())
    {
        pos = transform().position();
        rot = transform().rotation();
        return;
    }
    // Each leg gets an equal share of t whatever its length: with 5 points, t = 0.6 gives 2.4,
    // which is leg 2 at 0.4 of its way.
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    const size_t i = static_cast<size_t>(std::floor(scaled));
    // Catches t = 1 and a path of one point, where no point i + 1 exists.
    if (i >= points.size() - 1)
    {
        pos = points.back()->position();
        rot = points.back()->rotation();
        return;
    }
    const float f = scaled - static_cast<float>(i);
    pos = glm::mix(points[i]->position(), points[i + 1]->position(), f);
    rot = glm::normalize(glm::lerp(points[i]->rotation(), points[i + 1]->rotation(), f));
}

glm::vec3 SegmentController::GetEndPosition() const
{
    const std::vector<engine::Transform*> points = PathPoints();
    return points.empty() ? transform().position() : points.back()->position();
}

void SegmentController::Cleanup()
{
    engine::Destroy(&gameObject());
}
