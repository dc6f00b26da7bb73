#pragma once
// The secret shop's badge: lit while the player's secret shop has stock the player has not seen.

#include "core/ui/UI_RedPoint.h"

class UI_RedPoint_SecretShop : public UI_RedPoint_Base {
 public:
  // Hidden without a player; kept as it is while no secret shop is in force or the player keeps
  // no secret-shop records; otherwise lit exactly when the shop's red point is set.
  engine::Routine CheckRedPoint() override;
};
