/*
 * Runs the dressing room from entry to exit. Open waits for the catalogue, builds the driver and
 * the cells, then lifts the cover. From there the list drives the display: when it settles it
 * reports its cell, DisplayAccessory stores the accessory's UDID and dresses the driver, and the
 * controls, purchases and selection work from that UDID through Displayed. Cell indexes and UDIDs
 * are different numbers, since unowned special skins get no cell, while a UDID also serves as an
 * index into the driver's accessories. The save record is used without a test once Start has found
 * the save manager.
 */
#include "game/dressing/DressingRoom.h"

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/audio/SoundManager.h"
#include "game/dressing/HiddenSkinReward.h"
#include "game/flow/LoadoutState.h"
#include "game/garage/CharacterAccessories.h"
#include "game/garage/CharacterDatabase.h"
#include "game/garage/Garage.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VirtualPurchase.h"
#include "game/persistence/SaveManager.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/shop/Shop.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/TransitionScreen.h"
#include "game/ui/UINavigationController.h"
#include "game/util/Helpers.h"
#include "game/vehicle/Character.h"

#include <algorithm>

namespace
{
// Stands in for an accessory that has no mesh renderer or no material to take a colour from.
const glm::vec4 k_PlainSwatch{0.3f, 0.59f, 1.0f, 1.0f};

// Returns the live record by reference, so writing through it changes what the next Save stores.
PlayerData& Record()
{
    return SaveManager::instance()->playerData;
}

void PlaySound(const char* name)
{
    if (SoundManager* sound = SoundManager::Instance())
    {
        sound->PlayUISound(name);
    }
}

void RefreshAnalyticsProperties()
{
    if (CloudAnalyticsManager* analytics = CloudAnalyticsManager::Instance())
    {
        analytics->UpdateProperties();
    }
}

// The colour of the accessory's first part: what its cell shows.
glm::vec4 Swatch(const CharacterAccessories& accessory)
{
    const auto* renderer = accessory.gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    return renderer != nullptr && renderer->sharedMaterial() ? renderer->sharedMaterial()->color()
                                                             : k_PlainSwatch;
}

// Null both when the cell has no such child and when the child lacks the component, so one test at
// the caller covers both.
template <class T> T* Part(const engine::GameObject& cell, std::string_view name)
{
    const engine::GameObject* part = cell.Find(name);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

void ShowPart(const engine::GameObject& cell, std::string_view name, bool shown)
{
    if (engine::GameObject* part = cell.Find(name))
    {
        part->SetActive(shown);
    }
}

void PutOn(const Character& driver, bool changeSkin)
{
    engine::Animator* animator = driver.animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    animator->SetTrigger(DressingRoom::k_DressingRoom);
    animator->SetBool(DressingRoom::k_IdleStand, true);
    // The change animation is a separate trigger, so the same accessory can be put on again
    // without replaying it.
    if (changeSkin)
    {
        animator->SetTrigger(DressingRoom::k_ChangeSkin);
    }
}
} // namespace

bool DressingRoom::Owned(const Character& driver, const CharacterAccessories& accessory)
{
    // A price of zero in both currencies makes an ordinary accessory free without an entry in the
    // record. A special skin priced 0 and 0 still needs its entry, which is what keeps it out of
    // the list until it is earned.
    const bool free = !accessory.isSpecialSkin && accessory.cost <= 0 && accessory.premiumCost <= 0;
    return free || SaveManager::instance()->HasAccessory(HiddenSkinReward::OwnedKey(driver, accessory));
}

void DressingRoom::Awake()
{
    BindOperations();
}

void DressingRoom::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    layout->Bind("Select", [this] { SelectAccessory(); });
    layout->Bind("BuyWithCoins", [this] { BuyWithCoins(); });
    layout->Bind("BuyWithGems", [this] { BuyWithGems(); });
    layout->Bind("BuyWithAd", [this] { BuyWithAd(); });
    layout->Bind("Previous", [this] { MoveToNext(-1); });
    layout->Bind("Next", [this] { MoveToNext(1); });
    layout->Bind("GoToStore", [this] { GoToStore(); });
    layout->Bind("GoToGarage", [this] { GoToGarage(); });
    layout->Bind("Close", [this] { CloseScene(); });
}

