#pragma once
// The results screen's two drivers, cheering in front of the run's camera: the driver in use with its
// accessory and without its car, and the second driver, both playing the same one of the animator's
// victory variants. Shown when the results open, gone when they close.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/Character.h"

class CelebratingDrivers
{
public:
    static constexpr int maxVictoryAnimation = 3;
    static constexpr const char* k_Victory = "Victory";
    static constexpr const char* k_VictoryStart = "VictoryStart";
    static constexpr const char* k_VictoryRandom = "VictoryRandom";

    // Builds both drivers under the main camera; the variant drawn is answered (-1 without a driver).
    int Show();
    void Hide();

    Character* lumo() const { return m_Lumo.Get(); }
    Character* tiko() const { return m_Tiko.Get(); }

private:
    Character* Add(const Character& model, float side, float scale, int variant);

    engine::Ref<engine::GameObject> m_Container;
    engine::Ref<Character> m_Lumo;
    engine::Ref<Character> m_Tiko;
};
