/*
 * Fills a placeholder with collectables: Start turns `type` into placements through Layout, looks
 * up each one's kind in `collectableTypes` by index, and AddCollectableAtPosition fetches an
 * object from the zone and parents it here. Positions that get no object stay empty without
 * stopping the rest. Walls and letters use entry 0 alone, while the other layouts number their
 * positions and so need a longer list. The spin phase is static and carries on from one
 * placeholder to the next. MirrorAxisX changes only `type`, so it has to run before Start to
 * affect the row.
 */
#include "game/track/placeholders/CollectableController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/catalogue/ThemeZone.h"
#include "game/track/placeholders/PlaceholderZone.h"
#include "game/track/run/SegmentController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using Pattern = CollectableController::CollectablePatternType;
using Placement = CollectableController::Placement;

constexpr float k_W = SegmentController::laneTileWidth;
constexpr float k_D = SegmentController::laneTileDepth;

// The brand letters as coin pictures, top row first, seen from the car ('#' is a coin). Each letter fits
// inside one lane, so the word spells itself across the three lanes with a gap between letters.
constexpr std::array<std::string_view, 5> k_GlyphZ = {"####", "...#", "..#.", ".#..", "####"};
constexpr std::array<std::string_view, 5> k_GlyphU = {"#..#", "#..#", "#..#", "#..#", ".##."};
constexpr std::array<std::string_view, 5> k_GlyphM = {"#...#", "##.##", "#.#.#", "#...#", "#...#"};
constexpr float k_LetterColumnStep = 0.5f;
constexpr float k_LetterRowStep = 0.55f;
constexpr float k_LetterBottom = 0.5f;

void AddLetter(const std::array<std::string_view, 5>& glyph, float centerX, std::vector<Placement>& out)
{
    // Width is measured between the outer coins' centres, hence the minus one: four columns give
    // 0.5 * 3 * 0.5 = 0.75 to each side, five give 1.0. The first row's length stands for the
    // whole glyph.
    const float halfWidth = 0.5f * static_cast<float>(glyph[0].size() - 1) * k_LetterColumnStep;
    for (size_t row = 0; row < glyph.size(); ++row)
    {
        // Row 0 is the top of the picture: with five rows it lands at 0.5 + 4 * 0.55 = 2.7, and
        // the last row at 0.5.
        const float y = k_LetterBottom + static_cast<float>(glyph.size() - 1 - row) * k_LetterRowStep;
        for (size_t column = 0; column < glyph[row].size(); ++column)
        {
            if (glyph[row][column] == '#')
            {
                const float x = centerX - halfWidth + static_cast<float>(column) * k_LetterColumnStep;
                out.push_back({0, glm::vec3(x, y, 0.0f)});
            }
        }
    }
}

std::vector<Placement> Wall()
{
    std::vector<Placement> wall;
    // Three lanes by three heights make nine placements, all with entry 0, so a list of one kind
    // fills the whole wall.
    for (const float x : {-k_W, 0.0f, k_W})
    {
        for (const float y : {0.5f, 1.5f, 2.5f})
        {
            wall.push_back({0, glm::vec3(x, y, 0.0f)});
        }
    }
    return wall;
}

std::vector<Placement>
Letters(std::initializer_list<std::pair<const std::array<std::string_view, 5>*, float>> word)
{
    std::vector<Placement> coins;
    for (const auto& [glyph, centerX] : word)
    {
        AddLetter(*glyph, centerX, coins);
    }
    return coins;
}

// Every coin of one placeholder gets the next spin phase, so a row of coins never turns in step.
void ApplySpinPhase(engine::GameObject& coin)
{
    // The wrap keeps the phase below a full turn: 359.8 plus 0.4 becomes 0.2.
    CollectableController::rotationOffset = std::fmod(
        CollectableController::rotationOffset + CollectableController::ROTATION_OFFSET_AMOUNT, 360.0f);
    // AddCollectableAtPosition is public and leads here too, so the block may not have been made
    // by a Start yet.
    if (!CollectableController::properties)
    {
        CollectableController::properties.emplace();
    }
    engine::MaterialPropertyBlock& block = *CollectableController::properties;
    block.Clear();
    block.SetFloat("_RotationOffset", CollectableController::rotationOffset);
    for (engine::MeshRenderer* renderer : coin.GetComponentsInChildren<engine::MeshRenderer>(true))
    {
        renderer->SetPropertyBlock(block);
    }
}
} // namespace