void DressingRoom::Start()
{
    if (SaveManager::instance() == nullptr)
    {
        return;
    }
    // The cover goes up before Open starts, hiding the room while the catalogue loads and the
    // cells are built.
    if (engine::Image* cover = whitePanel.Get())
    {
        cover->gameObject().SetActive(true);
    }
    // CloseScene and GoToGarage each remove this action again; every way out of the room has to,
    // or the stack would keep a call into an unloaded scene.
    UINavigationController::actionStack.AddAction([this] { CloseScene(); });
    RefreshAnalyticsProperties();
    if (engine::SnapScrollList* list = scrollView.Get())
    {
        list->onCellSettled().AddListener([this](int cell) { DisplayAccessory(cell); });
    }
    StartCoroutine(Open());
}

engine::Routine DressingRoom::Open()
{
    // The driver catalogue may still be loading when the room opens straight after the main scene.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([] { return CharacterDatabase::loaded(); });
    AddCharacter();
    BuildCells();
    // Searches by UDID because the position in the list may differ from it. If the accessory in
    // use has no cell, nothing is scrolled and the displayed UDID keeps its initial value.
    const auto used =
        std::find_if(cellData.begin(), cellData.end(),
                     [](const CellDto& cell) { return cell.accessoryUDID == Record().usedAccessory; });
    if (used != cellData.end())
    {
        // Shown at once; the list settles on its cell over the scroll time.
        DisplayAccessory(*used);
        MoveTo(static_cast<int>(used - cellData.begin()), k_ScrollTime);
    }
    // From here on Update may refresh the controls; the call below spares them a frame with stale
    // contents.
    m_Built = true;
    RefreshControls();
    co_await FadeCover();
}

// Here t rises from 0 to 1 over k_CoverFade seconds, and each step blends from the colour already
// reached, so the fade speeds up. With frames of 0.03 s, t grows by 0.1 and an alpha of 1 goes to
// 0.9, 0.72 and 0.504.
engine::Routine DressingRoom::FadeCover()
{
    co_await engine::WaitForSeconds(k_CoverWait);
    engine::Image* cover = whitePanel.Get();
    for (float t = 0.0f; cover != nullptr && t < 1.0f;
         t += static_cast<float>(engine::Time::deltaTime()) / k_CoverFade)
    {
        cover->SetColor(glm::mix(cover->color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), t));
        co_await engine::NextFrame();
        // Looked up again after each frame, because the image may have gone while the routine was
        // waiting.
        cover = whitePanel.Get();
    }
    if (cover != nullptr)
    {
        cover->gameObject().SetActive(false);
    }
}

// Without a model or a container the character link stays unset, and BuildCells then leaves the
// list empty.
void DressingRoom::AddCharacter()
{
    const Character* model = CharacterDatabase::GetUsedCharacter(Record());
    engine::GameObject* container = characterContainer.Get();
    if (model == nullptr || container == nullptr)
    {
        return;
    }
    Character* driver = engine::Instantiate(*model);
    driver->transform().SetParent(&container->transform(), false);
    driver->gameObject().SetActive(true);
    Helpers::SetRendererLayerRecursive(driver->gameObject(), engine::LayerMask::k_UI);
    // The catalogue's model can bring a vehicle along; the room shows the driver alone.
    if (Vehicle* car = driver->vehicle.Get())
    {
        engine::DestroyImmediate(&car->gameObject());
    }
    character = driver;
    PutOn(*driver, true);
}

// Adds the data entry and the visible cell in the same pass, so index n means the same accessory
// in both. If accessory 2 of 0 to 3 is an unowned special skin, cells 0, 1 and 2 stand for UDIDs
// 0, 1 and 3.
void DressingRoom::BuildCells()
{
    cellData.clear();
    const Character* driver = character.Get();
    engine::GameObject* cellModel = cellTemplate.Get();
    if (driver == nullptr)
    {
        return;
    }
    for (const engine::Ref<CharacterAccessories>& entry : driver->accessories)
    {
        const CharacterAccessories* accessory = entry.Get();
        if (accessory == nullptr || (accessory->isSpecialSkin && !Owned(*driver, *accessory)))
        {
            continue;
        }
        cellData.push_back(CellDto{Swatch(*accessory), CELL_TYPE::SKIN, accessory->UDID});
        // The copies go under the template's parent, so without one no cell is made, though the
        // data entry stays.
        if (cellModel != nullptr && cellModel->transform().parent() != nullptr)
        {
            AddCell(*cellModel, *accessory, Owned(*driver, *accessory));
        }
    }
    // Laid out once, after the last cell has been added.
    if (engine::SnapScrollList* list = scrollView.Get())
    {
        list->LayoutCells();
    }
}

