/*
 * Checks the settings screen: that it shows the stored values, that its switches write them back,
 * and that its links and ways out behave. A test prepares the save record, privacy settings or
 * preferences first, because the screen takes its state from them when it opens, then works the
 * switches by tap or drag. A switch changes its look at once but stores its value only when its
 * move has ended, so a Step of k_MoveFrames stands between a tap and the check of what was stored.
 * The last test follows the two driving assists into a started run.
 */
#include "game/ui/ScreenFixture.h"

#include "game/flow/LoadoutState.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/audio/MusicPlayer.h"
#include "game/persistence/PlayAssists.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/track/run/WorldCurver.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/SettingPopup.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/CharacterInputController.h"

namespace
{

// A switch's move and the half second after which it raises its event, with a frame to spare.
constexpr int k_MoveFrames = 32;

// The shipped settings screen over the main scene.
class SettingsTest : public ScreenFixture
{
protected:
    SettingPopup* OpenSettings()
    {
        SettingPopup::Open();
        EXPECT_TRUE(StepUntilLoaded("Settings"));
        return engine::SceneManager::FindObjectOfType<SettingPopup>();
    }

    // Runs only the frames of the tap itself; the switch is still moving and locked when this
    // returns.
    void TapSwitch(const SwitchButton& control) { Tap(*control.GetComponent<engine::Button>()); }

    // Drags sideways from the middle of the switch: a positive distance goes right, towards on, a
    // negative one left, towards off.
    void DragSwitch(const SwitchButton& control, float distance)
    {
        engine::Canvas::ForceUpdateCanvases();
        const auto corners = control.GetComponent<engine::RectTransform>()->GetWorldCorners();
        const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
        const int after = input->Drag(middle, middle + glm::vec2(distance, 0.0f), 8);
        Step(after + 1);
    }

    // Measured inside the switch, so the knobs of two switches on different rows can be compared.
    float KnobX(const SwitchButton& control) const { return control.handle->transform().localPosition().x; }
};

TEST_F(SettingsTest, OpensWithTheRecordsSwitchesTheVersionAndABackAction)
{
    // The values are mixed on purpose: music on, sound off, one assist on and the other not, so a
    // switch tied to the wrong setting shows up.
    record().isMusicOn = true;
    record().isSoundOn = false;
    PlayerPrivacySettings::SetTermsAccepted(true);
    PlayerPrivacySettings::SetAge(30);
    PlayAssists::SetLearnerSpeed(true);
    SettingPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->musicSwitch->isOn());
    EXPECT_FALSE(settings->soundSwitch->isOn());
    EXPECT_TRUE(settings->privacySwitch->isOn());
    EXPECT_FALSE(settings->calmRoadSwitch->isOn());
    EXPECT_TRUE(settings->learnerSpeedSwitch->isOn());
    EXPECT_FLOAT_EQ(settings->musicSwitch->fill->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(settings->soundSwitch->fill->fillAmount(), 0.0f);
    // One switch is on and the other off, so the difference is the knob's full travel, which must
    // be exactly its own width.
    EXPECT_FLOAT_EQ(KnobX(*settings->musicSwitch) - KnobX(*settings->soundSwitch),
                    settings->musicSwitch->handle->GetComponent<engine::RectTransform>()->rect().width());
    EXPECT_EQ(settings->version->text(), settings->copyrightLine + "\n v." + engine::Application::version());
    EXPECT_TRUE(settings->dataTrackingSection->activeSelf());
    EXPECT_EQ(stackSize(), 2);
}

TEST_F(SettingsTest, PlayersOfFifteenOrLessSeeNoDataTrackingSwitch)
{
    // 15 and 16 lie on either side of the age limit and 8 well below it. Naming the pair type in
    // the first entry settles the type of the whole list.
    for (const auto& [age, shown] : {std::pair{15, false}, {16, true}, {8, false}})
    {
        PlayerPrivacySettings::SetAge(age);
        SettingPopup* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->dataTrackingSection->activeSelf(), shown) << age;
        EXPECT_EQ(settings->dataTrackingSeparator->activeSelf(), shown) << age;
        // The screen is closed and opened again for each age, and has to be unloaded first, or the
        // next search could find the old one.
        SettingPopup::Close();
        ASSERT_TRUE(StepUntilLoaded("Settings", false));
    }
}

