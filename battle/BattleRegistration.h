#pragma once
// Makes the battle's record manager (learned skills) and its damage calculation known to the data
// model, and lets the player's records reach the character templates and the team stat tables the
// battle keeps.

void RegisterBattleInstanceTypes();
