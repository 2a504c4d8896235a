#pragma once
// The missions panel: one row per mission of the record (description, progress, reward and a claim button
// shown when it is complete). A claim pays the reward, draws the replacement and shows it at once. The
// panel's close control and the back key close it; closing over the results screen replays its count-ups. Its
// layout is the screen "Missions"; its buttons carry Claim1, Claim2 and Close.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

class GameOverState;

class MissionUI : public engine::Component
{
public:
    struct Row
    {
        engine::Ref<engine::Text> description;
        engine::Ref<engine::Text> progress;
        engine::Ref<engine::Text> reward;
        engine::Ref<engine::GameObject> claimButton;
    };

    // Scene values.
    engine::Ref<engine::GameObject> panel;
    std::vector<Row> rows;
    engine::Ref<GameOverState> gameOverState;

    void Open();
    // Claims the mission of the row; nothing when it is not complete.
    void Claim(size_t row);
    void Close();
    bool isOpen() const { return m_Open; }

protected:
    void Start() override;

private:
    void FillRows() const;

    bool m_Open = false;
};
