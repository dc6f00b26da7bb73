#pragma once
// One stack of one item template that the player owns: its count, upgrade levels, where it is
// placed (inventory, equipment presets, costume) and on which character, its recharge instant and
// the template's renewal version it was made under.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/ItemDataModel.h"
#include "data/ItemTypes.h"

class BaseItemTemplate;
template <class R>
class RecordSchema;

class ItemInstanceData : public BaseInstanceData {
 public:
  ItemInstanceData() = default;
  explicit ItemInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::ITEM_DATA; }

  // Not owned; shared by every stack of the template.
  const BaseItemTemplate* ITEM_TEMPLATE() const { return m_ItemTemplate; }
  // Stores the template and, when there is one, its key. No mark: the key is not a change.
  void ITEM_TEMPLATE(const BaseItemTemplate* pTemplate);
  const std::string& TEMPLATE_KEY() const { return m_templateKey; }
  // Stores the key only; a held template of another key is let go. No mark. ResolveTemplate
  // finds the template.
  void TEMPLATE_KEY(std::string strKey);
  // Looks the key's template up in the item templates (none for "" or an unknown key); called where
  // a record is read, so setting a key never reaches the template manager. True when found.
  bool ResolveTemplate();

  // These setters mark the record even when the value is unchanged.
  double COUNT() const { return m_ItemCount; }
  void COUNT(double dCount) {
    m_ItemCount = dCount;
    MODIFIER(true);
  }
  int32_t ITEM_LEVEL() const { return m_nItemLevel; }
  void ITEM_LEVEL(int32_t nLevel) {
    m_nItemLevel = nLevel;
    MODIFIER(true);
  }
  int32_t SUPER_LEVEL() const { return m_nSuperLevel; }
  void SUPER_LEVEL(int32_t nLevel) {
    m_nSuperLevel = nLevel;
    MODIFIER(true);
  }
  eItemStorageType STORAGE_TYPE() const { return m_StorageType; }
  void STORAGE_TYPE(eItemStorageType eType) {
    m_StorageType = eType;
    MODIFIER(true);
  }
  int64_t STORAGE_TARGET_UNIQUE_ID() const { return m_TargetStorageUniqueID; }
  void STORAGE_TARGET_UNIQUE_ID(int64_t lTarget) {
    m_TargetStorageUniqueID = lTarget;
    MODIFIER(true);
  }
  int32_t RENEWAL_VERSION() const { return m_RenewalVersion; }
  void RENEWAL_VERSION(int32_t nVersion) {
    m_RenewalVersion = nVersion;
    MODIFIER(true);
  }
  // Marks only on a change: the periodic recharge sets it on every pass.
  int64_t LAST_CHARGE_TICKS() const { return m_LastChargeTicks; }
  void LAST_CHARGE_TICKS(int64_t lTicks) {
    if (m_LastChargeTicks == lTicks) return;
    m_LastChargeTicks = lTicks;
    MODIFIER(true);
  }

  // Placement OR bits, one target for all bits; marks.
  void SetInventory(eItemStorageType eBits, int64_t lTarget);
  // Placement AND NOT bits; the target stays; marks.
  void RemoveInventoryType(eItemStorageType eBits);

  // The one table every form below is written and read from.
  static const RecordSchema<ItemInstanceData>& FIELDS();

  // Store form: the count as its exact decimal expansion, so no digit is lost in the store.
  json::NodePtr ToDictionary() const override;
  // Client form: the count with 15 significant digits, the recharge instant in span units.
  json::NodePtr ToClientDictionary() const override;
  // The client form's members, every value as text; the count never has an exponent.
  std::vector<std::pair<std::string, std::string>> ToStrDictionary() const;

  using BaseInstanceData::Parse;
  // Store form. A count that is missing, not a number, NaN or infinite reads as 0.
  bool Parse(const json::NodePtr& nodeData) override;
  // Client form: as the store form, the recharge instant converted back from span units.
  bool ParseFromServer(const json::NodePtr& nodeData);
  // Partner inventory record; the recharge instant is kept as sent.
  bool Parse(const ItemDataModel& itemData);

  // The ten values of the "ITEM_DATA" row, bound as parameters in column order.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

  // The shortest text that reads back as the same double, always in plain notation.
  static std::string DoubleToString(double dValue);
  // Every digit of the double's exact value, no exponent ("0" for a value that is not finite).
  static std::string DoubleToExactString(double dValue);
  // The count read from text (a number member is taken as it is); 0 when unreadable or not finite.
  static double ReadCount(const json::NodePtr& nodeData, std::string_view strKey);

 private:
  const BaseItemTemplate* m_ItemTemplate = nullptr;
  double m_ItemCount = 0;
  int32_t m_nItemLevel = 1;
  int32_t m_nSuperLevel = 0;
  std::string m_templateKey;
  eItemStorageType m_StorageType = eItemStorageType::INVENTORY;
  int64_t m_TargetStorageUniqueID = 0;
  int64_t m_LastChargeTicks = 0;
  int32_t m_RenewalVersion = 0;
};
