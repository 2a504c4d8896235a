// The run's display of the main scene: coins and gems at the top left, the score at the top right, the
// countdown in the middle and a message line below it.
#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/PlayLoopState.h"

#include <string>

namespace
{
const glm::vec4 k_Coin{1.0f, 0.85f, 0.24f, 1.0f};
const glm::vec4 k_Gem{0.3f, 0.79f, 0.94f, 1.0f};
const glm::vec4 k_White{1.0f};

struct Placement
{
    glm::vec2 anchor; // where in the canvas, as fractions; also the pivot
    glm::vec2 size;   // canvas units
    glm::vec2 offset; // from the anchor, canvas units
    engine::TextAnchor alignment;
};

engine::Text* Label(engine::Transform& canvas, const std::string& name, const Placement& place, int fontSize,
                    const glm::vec4& color)
{
    engine::RectTransform* rect = engine::RectTransform::Create(name, &canvas);
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetPivot(place.anchor);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.offset);
    auto* text = rect->gameObject().AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(place.alignment);
    text->SetColor(color);
    return text;
}
} // namespace

void MainScene::BuildDisplay(PlayLoopState& state)
{
    engine::RectTransform* canvasRect = engine::RectTransform::Create("RunCanvas");
    canvasRect->gameObject().AddComponent<engine::Canvas>();
    engine::Transform& canvas = canvasRect->transform();
    state.canvas = &canvasRect->gameObject();

    const glm::vec2 topLeft{0.0f, 1.0f};
    const glm::vec2 topRight{1.0f, 1.0f};
    const glm::vec2 middle{0.5f, 0.5f};
    state.coinText =
        Label(canvas, "Coins", {topLeft, {400, 110}, {60, -60}, engine::TextAnchor::MiddleLeft}, 80, k_Coin);
    state.premiumText =
        Label(canvas, "Gems", {topLeft, {400, 110}, {60, -180}, engine::TextAnchor::MiddleLeft}, 70, k_Gem);
    state.scoreText = Label(canvas, "Score",
                            {topRight, {520, 120}, {-60, -60}, engine::TextAnchor::MiddleRight}, 90, k_White);
    state.countdownText = Label(
        canvas, "Countdown", {middle, {400, 400}, {0, 150}, engine::TextAnchor::MiddleCenter}, 300, k_White);
    state.messageText = Label(
        canvas, "Message", {middle, {1000, 200}, {0, -150}, engine::TextAnchor::MiddleCenter}, 64, k_White);
    state.countdownText->transform().SetLocalScale(glm::vec3(0.0f));
}
