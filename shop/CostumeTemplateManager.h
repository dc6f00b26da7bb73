#pragma once
// The costumes ("COSTUME_TEMPLATE"): the hero who wears each one, its skin, its unlock condition
// and price, and the window of a limited costume. The key is also the costume item's key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseTemplateManager.h"

class UserData;

enum class eCostumeType : int32_t { NORMAL = 0, SPECIAL = 1 };
enum class eCostumeBadgeType : int32_t { NORMAL = 0, SPECIAL = 1, LIMITED = 2 };
enum class eCostumeHideOption : int32_t { OFF = 0, ON = 1 };

class CostumeTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& CHAR_TKEY() const { return m_strCharTKey; }
  eCostumeType COSTUME_TYPE() const { return m_eCostumeType; }
  int64_t START_TIME() const { return m_lStartTime; }
  // One day after the end date's midnight, so the end date is included whole.
  int64_t END_TIME() const { return m_lEndTime; }
  eCostumeBadgeType BADGE() const { return m_eBadge; }
  const std::string& SKIN() const { return m_strSkin; }
  const std::string& MISSION_CONDITION_KEY() const { return m_strMissionConditionKey; }
  const std::string& DESC_CONDITION() const { return m_strDescCondition; }
  const std::string& REQUIRE_ITEM() const { return m_strRequireItem; }
  double REQUIRE_ITEM_COUNT() const { return m_dRequireItemCount; }
  const std::string& ITEM_REWARD_TKEY() const { return m_strItemRewardTKey; }
  double ITEM_REWARD_COUNT() const { return m_dItemRewardCount; }
  const std::string& SHOP_TKEY() const { return m_strShopTKey; }
  eCostumeHideOption HIDE() const { return m_eHide; }

 private:
  std::string m_strCharTKey;
  eCostumeType m_eCostumeType = eCostumeType::NORMAL;
  int64_t m_lStartTime = 0;
  int64_t m_lEndTime = 0;
  eCostumeBadgeType m_eBadge = eCostumeBadgeType::NORMAL;
  std::string m_strSkin;
  std::string m_strMissionConditionKey;
  std::string m_strDescCondition;
  std::string m_strRequireItem;
  double m_dRequireItemCount = 0;
  std::string m_strItemRewardTKey;
  double m_dItemRewardCount = 0;
  std::string m_strShopTKey;
  eCostumeHideOption m_eHide = eCostumeHideOption::OFF;
};

class CostumeTemplateManager : public BaseTemplateManager<CostumeTemplateManager, CostumeTemplateData> {
 public:
  void InitData() override;
  void _LoadTextAsset(const std::string& strText) { _LoadDefaultDictionary(strText); }

  // Whether a limited costume is on sale: a SPECIAL costume with the server clock's now strictly
  // between its start and end. False for any other costume.
  static bool IsAvailableCostume(const CostumeTemplateData& costume);

  // The hero's costumes as its costume page lists them: those on sale first, then the rest, each
  // group in table order; a hidden costume only once the player owns it. Without any costume
  // outside the sale group there is no list at all (empty), even when some are on sale.
  std::vector<const CostumeTemplateData*> GetCharacterCostume(std::string_view strCharTKey, const UserData& user) const;
  // Whether the player has met the costume's unlock condition: free to obtain. An empty key, or
  // one that names no condition, is met.
  static bool IsConditionComplete(const CostumeTemplateData& costume, const UserData& user);
};
