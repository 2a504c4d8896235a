#pragma once
// A small goal that pays coins when claimed: its kind chooses a target, follows the runs and says how far it
// got. Missions live in the player record while the application runs; they are never written to the save
// file.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class MissionType : int32_t
{
    SINGLE_RUN = 0,
    PICKUP = 1,
    SLIDING = 2,
    MAX = 3,
};

// What a mission looks at in a run: the track manager fills it from itself and its car once per moving frame.
struct RunProgress
{
    float worldDistance = 0.0f; // the track manager's distance driven in this run
    int coins = 0;              // the car's coin count in this run (the record's coin multiplier included)
    bool isSliding = false;     // whether the car slides in this frame
};

class MissionBase
{
public:
    static constexpr int COINS_MULTIPLIER = 75;
    static constexpr int k_TargetCount = 4;
    using Targets = std::array<float, k_TargetCount>;

    // Gives the text of a key with "[#]" replaced by the value; the localization installs it.
    using TextLookup = std::function<std::string(std::string_view key, std::string_view placeholderValue)>;

    virtual ~MissionBase() = default;

    float progress = 0.0f; // not capped at the target
    float max = 0.0f;      // the target
    int reward = 0;        // coins paid when claimed

    bool isComplete() const { return progress / max >= 1.0f; }

    virtual bool HaveProgressBar() const { return true; }
    // Chooses the target and reward of a new mission.
    virtual void Created() = 0;
    virtual MissionType GetMissionType() const = 0;
    // The mission's text for the missions panel, such as "Run for 1000".
    virtual std::string GetMissionDesc() const = 0;
    // A new run starts (not a continue after a crash).
    virtual void RunStart(const RunProgress& run) = 0;
    // One moving frame of the run.
    virtual void Update(const RunProgress& run) = 0;

    // A new mission of that kind with every field zero, or null for a value that is not a kind.
    static std::unique_ptr<MissionBase> GetNewMissionFromType(MissionType type);

    static void SetTextLookup(TextLookup lookup);

protected:
    // Draws one of the four targets; the reward grows by COINS_MULTIPLIER with the target's index.
    void ChooseTarget(const Targets& targets);
    // The text of `key` with the target, in whole numbers and after a blank, in place of the placeholder.
    std::string DescribeTarget(std::string_view key) const;
};
