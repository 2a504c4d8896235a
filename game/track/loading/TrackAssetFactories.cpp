/*
 * Turns JSON descriptions of track objects into components, by giving the asset loader one reader
 * per component name. Register is the entry point and also brings in the theme, collectable and
 * triggerable readers. A segment goes through ReadSegment, which uses a named path object or,
 * given a list of rows, builds path, coin parent and rows itself. BuildRow then makes the lane
 * objects, lets the builder fill them and has RecordSlots note what each lane holds. The k_Lanes
 * table is shared by built rows and by rows written as plain components, so both use the same lane
 * keys.
 */
#include "game/track/loading/TrackAssetFactories.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "game/track/catalogue/TrackEnumNames.h"
#include "game/track/loading/CollectableAssetFactories.h"
#include "game/track/loading/TriggerableAssetFactories.h"
#include "game/track/placeholders/EnvironmentMeshController.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/track/run/RowController.h"
#include "game/track/run/SegmentController.h"

#include <array>
#include <string>

namespace
{
using engine::AssetReader;
using engine::GameObject;
using engine::Json;

// Ties a lane's key in the description to the object made for it and, through a pointer to member,
// to the RowController field that holds it. Loops can so fill every lane field without naming one.
struct LaneLayout
{
    std::string_view key;  // in a row description
    std::string_view name; // of the lane object
    float x;
    engine::Ref<GameObject> RowController::*field;
};

constexpr float k_W = SegmentController::laneTileWidth;
// The order matters: BuildRow takes entries 5 and 6 as the left and right border. The keys matter
// too, since RecordSlots compares them as text and treats any key it does not match as the right
// border, so a new lane needs a branch there. The in-between lanes sit half a tile off the middle:
// with a tile width of 2, left is at -2 and centerLeft at -1.
const std::array<LaneLayout, 7> k_Lanes = {{
    {"left", "Left", -k_W, &RowController::left},
    {"center", "Center", 0.0f, &RowController::center},
    {"right", "Right", k_W, &RowController::right},
    {"centerLeft", "CenterLeft", -0.5f * k_W, &RowController::centerLeft},
    {"centerRight", "CenterRight", 0.5f * k_W, &RowController::centerRight},
    {"borderLeft", "BorderLeft", -TrackAssetFactories::k_BorderOffsetX, &RowController::borderLeft},
    {"borderRight", "BorderRight", TrackAssetFactories::k_BorderOffsetX, &RowController::borderRight},
}};

// Whether an object description places the given kind, by its short form or by a component of that type.
bool Places(const Json& entry, std::string_view shorthand, std::string_view component)
{
    // The short key counts by being present; its value is not looked at. Only the entry itself is
    // searched, so a component on a child written inside it does not count.
    if (entry.contains(shorthand))
    {
        return true;
    }
    const auto components = entry.find("components");
    if (components == entry.end() || !components->is_array())
    {
        return false;
    }
    for (const Json& item : *components)
    {
        // The object test has to come first, because a lookup by key makes sense only on an
        // object; other items in the list are passed over.
        if (item.is_object() && item.value("component", "") == component)
        {
            return true;
        }
    }
    return false;
}

// Lets a lane be written either as one object or as a list of them. A single object is wrapped in
// a list of one, so BuildRow and RecordSlots handle both forms the same way.
std::vector<AssetReader> LaneEntries(const AssetReader& row, std::string_view key)
{
    if (row.Has(key) && row.node()[std::string(key)].is_object())
    {
        return {row.Child(key)};
    }
    return row.Children(key);
}

// The authored layout of a row, read back from what its lanes hold.
void RecordSlots(RowController& row, std::string_view key, const std::vector<AssetReader>& entries)
{
    using Single = LevelEditorEnums::SingleSlot;
    // The flags add up over all entries of the lane, so the order in which the entries are written
    // does not change the result.
    bool obstacle = false;
    bool walkable = false;
    bool triggerable = false;
    bool collectable = false;
    bool environment = false;
    for (const AssetReader& entry : entries)
    {
        obstacle = obstacle || Places(entry.node(), "obstacle", "ObstacleController");
        walkable = walkable || Places(entry.node(), "walkable", "WalkableController");
        triggerable = triggerable || Places(entry.node(), "triggerable", "TriggerableController");
        collectable = collectable || Places(entry.node(), "collectable", "CollectableController");
        environment = environment || Places(entry.node(), "environment", "EnvironmentController");
    }
    // A lane has one slot value, so the kinds are ranked: a lane with both a walkable and a
    // triggerable is recorded as Walkable, and an obstacle outranks both. Collectables and scenery
    // are kept apart, so an obstacle with a collectable beside it yields Obstacle and Collectable.
    const Single single = obstacle      ? Single::Obstacle
                          : walkable    ? Single::Walkable
                          : triggerable ? Single::Triggerable
                                        : Single::Empty;
    const auto held =
        collectable ? LevelEditorEnums::Collectable::Collectable : LevelEditorEnums::Collectable::Empty;
    const auto scenery =
        environment ? LevelEditorEnums::Environment::Environment : LevelEditorEnums::Environment::Empty;
    // The lanes between two others know only Obstacle or Empty; a walkable placed there is built
    // but recorded as Empty.
    const auto between =
        obstacle ? LevelEditorEnums::DoubleSlot::Obstacle : LevelEditorEnums::DoubleSlot::Empty;
    if (key == "left")
    {
        row.leftSlot = single;
        row.leftCollectable = held;
    }
    else if (key == "center")
    {
        row.centerSlot = single;
        row.centerCollectable = held;
    }
    else if (key == "right")
    {
        row.rightSlot = single;
        row.rightCollectable = held;
    }
    else if (key == "centerLeft")
    {
        row.centerLeftSlot = between;
    }
    else if (key == "centerRight")
    {
        row.centerRightSlot = between;
    }
    else if (key == "borderLeft")
    {
        row.environmentLeft = scenery;
    }
    else
    {
        // Reached for borderRight, the one key of k_Lanes not compared above.
        row.environmentRight = scenery;
    }
}

// Builds one row under the segment. The row object must stay the last direct child added to the
// segment here, because ReadSegment fetches it as the last child after the call.
void BuildRow(const AssetReader& description, int index, GameObject& segment)
{
    GameObject* rowObject = GameObject::Create("Row" + std::to_string(index), &segment.transform());
    // The origin of a row is the middle of its tile, hence the half: row 0 sits at 0.5 tile depths
    // and row 2 at 2.5. Four rows thus cover 0 to 4 tile depths, which is the length of the
    // default path in BuildPath.
    rowObject->transform().SetLocalPosition(
        glm::vec3(0.0f, 0.0f, (static_cast<float>(index) + 0.5f) * SegmentController::laneTileDepth));
    auto* row = rowObject->AddComponent<RowController>();
    row->shouldHideRoad = description.Bool("shouldHideRoad", false);
    for (const LaneLayout& lane : k_Lanes)
    {
        GameObject* laneObject = GameObject::Create(std::string(lane.name), &rowObject->transform());
        laneObject->transform().SetLocalPosition(glm::vec3(lane.x, 0.0f, 0.0f));
        // Every lane gets an object even when the description leaves the lane out, so no lane
        // field of a built row stays null. The border loop below depends on that.
        row->*lane.field = laneObject;
        const std::vector<AssetReader> entries = LaneEntries(description, lane.key);
        for (const AssetReader& entry : entries)
        {
            description.builder().BuildChild(entry, *laneObject);
        }
        // Works from the descriptions, not from the objects just built, so it sees what the author
        // wrote in this lane.
        RecordSlots(*row, lane.key, entries);
    }
    // Scenery follows the border it stands on.
    for (const LaneLayout* border : {&k_Lanes[5], &k_Lanes[6]})
    {
        // Has to run after the lanes are filled. It replaces the side that the
        // EnvironmentController reader set from its own field or its default of Left; without it,
        // scenery on the right border would keep Left unless its description said otherwise.
        for (auto* scenery : (row->*border->field)->GetComponentsInChildren<EnvironmentController>(true))
        {
            scenery->side = border == &k_Lanes[5] ? EnvironmentController::EnvironmentSide::Left
                                                  : EnvironmentController::EnvironmentSide::Right;
        }
    }
    description.ReportUnknownFields();
}

// Makes a "Path" object with one child per point. The points come from the "path" field or,
// without one, form a straight line along z from the segment's origin to the far edge of the last
// row.
GameObject* BuildPath(const AssetReader& fields, GameObject& segment, int rowCount)
{
    std::vector<glm::vec3> points;
    const auto isPoint = [](const Json& point)
    {
        return point.is_array() && point.size() == 3 && point[0].is_number() && point[1].is_number() &&
               point[2].is_number();
    };
    if (fields.Has("path"))
    {
        const Json& path = fields.node()["path"];
        // A "path" that is not a list never enters the loop; it leaves no points and is reported
        // by the count check below.
        for (size_t i = 0; path.is_array() && i < path.size(); ++i)
        {
            if (!isPoint(path[i]))
            {
                // A malformed point is reported and left out while the others are kept. The point
                // objects are numbered by what remains: if path[1] of three is bad, Point1 holds
                // path[2].
                fields.Error("path[" + std::to_string(i) + "]", "expected [x, y, z]");
                continue;
            }
            points.emplace_back(path[i][0].get<float>(), path[i][1].get<float>(), path[i][2].get<float>());
        }
    }
    else
    {
        points = {glm::vec3(0.0f),
                  glm::vec3(0.0f, 0.0f, static_cast<float>(rowCount) * SegmentController::laneTileDepth)};
    }
    // The error does not stop the build: the path object is still made and returned, with whatever
    // points there are.
    if (points.size() < 2)
    {
        fields.Error("path", "a path needs at least two points [[x, y, z], ...]");
    }
    GameObject* path = GameObject::Create("Path", &segment.transform());
    for (size_t i = 0; i < points.size(); ++i)
    {
        GameObject::Create("Point" + std::to_string(i), &path->transform())
            ->transform()
            .SetLocalPosition(points[i]);
    }
    return path;
}

// Reads a segment in one of two forms. Without "rows" the objects are already described and only
// the path parent has to be named; with "rows" the path, the coin parent and the rows are made
// here.
void ReadSegment(GameObject& object, AssetReader& fields)
{
    auto* segment = object.AddComponent<SegmentController>();
    segment->canFlipAlongX = fields.Bool("canFlipAlongX", false);
    segment->canFlipAlongZ = fields.Bool("canFlipAlongZ", false);
    if (!fields.Has("rows"))
    {
        // Nothing else can supply the path in this form, so the field is required. The segment's
        // list of rows is not filled here.
        if (fields.Require("pathParent"))
        {
            segment->pathParent = fields.ObjectAt("pathParent");
        }
        return;
    }
    const std::vector<AssetReader> rows = fields.Children("rows");
    // A named path object wins over a built one; BuildPath is then not called and a "path" field
    // has no effect here.
    segment->pathParent = fields.Has("pathParent") ? fields.ObjectAt("pathParent")
                                                   : BuildPath(fields, object, static_cast<int>(rows.size()));
    // An object of this name already present in the description is kept, so the segment does not
    // get a second one.
    if (object.Find("Coins") == nullptr)
    {
        GameObject::Create("Coins", &object.transform());
    }
    for (size_t i = 0; i < rows.size(); ++i)
    {
        BuildRow(rows[i], static_cast<int>(i), object);
        // Relies on BuildRow having just added its row as the segment's last child. Rows are
        // stored in written order, so entry i belongs to the object named "Row" plus i.
        segment->rows.emplace_back(object.children().back()->GetComponent<RowController>());
    }
}

} // namespace

