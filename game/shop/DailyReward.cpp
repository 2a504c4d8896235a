/*
 * Keeps a day card's state in the visibility of its two mark objects: the queries read back what
 * Awake, Claim and Select have shown or hidden.
 */
#include "game/shop/DailyReward.h"

#include "engine/core/GameObject.h"
#include "game/ui/ScreenWidgets.h"

namespace
{
bool Shown(const engine::Ref<engine::GameObject>& object)
{
    // A mark that is not set counts as hidden.
    return object.Get() != nullptr && object->activeSelf();
}
} // namespace

void DailyReward::Awake()
{
    ScreenWidgets::Show(claimed, false);
    ScreenWidgets::Show(selection, false);
}

void DailyReward::Claim()
{
    ScreenWidgets::Show(claimed, true);
    ScreenWidgets::Show(selection, false);
}

void DailyReward::Select()
{
    ScreenWidgets::Show(selection, true);
}

bool DailyReward::isClaimed() const
{
    return Shown(claimed);
}

bool DailyReward::isSelected() const
{
    return Shown(selection);
}
