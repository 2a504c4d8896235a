/*
 * Builds placeholders in a live segment and checks what their first frame puts under them, then
 * what Trigger() starts in the car, the sounds, the sky, the fog and the light. Place and
 * PlaceKind from the fixture clone a segment, set its zone and run one frame before they return,
 * so the children can be read straight away. A placeholder that can be served gets two children,
 * the model and then its trigger box; one that cannot gets an error in the log and no children.
 * Error tests therefore open their log capture before they place anything.
 */
#include "TriggerableFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

#include <string>

namespace
{
class TriggerableTest : public TriggerableFixture
{
};

// One placeholder setup with the model and trigger box it must produce. The marker is set for each
// kind, but the cases vary it just for Tutorial.
struct KindCase
{
    const char* name;
    TriggerableType type;
    Marker marker;
    int modelLayer;
    const char* triggerName;
    glm::vec3 size;
    // Local to the placeholder, so a negative z puts the box away from the model along the track.
    glm::vec3 position;
};

class TriggerableKindTest : public TriggerableFixture, public ::testing::WithParamInterface<KindCase>
{
};

// The trigger object: the placeholder's child on the trigger layer.
engine::GameObject* TriggerOf(const TriggerableController& placeholder)
{
    // Looks at direct children only and returns the first on the layer, or null when the
    // placeholder built nothing.
    for (const auto& child : placeholder.gameObject().children())
    {
        if (child->layer() == TriggerableController::triggerableLayer)
        {
            return child.get();
        }
    }
    return nullptr;
}

TEST_P(TriggerableKindTest, MakesTheModelAndItsTriggerBox)
{
    // The lambda may hold this local by reference because Place calls the setup before it returns
    // and does not keep it.
    const KindCase kind = GetParam();
    TriggerableController* placeholder = Place(
        [&kind](TriggerableController& p)
        {
            p.type = kind.type;
            p.tutorialTriggerType = kind.marker;
            // Set for all kinds, since a tutorial action marker with no direction is an error.
            p.direction = Direction::Up;
        });
    ASSERT_NE(placeholder, nullptr);
    const engine::GameObject& holder = placeholder->gameObject();
    ASSERT_EQ(holder.children().size(), 2u);
    // The order matters: the model is child 0 here and in the mover test, so the trigger has to be
    // added after it.
    const engine::GameObject& model = *holder.children()[0];
    // The model carries the name of its kind, while the catalogue templates have names of their
    // own such as "Mover" or "Pad".
    EXPECT_EQ(model.name(), TriggerableController::KindName(kind.type));
    EXPECT_EQ(model.layer(), kind.modelLayer);
    EXPECT_TRUE(model.activeSelf());
    EXPECT_NE(model.GetComponent<Triggerable>(), nullptr);

    const engine::GameObject* trigger = TriggerOf(*placeholder);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->name(), kind.triggerName);
    EXPECT_EQ(trigger->transform().localPosition(), kind.position);
    const auto* box = trigger->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), kind.size);
}

// The framework needs these names unique and made of letters, digits or underscores, which rules
// out spaces in KindCase::name.
std::string KindName(const ::testing::TestParamInfo<KindCase>& param)
{
    return param.param.name;
}

// Movers, falling objects and tutorial markers have their box 20 units ahead of the model, while a
// pad and a tunnel have it at the placeholder itself. Only a tutorial start has a box 20 deep; the
// other boxes set ahead are 1 deep. The two kinds that expect layer 8 are the mover and the
// falling object.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerableKindTest,
    ::testing::Values(
        KindCase{"Movable", TriggerableType::Movable, Marker::Start, 8, "Trigger", {10, 10, 1}, {0, 5, -20}},
        KindCase{"Booster", TriggerableType::Booster, Marker::Start, 0, "Trigger", {2.5f, 1, 1}, {0, 0, 0}},
        KindCase{
            "Tunnel", TriggerableType::Tunnel, Marker::Start, 0, "Tunnel", {7.5f, 7.5f, 7.5f}, {0, 0, 0}},
        KindCase{"FallFromSky",
                 TriggerableType::FallFromSky,
                 Marker::Start,
                 8,
                 "FallFromSky",
                 {10, 10, 1},
                 {0, 5, -20}},
        KindCase{"TutorialStart",
                 TriggerableType::Tutorial,
                 Marker::Start,
                 0,
                 "Tutorial",
                 {10, 10, 20},
                 {0, 5, -20}},
        KindCase{"TutorialAction",
                 TriggerableType::Tutorial,
                 Marker::Action,
                 0,
                 "Tutorial",
                 {10, 10, 1},
                 {0, 5, -20}},
        KindCase{
            "TutorialEnd", TriggerableType::Tutorial, Marker::End, 0, "Tutorial", {10, 10, 1}, {0, 5, -20}}),
    KindName);