TEST_F(SettingsTest, ATapStoresTheSettingOnlyWhenTheMoveHasFinishedAndASecondTapMeanwhileDoesNothing)
{
    record().isMusicOn = true;
    SettingPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    // Only an increase over this count proves a save, as earlier steps may have requested some.
    const int saves = SaveManager::instance()->savesRequested();
    TapSwitch(*settings->musicSwitch);
    EXPECT_FALSE(settings->musicSwitch->isOn());
    EXPECT_TRUE(settings->musicSwitch->isLocked());
    // The switch already reads off while the record still says on; the value is written when the
    // move ends.
    EXPECT_TRUE(record().isMusicOn);
    // Without the lock this tap would turn the music back on.
    TapSwitch(*settings->musicSwitch);
    EXPECT_FALSE(settings->musicSwitch->isOn());
    Step(k_MoveFrames);
    EXPECT_FALSE(settings->musicSwitch->isLocked());
    EXPECT_FALSE(record().isMusicOn);
    EXPECT_FLOAT_EQ(settings->musicSwitch->fill->fillAmount(), 0.0f);
    EXPECT_GT(SaveManager::instance()->savesRequested(), saves);
    // The stored value also reaches the music player: silent when off, back at its maximum volume
    // when on.
    EXPECT_FLOAT_EQ(MusicPlayer::instance()->currentVolume, 0.0f);
    TapSwitch(*settings->musicSwitch);
    Step(k_MoveFrames);
    EXPECT_TRUE(record().isMusicOn);
    EXPECT_FLOAT_EQ(MusicPlayer::instance()->currentVolume, MusicPlayer::MAX_VOLUME);
}

TEST_F(SettingsTest, DraggingTheKnobTowardsTheOtherSideFlipsItOnceAndTheNextTapStillWorks)
{
    record().isSoundOn = false;
    SettingPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    // The knob's resting place on the off side, kept to tell later whether it has moved and come
    // back.
    const float offX = KnobX(*settings->soundSwitch);
    DragSwitch(*settings->soundSwitch, 60.0f);
    Step(k_MoveFrames);
    EXPECT_TRUE(record().isSoundOn) << "the drag flips it and the release is no second flip";
    EXPECT_GT(KnobX(*settings->soundSwitch), offX);
    TapSwitch(*settings->soundSwitch);
    Step(k_MoveFrames);
    EXPECT_FALSE(record().isSoundOn);
    EXPECT_FLOAT_EQ(KnobX(*settings->soundSwitch), offX);
    // The knob is at the off end, so dragging further left cannot flip it; the release then counts
    // as a tap and switches it on.
    DragSwitch(*settings->soundSwitch, -60.0f);
    Step(k_MoveFrames);
    EXPECT_TRUE(record().isSoundOn) << "a drag away from the other side ends as a tap";
}

TEST_F(SettingsTest, ThePrivacySwitchSetsConsentAndTheAdsSetting)
{
    PlayerPrivacySettings::SetAge(30);
    PlayerPrivacySettings::SetTermsAccepted(true);
    SettingPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    TapSwitch(*settings->privacySwitch);
    Step(k_MoveFrames);
    EXPECT_FALSE(PlayerPrivacySettings::TermsAccepted());
    // The ads setting is the opposite of the consent: refused gives "1", accepted gives "0".
    EXPECT_EQ(PlayerPrivacySettings::NonPersonalizedAdsSetting(), "1");
    TapSwitch(*settings->privacySwitch);
    Step(k_MoveFrames);
    EXPECT_TRUE(PlayerPrivacySettings::TermsAccepted());
    EXPECT_EQ(PlayerPrivacySettings::NonPersonalizedAdsSetting(), "0");
}

