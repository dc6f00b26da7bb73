/*
 * Declares two row types that are filled once by LoadData and then read through getters, and the
 * manager that owns them. The manager keeps ladders by key and stage lists by sheet name; the two
 * are joined only by the stage list key in the ladder row, which nothing checks at load. Lookups
 * hand out plain const pointers that callers must not delete.
 */
#pragma once
// The battle-soul ladder ("BATTLE_SOUL_TEMPLATE"): the costs and limits of a ladder and its
// stages with their opponent level window and clear rewards. The mode runs on the first ladder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "data/BaseTemplateManager.h"
#include "data/OrderedDictionary.h"

// One ladder's row. The string getters return references into the row, so they are valid only as
// long as the manager keeps it.
class BattleSoulTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  const std::string& REQUIRE_CONDITION() const { return m_strRequireCondition; }
  // Key to pass to GetBattleSoulStageTemplateData; it must equal the name of a stage sheet.
  const std::string& BATTLE_SOUL_STAGE_LIST_KEY() const { return m_strBattleSoulStageListKey; }
  const std::string& RETURN_ITEM_TKEY() const { return m_strReturnItemTKey; }
  double RETURN_ITEM_COUNT() const { return m_dReturnItemCount; }
  const std::string& RECOVERY_ITEM_TKEY() const { return m_strRecoveryItemTKey; }
  double RECOVERY_ITEM_COUNT() const { return m_dRecoveryItemCount; }
  const std::string& REVIVE_ITEM_TKEY() const { return m_strReviveItemTKey; }
  double REVIVE_ITEM_COUNT() const { return m_dReviveItemCount; }
  // This and the COST and REWARD getters below describe the horn purchase, as their HORN columns
  // show.
  int32_t BUY_COUNT() const { return m_nBuyCount; }
  const std::string& COST_TKEY() const { return m_strCostTKey; }
  double COST_COUNT() const { return m_dCostCount; }
  const std::string& REWARD_TKEY() const { return m_strRewardTKey; }
  double REWARD_COUNT() const { return m_dRewardCount; }
  int32_t REFRESH_COUNT() const { return m_nRefreshCount; }
  // Read from BATTLE_SOUL_REFRESH_BUY_COUNT: the limit on buying re-rolls back, while
  // REFRESH_COUNT is the number of re-rolls. RESET_COST_TKEY and RESET_COST_COUNT hold the price.
  int32_t RESET_COUNT() const { return m_nResetCount; }
  const std::string& RESET_COST_TKEY() const { return m_strResetCostTKey; }
  double RESET_COST_COUNT() const { return m_dResetCostCount; }

 private:
  std::string m_strRequireCondition;
  std::string m_strBattleSoulStageListKey;
  std::string m_strReturnItemTKey;
  double m_dReturnItemCount = 0;
  std::string m_strRecoveryItemTKey;
  double m_dRecoveryItemCount = 0;
  std::string m_strReviveItemTKey;
  double m_dReviveItemCount = 0;
  int32_t m_nBuyCount = 0;
  std::string m_strCostTKey;
  double m_dCostCount = 0;
  std::string m_strRewardTKey;
  double m_dRewardCount = 0;
  int32_t m_nRefreshCount = 0;
  int32_t m_nResetCount = 0;
  std::string m_strResetCostTKey;
  double m_dResetCostCount = 0;
};

// One stage of a ladder; found by its position, never by key.
class BattleSoulStageTemplateData : public BaseTemplateData {
 public:
  void LoadData(const std::string& strKey, const json::NodePtr& nodeData) override;

  // The STAGE column as written. It is not the index in the list, and the loader does not check
  // that the two agree.
  int32_t STAGE_NUMBER() const { return m_nStageNumber; }
  // This and the increase below are the two sides of the opponent level window. They are kept
  // exactly as read, with no check on sign or range.
  int32_t RELATIVE_DECREASE_LEVEL() const { return m_nRelativeDecreaseLevel; }
  int32_t RELATIVE_INCREASE_LEVEL() const { return m_nRelativeIncreaseLevel; }
  const std::string& CLEAR_PACKAGE() const { return m_strClearPackage; }
  int32_t CLEAR_PACKAGE_COUNT() const { return m_nClearPackageCount; }
  const std::string& BONUS_PACKAGE() const { return m_strBonusPackage; }
  int32_t BONUS_PACKAGE_COUNT() const { return m_nBonusPackageCount; }

 private:
  int32_t m_nStageNumber = 0;
  int32_t m_nRelativeDecreaseLevel = 0;
  int32_t m_nRelativeIncreaseLevel = 0;
  std::string m_strClearPackage;
  int32_t m_nClearPackageCount = 0;
  std::string m_strBonusPackage;
  int32_t m_nBonusPackageCount = 0;
};

class BattleSoulTemplateManager : public BaseManager<BattleSoulTemplateManager> {
 public:
  using StageList = std::vector<std::unique_ptr<BattleSoulStageTemplateData>>;

  // Binds this manager into the loader's callback, so the object must outlive the load.
  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // The first template of the table, or null.
  const BattleSoulTemplateData* GetDefaultTemplateData() const;
  // Null for "" and unknown keys.
  const BattleSoulTemplateData* GetBattleSoulTemplateData(std::string_view strKey) const;
  // Null for an empty or unknown list key. The list stays owned by the manager.
  const StageList* GetBattleSoulStageTemplateData(std::string_view strListKey) const;

 private:
  // Keeps the order of the table, which GetDefaultTemplateData relies on to return the first row.
  // The rows are held by unique_ptr, so their addresses stay the same as more are added.
  OrderedDictionary<std::unique_ptr<BattleSoulTemplateData>> m_dicBattleSoulTemplateData;
  // Sheet name to its stages, in row order.
  OrderedDictionary<StageList> m_dicBattleSoulStageTemplateData;
};