std::optional<std::vector<Placement>> CollectableController::Layout(CollectablePatternType pattern)
{
    using glm::vec3;
    switch (pattern)
    {
    case Pattern::Single:
        return std::vector<Placement>{{0, vec3(0.0f)}};
    case Pattern::Double:
        return std::vector<Placement>{{0, vec3(0.0f)}, {1, vec3(0.0f, 0.0f, 0.5f * k_D)}};
    case Pattern::DiagonalLeft:
        return std::vector<Placement>{
            {0, vec3(0.0f)}, {1, vec3(-0.5f * k_W, 0.0f, 0.25f * k_D)}, {2, vec3(-k_W, 0.0f, 0.5f * k_D)}};
    case Pattern::DiagonalRight:
        return std::vector<Placement>{
            {0, vec3(0.0f)}, {1, vec3(0.5f * k_W, 0.0f, 0.25f * k_D)}, {2, vec3(k_W, 0.0f, 0.5f * k_D)}};
    case Pattern::DiagonalFull:
        return std::vector<Placement>{{0, vec3(0.0f)},
                                      {1, vec3(-0.5f * k_W, 0.0f, 0.5f * k_D)},
                                      {2, vec3(0.5f * k_W, 0.0f, 0.5f * k_D)}};
    case Pattern::Jump:
        // The arc begins one tile depth before the placeholder, peaks at 2.4 a little past it and
        // ends 1.4 depths beyond. It uses entries 0 to 5, so it needs six kinds.
        return std::vector<Placement>{{0, vec3(0.0f, 0.5f, -k_D)},       {1, vec3(0.0f, 1.1f, -0.6f * k_D)},
                                      {2, vec3(0.0f, 1.7f, 0.0f)},       {3, vec3(0.0f, 2.4f, 0.4f * k_D)},
                                      {4, vec3(0.0f, 2.3f, 0.9f * k_D)}, {5, vec3(0.0f, 1.1f, 1.4f * k_D)}};
    case Pattern::WalkableJump:
        // Unlike Jump, this arc begins at the placeholder itself and stretches over three tile
        // depths, peaking at 2.7 halfway. It needs seven kinds.
        return std::vector<Placement>{{0, vec3(0.0f, 0.5f, 0.0f)},       {1, vec3(0.0f, 1.1f, 0.5f * k_D)},
                                      {2, vec3(0.0f, 2.0f, k_D)},        {3, vec3(0.0f, 2.7f, 1.5f * k_D)},
                                      {4, vec3(0.0f, 2.4f, 2.0f * k_D)}, {5, vec3(0.0f, 1.4f, 2.5f * k_D)},
                                      {6, vec3(0.0f, 0.5f, 3.0f * k_D)}};
    case Pattern::Wall:
        return Wall();
    case Pattern::ZUM:
        return Letters({{&k_GlyphZ, -k_W}, {&k_GlyphU, 0.0f}, {&k_GlyphM, k_W}});
    case Pattern::Z:
        return Letters({{&k_GlyphZ, 0.0f}});
    case Pattern::U:
        return Letters({{&k_GlyphU, 0.0f}});
    case Pattern::M:
        return Letters({{&k_GlyphM, 0.0f}});
    }
    // The switch has no default, so a number cast from outside the enum ends up here and Start
    // logs it and places nothing.
    return std::nullopt;
}

std::string_view CollectableController::KindName(CollectableType kind)
{
    for (const auto& [name, value] : k_TypeNames)
    {
        if (value == kind)
        {
            return name;
        }
    }
    // The empty name makes AddCollectableAtPosition log the number and skip the position.
    return {};
}

std::string_view CollectableController::PatternName(CollectablePatternType pattern)
{
    for (const auto& [name, value] : k_PatternNames)
    {
        if (value == pattern)
        {
            return name;
        }
    }
    return {};
}

void CollectableController::MirrorAxisX()
{
    // The else matters: two separate ifs would turn a left diagonal right and then straight back
    // to left.
    if (type == Pattern::DiagonalLeft)
    {
        type = Pattern::DiagonalRight;
    }
    else if (type == Pattern::DiagonalRight)
    {
        type = Pattern::DiagonalLeft;
    }
}

void CollectableController::Start()
{
    // Lives until Start returns, so the gem rolls made while placing fall within its scope.
    const RandomStream::Use draws(SegmentController::StreamOf(*this));
    if (!properties)
    {
        properties.emplace();
    }
    const std::optional<std::vector<Placement>> layout = Layout(type);
    if (!layout)
    {
        engine::Log::Error("CollectableController switch defaulted");
        return;
    }
    size_t needed = 0;
    for (const Placement& placement : *layout)
    {
        // Entries are indices, so the count needed is the highest entry plus one. It is raised for
        // skipped placements too, which lets the message below give the layout's full need.
        needed = std::max(needed, placement.entry + 1);
        if (placement.entry < collectableTypes.size())
        {
            AddCollectableAtPosition(collectableTypes[placement.entry], placement.position);
        }
    }
    // A running multiplier puts a clone beside every coin.
    gameObject().ReserveChildren(2 * gameObject().children().size());
    // Reported once after the loop instead of per gap: DiagonalLeft with two kinds places two
    // objects and logs that it needs 3 but has 2.
    if (needed > collectableTypes.size())
    {
        engine::Log::Error("CollectableController '" + name() + "': layout " +
                           std::string(PatternName(type)) + " needs " + std::to_string(needed) +
                           " collectableTypes but has " + std::to_string(collectableTypes.size()) +
                           "; the positions without one stay empty");
    }
}

void CollectableController::AddCollectableAtPosition(CollectableType kind, const glm::vec3& position)
{
    // The roll comes before the zone is asked, so a gem that loses it never requests an object.
    // Other kinds stop at the first test and use up no random number here.
    if (kind == CollectableType::Premium && engine::Random::Range(0, 10) != 0)
    {
        return;
    }
    const std::string_view kindName = KindName(kind);
    if (kindName.empty())
    {
        engine::Log::Error("CollectableController '" + name() + "': no collectable kind " +
                           std::to_string(static_cast<int>(kind)));
        return;
    }
    ThemeZone* zone = PlaceholderZone::Of(*this, "CollectableController");
    engine::GameObject* collectable = zone != nullptr ? zone->GetRandomCollectableByType(kind) : nullptr;
    // Covers both a placeholder without a zone and a zone that returns nothing for this kind.
    if (collectable == nullptr)
    {
        return;
    }
    collectable->SetName(std::string(kindName));
    collectable->SetLayer(collectableLayer);
    collectable->transform().SetParent(&transform(), false);
    // Applied after parenting, so it is read in the placeholder's space; a layout height of 0.5
    // ends up at 0.25.
    collectable->transform().SetLocalPosition(position - glm::vec3(0.0f, k_SinkDepth, 0.0f));
    // Only this kind advances the shared phase; gems, power-ups and super coins leave it
    // untouched.
    if (kind == CollectableType::Coin)
    {
        ApplySpinPhase(*collectable);
    }
}
