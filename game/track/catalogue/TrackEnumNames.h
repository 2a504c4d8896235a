/*
 * Pairs the enum values of obstacles, walkables, environments, sides, segment types and directions
 * with the text content uses for them, in constant tables built at compile time. Names turns a
 * table into the EnumNames form that the asset reader's enum fields take, so one table serves
 * every reader of that enum. The tables can also be walked the other way: ThemeDataCheck searches
 * k_SegmentType by value to print a type in its messages.
 */
#pragma once
// How the track's kinds are written in content files: by the names the code gives them.
#include "engine/assets/AssetReader.h"
#include "game/track/catalogue/Direction.h"
#include "game/track/catalogue/LevelEditorEnums.h"
#include "game/track/placeholders/EnvironmentController.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/WalkableController.h"

#include <array>
#include <string_view>
#include <utility>

namespace TrackEnumNames
{
using O = ObstacleController::ObstacleType;
using W = WalkableController::WalkableType;
using E = EnvironmentController::EnvironmentType;
using S = EnvironmentController::EnvironmentSide;
using T = LevelEditorEnums::SegmentType;

// The length is written out, so an extra row doesn't compile, but a missing one leaves a pair with
// an empty name and the enum's zero value. Change the count together with the rows.
inline constexpr std::array<std::pair<std::string_view, O>, 8> k_Obstacle = {{{"Full", O::Full},
                                                                              {"Up", O::Up},
                                                                              {"Down", O::Down},
                                                                              {"Both", O::Both},
                                                                              {"Double", O::Double},
                                                                              {"DoubleJump", O::DoubleJump},
                                                                              {"LaneJump", O::LaneJump},
                                                                              {"LaneTackle", O::LaneTackle}}};
// CollectableAdjuster compares kinds with these same strings, "Lenght" spelling included, so a
// renamed entry must change there too.
inline constexpr std::array<std::pair<std::string_view, W>, 5> k_Walkable = {
    {{"Ramp", W::Ramp},
     {"WalkableLenght1", W::WalkableLenght1},
     {"WalkableLenght2", W::WalkableLenght2},
     {"WalkableLenght3", W::WalkableLenght3},
     {"MovableRamp", W::MovableRamp}}};
inline constexpr std::array<std::pair<std::string_view, E>, 3> k_Environment = {
    {{"Single", E::Single}, {"Double", E::Double}, {"Triple", E::Triple}}};
inline constexpr std::array<std::pair<std::string_view, S>, 2> k_Side = {
    {{"Left", S::Left}, {"Right", S::Right}}};
inline constexpr std::array<std::pair<std::string_view, T>, 8> k_SegmentType = {
    {{"Tutorial", T::Tutorial},
     {"Easy", T::Easy},
     {"Medium", T::Medium},
     {"MediumMovable", T::MediumMovable},
     {"Hard", T::Hard},
     {"HardMovable", T::HardMovable},
     {"Reward", T::Reward},
     {"Powerup", T::Powerup}}};
inline constexpr std::array<std::pair<std::string_view, Direction>, 5> k_Direction = {
    {{"None", Direction::None},
     {"Left", Direction::Left},
     {"Right", Direction::Right},
     {"Up", Direction::Up},
     {"Down", Direction::Down}}};
// Hands over the table's address and length; the tables above have static storage, so that address
// stays valid for the whole run.
template <class Enum, size_t N>
engine::EnumNames<Enum> Names(const std::array<std::pair<std::string_view, Enum>, N>& table)
{
    return engine::EnumNames<Enum>(table.data(), table.size());
}
} // namespace TrackEnumNames
