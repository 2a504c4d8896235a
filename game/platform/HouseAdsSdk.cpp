/*
 * Serves the game's ads interface from its own content. It creates the ads and gives them what
 * they share: the settings, one random generator for failures and one counter that rotates the
 * subjects. It must be owned by a shared_ptr, as from FromSettings, because ads and the start-up
 * routine take their pointers from it.
 */
#include "game/platform/HouseAdsSdk.h"

#include "engine/core/Routine.h"
#include "game/platform/HouseRewardedAd.h"
#include "game/util/RoutineRunner.h"

HouseAdsSdk::HouseAdsSdk(HouseAdSettings settings, uint32_t seed) : m_Settings(settings), m_Random(seed) {}

std::shared_ptr<HouseAdsSdk> HouseAdsSdk::FromSettings()
{
    return std::make_shared<HouseAdsSdk>(HouseAdSettings::FromSettings(), std::random_device{}());
}

void HouseAdsSdk::SetRequestConfiguration(const AdRequestConfiguration& configuration)
{
    m_Configuration = configuration;
}

void HouseAdsSdk::Initialize(std::function<void(const std::string&)> onComplete)
{
    RoutineRunner::StartStaticRoutine(CompleteInitialization(weak_from_this(), std::move(onComplete)));
}

// The parameters are taken by value because the routine outlives the call that started it. The
// weak pointer lets the SDK go away in the meantime; onComplete is then not called.
engine::Routine HouseAdsSdk::CompleteInitialization(std::weak_ptr<HouseAdsSdk> sdk,
                                                    std::function<void(const std::string&)> onComplete)
{
    co_await engine::NextFrame{};
    if (const std::shared_ptr<HouseAdsSdk> alive = sdk.lock())
    {
        alive->m_Initialized = true;
        onComplete(std::string(k_AdapterClassName) + ": ready");
    }
}

std::shared_ptr<RewardedAd> HouseAdsSdk::CreateRewardedAd(const std::string& adUnitId)
{
    return std::make_shared<HouseRewardedAd>(adUnitId, shared_from_this());
}

MediationExtras HouseAdsSdk::CreatePopupNetworkExtras(bool prePopupEnabled, bool postPopupEnabled)
{
    return MediationExtras{k_AdapterClassName,
                           {{"prePopup", prePopupEnabled}, {"postPopup", postPopupEnabled}}};
}

bool HouseAdsSdk::Fails(float rate)
{
    // Draws start at 0, so a rate of 0 never fails; 0.25 fails about one time in four.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_Random) < rate;
}

HouseAdSubject HouseAdsSdk::NextSubject()
{
    const std::vector<HouseAdSubject> subjects = HouseAdSubject::FromCatalogues();
    if (subjects.empty())
    {
        return HouseAdSubject{HouseAdSubject::Kind::Car, "Vroomly", glm::vec4(1.0f, 0.35f, 0.37f, 1.0f), ""};
    }
    // The counter only grows and the remainder wraps it: with 3 subjects, a count of 4 picks index
    // 1. If the list changes size between calls, the turn jumps to another place in it.
    return subjects[m_NextSubject++ % subjects.size()];
}
