#pragma once
// How a jump of the car goes, worked out move step by move step with the vehicle controller's own rules: it
// rises at its take-off speed, gravity acts only at and above the apex height, and it is over when the ground
// probe, once left behind, finds the road again. Answers, in the car's forward travel from the take-off,
// where it is higher than a given height and where it lands.
#include <array>
#include <cstddef>

class AutoplayJump
{
public:
    static constexpr int k_MaxFrames = 240;

    struct Tuning
    {
        float jumpHeight = 2.0f; // take-off vertical velocity, and the apex height where gravity starts
        float jumpTime = 1.0f;   // scale of every vertical move
        float gravity = 70.0f;
        float speedRatioJump = 1.0f;
        float forwardSpeed = 10.0f;     // world units per second
        float frameTime = 1.0f / 60.0f; // one of the car's move steps
        float probeReach = 0.1f;        // how far under the car the ground still counts
    };

    struct Window
    {
        float enter = 0.0f; // travel at which the car first is that high
        float exit = 0.0f;  // the last travel at which it still is
        bool reached = false;
    };

    void Compute(const Tuning& tuning);
    Window Above(float height) const;
    float landing() const { return m_Landing; }

private:
    std::array<float, k_MaxFrames> m_Height{}; // above the take-off, at the end of each step
    int m_Frames = 0;
    float m_Step = 0.0f; // forward travel per step
    float m_Landing = 0.0f;
};
