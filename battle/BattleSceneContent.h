#pragma once
// The battle scene's own objects: the coin, shadow and partner badge templates of the "ui"
// bundle, and the die-effect set with its coin emitters that the stage scene carries.

#include <string_view>

namespace battle_scene {

constexpr std::string_view COIN_TEMPLATE = "Pf_Coin";
constexpr std::string_view SHADOW_TEMPLATE = "Pf_Character_Shadow";
constexpr std::string_view BADGE_TEMPLATE = "Pf_Pellux_Badge";

// The factories of the three templates.
void RegisterTemplates();
// Makes the stage scene's die-effect set: six emitters throwing the "ui" bundle's coin (more for
// elites and bosses), the shadow and the badge.
void BuildDieEffects();

}  // namespace battle_scene
