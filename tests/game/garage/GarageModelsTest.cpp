/*
 * Opens the garage scene and checks the car models in its studio: which one shows, which camera
 * sees it, and which skin and special part it wears. It also covers the skins unlocked by an ad
 * and the way back to the hub. Tests that need a given car and purse go through Open, while the
 * last two open the garage from the hub, so that closing it has a hub to return to. Taps change
 * the player's record, and the assertions compare the models, the rows' buttons and the saved
 * record with it. Skin index 0 is the default skin, so index 1 is the one the record calls
 * "Bubble:0".
 */
#include "GarageFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/platform/HouseAdCard.h"
#include "game/platform/HouseAdSettings.h"
#include "game/services/update/RateMeController.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace garage_test;

class GarageModelsTest : public GarageTest
{
protected:
    // Passing true includes inactive objects. The cars not on display are inactive and would
    // otherwise give an empty list.
    static std::vector<engine::MeshRenderer*> Renderers(const engine::GameObject& model)
    {
        return model.GetComponentsInChildren<engine::MeshRenderer>(true);
    }

    // The camera is not below the vehicles container but elsewhere under the same parent, so the
    // search goes up one level and then down.
    static engine::Camera* StudioCamera(const Garage& garage)
    {
        return garage.vehiclesContainer->transform()
            .parent()
            ->gameObject()
            .GetComponentInChildren<engine::Camera>();
    }

    static glm::vec4 SkinColor(int vehicle, int skinIndex)
    {
        return VehicleDatabaseHandler::Instance()->GetSkinByIndex(vehicle, skinIndex)->material->color();
    }
};

TEST_F(GarageModelsTest, EveryCarIsAModelOnTheStudiosLayerAndOnlyTheDisplayedOneShows)
{
    Garage* garage = Open(k_Bubble, 0, 0);
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->vehiclesContainer.Get(), nullptr);
    const auto& models = garage->vehiclesContainer->children();
    // Child order has to match the database order, because the tests use car numbers such as
    // k_Rocket as indices into these children.
    ASSERT_EQ(static_cast<int>(models.size()), VehicleDatabaseHandler::Instance()->vehicleCount());
    for (size_t car = 0; car < models.size(); ++car)
    {
        EXPECT_EQ(models[car]->activeSelf(), static_cast<int>(car) == k_Bubble) << car;
        EXPECT_EQ(models[car]->GetComponent<Vehicle>()->GetId(),
                  VehicleDatabaseHandler::Instance()->GetVehicle(static_cast<int>(car))->GetId());
        ASSERT_FALSE(Renderers(*models[car]).empty());
        // The layer is checked on each renderer's own object, since a part left on another layer
        // would be missed by the studio camera.
        for (const engine::MeshRenderer* renderer : Renderers(*models[car]))
        {
            EXPECT_EQ(renderer->gameObject().layer(), Garage::UILayerIndex) << car;
        }
    }
    // From car 2, Next leads to car 3.
    Tap(ButtonAt(*garage, "Safe/Next"));
    EXPECT_EQ(garage->displayedVehicle(), models[k_Rocket].get());
    EXPECT_FALSE(models[k_Bubble]->activeSelf());
    EXPECT_TRUE(models[k_Rocket]->activeSelf());
}

TEST_F(GarageModelsTest, TheStudioCameraShowsTheCarAboveTheRowsAndNoOtherCameraDoes)
{
    Garage* garage = Open(k_Kart, 0, 0);
    ASSERT_NE(garage, nullptr);
    engine::Camera* studio = StudioCamera(*garage);
    ASSERT_NE(studio, nullptr);
    // The mask has this one bit set, so the studio camera draws the cars' layer and nothing else.
    EXPECT_EQ(studio->cullingMask(), 1u << Garage::UILayerIndex);
    EXPECT_EQ(studio->clearFlags(), engine::CameraClearFlags::SolidColor);
    // Aims 0.3 above the model's origin, nearer to the car's body than to the point it stands on.
    const glm::vec3 car = garage->displayedVehicle()->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f);
    // Viewport coordinates run from 0 to 1 across the screen, so an x of 0.5 is the middle. The y
    // limits below keep the car in the upper part.
    const glm::vec3 inStudio = studio->WorldToViewportPoint(car);
    EXPECT_NEAR(inStudio.x, 0.5f, 0.01f);
    // Between the car's name and its skins: the part of the screen the layout leaves free.
    EXPECT_GT(inStudio.y, 0.62f);
    EXPECT_LT(inStudio.y, 0.80f);
    // No other camera, the run's or a stage's, draws over the studio or sees its car.
    const std::vector<engine::Camera*> cameras = engine::SceneManager::FindObjectsOfType<engine::Camera>();
    // With just the studio camera in the list, the loop would check nothing.
    ASSERT_GT(cameras.size(), 1u);
    for (const engine::Camera* other : cameras)
    {
        if (other == studio)
        {
            continue;
        }
        EXPECT_GT(studio->depth(), other->depth()) << other->gameObject().name();
        const glm::vec3 seen = other->WorldToViewportPoint(car);
        // A point counts as in view when it lies in front of the camera, nearer than its far plane
        // and inside the 0 to 1 square. Without the test on z, a point behind the camera could
        // project into the square.
        const bool inView = seen.z > 0.0f && seen.z < other->farClipPlane() && seen.x >= 0.0f &&
                            seen.x <= 1.0f && seen.y >= 0.0f && seen.y <= 1.0f;
        // Either condition alone is harmless: a camera may draw this layer elsewhere, or look at
        // this spot without drawing the layer.
        EXPECT_FALSE(inView && other->RendersLayer(Garage::UILayerIndex))
            << other->gameObject().name() << " sees the studio's car";
    }
}