void DressingRoom::AddCell(const engine::GameObject& cellModel, const CharacterAccessories& accessory,
                           bool owned)
{
    engine::GameObject* cell = engine::Instantiate(cellModel, cellModel.transform().parent());
    cell->SetName("Cell" + std::to_string(accessory.UDID));
    cell->SetActive(true);
    if (auto* swatch = Part<engine::Image>(*cell, "Swatch"))
    {
        swatch->SetColor(Swatch(accessory));
    }
    // Coins take precedence on the cell: an accessory costing 500 coins or 5 gems shows the coin
    // and 500, although RefreshControls offers both ways to pay.
    const bool forCoins = accessory.cost > 0;
    engine::GameObject* price = cell->Find("Price");
    if (price == nullptr)
    {
        return;
    }
    price->SetActive(!owned && (forCoins || accessory.premiumCost > 0));
    ShowPart(*price, "Coin", forCoins);
    ShowPart(*price, "Gem", !forCoins);
    if (auto* value = Part<engine::Text>(*price, "Value"))
    {
        value->SetText(std::to_string(forCoins ? accessory.cost : accessory.premiumCost));
    }
}

void DressingRoom::DisplayAccessory(int cellIndex)
{
    // The index comes from the list, so one that has no data entry is ignored.
    if (cellIndex < 0 || cellIndex >= static_cast<int>(cellData.size()))
    {
        return;
    }
    DisplayAccessory(cellData[static_cast<size_t>(cellIndex)]);
}

void DressingRoom::DisplayAccessory(const CellDto& cell)
{
    if (cell.cellType != CELL_TYPE::SKIN)
    {
        engine::Log::Error("invalid cell type");
        return;
    }
    ScreenWidgets::Show(characterContainer, true);
    Character* driver = character.Get();
    if (driver == nullptr)
    {
        return;
    }
    // Open shows the accessory in use at once and the list later settles on the same cell; the
    // second call finds the UDID unchanged and does not replay the change animation.
    const bool changed = cell.accessoryUDID != displayedAccessoryUDID;
    displayedAccessoryUDID = cell.accessoryUDID;
    driver->SetupAccesory(displayedAccessoryUDID);
    PutOn(*driver, changed);
    RefreshControls();
}

// A result that is not null also proves that the driver exists, which is why callers dereference
// the character after testing only the accessory.
const CharacterAccessories* DressingRoom::Displayed() const
{
    const Character* driver = character.Get();
    if (driver == nullptr || displayedAccessoryUDID < 0 ||
        displayedAccessoryUDID >= static_cast<int>(driver->accessories.size()))
    {
        return nullptr;
    }
    return driver->accessories[static_cast<size_t>(displayedAccessoryUDID)].Get();
}

// Shows one state of the displayed accessory. If it is owned, UDID 3 with 1 in use offers the
// select button, and with 3 in use the marker replaces it. If it is not owned, both are hidden and
// a buy button appears for each currency with a price above zero. Without a displayed accessory,
// all of them are hidden.
void DressingRoom::RefreshControls()
{
    ScreenWidgets::SetText(coinsLabel, std::to_string(Record().coins));
    ScreenWidgets::SetText(gemsLabel, std::to_string(Record().premium));
    const CharacterAccessories* accessory = Displayed();
    const Character* driver = character.Get();
    const bool known = accessory != nullptr && driver != nullptr;
    const bool owned = known && Owned(*driver, *accessory);
    const bool inUse = owned && displayedAccessoryUDID == Record().usedAccessory;
    ScreenWidgets::Enable(selectButton, owned && !inUse, owned && !inUse);
    ScreenWidgets::Show(selectedMarker, inUse);
    const bool forCoins = known && !owned && accessory->cost > 0;
    const bool forGems = known && !owned && accessory->premiumCost > 0;
    ScreenWidgets::Enable(buyCoinsButton, forCoins, forCoins && VirtualPurchase::CanPay(accessory->cost, 0));
    ScreenWidgets::SetText(buyCoinsCost, forCoins ? std::to_string(accessory->cost) : "");
    ScreenWidgets::Enable(buyGemsButton, forGems,
                          forGems && VirtualPurchase::CanPay(0, accessory->premiumCost));
    ScreenWidgets::SetText(buyGemsCost, forGems ? std::to_string(accessory->premiumCost) : "");
    RefreshAdButton();
}

