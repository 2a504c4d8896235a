#pragma once
// The top bar over the hub: the record's coins and gems, rewritten only when they change, and the add
// button that opens the shop through the hub (nothing while a shop is already open).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CoinsAndGemsTopBarController : public engine::Component
{
public:
    // Scene values.
    engine::Ref<engine::Text> coinsLabel;
    engine::Ref<engine::Text> gemsLabel;

    // The add button's operation, "AddCurrency".
    void AddButtonCallback();

    int currentCoinValue() const { return m_CurrentCoinValue; }
    int currentGemValue() const { return m_CurrentGemValue; }

protected:
    void Awake() override;
    void Update() override;

private:
    // -1: the first frame always writes the labels.
    int m_CurrentCoinValue = -1;
    int m_CurrentGemValue = -1;
};
