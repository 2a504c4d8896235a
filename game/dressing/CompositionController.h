#pragma once
// The menu hub's scenery: the driver in use wearing the chosen accessory, seated in the chosen car with its
// skin, next to the second driver, in the hub's fog. Each UpdateComposition replaces the previous driver
// model and hands the new one to the five hidden rewards. Before the driver catalogue is loaded it only
// sets the fog; with the test room's hiddenCharacters on, both drivers are hidden.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/dressing/GoldSkinReward.h"
#include "game/dressing/HologramSkinReward.h"
#include "game/dressing/SantaHatReward.h"
#include "game/dressing/SwipeSequenceReward.h"

#include <glm/glm.hpp>

#include <string>

class Character;

class CompositionController : public engine::Component
{
public:
    static constexpr const char* k_IdleStand = "IdleStand";
    static constexpr const char* k_DressingRoom = "DressingRoom";

    engine::Ref<engine::GameObject> kartPosition;  // where the driver in use and its car stand
    engine::Ref<engine::GameObject> tikoPosition;  // where the second driver stands
    engine::Ref<Character> tiko;                   // the second driver model, made from the catalogue
    engine::Ref<engine::Camera> compositionCamera; // the drivers look at it
    engine::Ref<HologramSkinReward> hologramSkinReward;
    engine::Ref<GoldSkinReward> goldSkinReward;
    engine::Ref<SantaHatReward> santaHatReward;
    engine::Ref<SwipeSequenceReward> iceSkinReward;
    engine::Ref<SwipeSequenceReward> redSkinReward;
    glm::vec4 fogColor{1.0f};
    float fogDensity = 0.02f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    engine::Ref<Character> currentKart; // the driver model it made

    void UpdateComposition();

private:
    void ApplyFog() const;
    void BuildDriver();
    void BuildCompanion(const std::string& driverInUse);
    void HandOverDriver();
};
