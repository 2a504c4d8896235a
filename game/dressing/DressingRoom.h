#pragma once
// The dressing room (scene "DressingRoom", loaded over the main scene): the driver in use without its car
// and a snapping list of its accessories. The driver puts on the accessory of each cell the list settles
// on; an owned one can be chosen for the runs, another bought with coins or gems, or unlocked with a
// rewarded ad, where the accessory allows it. Special skins are listed only once owned. A purchase is all
// or nothing, saved at once and reported; a control the player cannot pay with is not pressable.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "game/dressing/CellDto.h"

#include <memory>
#include <string>
#include <vector>

class CharacterAccessories;
class Character;
struct RewardedSingleAdData;

class DressingRoom : public engine::Component
{
public:
    static constexpr const char* dressingRoomScene = "DressingRoom";
    static constexpr const char* garageScene = "Garage";
    static constexpr const char* k_IdleStand = "IdleStand";
    static constexpr const char* k_ChangeSkin = "ChangeSkin";
    static constexpr const char* k_DressingRoom = "DressingRoom";
    static constexpr float k_ScrollTime = 0.2f;
    static constexpr float k_CoverWait = 0.5f;
    static constexpr float k_CoverFade = 0.3f;

    // Scene links.
    engine::Ref<engine::GameObject> characterContainer;
    engine::Ref<engine::SnapScrollList> scrollView;
    engine::Ref<engine::GameObject> cellTemplate; // an inactive cell under the list's content
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::GameObject> selectedMarker; // instead of the select button for the accessory in use
    engine::Ref<engine::Button> buyCoinsButton;
    engine::Ref<engine::Text> buyCoinsCost;
    engine::Ref<engine::Button> buyGemsButton;
    engine::Ref<engine::Text> buyGemsCost;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Text> coinsLabel;
    engine::Ref<engine::Text> gemsLabel;
    engine::Ref<engine::Image> whitePanel;

    engine::Ref<Character> character;
    int displayedAccessoryUDID = 0;
    std::vector<CellDto> cellData;

    void DisplayAccessory(int cellIndex);
    void DisplayAccessory(const CellDto& cell);
    void SelectAccessory();
    void BuyWithCoins();
    void BuyWithGems();
    void BuyWithAd();
    void MoveTo(int cell, float duration);
    void MoveToNext(int direction);
    void RefreshScrollViewData();
    void GoToStore();
    void GoToGarage();
    void CloseScene();

    // Whether the record owns the accessory: listed there, or free and not a special skin.
    static bool Owned(const Character& driver, const CharacterAccessories& accessory);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BindOperations();
    engine::Routine Open();
    engine::Routine FadeCover();
    void AddCharacter();
    void BuildCells();
    void AddCell(const engine::GameObject& cellModel, const CharacterAccessories& accessory, bool owned);
    void RefreshControls();
    void RefreshAdButton();
    const CharacterAccessories* Displayed() const;
    void Unlock(const CharacterAccessories& accessory);
    void Buy(int coins, int gems);
    engine::Routine WaitForAd(std::shared_ptr<RewardedSingleAdData> ad, int accessoryUDID);
    int SelectedCell() const;

    bool m_Built = false; // the driver and the list are there
    bool m_Closing = false;
};