// Keeps the purse and the offers in step with what the shop pays and the ad pool holds.
void DressingRoom::Update()
{
    // Also holds back the refresh when Start stopped for want of a save manager, since the
    // controls read the record.
    if (m_Built)
    {
        RefreshControls();
    }
}

// Offered where the accessory allows it, pressable while the pool holds an ad. The pool is read, not asked:
// asking reports every frame without an ad as a missed ad; pressing asks.
void DressingRoom::RefreshAdButton()
{
    const CharacterAccessories* accessory = Displayed();
    const bool offered =
        accessory != nullptr && accessory->unlockableWithAd && !Owned(*character.Get(), *accessory);
    ScreenWidgets::Enable(adButton, offered,
                          offered && AdsRewardedManager::Instance()->PoolSize(RewardedType::Type1) > 0);
}

void DressingRoom::SelectAccessory()
{
    const CharacterAccessories* accessory = Displayed();
    if (accessory == nullptr || !Owned(*character.Get(), *accessory))
    {
        PlaySound(Garage::buttonSound);
        return;
    }
    // Written and saved before closing, because the close calls LoadoutState::RefreshIfOnTop.
    Record().usedAccessory = displayedAccessoryUDID;
    SaveManager::instance()->Save();
    CloseScene();
}

// Shared end of a purchase and of a rewarded ad; the caller has already settled the price and made
// sure a driver exists. It does not change the accessory in use: the player still has to select
// it.
void DressingRoom::Unlock(const CharacterAccessories& accessory)
{
    const std::string key = HiddenSkinReward::OwnedKey(*character.Get(), accessory);
    SaveManager::instance()->AddAccessory(key);
    SaveManager::instance()->Save();
    VirtualPurchase::Report(ANALYTICS_PROPERTY::ZUM_SKIN, key);
    PlaySound(Garage::purchaseSound);
    RefreshScrollViewData();
}

void DressingRoom::Buy(int coins, int gems)
{
    const CharacterAccessories* accessory = Displayed();
    // Pay stands last in the condition, so nothing is charged when the accessory is missing or
    // already owned.
    if (accessory == nullptr || Owned(*character.Get(), *accessory) || !VirtualPurchase::Pay(coins, gems))
    {
        PlaySound(Garage::buttonSound);
        return;
    }
    Unlock(*accessory);
}

void DressingRoom::BuyWithCoins()
{
    const CharacterAccessories* accessory = Displayed();
    // A cost of zero means not sold for coins; without this test an accessory sold only for gems
    // would go for 0 coins.
    if (accessory == nullptr || accessory->cost <= 0)
    {
        return;
    }
    Buy(accessory->cost, 0);
}

void DressingRoom::BuyWithGems()
{
    const CharacterAccessories* accessory = Displayed();
    if (accessory == nullptr || accessory->premiumCost <= 0)
    {
        return;
    }
    Buy(0, accessory->premiumCost);
}

void DressingRoom::BuyWithAd()
{
    const CharacterAccessories* accessory = Displayed();
    if (accessory == nullptr || !accessory->unlockableWithAd || Owned(*character.Get(), *accessory))
    {
        return;
    }
    std::shared_ptr<RewardedSingleAdData> ad = AdsRewardedManager::Instance()->ShowAd(RewardedType::Type1);
    if (ad != nullptr)
    {
        // The UDID is fixed at the moment of pressing, so scrolling on during the ad does not
        // change which accessory is unlocked.
        StartCoroutine(WaitForAd(std::move(ad), displayedAccessoryUDID));
    }
}

