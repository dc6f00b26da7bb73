#pragma once
// The prize wheel's badge: lit while the player can pay a spin of the wheel in force.

#include "core/ui/UI_RedPoint.h"

class UI_RedPoint_Roulette : public UI_RedPoint_Base {
 public:
  // Lit exactly when there is a player, a wheel in force and at least its spin price held; a
  // wheel whose spin costs nothing is always affordable.
  engine::Routine CheckRedPoint() override;
};

// The wheel list's marker component on the roulette scene: it holds nothing and does nothing.
class RouletteListData : public engine::Component {};
