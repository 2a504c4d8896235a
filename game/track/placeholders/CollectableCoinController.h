#pragma once
// A coin on the track: picked up, it pays its value times the player's coin multiplier into the record and
// the run. Ahead of a running multiplier it splits in two, each half sliding sideways.
#include "engine/core/Routine.h"
#include "game/track/placeholders/Collectable.h"

#include <glm/glm.hpp>

class CollectableCoinController : public Collectable
{
public:
    static constexpr float k_SplitDuration = 0.5f; // seconds of the split movement
    static constexpr float k_SplitSpeed = 3.0f;    // the coin arrives after 1 / k_SplitSpeed seconds

    bool canBeMultiplied = true;
    int coinValue = 1;
    glm::vec3 sidePosition{0.4f, 0.0f, 0.0f};

    CollectableType GetConsumableType() const override { return CollectableType::COIN; }
    std::string GetConsumableName() const override { return "Coin"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
    void Started(CharacterInputController& c) override;
    // A multiplier's clone goes back to its stock.
    void Dispose() override;

    // Slides the coin by `offset` in its parent's space over game time; a new call replaces a running one.
    void StartSplitAnimationTo(const glm::vec3& offset);
    // Leaves `count` routine frames of the split movement in the routine pool, for that many splits running
    // at once to take nothing from the heap.
    void StockSplitFrames(int count);

private:
    engine::Routine SplitAnimation(glm::vec3 target);
};
