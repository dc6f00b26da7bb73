/*
 * Turns item placement values into text and back by walking one name table. A value may carry
 * several bits: ItemStorageTypeToText joins their names, and ItemStorageTypeFromText splits such a
 * text at the commas and looks up each piece with TryParseItemStorageType. Names must match
 * exactly, case included.
 */
#include "data/ItemTypes.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<eItemStorageType, std::string_view>, 12> kStorageNames = {{
    {eItemStorageType::INVENTORY, "INVENTORY"},
    {eItemStorageType::EQUIP_1, "EQUIP_1"},
    {eItemStorageType::EQUIP_2, "EQUIP_2"},
    {eItemStorageType::EQUIP_3, "EQUIP_3"},
    {eItemStorageType::EQUIP_4, "EQUIP_4"},
    {eItemStorageType::EQUIP_5, "EQUIP_5"},
    {eItemStorageType::EQUIP_6, "EQUIP_6"},
    {eItemStorageType::EQUIP_7, "EQUIP_7"},
    {eItemStorageType::EQUIP_8, "EQUIP_8"},
    {eItemStorageType::EQUIP_9, "EQUIP_9"},
    {eItemStorageType::EQUIP_10, "EQUIP_10"},
    {eItemStorageType::COSTUME, "COSTUME"},
}};

// The eleven low bits (2047 = 2^11 - 1). A value with a bit outside them is written as a number,
// so 2048 gives "2048".
constexpr int32_t kNamedBits = 2047;

std::string_view Trim(std::string_view str) {
  while (!str.empty() && str.front() == ' ') str.remove_prefix(1);
  while (!str.empty() && str.back() == ' ') str.remove_suffix(1);
  return str;
}

}  // namespace

// Matches one whole value, so a combination the table does not list gives an empty view.
std::string_view GetItemStorageTypeName(eItemStorageType eType) {
  for (const auto& [eNamed, strName] : kStorageNames) {
    if (eNamed == eType) return strName;
  }
  return {};
}

bool TryParseItemStorageType(std::string_view strName, eItemStorageType& eType) {
  for (const auto& [eNamed, strNamed] : kStorageNames) {
    if (strNamed == strName) {
      eType = eNamed;
      return true;
    }
  }
  return false;
}

std::string ItemStorageTypeToText(eItemStorageType eType) {
  const int32_t nValue = static_cast<int32_t>(eType);
  if (nValue == 0) return "INVENTORY";
  if ((nValue & ~kNamedBits) != 0) return std::to_string(nValue);
  std::string strText;
  // Table order decides the text, so the same bits give the same text however they were combined.
  for (const auto& [eNamed, strName] : kStorageNames) {
    if (eNamed == eItemStorageType::INVENTORY || !HasAnyStorageBit(eType, eNamed)) continue;
    if (!strText.empty()) strText += ", ";
    strText += strName;
  }
  return strText;
}

// One unknown or empty piece drops the whole text: "EQUIP_1, X" and "" both give INVENTORY, not
// the pieces read so far.
eItemStorageType ItemStorageTypeFromText(std::string_view strText) {
  int32_t nValue = 0;
  bool bAny = false;
  while (true) {
    const size_t nComma = strText.find(',');
    // Without a comma nComma is npos, and substr then takes all that is left.
    const std::string_view strPart = Trim(strText.substr(0, nComma));
    eItemStorageType eNamed = eItemStorageType::INVENTORY;
    if (!TryParseItemStorageType(strPart, eNamed)) return eItemStorageType::INVENTORY;
    nValue |= static_cast<int32_t>(eNamed);
    bAny = true;
    if (nComma == std::string_view::npos) break;
    strText.remove_prefix(nComma + 1);
  }
  return bAny ? static_cast<eItemStorageType>(nValue) : eItemStorageType::INVENTORY;
}
