/*
 * Fills an obstacle placeholder with a random model of its kind, taken from the theme zone of the
 * segment it stands in. Start checks the kind, then the zone, and only then asks for a model, so a
 * failed check logs an error and leaves the placeholder empty.
 */
#include "game/track/ObstacleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/track/SegmentController.h"
#include "game/track/ThemeDatabase.h"

std::string_view ObstacleController::KindName(ObstacleType type)
{
    switch (type)
    {
    case ObstacleType::Full:
        return "Full";
    case ObstacleType::Up:
        return "Up";
    case ObstacleType::Down:
        return "Down";
    case ObstacleType::Both:
        return "Both";
    case ObstacleType::Double:
        return "Double";
    case ObstacleType::DoubleJump:
        return "DoubleJump";
    case ObstacleType::LaneJump:
        return "LaneJump";
    case ObstacleType::LaneTackle:
        return "LaneTackle";
    }
    // Reached only by a value outside the listed kinds; Start takes the empty name as the sign of
    // that.
    return {};
}

void ObstacleController::Start()
{
    const std::string_view kindName = KindName(type);
    if (kindName.empty())
    {
        engine::Log::Error("ObstacleController switch defaulted");
        return;
    }
    const SegmentController* segment = GetComponentInParent<SegmentController>();
    // The segment needs its zone index before this runs, since the model is chosen once, at start.
    if (segment == nullptr || !ThemeDatabase::HasZone(segment->assignedZoneIndex))
    {
        engine::Log::Error("ObstacleController '" + name() + "' is not in a segment of a loaded zone");
        return;
    }
    engine::GameObject* model =
        ThemeDatabase::GetZone(segment->assignedZoneIndex).GetRandomObstacleByType(type);
    if (model == nullptr)
    {
        return;
    }
    model->SetName(std::string(kindName));
    model->SetLayer(obstacleLayer);
    // Keeps the model's own local offset, now measured from the placeholder.
    model->transform().SetParent(&transform(), false);
}
