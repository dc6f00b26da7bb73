#pragma once
// The two board layer screens ("Pf_Ui_BoardManager" with its camera and the seven board templates,
// "Pf_Ui_ArenaBoardManager" with its camera) as templates of the "ui" bundle.

#include <memory>

#include "battle/BaseBoard.h"

namespace board_templates {

constexpr float kDamageLifetime = 0.8f;
constexpr float kMissLifetime = 0.6f;

// The template of one board type as the game's layer holds it; null for a type outside 1-7.
std::unique_ptr<engine::Prefab> MakeBoardTemplate(eBoardType eType);
void Register();

}  // namespace board_templates
