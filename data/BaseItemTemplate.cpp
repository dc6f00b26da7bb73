/*
 * Fills an item template from one JSON node through VornaGlobal's typed getters, in the
 * constructor alone; nothing here changes the fields afterwards. The two stat sheet fields go
 * through ReadSheetList, which keeps an absent array apart from an empty one.
 */
#include "data/BaseItemTemplate.h"

#include "core/VornaGlobal.h"

namespace {

// The array's elements as text, empty texts left out; no list when the key is not an array.
std::optional<std::vector<std::string>> ReadSheetList(const json::NodePtr& nodeData, std::string_view strKey) {
  const json::NodePtr arrNode = VornaGlobal::GetArray(nodeData, strKey);
  if (!arrNode) return std::nullopt;
  std::vector<std::string> listName;
  for (const json::NodePtr& element : arrNode->Elements()) {
    // A null element reads as empty text and so drops out with the other empty texts; the order of
    // the rest is kept.
    std::string strName = element ? element->AsString() : std::string();
    if (!strName.empty()) listName.push_back(std::move(strName));
  }
  // An empty array gives an empty list and not nullopt, so LIST_MAIN_STAT_SHEET_NAME then answers
  // a pointer to no names rather than null.
  return listName;
}

}  // namespace

BaseItemTemplate::BaseItemTemplate(std::string strKey, const json::NodePtr& nodeData) {
  m_strkey = std::move(strKey);
  if (!nodeData) return;
  m_ItemType = static_cast<eItemType>(VornaGlobal::GetInteger(nodeData, "TYPE"));
  m_Group = VornaGlobal::GetString(nodeData, "GROUP");
  m_nStackSize = VornaGlobal::GetInteger(nodeData, "STACK_SIZE");
  m_nRank = VornaGlobal::GetInteger(nodeData, "RANK");
  m_nPackageCount = VornaGlobal::GetInteger(nodeData, "PACKAGE_COUNT");
  m_nPackageLoopCount = VornaGlobal::GetInteger(nodeData, "LOOP_COUNT");
  m_packageName = VornaGlobal::GetString(nodeData, "PACKAGE_NAME");
  m_RenewalVersion = VornaGlobal::GetInteger(nodeData, "RENEWAL");
  m_IconName = VornaGlobal::GetString(nodeData, "ICON");
  m_ItemName = VornaGlobal::GetString(nodeData, "NAME");
  m_ItemDesc = VornaGlobal::GetString(nodeData, "DESC");
  m_listMainStatSheetName = ReadSheetList(nodeData, "MAIN_SHEET");
  m_listSubStatSheetName = ReadSheetList(nodeData, "SUB_SHEET");
  m_UpgradeCost = VornaGlobal::GetString(nodeData, "UPGRADE_COST");
  m_SuperUpgradeCost = VornaGlobal::GetString(nodeData, "UPGRADE_COST_S");
}
