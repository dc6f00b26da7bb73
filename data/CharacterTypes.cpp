/*
 * Converts AI kinds to and from their data names through one array indexed by enumerator value.
 */
#include "data/CharacterTypes.h"

#include <array>

namespace {

// The order must follow eAIType, as position is the value: index 22 is "PET_AI" and PET_AI is 22.
// A name left out shifts those after it.
constexpr std::array<std::string_view, AI_TYPE_COUNT> kAINames = {
    "NONE",
    "DARK_MAGE_AI",
    "DEATH_KNIGHT_AI",
    "DEATH_HALBERD_AI",
    "DEATH_CLAW_AI",
    "DEATH_PISTOL_AI",
    "DEATH_JAVELIN_AI",
    "DEATH_UKULELE_AI",
    "DEATH_SPELLBOOK_AI",
    "DEATH_MACE_AI",
    "DEATH_LANCE_AI",
    "DARK_STALKER_AI",
    "DARK_SAMURAI_AI",
    "DARK_MUMMY_AI",
    "TOLVANE_AI",
    "CAPTAIN_RUSKEL_AI",
    "IMBREL_AI",
    "CORVIK_AI",
    "FENWYN_AI",
    "QUESSA_AI",
    "BRANN_AI",
    "VARNOK_AI",
    "PET_AI",
    "MON_NORMAL",
    "DRAGON_AI",
    "RATTON_AI",
    "PILLAGER_AI",
    "RAID_AI",
    "COMBAT_TOOL_AI",
};

}  // namespace

std::string_view GetAITypeName(eAIType eType) {
  const auto nIndex = static_cast<int32_t>(eType);
  return nIndex >= 0 && nIndex < AI_TYPE_COUNT ? kAINames[static_cast<size_t>(nIndex)] : std::string_view{};
}

// Leaves eType untouched on failure, so callers set their own default first.
bool TryParseAIType(std::string_view strName, eAIType& eType) {
  for (size_t i = 0; i < kAINames.size(); ++i) {
    if (kAINames[i] == strName) {
      eType = static_cast<eAIType>(i);
      return true;
    }
  }
  return false;
}