TEST_F(GarageModelsTest, TheModelWearsTheDisplayedSkinAndItsSpecialPartOnceOwned)
{
    // Exactly enough for both purchases below: 400 coins for the skin, then 1000 coins and 6 gems
    // for the special part.
    Garage* garage = Open(k_Bubble, 400 + 1000, 6);
    ASSERT_NE(garage, nullptr);
    const engine::GameObject* model = garage->displayedVehicle();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Renderers(*model).front()->sharedMaterial()->color(), SkinColor(k_Bubble, 0));
    // Buying also puts the skin on, so no tap on select is needed before the colours change.
    Tap(*garage->skins[1].buy.Get());
    for (const engine::MeshRenderer* renderer : Renderers(*model))
    {
        EXPECT_EQ(renderer->sharedMaterial()->color(), SkinColor(k_Bubble, 1));
    }
    const engine::GameObject* part = model->GetComponent<Vehicle>()->accessory.Get();
    ASSERT_NE(part, nullptr);
    // Buying a skin must not reveal the part; that takes its own purchase.
    EXPECT_FALSE(part->activeSelf());
    Tap(*garage->specialPartButton.Get());
    EXPECT_TRUE(part->activeSelf());
    // Back on the default skin, and on another car and back again, the part stays.
    Tap(*garage->skins[0].select.Get());
    EXPECT_EQ(Renderers(*model).front()->sharedMaterial()->color(), SkinColor(k_Bubble, 0));
    // Next shows the Rocket and Previous returns to the Bubble. The same part object is checked
    // afterwards, so the model must keep its state while hidden.
    Tap(ButtonAt(*garage, "Safe/Next"));
    Tap(ButtonAt(*garage, "Safe/Previous"));
    EXPECT_TRUE(part->activeSelf());
}

TEST_F(GarageModelsTest, TheAdButtonShowsOnlyForAnAdSkinNotOwnedOnAnOwnedCar)
{
    // The Kart's second skin is for an ad, its first is not; the Buggy is not owned; the Bubble's one skin
    // is.
    Garage* garage = Open(k_Kart, 0, 0);
    ASSERT_NE(garage, nullptr);
    // Row 0 is the default skin, so rows 1 and 2 are the Kart's first and second skins.
    EXPECT_FALSE(garage->skins[1].ad->gameObject().activeSelf());
    EXPECT_TRUE(Pressable(garage->skins[2].ad));
    Tap(ButtonAt(*garage, "Safe/Next"));
    EXPECT_FALSE(garage->skins[1].ad->gameObject().activeSelf()) << "the Buggy is not owned";
    Tap(ButtonAt(*garage, "Safe/Next"));
    EXPECT_TRUE(Pressable(garage->skins[1].ad));
    // Changes the record behind the garage's back. The two taps that follow leave the car and come
    // back, so its rows are filled again from the new record.
    record().vehicleSkinsOwnedList.vehicleSkinsOwned.push_back("Bubble:0");
    Tap(ButtonAt(*garage, "Safe/Next"));
    Tap(ButtonAt(*garage, "Safe/Previous"));
    EXPECT_FALSE(garage->skins[1].ad->gameObject().activeSelf()) << "owned already";
}

struct AdCase
{
    // Becomes the last part of the test's name, so it has to be unique and hold only characters
    // that GoogleTest accepts there.
    const char* name;
    bool watched; // to the end of its countdown before the close is pressed, or a second only
    bool unlocked;
};

// The second base supplies GetParam, so that one test body runs for both cases.
class GarageSkinAdTest : public GarageModelsTest, public testing::WithParamInterface<AdCase>
{
protected:
    // The house ads fill their pool a moment after the main scene starts.
    bool WaitForAds()
    {
        for (int frame = 0; frame < 600 && AdsRewardedManager::Instance()->PoolSize(RewardedType::Type1) == 0;
             ++frame)
        {
            Step(1, k_Frame);
        }
        // False means that 600 frames went by with the pool still empty. The test asserts on this
        // first, so a late pool is not taken for a broken garage.
        return AdsRewardedManager::Instance()->PoolSize(RewardedType::Type1) > 0;
    }
};

