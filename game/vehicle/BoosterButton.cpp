/*
 * Takes the boost button from press to ready again. Boost() finds the car through the track
 * manager, starts the cooldown, plays the sound, speeds the car up and hands the controller an
 * invincibility consumable; Update() then counts the cooldown down and shows it on the fill image.
 * The cooldown is the state they share: above zero it blocks Boost().
 */
#include "game/vehicle/BoosterButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/run/TrackManager.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

void BoosterButton::OnEnable()
{
    SetActive(true);
}

void BoosterButton::Update()
{
    if (cooldown > 0.0f)
    {
        cooldown -= engine::Time::deltaTime();
        if (fill)
        {
            // With 12 of the 30 seconds left the fill is (30 - 12) / 30 = 0.6.
            fill->SetFillAmount((BOOST_COOLDOWN - cooldown) / BOOST_COOLDOWN);
        }
    }
}

void BoosterButton::SetActive(bool active)
{
    // Just the images are switched; the component stays enabled, so a hidden button goes on
    // cooling down.
    for (const engine::Ref<engine::Image>& image : {background, fill})
    {
        if (image)
        {
            image->SetEnabled(active);
        }
    }
}

void BoosterButton::ResetState()
{
    cooldown = 0.0f;
    if (fill)
    {
        fill->SetFillAmount(1.0f);
    }
}

void BoosterButton::Boost()
{
    if (cooldown > 0.0f)
    {
        return;
    }
    TrackManager* track = TrackManager::instance();
    CharacterInputController* controller = track != nullptr ? track->characterController.Get() : nullptr;
    if (controller == nullptr || !controller->characterCollider)
    {
        engine::Log::Error("BoosterButton: no car to boost");
        return;
    }
    // Set only once a car has been found, so a press that fails above costs no cooldown.
    cooldown = BOOST_COOLDOWN;
    SoundManager::Instance()->PlayGameSound(k_BoostSound, 1.0f);
    controller->characterCollider->Boost(boostPower);

    // The boost also brings the car's invincibility period.
    const Collectable* invincibility = ConsumableDatabase::GetConsumbale(CollectableType::INVINCIBILITY);
    // The boost and the cooldown have already begun here, so a missing entry costs the player just
    // the invincibility.
    if (invincibility == nullptr)
    {
        engine::Log::Error("BoosterButton: the consumable database has no invincibility power-up");
        return;
    }
    // The controller gets a copy, so the database's own object is not used up or changed by the
    // run.
    engine::GameObject* copy = engine::Instantiate(invincibility->gameObject());
    copy->SetActive(false);
    if (auto* collectable = copy->GetComponent<Collectable>())
    {
        controller->UseCollectable(*collectable);
    }
}
