#pragma once
// The hidden test room's switches. They live only while the application runs and are never saved.
struct PlayerCheats
{
    bool invincible = false;       // obstacles do not hurt the car
    bool magnet = false;           // the magnet power-up is always on
    bool invisible = false;        // the driver and the car are not drawn
    bool hiddenUI = false;         // the menu hub's interface is hidden
    bool hiddenCharacters = false; // the menu's characters are hidden
};
