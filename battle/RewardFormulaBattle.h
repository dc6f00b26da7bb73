#pragma once
// Lets the reward calculations read the battle: the player's side stats and the kind of a live
// monster.

void InstallBattleRewardFormula();
