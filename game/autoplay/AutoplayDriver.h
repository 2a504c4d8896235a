#pragma once
// The bot that drives the car: every frame while the track moves it looks ahead in all three lanes, plans the
// way through that survives longest (picking up what it can on the way, changing lane as little as it can),
// makes the plan's first lane change, and otherwise jumps or slides in time for what lies in its lane. It
// only presses arrow keys, through the same engine input a player's keyboard uses; it never touches the car's
// state. When the in-run tutorial stops the world for a move, it makes the move the hint on screen shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoplayInputBackend.h"
#include "game/autoplay/AutoplayJump.h"
#include "game/autoplay/AutoplayLookout.h"
#include "game/autoplay/AutoplayPlanner.h"
#include "game/track/catalogue/Direction.h"

#include <array>
#include <memory>

class CharacterInputController;
class TrackManager;

class AutoplayDriver : public engine::Component
{
public:
    // Extra time, in seconds, the bot gives itself on every manoeuvre: the key reaches the car in the next
    // frame, whose move already answers it, so half a frame in hand, and never less than at 60 frames a
    // second.
    static constexpr float k_ReactionFrames = 0.5f;
    static constexpr float k_ShortestReactionFrame = 1.0f / 60.0f;
    static float ReactionTime();

    engine::Ref<TrackManager> track;
    std::shared_ptr<AutoplayInputBackend::Keys> keys;

    // The key pressed in the last frame the bot acted, or None.
    engine::KeyCode lastKey() const { return m_LastKey; }
    // The lesson actions (world freezes of the in-run tutorial) answered since the last TakeLessonActions.
    int TakeLessonActions();

protected:
    void Update() override;

private:
    // What the car can do now, from its tuning and the track's speed.
    struct Abilities
    {
        float riseSpeed = 1.0f;      // how fast a jump lifts the car, units per second
        float slideLength = 1.0f;    // track distance a slide lasts
        float laneChangeTime = 0.1f; // seconds to move one lane across
        float leaveTime = 0.05f;     // seconds until a lane change is clear of the old lane's obstacles
        float enterTime = 0.05f;     // seconds until it can touch the new lane's
    };

    // Works out how a jump taken now would go; answers whether the car is on the ground.
    bool PrepareJump(const CharacterInputController& car, const TrackManager& manager,
                     const Abilities& abilities, AutoplayLookout::Car& shape);
    // The three lanes ahead as the planner reads them, and the nearest obstacle of each.
    AutoplayPlanner::Road PlanRoad(const CharacterInputController& car, const AutoplayLookout::Car& shape,
                                   const Abilities& abilities,
                                   std::array<AutoplayLookout::Obstacle, 3>& nearest);
    static AutoplayLookout::Car MeasureCar(const CharacterInputController& car, const TrackManager& manager,
                                           const Abilities& abilities);
    static Abilities MeasureAbilities(const CharacterInputController& car, const TrackManager& manager);
    // Up or Down when the nearest obstacle of the lane is due for a jump or a slide, else None.
    static engine::KeyCode VerticalMove(const CharacterInputController& car,
                                        const AutoplayLookout::Car& shape,
                                        const AutoplayLookout::Obstacle& obstacle, bool grounded);
    static bool IsDue(const AutoplayLookout::Car& shape, const AutoplayLookout::Obstacle& obstacle);
    // While a tutorial marker holds the world still, the move its hint shows.
    void AnswerTutorial(const CharacterInputController& car);
    static engine::KeyCode KeyFor(Direction direction);
    void Press(engine::KeyCode key);

    AutoplayLookout m_Lookout;
    AutoplayJump m_Jump;
    engine::KeyCode m_LastKey = engine::KeyCode::None;
    bool m_AnsweringAction = false;
    int m_LessonActions = 0;
};
