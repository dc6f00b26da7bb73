#pragma once
// What the reward calculations read of the battle: the player's side stats and the kind of a live
// monster.

#include <optional>

#include "data/CharacterTypes.h"

class FactorTable;
class GameCharacter;

// The player's side stat table (TEAM_1), or null.
FactorTable* BattlePlayerTeamStat();
// The kind of a live character's template; nothing without a character or a template.
std::optional<eCharacterType> BattleCharacterType(const GameCharacter* pCharacter);
