/*
 * Builds the hub scene for a test and turns object names into screen points, and screen points
 * into scripted touches. SetUp finds the hub and its composition, ScreenPointOf projects a hit box
 * through the composition's camera, and the gesture helpers queue input and step enough frames for
 * it to play out. The two scene pointers are null until SetUp has passed, so the helpers that read
 * the scene need it to have succeeded.
 */
#pragma once
// The shipped hub with its scenery over the shipped content, and the touches a child gives it: taps, holds
// and swipes at points of the scenery seen through the hub's camera.
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/dressing/CompositionController.h"
#include "game/ui/ScreenFixture.h"
#include "game/vehicle/SwipeManager.h"

#include <algorithm>
#include <string>
#include <vector>

class HubSceneryFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // Swipe state belongs to the class, not the scene, so it would carry over from one test
        // into the next without a reset on both sides.
        FerroSDK::SwipeManager::ResetClassState();
        ScreenFixture::SetUp();
        hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->composition.Get(), nullptr);
        composition = hub->composition.Get();
    }

    void TearDown() override
    {
        // The scene goes first: a reset before it could be undone by swipes still handled during
        // teardown.
        ScreenFixture::TearDown();
        FerroSDK::SwipeManager::ResetClassState();
    }

    // Rounds to the nearest whole frame; without the added half, a quotient of 59.9999 would be
    // cut to 59 frames.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    engine::Camera& camera() const { return *composition->compositionCamera.Get(); }

    // Where the middle of the object's hit box shows on the screen, in window pixels.
    glm::vec2 ScreenPointOf(const std::string& target) const
    {
        const engine::GameObject* object = FindDeep(target);
        // EXPECT, since a function that returns a value cannot use ASSERT; a missing target is
        // recorded as a failure and gives point (0, 0).
        EXPECT_NE(object, nullptr) << target;
        const auto* box = object != nullptr ? object->GetComponent<engine::BoxCollider>() : nullptr;
        EXPECT_NE(box, nullptr) << target;
        if (box == nullptr)
        {
            return glm::vec2(0.0f);
        }
        const glm::vec3 center = object->transform().TransformPoint(box->center());
        // The viewport runs from 0 to 1, so x = 0.5 in a window 800 wide becomes pixel 400.
        const glm::vec3 viewport = camera().WorldToViewportPoint(center);
        return glm::vec2(viewport.x * static_cast<float>(engine::Screen::width()),
                         viewport.y * static_cast<float>(engine::Screen::height()));
    }

    // Looks only at objects that carry a box collider; of several with one name the first found
    // wins.
    engine::GameObject* FindDeep(const std::string& name) const
    {
        for (auto* box : composition->gameObject().GetComponentsInChildren<engine::BoxCollider>(true))
        {
            if (box->gameObject().name() == name)
            {
                return &box->gameObject();
            }
        }
        return nullptr;
    }

    // Tap returns the frames it needs; the one added lets the scene react.
    void TapAt(glm::vec2 at) { Step(input->Tap(at) + 1, k_Frame); }

    void QuickTaps(glm::vec2 at, int count)
    {
        for (int tap = 0; tap < count; ++tap)
        {
            TapAt(at);
        }
    }

    void Hold(glm::vec2 at, float seconds)
    {
        input->TouchDown(at);
        Run(seconds);
        input->TouchUp();
        Step(2, k_Frame);
    }

    void SwipeCode(const std::vector<FerroSDK::Swipe>& code)
    {
        // In the sky, clear of the scenery's tap and hold targets.
        const glm::vec2 middle(static_cast<float>(engine::Screen::width()) * 0.4f,
                               static_cast<float>(engine::Screen::height()) * 0.72f);
        for (FerroSDK::Swipe swipe : code)
        {
            glm::vec2 way(0.0f);
            for (const auto& [kind, vector] : FerroSDK::SwipeManager::cardinalDirections())
            {
                if (kind == swipe)
                {
                    // A direction not in the table leaves the zero vector, and the drag then ends
                    // where it began.
                    way = vector;
                }
            }
            Step(input->Drag(middle, middle + way * 400.0f, 6) + 2, k_Frame);
        }
    }

    bool Owns(const std::string& accessory) const { return SaveManager::instance()->HasAccessory(accessory); }
    // Owns only tells presence; this one shows duplicates, so an accessory listed twice gives 2.
    int CountOf(const std::string& accessory) const
    {
        const auto& owned = record().characterAccessoriesList.characterAccessories;
        return static_cast<int>(std::count(owned.begin(), owned.end(), accessory));
    }

    LoadoutState* hub = nullptr;
    CompositionController* composition = nullptr;
};