engine::Routine DressingRoom::WaitForAd(std::shared_ptr<RewardedSingleAdData> ad, int accessoryUDID)
{
    // The routine's own copy is read by reference: this compiler releases a by-value capture of a co_await's
    // temporary twice, which would free the ad's record while others still hold it.
    co_await engine::WaitUntil([&ad] { return IsFinalStatus(ad->status); });
    // The driver is fetched and the index checked only after the wait, since the room may have
    // changed while the ad ran.
    const Character* driver = character.Get();
    if (ad->status != RewardedAdStatus::UserEarnedReward || driver == nullptr || accessoryUDID < 0 ||
        accessoryUDID >= static_cast<int>(driver->accessories.size()))
    {
        RefreshControls();
        co_return;
    }
    const CharacterAccessories* accessory = driver->accessories[static_cast<size_t>(accessoryUDID)].Get();
    // Ownership is tested again because the accessory may have been bought while the ad was
    // running.
    if (accessory != nullptr && !Owned(*driver, *accessory))
    {
        Unlock(*accessory);
    }
}

// Turns the displayed UDID back into a list position, falling back to the first cell when the
// accessory is not listed.
int DressingRoom::SelectedCell() const
{
    const auto found =
        std::find_if(cellData.begin(), cellData.end(),
                     [this](const CellDto& cell) { return cell.accessoryUDID == displayedAccessoryUDID; });
    return found != cellData.end() ? static_cast<int>(found - cellData.begin()) : 0;
}

// Only scrolls; the driver changes clothes when the list settles and reports the cell.
void DressingRoom::MoveTo(int cell, float duration)
{
    if (engine::SnapScrollList* list = scrollView.Get();
        list != nullptr && cell >= 0 && cell < list->cellCount())
    {
        list->ScrollToCellOver(cell, duration);
    }
}

void DressingRoom::MoveToNext(int direction)
{
    const int count = static_cast<int>(cellData.size());
    if (count == 0)
    {
        return;
    }
    // Wraps at both ends. C++ gives a negative remainder for a negative number, hence the added
    // count: with 5 cells, going back from 0 gives (-1 + 5) % 5 = 4, and going on from 4 gives 0.
    const int target = ((SelectedCell() + direction) % count + count) % count;
    MoveTo(target, k_ScrollTime);
}

// Lays the list out again and returns it to the displayed accessory, so an unlock does not move
// the player elsewhere.
void DressingRoom::RefreshScrollViewData()
{
    if (engine::SnapScrollList* list = scrollView.Get(); list != nullptr && list->cellCount() > 0)
    {
        list->LayoutCells();
        list->ScrollToCell(SelectedCell(), false);
    }
    RefreshControls();
}

void DressingRoom::GoToStore()
{
    // Keeps a second press from loading another shop over the open one. The room itself stays
    // loaded underneath.
    if (Shop::isActive)
    {
        return;
    }
    TransitionScreen::Instance()->TurnOn(
        []
        {
            engine::SceneManager::LoadSceneAsync(Shop::shopScene, engine::LoadSceneMode::Additive);
            TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
        });
}

void DressingRoom::GoToGarage()
{
    // The callback captures nothing and uses only static names, so it does not depend on this
    // component still existing. The room's back action comes off before the garage is requested.
    TransitionScreen::Instance()->TurnOn(
        []
        {
            engine::SceneManager::UnloadSceneAsync(dressingRoomScene);
            UINavigationController::actionStack.RemoveLastAction();
            engine::SceneManager::LoadSceneAsync(garageScene, engine::LoadSceneMode::Additive);
            TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
        });
}

void DressingRoom::CloseScene()
{
    // Closing can be asked for by the button, the back action and a selection. A second pass would
    // unload the scene again and remove a back action belonging to another screen.
    if (m_Closing)
    {
        return;
    }
    m_Closing = true;
    RefreshAnalyticsProperties();
    TransitionScreen::Instance()->TurnOn(
        []
        {
            engine::SceneManager::UnloadSceneAsync(dressingRoomScene);
            LoadoutState::RefreshIfOnTop();
            UINavigationController::actionStack.RemoveLastAction();
            TransitionScreen::Instance()->TurnOff(TransitionScreen::TRANSITION_TIME, 0.0f);
        });
}
