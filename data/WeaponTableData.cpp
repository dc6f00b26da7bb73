/*
 * Turns one table row into a weapon record, filed under its item key in the character's
 * dictionary. The record is filled completely before it is filed, so a refused row changes neither
 * the dictionary nor the default weapon.
 */
#include "data/WeaponTableData.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

std::string WeaponTableData::AddWeaponData(const json::NodePtr& nodeData) {
  if (!nodeData || nodeData->IsNull()) return std::string();
  stWeaponData data;
  data.ITEM_TID = VornaGlobal::GetString(nodeData, "ITEM_TID");
  if (data.ITEM_TID.empty()) {
    LogTableError(VornaString::WEAPON_TABLE, m_strTargetCharacterTID, "a row without ITEM_TID was skipped");
    return std::string();
  }
  data.SET_TID = VornaGlobal::GetString(nodeData, "SET_TID");
  // Columns count from 1 and arrays from 0: TYPE_1 goes to TYPE[0], and below WEAPON_10 to
  // WEAPON[9].
  for (int i = 0; i < stWeaponData::kTypeCount; ++i) {
    data.TYPE[static_cast<size_t>(i)] = VornaGlobal::GetInteger(nodeData, "TYPE_" + std::to_string(i + 1));
  }
  for (int i = 0; i < stWeaponData::kPieceCount; ++i) {
    const std::string strIndex = std::to_string(i + 1);
    const size_t n = static_cast<size_t>(i);
    data.WEAPON[n] = VornaGlobal::GetString(nodeData, "WEAPON_" + strIndex);
    data.BONE[n] = VornaGlobal::GetString(nodeData, "BONE_" + strIndex);
    // A table offset of 250 becomes 2.5; rotation and scale are not converted.
    data.X[n] = VornaGlobal::GetFloat(nodeData, "X_" + strIndex) * 0.01f;
    data.Y[n] = VornaGlobal::GetFloat(nodeData, "Y_" + strIndex) * 0.01f;
    data.ROTATION[n] = VornaGlobal::GetFloat(nodeData, "ROTATION_" + strIndex);
    const float fScale = VornaGlobal::GetFloat(nodeData, "SCALE_X_" + strIndex);
    data.SCALE_X[n] = fScale == 0.f ? 1.f : fScale;
  }
  data.EQUIP_ITEM = VornaGlobal::GetInteger(nodeData, "EQUIP") == 1;
  // Key and equip mark are copied first because the record is moved away in the Add call.
  std::string strItemTID = data.ITEM_TID;
  const bool bEquip = data.EQUIP_ITEM;
  if (!m_dicWeaponData.Add(strItemTID, std::move(data))) {
    LogTableError(VornaString::WEAPON_TABLE, strItemTID,
                  "weapon listed twice for " + m_strTargetCharacterTID + "; the first is kept");
    return std::string();
  }
  // With several marked rows, the last one filed becomes the default.
  if (bEquip) m_strDefaultWeaponTID = strItemTID;
  return strItemTID;
}