// RegisterThemeData is defined in TrackAssetFactoriesTheme.cpp; the other two calls go to classes
// with a Register of their own.
void TrackAssetFactories::Register()
{
    RegisterComponents();
    RegisterThemeData();
    CollectableAssetFactories::Register();
    TriggerableAssetFactories::Register();
}

void TrackAssetFactories::RegisterComponents()
{
    using engine::AssetFactories;
    AssetFactories::RegisterComponent("SegmentController", ReadSegment);
    // For rows written as ordinary objects: each lane key names an object instead of holding a
    // description. Unlike BuildRow, this neither records the slots nor sets the side of the
    // scenery.
    AssetFactories::RegisterComponent("RowController",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* row = object.AddComponent<RowController>();
                                          for (const LaneLayout& lane : k_Lanes)
                                          {
                                              row->*lane.field = fields.ObjectAt(lane.key);
                                          }
                                          row->shouldHideRoad = fields.Bool("shouldHideRoad", false);
                                      });
    AssetFactories::RegisterComponent("ObstacleController",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          object.AddComponent<ObstacleController>()->type =
                                              fields.Enum("type", ObstacleController::ObstacleType::Full,
                                                          TrackEnumNames::Names(TrackEnumNames::k_Obstacle));
                                      });
    AssetFactories::RegisterComponent("WalkableController",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* walkable = object.AddComponent<WalkableController>();
                                          walkable->type =
                                              fields.Enum("type", WalkableController::WalkableType::Ramp,
                                                          TrackEnumNames::Names(TrackEnumNames::k_Walkable));
                                          walkable->isMovable = fields.Bool("isMovable", false);
                                          walkable->triggerDistance = fields.Float("triggerDistance", -5.0f);
                                      });
    AssetFactories::RegisterComponent(
        "EnvironmentController",
        [](GameObject& object, AssetReader& fields)
        {
            auto* scenery = object.AddComponent<EnvironmentController>();
            scenery->type = fields.Enum("type", EnvironmentController::EnvironmentType::Single,
                                        TrackEnumNames::Names(TrackEnumNames::k_Environment));
            // The value read here stands for scenery outside a built row; BuildRow overwrites it
            // for whatever stands on its borders.
            scenery->side = fields.Enum("side", EnvironmentController::EnvironmentSide::Left,
                                        TrackEnumNames::Names(TrackEnumNames::k_Side));
            scenery->SetPositionBaseLine(fields.Vec3("PositionBaseLine", glm::vec3(0.0f)));
        });
    AssetFactories::RegisterComponent(
        "EnvironmentMeshController",
        [](GameObject& object, AssetReader& fields)
        {
            auto* mesh = object.AddComponent<EnvironmentMeshController>();
            for (const AssetReader& item : fields.Children("variants"))
            {
                // A variant that gives no chance gets 0, not an equal share.
                mesh->variants.push_back({item.ObjectAt("variant"), item.Int("chanceToAppear", 0)});
                item.ReportUnknownFields();
            }
        });
    AssetFactories::RegisterComponent(
        "Obstacle", [](GameObject& object, AssetReader& fields)
        { object.AddComponent<Obstacle>()->obstacleReference = fields.ObjectAt("obstacleReference"); });
    // RecordSlots searches for these same short keys and component names. Renaming one only here
    // would still build the object but leave its slot recorded as Empty.
    AssetFactories::RegisterShorthand("obstacle", {"ObstacleController", "type", "Obstacle"});
    AssetFactories::RegisterShorthand("walkable", {"WalkableController", "type", "Walkable"});
    AssetFactories::RegisterShorthand("environment", {"EnvironmentController", "type", "Environment"});
}
