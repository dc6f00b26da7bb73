/*
 * Turns costume table rows into templates and answers, for a given player, which costumes a hero's
 * page lists and whether a costume's unlock condition is met. InitData routes the file's text to
 * _LoadTextAsset, and the list stays empty until that has filled the table. The sale test reads
 * the clock on each call, so a costume can move between the two groups of the list without a
 * reload.
 */
#include "shop/CostumeTemplateManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/common/DateTime.h"

void CostumeTemplateData::LoadData(const std::string& strKey, const json::NodePtr& nodeData) {
  BaseTemplateData::LoadData(strKey, nodeData);
  m_strCharTKey = VornaGlobal::GetString(nodeData, "CHAR_TKEY");
  m_eCostumeType = static_cast<eCostumeType>(VornaGlobal::GetInteger(nodeData, "COSTUME_TYPE"));
  m_lStartTime = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "START_DATE"));
  // With an END_DATE of 10 March the stored end is 11 March 00:00, so the strict test in
  // IsAvailableCostume still passes at 23:59 on the 10th.
  m_lEndTime = VornaGlobal::StringDateToTicks(VornaGlobal::GetString(nodeData, "END_DATE")) + DateTime::kTicksPerDay;
  m_eBadge = static_cast<eCostumeBadgeType>(VornaGlobal::GetInteger(nodeData, "BADGE"));
  m_strSkin = VornaGlobal::GetString(nodeData, "SKIN");
  m_strMissionConditionKey = VornaGlobal::GetString(nodeData, "MISSION_CONDITION_KEY");
  m_strDescCondition = VornaGlobal::GetString(nodeData, "DESC_CONDITION");
  m_strRequireItem = VornaGlobal::GetString(nodeData, "REQUIRE_ITEM");
  m_dRequireItemCount = VornaGlobal::GetDouble(nodeData, "REQUIRE_ITEM_COUNT");
  m_strItemRewardTKey = VornaGlobal::GetString(nodeData, "ITEM_REWARD_TKEY");
  m_dItemRewardCount = VornaGlobal::GetDouble(nodeData, "ITEM_REWARD_COUNT");
  m_strShopTKey = VornaGlobal::GetString(nodeData, "SHOP_TKEY");
  // The enum casts check no range. The queries compare only with SPECIAL and ON, so any other
  // number counts as not limited or not hidden.
  m_eHide = static_cast<eCostumeHideOption>(VornaGlobal::GetInteger(nodeData, "HIDE"));
}

void CostumeTemplateManager::InitData() {
  LoadDataFile(VornaString::COSTUME_TEMPLATE, DataFileLoaderFunc::Bind(this, &CostumeTemplateManager::_LoadTextAsset));
}

// The type is tested first, so dates on a costume that is not SPECIAL have no effect here.
bool CostumeTemplateManager::IsAvailableCostume(const CostumeTemplateData& costume) {
  if (costume.COSTUME_TYPE() != eCostumeType::SPECIAL) return false;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  return costume.START_TIME() < lNow && lNow < costume.END_TIME();
}

std::vector<const CostumeTemplateData*> CostumeTemplateManager::GetCharacterCostume(std::string_view strCharTKey,
                                                                                    const UserData& user) const {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  std::vector<const CostumeTemplateData*> listSale;
  std::vector<const CostumeTemplateData*> listRest;
  for (const auto& [strKey, pCostume] : DIC_TEMPLATE_DATA()) {
    if (!pCostume || pCostume->CHAR_TKEY() != strCharTKey) continue;
    // The table key doubles as the item key, so a count above 0 means owned. Without an item
    // manager nothing counts as owned and hidden costumes stay out.
    if (pCostume->HIDE() == eCostumeHideOption::ON && !(pItems && pItems->GetItemCount(strKey) > 0)) continue;
    (IsAvailableCostume(*pCostume) ? listSale : listRest).push_back(pCostume.get());
  }
  if (listRest.empty()) return {};
  // The pointers are borrowed from the template table: callers must not delete them or keep them
  // longer than the table.
  listSale.insert(listSale.end(), listRest.begin(), listRest.end());
  return listSale;
}

bool CostumeTemplateManager::IsConditionComplete(const CostumeTemplateData& costume, const UserData& user) {
  const MissionConditionData* pCondition =
      MissionTemplateManager::Instance()->GetMissionConditionData(costume.MISSION_CONDITION_KEY());
  return MissionInstanceManager::MissionCompleteCheck(pCondition, 0, user);
}
