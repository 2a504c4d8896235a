/*
 * Puts the text of a payout together from localized strings and opens it as a popup with a single
 * button.
 */
#include "game/shop/RewardPopup.h"

#include "game/ui/CustomizablePopup.h"

#include <utility>

namespace
{
std::string Text(RewardPopup::Key key)
{
    return LocalizationController::Instance()->GetLocalizedStringByKey(key);
}
} // namespace

std::string RewardPopup::EarnedText(int amount, Key currency)
{
    // Only the words are looked up: the order, amount before currency, is the same in every
    // language.
    return Text(Key::EARNED) + "\n" + std::to_string(amount) + " " + Text(currency);
}

void RewardPopup::ShowEarned(int amount, Key currency)
{
    CustomizablePopup::SingleButtonConfiguration notice;
    notice.title = Text(Key::GREAT);
    notice.body = EarnedText(amount, currency);
    notice.singleButton1Text = Text(Key::OK);
    notice.singleButton1Callback = &CustomizablePopup::DismissPopup;
    CustomizablePopup::Open(std::move(notice));
}
