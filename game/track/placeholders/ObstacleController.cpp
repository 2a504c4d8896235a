/*
 * Start checks the kind, asks the segment's zone for a random model of it, then names, layers and
 * attaches that model. Any failed step returns early and leaves the placeholder empty.
 */
#include "game/track/placeholders/ObstacleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/track/catalogue/ThemeZone.h"
#include "game/track/placeholders/PlaceholderZone.h"
#include "game/track/run/SegmentController.h"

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
    return {};
}

void ObstacleController::Start()
{
    // Must be in place before the zone draws the model, so that the draw falls within the use of
    // the segment's stream.
    const RandomStream::Use draws(SegmentController::StreamOf(*this));
    const std::string_view kindName = KindName(type);
    if (kindName.empty())
    {
        engine::Log::Error("ObstacleController switch defaulted");
        return;
    }
    ThemeZone* zone = PlaceholderZone::Of(*this, "ObstacleController");
    engine::GameObject* model = zone != nullptr ? zone->GetRandomObstacleByType(type) : nullptr;
    if (model == nullptr)
    {
        // A missing zone has already been logged by PlaceholderZone::Of; a zone with no model of
        // this kind ends here without a message.
        return;
    }
    model->SetName(std::string(kindName));
    model->SetLayer(obstacleLayer);
    model->transform().SetParent(&transform(), false);
}
