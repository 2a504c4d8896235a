#pragma once
// Registers the builder of every scene of the game with the engine, under the scene's name.
class GameScenes
{
public:
    static void RegisterAll();
};