TEST_F(TriggerableTest, TheTriggerDistanceCountsInRows)
{
    // A distance of -2.5 rows must give z = -10, so a row counts 4 units. The z of -20 in the kind
    // table is then five rows.
    TriggerableController* placeholder = Place(
        [](TriggerableController& p)
        {
            p.type = TriggerableType::FallFromSky;
            p.triggerDistance = -2.5f;
        });
    EXPECT_EQ(TriggerOf(*placeholder)->transform().localPosition(), glm::vec3(0.0f, 5.0f, -10.0f));
}

TEST_F(TriggerableTest, AnUnknownKindIsLoggedAndMakesNothing)
{
    // Opened before PlaceKind because the error comes from the frame that runs inside it.
    engine::LogCapture log;
    TriggerableController* placeholder = PlaceKind(static_cast<TriggerableType>(9));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TriggerableController switch defaulted"));
    EXPECT_TRUE(placeholder->gameObject().children().empty());
}

TEST_F(TriggerableTest, APlaceholderOutsideASegmentIsLogged)
{
    engine::LogCapture log;
    // Made without Place, so no segment is above it and the test has to run the frame itself.
    // Booster is a valid kind, which leaves the absent segment as the one reason for the error.
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<TriggerableController>();
    loose->type = TriggerableType::Booster;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TriggerableController 'Loose' is not in a segment"));
    EXPECT_TRUE(loose->gameObject().children().empty());
}

TEST_F(TriggerableTest, AZoneWithoutATunnelIsNamed)
{
    m_Data.zones[1].tunnel = nullptr;
    // SetUp prepared the pools while zone 1 still had its tunnel, so they are prepared again after
    // the catalogue changes. Zone 1 is "space", the zone PlaceKind uses by default.
    ThemeDatabase::PrepareObjectPools();
    engine::LogCapture log;
    TriggerableController* placeholder = PlaceKind(TriggerableType::Tunnel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "theme 'space': the zone has no tunnel model"));
    EXPECT_TRUE(placeholder->gameObject().children().empty());
}

TEST_F(TriggerableTest, TriggerRunsTheModelOnceTriggeredForGood)
{
    TriggerableController* placeholder = PlaceKind(TriggerableType::Movable);
    const Triggerable* model = placeholder->GetComponentInChildren<Triggerable>();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->wasTriggered);
    placeholder->Trigger();
    // Read with no frame in between: Trigger reaches the model at once. The ten frames that follow
    // show that nothing clears the flag again.
    EXPECT_TRUE(model->wasTriggered);
    Step(10);
    EXPECT_TRUE(model->wasTriggered);
}

TEST_F(TriggerableTest, ABoostPadSpeedsTheCarUpWithItsSound)
{
    TriggerableController* placeholder = PlaceKind(TriggerableType::Booster);
    placeholder->Trigger();
    // The car's controller is disabled by the fixture and no frame has run since Trigger, so this
    // is the exact value the pad set.
    EXPECT_FLOAT_EQ(car->speedBoost, 20.0f);
    ASSERT_EQ(audio->CountPlayed("Boost"), 1);
    EXPECT_FLOAT_EQ(audio->played().back().volume, TriggerableBoosterController::k_BoostVolume);
}

TEST_F(TriggerableTest, AMoverTriggeredWhilePausedWaitsForTheTrack)
{
    TriggerableController* placeholder = PlaceKind(TriggerableType::Movable);
    // Child 0 is the model. Its world z can be compared because the track manager's object is
    // inactive, so its own Update moves nothing here.
    engine::Transform& mover = placeholder->gameObject().children()[0]->transform();
    const float start = mover.position().z;

    // The two conditions for moving are tried one at a time: first a moving track without a
    // trigger, then a trigger with the track stopped. Only both together move the model.
    track->StartMove();
    Step(5, 0.05f);
    EXPECT_FLOAT_EQ(mover.position().z, start) << "not triggered yet";

    track->StopMove();
    placeholder->Trigger();
    Step(10, 0.05f);
    EXPECT_FLOAT_EQ(mover.position().z, start) << "the game is paused";

    // The trigger given during the stop is remembered, so no second Trigger call is needed.
    track->StartMove();
    Step(1, 0.05f);
    // 16 units a second for 0.05 s is 0.8 units, and the ten paused frames are not caught up.
    EXPECT_NEAR(mover.position().z, start - 16.0f * 0.05f, 1e-4f);
    // A long frame moves it one unit at most.
    Step(1, 0.1f);
    // 0.1 s would be 1.6 units, but the step is capped at 1, so the total is 0.8 + 1.0 = 1.8.
    EXPECT_NEAR(mover.position().z, start - 0.8f - 1.0f, 1e-4f);
}

