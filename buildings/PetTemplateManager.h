#pragma once
// The pets ("PET_TEMPLATE"): eggs and what they hatch into, incubators, the incubator slots a
// player can buy, the pet items with their pet characters, and the ad's hatching shortcut.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "data/BaseTemplateManager.h"
#include "data/OrderedDictionary.h"

enum class ePetType : int32_t { NORMAL = 0, HALLOWEEN = 1, CHRISTMAS = 2, NEW_YEAR = 3 };
enum class ePetHideOption : int32_t { OFF = 0, ON = 1 };
// How an egg was put in: plainly, or after a watched rewarded ad.
enum class ePetRunningType : int32_t { START = 0, ADS_START = 1 };
// Exact, case-sensitive match of an enumerator name.
std::optional<ePetType> ParsePetType(std::string_view strName);

class PetEggInfo : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& ITEM_TKEY() const { return m_strkey; }
  ePetType PET_TYPE() const { return m_ePetType; }
  const std::string& PACKAGE_NAME() const { return m_strPackageName; }
  int32_t PACKAGE_COUNT() const { return m_nPackageCount; }
  int64_t STAGE_CONDITION() const { return m_lStageCondition; }
  const std::string& END_REQUIRE_ITEM_TKEY() const { return m_strEndRequireItemTKey; }
  double END_REQUIRE_ITEM_MAX_COUNT() const { return m_dEndRequireItemMaxCount; }
  double END_REQUIRE_ITEM_MIN_COUNT() const { return m_dEndRequireItemMinCount; }
  int64_t END_DECREASE_COUNT_CONDITION() const { return m_lEndDecreaseCountCondition; }
  int64_t END_DECREASE_COUNT() const { return m_lEndDecreaseCount; }
  void PET_TYPE(ePetType eType) { m_ePetType = eType; }

 private:
  ePetType m_ePetType = ePetType::NORMAL;
  std::string m_strPackageName;
  int32_t m_nPackageCount = 0;
  int64_t m_lStageCondition = 0;
  std::string m_strEndRequireItemTKey;
  double m_dEndRequireItemMaxCount = 0;
  double m_dEndRequireItemMinCount = 0;
  int64_t m_lEndDecreaseCountCondition = 0;
  int64_t m_lEndDecreaseCount = 0;
};

class PetIncubatorInfo : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& ITEM_TKEY() const { return m_strkey; }
  ePetType PET_TYPE() const { return m_ePetType; }
  int32_t PACKAGE_LOOP_COUNT() const { return m_nPackageLoopCount; }
  // The table's fraction plus the battle team's pet bonus (stat 69 under preset EQUIP_1, one
  // hundredth per point), read anew on every call.
  double DECREASE_STAGE_CONDITION() const;
  // The table's fraction alone.
  double BASE_DECREASE_STAGE_CONDITION() const { return m_dDecreaseStageCondition; }
  void PET_TYPE(ePetType eType) { m_ePetType = eType; }

 private:
  ePetType m_ePetType = ePetType::NORMAL;
  int32_t m_nPackageLoopCount = 0;
  double m_dDecreaseStageCondition = 0;
};

class PetSlotTemplate : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& OPEN_MISSION_CONDITION() const { return m_strOpenMissionCondition; }
  const std::string& OPEN_MISSION_CONDITION_DESC() const { return m_strOpenMissionConditionDesc; }
  const std::string& BUY_COST_TKEY() const { return m_strBuyCostTKey; }
  double BUY_COST_COUNT() const { return m_dBuyCostCount; }

 private:
  std::string m_strOpenMissionCondition;
  std::string m_strOpenMissionConditionDesc;
  std::string m_strBuyCostTKey;
  double m_dBuyCostCount = 0;
};

struct stPetItemInfo {
  ePetType PET_TYPE = ePetType::NORMAL;
  int32_t TAB_TYPE = 0;
  std::string PET_CHAR_TKEY;
  std::string PET_ITEM_TKEY;
  ePetHideOption HIDE = ePetHideOption::OFF;
};

struct stPetPublicData {
  double DECREASE_VIEW_ADS_CONDITION = 0;
  // The share one watched ad takes off; the single-precision 0.1 while the table names none.
  double GetDecreaseViewADSCondition() const {
    return DECREASE_VIEW_ADS_CONDITION != 0 ? DECREASE_VIEW_ADS_CONDITION : static_cast<double>(0.1f);
  }
};

class PetTemplateManager : public BaseManager<PetTemplateManager> {
 public:
  void InitData() override;
  // A row without a known pet family, or a key listed twice in its section, is logged and ends
  // the load: the rows before it stay, the rest of the table is not read.
  void _LoadTextAsset(const std::string& strText);

  // Null for "" and unknown keys.
  const PetEggInfo* GetEggInfo(std::string_view strKey) const;
  const PetIncubatorInfo* GetIncubatorInfo(std::string_view strKey) const;
  const PetSlotTemplate* GetSlotTemplate(std::string_view strKey) const;
  bool GetPetItemInfo(std::string_view strKey, stPetItemInfo& petItemInfo) const;

  const OrderedDictionary<std::unique_ptr<PetEggInfo>>& DIC_EGG_INFO() const { return m_dicEggInfo; }
  const OrderedDictionary<std::unique_ptr<PetIncubatorInfo>>& DIC_INCUBATOR_INFO() const { return m_dicIncubatorInfo; }
  const OrderedDictionary<stPetItemInfo>& DIC_PET_ITEM_INFO() const { return m_dicPetItemInfo; }
  stPetPublicData PET_PUBLIC() const { return m_PetPublic; }

 private:
  // False at a load error.
  bool _LoadPetItems(const json::NodePtr& section);

  OrderedDictionary<std::unique_ptr<PetEggInfo>> m_dicEggInfo;
  OrderedDictionary<std::unique_ptr<PetIncubatorInfo>> m_dicIncubatorInfo;
  OrderedDictionary<std::unique_ptr<PetSlotTemplate>> m_dicSlotTemplate;
  OrderedDictionary<stPetItemInfo> m_dicPetItemInfo;
  stPetPublicData m_PetPublic;
};
