#pragma once
// One character's weapon visuals from "WEAPON_TABLE": for each weapon item the sprites, bones and
// placement of up to ten pieces. Read at start-up by the item template manager; the growth screens
// and the battle dress characters from it.

#include <array>
#include <cstdint>
#include <string>

#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

struct stWeaponData {
  static constexpr int kPieceCount = 10;
  static constexpr int kTypeCount = 4;

  std::string ITEM_TID;     // the weapon item
  std::string SET_TID;      // the set item it belongs to
  bool EQUIP_ITEM = false;  // the character's default weapon
  std::array<int32_t, kTypeCount> TYPE{};
  std::array<std::string, kPieceCount> WEAPON;  // sprite names
  std::array<std::string, kPieceCount> BONE;    // target bones
  std::array<float, kPieceCount> X{};           // offsets, table value × 0.01
  std::array<float, kPieceCount> Y{};
  std::array<float, kPieceCount> ROTATION{};
  std::array<float, kPieceCount> SCALE_X{};  // 0 in the table reads as 1
};

class WeaponTableData {
 public:
  const std::string& TARGET_CHARACTER_TID() const { return m_strTargetCharacterTID; }
  void TARGET_CHARACTER_TID(std::string strKey) { m_strTargetCharacterTID = std::move(strKey); }
  // The item key of the row marked "EQUIP" 1; "" when none is.
  const std::string& DEFAULT_WEAPON_TID() const { return m_strDefaultWeaponTID; }
  const OrderedDictionary<stWeaponData>& DIC_WEAPON_DATA() const { return m_dicWeaponData; }

  // Files one row under its "ITEM_TID" and returns that key. Nothing is filed, and "" returned,
  // for an absent or null row, a row without an item key and an item key already filed (logged).
  std::string AddWeaponData(const json::NodePtr& nodeData);
  const stWeaponData* GetWeaponData(std::string_view strItemTID) const { return m_dicWeaponData.Find(strItemTID); }

 private:
  std::string m_strTargetCharacterTID;
  std::string m_strDefaultWeaponTID;
  OrderedDictionary<stWeaponData> m_dicWeaponData;
};