TEST_F(TriggerableTest, AFallingObjectWaitsHiddenAboveAndFallsSilentlyWithoutAnAnimation)
{
    TriggerableController* placeholder = PlaceKind(TriggerableType::FallFromSky);
    auto* falling = placeholder->GetComponentInChildren<TriggerableFallFromSkyController>();
    ASSERT_NE(falling, nullptr);
    engine::GameObject* part = falling->obstacle.Get();
    engine::MeshRenderer* renderer = falling->meshRenderer.Get();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(renderer, nullptr);
    engine::Transform& block = part->transform();
    // The template's block sits at y = 0 and the fixture's height is 6, so it waits at y = 6 with
    // x and z unchanged.
    EXPECT_EQ(block.localPosition(), glm::vec3(0.5f, 6.0f, 0.25f));
    EXPECT_FALSE(renderer->enabled());

    placeholder->Trigger();
    EXPECT_TRUE(renderer->enabled());
    Step(4, 0.05f);
    // Four frames of 0.05 s are 0.2 s, half of the 0.4 s fall time, so half of the 6 units is
    // left.
    EXPECT_NEAR(block.localPosition().y, 3.0f, 1e-4f) << "falls linearly";
    Step(4, 0.05f);
    // Compared exactly: the fall has to end on the block's own place, with no rounding left over.
    EXPECT_EQ(block.localPosition(), glm::vec3(0.5f, 0.0f, 0.25f));
    EXPECT_EQ(audio->CountPlayed("Fall"), 0);
}

TEST_F(TriggerableTest, AFallingObjectWithAnAnimationPlaysItAndTheSound)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Wait");
    controller->AddState(TriggerableFallFromSkyController::k_FallState);
    // The animator goes on zone 1's template before anything is placed, so that the placed copy
    // has one too.
    engine::GameObject* faller = m_Data.zones[1].triggerableFallFromSky[0];
    auto* animator = faller->AddComponent<engine::Animator>();
    animator->SetController(controller);
    faller->GetComponent<TriggerableFallFromSkyController>()->animation = animator;

    TriggerableController* placeholder = PlaceKind(TriggerableType::FallFromSky);
    placeholder->Trigger();
    // This is the copy's animator, not the template's, so the controller's animation reference has
    // to follow the copy.
    const auto* copy = placeholder->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetCurrentStateInfo().IsName(TriggerableFallFromSkyController::k_FallState));
    ASSERT_EQ(audio->CountPlayed("Fall"), 1);
    EXPECT_FLOAT_EQ(audio->played().back().volume, 1.0f);
}

TEST_F(TriggerableTest, ATunnelBringsInTheZonesFogSkyAndLight)
{
    track->currentZone = 1;
    // Fog, sky and light are all read right after Trigger, with no frame in between.
    PlaceKind(TriggerableType::Tunnel)->Trigger();
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Linear);
    EXPECT_EQ(engine::RenderSettings::fogColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 12.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 34.0f);
    // The fixture gives the sky one picture per index, so number 1 belongs to the zone at index 1.
    EXPECT_EQ(engine::RenderSettings::skybox()->mainTexture(), sky->skyTextures[1]) << "the space sky";
    EXPECT_EQ(light->color(), glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_FLOAT_EQ(light->intensity(), 0.8f);
}

TEST_F(TriggerableTest, ATunnelUsesTheZoneOfItsOwnSegment)
{
    // A short zone is laid out to its end before the car reaches its tunnel: the track is on the next zone.
    track->currentZone = 0;
    // The track says zone 0 and the segment says zone 1, so a tunnel that read the track's zone
    // would show picture 0 here.
    PlaceKind(TriggerableType::Tunnel)->Trigger(); // a tunnel of zone 1
    EXPECT_EQ(engine::RenderSettings::skybox()->mainTexture(), sky->skyTextures[1]) << "the space sky";
    EXPECT_EQ(engine::RenderSettings::fogColor(), m_Data.zones[1].fogColor);
    EXPECT_EQ(light->color(), m_Data.zones[1].lightColor);
}
} // namespace