TEST_P(GarageSkinAdTest, AWatchedAdUnlocksChoosesAndSavesTheSkinAndAnAdClosedEarlyNothing)
{
    const AdCase& ad = GetParam();
    ASSERT_TRUE(WaitForAds());
    // The empty purse rules out a purchase, so the ad is the only way to the skin here.
    Garage* garage = Open(k_Bubble, 0, 0);
    ASSERT_NE(garage, nullptr);
    Tap(*garage->skins[1].ad.Get());
    HouseAdCard* card = HouseAdCard::current();
    ASSERT_NE(card, nullptr) << "the house ad shows";
    // The extra 0.2 seconds carries the watched case past the end of the countdown, and makes up
    // for the part of a frame that the cast below cuts off. The other case closes after one
    // second.
    const float seconds = ad.watched ? HouseAdSettings::FromSettings().countdownSeconds + 0.2f : 1.0f;
    Step(static_cast<int>(seconds / k_Frame), k_Frame);
    card->gameObject().Find("Safe/CloseButton")->GetComponent<engine::Button>()->Press();
    Step(5, k_Frame);
    // Reads the save file again, so this and the later checks on the record see what was saved,
    // not just what was in memory.
    EXPECT_EQ(Contains(Reloaded().vehicleSkinsOwnedList.vehicleSkinsOwned, "Bubble:0"), ad.unlocked);
    EXPECT_EQ(garage->displayedSkinIndex(), ad.unlocked ? 1 : 0);
    // The selected skin is looked up by the car's id, "bubble", while the list of owned skins uses
    // its name, "Bubble".
    EXPECT_EQ(SaveManager::instance()->GetSkinSelectedPerVehicle("bubble"), ad.unlocked ? 1 : 0);
    EXPECT_EQ(record().coins, 0) << "an ad costs nothing";
    EXPECT_EQ(garage->skins[1].ad->gameObject().activeSelf(), !ad.unlocked);
    // A skin won counts towards the rating prompt as a bought one does.
    EXPECT_EQ(RateMeController::Instance()->GetEventOccurences(MEANINGFUL_RATE_EVENT::ACCESSORY_PURCHASED),
              ad.unlocked ? 1 : 0);
}

// The function returns each case's name, so a failure reads "Watched" or "ClosedEarly" and not an
// index.
INSTANTIATE_TEST_SUITE_P(WatchedOrNot, GarageSkinAdTest,
                         testing::Values(AdCase{"Watched", true, true}, AdCase{"ClosedEarly", false, false}),
                         [](const testing::TestParamInfo<AdCase>& param)
                         { return std::string(param.param.name); });

TEST_F(GarageModelsTest, ClosingTheGarageOpenedFromTheHubShowsTheHubAgain)
{
    // Set by hand because this test does not go through Open, which would otherwise put the record
    // past the onboarding.
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    LoadoutState* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
    ASSERT_NE(hub, nullptr);
    hub->OpenGarage();
    // Gives the garage scene time to load and to be found; the second run of 40 frames lets the
    // opening finish before Close is tapped.
    Step(40, k_Frame);
    Garage* garage = engine::SceneManager::FindObjectOfType<Garage>();
    ASSERT_NE(garage, nullptr);
    EXPECT_FALSE(hub->inventoryCanvas->activeSelf()) << "the garage hides the hub";
    Step(40, k_Frame);
    Tap(ButtonAt(*garage, "Safe/Close"));
    EXPECT_TRUE(StepUntilClosed());
    EXPECT_TRUE(hub->inventoryCanvas->activeSelf());
    // The hub must be the active state again, not just visible.
    EXPECT_EQ(GameManager::instance()->topState(), hub);
    EXPECT_FALSE(TransitionScreen::Instance()->isTransitionScreenActive);
}

TEST_F(GarageModelsTest, TheBackKeyClosesTheGarageOnceHoweverOftenItIsPressedAndEvenWhileItOpens)
{
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    LoadoutState* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
    ASSERT_NE(hub, nullptr);
    // Taken before the garage opens, so that the final count shows whether closing removed its
    // entry and no other.
    const int stackBefore = stackSize();
    hub->OpenGarage();
    Garage* garage = nullptr;
    // Steps one frame at a time to catch the garage as soon as it exists, while the opening fade
    // still covers the screen.
    for (int frame = 0; frame < 60 && garage == nullptr; ++frame)
    {
        Step(1, k_Frame);
        garage = engine::SceneManager::FindObjectOfType<Garage>();
    }
    ASSERT_NE(garage, nullptr);
    Step(2, k_Frame);
    // A precondition of the test: if the fade were already over, the key presses below would no
    // longer fall into the opening.
    ASSERT_TRUE(TransitionScreen::Instance()->isTransitionScreenActive) << "the white screen still clears";
    PressKey(engine::KeyCode::Escape);
    PressKey(engine::KeyCode::Escape); // while the close's own fade covers the garage
    EXPECT_TRUE(StepUntilClosed());
    // If the second press had been handled as another step back, the hub's entry would be gone and
    // the count one lower.
    EXPECT_EQ(stackSize(), stackBefore) << "one back entry went, the hub's own stays";
    EXPECT_TRUE(hub->inventoryCanvas->activeSelf());
    EXPECT_EQ(GameManager::instance()->topState(), hub);
}

} // namespace
