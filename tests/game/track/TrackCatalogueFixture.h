#pragma once
// A small catalogue built in code: one template per model kind, zones with one sub-zone each, and segments of
// the sizes a test asks for. ThemeDatabase points at it for the length of a test.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/RowController.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/TrackManager.h"

#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

class TrackCatalogueFixture : public testing_support::EngineTest
{
protected:
    // The run's track manager, standing or moving; its own frame never runs, so it lays nothing out.
    TrackManager& IdleTrack(bool moving)
    {
        engine::GameObject* object = engine::GameObject::Create("TrackManager");
        auto* track = object->AddComponent<TrackManager>();
        object->SetActive(false);
        moving ? track->StartMove() : track->StopMove();
        return *track;
    }

    engine::GameObject* Template(const std::string& name)
    {
        return m_Templates.emplace_back(engine::GameObject::CreateTemplate(name)).get();
    }

    // A model with a visible part and, for platforms, the "Collider" face.
    engine::GameObject* Model(const std::string& name)
    {
        engine::GameObject* model = Template(name);
        engine::GameObject* part = engine::GameObject::Create("Part", &model->transform());
        part->AddComponent<engine::MeshRenderer>();
        engine::GameObject::Create("Collider", &model->transform());
        return model;
    }

    // A segment template with a straight path along +z of `rows` rows and one row object per row.
    SegmentController* Segment(const std::string& name, int rows = 2)
    {
        engine::GameObject* root = Template(name);
        auto* segment = root->AddComponent<SegmentController>();
        engine::GameObject* path = engine::GameObject::Create("Path", &root->transform());
        engine::GameObject::Create("P0", &path->transform());
        engine::GameObject::Create("P1", &path->transform())
            ->transform()
            .SetLocalPosition(glm::vec3(0, 0, static_cast<float>(rows) * SegmentController::laneTileDepth));
        segment->pathParent = path;
        for (int i = 0; i < rows; ++i)
        {
            engine::GameObject* row =
                engine::GameObject::Create("Row" + std::to_string(i), &root->transform());
            auto* controller = row->AddComponent<RowController>();
            for (auto [field, x] :
                 {std::pair{&RowController::left, -2.5f}, std::pair{&RowController::center, 0.0f},
                  std::pair{&RowController::right, 2.5f}, std::pair{&RowController::centerLeft, -1.25f},
                  std::pair{&RowController::centerRight, 1.25f}})
            {
                engine::GameObject* lane = engine::GameObject::Create("Lane", &row->transform());
                lane->transform().SetLocalPosition(glm::vec3(x, 0, 0));
                controller->*field = lane;
            }
        }
        return segment;
    }

    // Zone `name` with one model per kind and one sub-zone with a road and scenery of each size.
    ThemeZone MakeZone(const std::string& name)
    {
        ThemeZone zone;
        zone.name = name;
        zone.startTrack = &Segment(name + "Start")->gameObject();
        zone.endTrack = &Segment(name + "End")->gameObject();
        for (auto* list : {&zone.obstaclesTall, &zone.obstaclesJump, &zone.obstaclesSlide,
                           &zone.obstacleJumpAndSlide, &zone.doubleObstacle, &zone.doubleObstacleJump,
                           &zone.tripleObstacleJump, &zone.tripleObstacleJumpAndSlide, &zone.ramp,
                           &zone.movableRamp, &zone.walkableSize1, &zone.walkableSize2, &zone.walkableSize3})
        {
            list->push_back(Model(name + "Model"));
        }
        ThemeSubZone subZone;
        subZone.label = name + "/0";
        subZone.startSegment = &Segment(name + "SubStart")->gameObject();
        subZone.endSegment = &Segment(name + "SubEnd")->gameObject();
        subZone.roads = {Model("Road")};
        subZone.environmentSize1 = {Model("Tree")};
        subZone.environmentSize2 = {Model("House")};
        subZone.environmentSize3 = {Model("Hill")};
        subZone.environmentSize1DecimalChance = {1};
        subZone.environmentSize2DecimalChance = {1};
        subZone.environmentSize3DecimalChance = {1};
        zone.subZones.push_back(subZone);
        return zone;
    }

    // Points the catalogue at m_Data with the given zones, and builds the pools.
    void Install(std::vector<std::string> zoneNames = {"tutorial", "toy"})
    {
        for (const std::string& zoneName : zoneNames)
        {
            m_Data.zones.push_back(MakeZone(zoneName));
        }
        m_Data.coinTemplate = Model("Coin");
        ThemeDatabase::Instance()->data = &m_Data;
        ThemeDatabase::PrepareObjectPools();
        ThemeDatabase::Instance()->isLoaded = true;
    }

    ThemeData m_Data;

private:
    std::vector<std::unique_ptr<engine::GameObject>> m_Templates;
};
