#pragma once
// One day's card of the daily reward screen: `claimed` (the claimed mark) and `selection` (the today
// marker), both hidden until the screen marks the card, and `amount`, the day's payout as the screen writes
// it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class DailyReward : public engine::Component
{
public:
    engine::Ref<engine::GameObject> claimed;
    engine::Ref<engine::GameObject> selection;
    engine::Ref<engine::Text> amount;

    // Shows the claimed mark and hides the today marker.
    void Claim();
    void Select();

    bool isClaimed() const;
    bool isSelected() const;

protected:
    void Awake() override;
};
