#pragma once
// The assists for young players, kept in the preferences store (the save file does not carry them). A run
// reads them when it starts, so a change takes effect from the next run. Calm road: the world stays flat
// and the camera follows more steadily. Learner speed: the track's top speed and acceleration are lowered.
class PlayAssists
{
public:
    static constexpr const char* CALM_ROAD_TAG = "PREFS_ASSIST_CALM_ROAD";
    static constexpr const char* LEARNER_SPEED_TAG = "PREFS_ASSIST_LEARNER_SPEED";
    // What learner speed leaves of the top speed and of the acceleration.
    static constexpr float LEARNER_SPEED_FACTOR = 0.7f;
    // What calm road leaves of the camera's sideways and vertical catching-up.
    static constexpr float CALM_CAMERA_FACTOR = 0.5f;

    static bool CalmRoad();
    static void SetCalmRoad(bool on);
    static bool LearnerSpeed();
    static void SetLearnerSpeed(bool on);
};
