#pragma once
// The house ad card's layout: a full-screen canvas above the game with a dimmed backdrop that catches every
// touch, a "PLAY BREAK!" banner, the card with the picture, title, countdown ring and reward line, and a
// large round close button in the top-right corner. Widget names are the paths HouseAdCard looks for.
namespace engine
{
class GameObject;
}

class HouseAdCardBuilder
{
public:
    // A new card tree at the root of the active scene, inactive widgets included.
    static engine::GameObject& Build();
};
