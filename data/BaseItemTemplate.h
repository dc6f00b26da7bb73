#pragma once
// One item template of "ITEM_TEMPLATE": the static description every item stack refers to by its
// key (the item's TKEY).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseTemplateManager.h"
#include "data/ItemTypes.h"
#include "platform/json/Json.h"

class BaseItemTemplate : public BaseTemplateData {
 public:
  // Every field at its default; read from nodeData when it is present. A null node gives a
  // template of kind NONE with only its key.
  BaseItemTemplate(std::string strKey, const json::NodePtr& nodeData);

  // Templates are built by the item template manager itself, never by the generic loaders.
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override {
    (void)strKey;
    (void)nodeData;
  }

  eItemType ITEM_TYPE() const { return m_ItemType; }
  const std::string& GROUP() const { return m_Group; }
  // The stack limit when items are added; 0 means unlimited.
  int32_t STACK_SIZE() const { return m_nStackSize; }
  int32_t RANK() const { return m_nRank; }
  int32_t PACKAGE_COUNT() const { return m_nPackageCount; }
  // A stored 0 (or a missing "LOOP_COUNT") answers 1: a package is opened at least once.
  int32_t PACKAGE_LOOP_COUNT() const { return m_nPackageLoopCount == 0 ? 1 : m_nPackageLoopCount; }
  const std::string& PACKAGE_NAME() const { return m_packageName; }
  int32_t RENEWAL_VERSION() const { return m_RenewalVersion; }
  const std::string& ICON_NAME() const { return m_IconName; }
  const std::string& ITEM_NAME() const { return m_ItemName; }
  const std::string& ITEM_DESC() const { return m_ItemDesc; }
  // Null when the table has no such array; callers test for its absence.
  const std::vector<std::string>* LIST_MAIN_STAT_SHEET_NAME() const {
    return m_listMainStatSheetName ? &*m_listMainStatSheetName : nullptr;
  }
  const std::vector<std::string>* LIST_SUB_STAT_SHEET_NAME() const {
    return m_listSubStatSheetName ? &*m_listSubStatSheetName : nullptr;
  }
  const std::string& UPGRADE_COST() const { return m_UpgradeCost; }
  const std::string& SUPER_UPGRADE_COST() const { return m_SuperUpgradeCost; }

 private:
  eItemType m_ItemType = eItemType::NONE;
  std::string m_Group;
  int32_t m_nStackSize = 0;
  int32_t m_nRank = 0;
  int32_t m_nPackageCount = 0;
  int32_t m_nPackageLoopCount = 0;
  std::string m_packageName;
  int32_t m_RenewalVersion = 0;
  std::string m_IconName;
  std::string m_ItemName;
  std::string m_ItemDesc;
  std::optional<std::vector<std::string>> m_listMainStatSheetName;
  std::optional<std::vector<std::string>> m_listSubStatSheetName;
  std::string m_UpgradeCost;
  std::string m_SuperUpgradeCost;
};
