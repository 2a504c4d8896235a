#pragma once
// The screens the bot knows how to visit from the hub, in the order it makes them on a stay: a popup left
// open first, then the daily reward, the garage, the shop, the settings, the leaderboard and the dressing
// room. A new screen joins by adding its visit here.
class AutoplayMenuPlanner;
class AutoplaySession;

class AutoplayMenuVisits
{
public:
    static void AddAll(AutoplayMenuPlanner& planner);
    // While a popup is up (a reward's confirmation), taps its first button when it can be pressed; false when
    // no popup is open.
    static bool DismissPopup(AutoplaySession& bot);
};