TEST_F(SettingsTest, EachLinkOpensItsPageOfTheWebsiteBehindTheGate)
{
    const std::string site = engine::Settings::GetString("websiteUrl");
    // Maps each link's place in the screen to the page that must follow the website's address.
    for (const auto& [path, page] : {std::pair{"Safe/Panel/Privacy", "privacy/"},
                                     {"Safe/Panel/Terms", "terms/"},
                                     {"Safe/Panel/Copyright", "licenses/"}})
    {
        SettingPopup* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        engine::GameObject* link = settings->gameObject().Find(path);
        ASSERT_NE(link, nullptr) << path;
        Tap(*link->GetComponent<engine::Button>());
        ASSERT_TRUE(StepUntilLoaded("ParentalGate")) << path;
        // The target is read from the waiting gate, so neither hold nor sum is needed here.
        EXPECT_EQ(ParentalGate::pendingAddress(), site + page);
        EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Settings"));
        // The back key closes only the gate on top; the settings screen below stays loaded.
        PressKey(engine::KeyCode::Escape);
        ASSERT_TRUE(StepUntilLoaded("ParentalGate", false));
        EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Settings"));
        SettingPopup::Close();
        ASSERT_TRUE(StepUntilLoaded("Settings", false));
    }
}

TEST_F(SettingsTest, TheBackKeyAndTheCloseButtonSaveAndCloseTheScreen)
{
    // Both ways out must behave alike: no switch is touched, yet closing requests a save and takes
    // the screen's entry off the stack.
    for (const bool byKey : {true, false})
    {
        SettingPopup* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        const int saves = SaveManager::instance()->savesRequested();
        if (byKey)
        {
            PressKey(engine::KeyCode::Escape);
        }
        else
        {
            Tap(*settings->gameObject().Find("Safe/Panel/Close")->GetComponent<engine::Button>());
        }
        ASSERT_TRUE(StepUntilLoaded("Settings", false));
        EXPECT_GT(SaveManager::instance()->savesRequested(), saves);
        EXPECT_EQ(stackSize(), 1);
    }
}

TEST_F(SettingsTest, TheAssistsAreStoredInThePreferencesAndTakeEffectWhenARunStarts)
{
    SettingPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    TapSwitch(*settings->calmRoadSwitch);
    // The lock belongs to a single switch, so the second can be tapped while the first still
    // moves, and one wait covers both.
    TapSwitch(*settings->learnerSpeedSwitch);
    Step(k_MoveFrames);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayAssists::CALM_ROAD_TAG), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayAssists::LEARNER_SPEED_TAG), 1);

    auto* track = engine::SceneManager::FindObjectOfType<TrackManager>();
    ASSERT_NE(track, nullptr);
    CharacterInputController* car = track->characterController.Get();
    ASSERT_NE(car, nullptr);
    // Taken before the run starts, as the base for working out the reduced speed below.
    const float fullTop = car->maxSpeed;
    WorldCurver* curver = track->worldCurver.Get();
    ASSERT_NE(curver, nullptr);
    // The calm road is already stored, but the track stays curved until a run starts.
    EXPECT_FALSE(curver->flat);
    // The hub's play control brings the run's camera back before a run starts.
    engine::SceneManager::FindObjectOfType<LoadoutState>()->gameCamera->SetActive(true);
    track->StartMove();
    Step(2);
    car->trackManager = track; // as the run's start hands the car its track
    // Hands the car's speeds to the track with the assist applied, so the track must be assigned
    // first.
    car->ApplyVehicleStats();
    // The factor shrinks only the part above the minimum speed. As an example, a minimum of 10, a
    // top of 30 and a factor of 0.5 would give 10 + 20 * 0.5 = 20, not 15. Acceleration is scaled
    // as a whole.
    EXPECT_FLOAT_EQ(track->maxSpeed,
                    car->minSpeed + (fullTop - car->minSpeed) * PlayAssists::LEARNER_SPEED_FACTOR);
    EXPECT_FLOAT_EQ(track->accelleration, car->accelleration * PlayAssists::LEARNER_SPEED_FACTOR);
    // Some room to speed up must remain, or the car would never get faster during a run.
    EXPECT_GT(track->maxSpeed, track->minSpeed);
    EXPECT_TRUE(curver->flat);
    // Checks the values the shaders read, not just the flag: both curve strengths have to be zero
    // for a flat road.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(curver->curveStrengthYID), 0.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(curver->curveStrengthXID), 0.0f);
    // The calm road also reaches the run's camera, which is why that camera had to be active
    // before the start.
    EXPECT_TRUE(engine::Camera::main()->GetComponent<CameraFollow>()->calm);
}

} // namespace
