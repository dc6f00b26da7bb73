#pragma once
// Every stage the game can run ("STAGE_TEMPLATE"), found by episode and act, plus the small
// "GAME_INFO" value table.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "core/RegisteredInterface.h"
#include "platform/json/Json.h"

class RewardPackageTemplate;

enum class eEpisodeType : int32_t {
  NONE = 0,
  CAMPAIGN = 1,
  WRAITH_RACHEL = 1000,
  WRAITH_RAUL = 1001,
  WRAITH_HARACE = 1002,
  WRAITH_EMILY = 1003,
  WRAITH_JULIA = 1004,
  WRAITH_DINGA = 1005,
  WRAITH_GOD_G = 1006,
  WRAITH_ZOMBIE_GIRL = 1007,
  WRAITH_DARK_KNIGHT = 1008,
  WRAITH_DARK_STALKER = 1009,
  BATTLE_SOUL = 4000,
  ARENA = 5000,
  WRAITH_TOWER = 6000,
  DAILY_DUNGEON_BONE = 7000,
  DAILY_DUNGEON_DARK_STONE = 7001,
  DAILY_DUNGEON_PET_FEED = 7002,
  DAILY_DUNGEON_REBIRTH_STONE = 7003,
  DAILY_DUNGEON_SOUL_OF_DEATH = 7004,
};

enum class eGameInfoData : int32_t {
  STAGE_NORMAL_MON_COUNT = 0,
  STAGE_ELITE_MON_COUNT = 1,
  STAGE_SUPER_ELITE_MON_COUNT = 2,
  STAGE_BOSS_MON_COUNT = 3,
  BOSS_MULTIPLE = 4,
  SUPER_ELITE_MULTIPLE = 5,
  ELITE_MULTIPLE = 6,
  NORMAL_MON_SIZE = 7,
  ELITE_MON_SIZE = 8,
  SUPER_ELITE_MON_SIZE = 9,
  BOSS_MON_SIZE = 10,
  COUNT = 11,
};

// Whether a number is a defined stored-team kind; the kinds belong to character growth, which
// the game's wiring reaches for the stage rows.
class IStageTeamTypeCheck {
 public:
  virtual ~IStageTeamTypeCheck() = default;
  virtual bool IsTeamInstanceType(int32_t nTeamInstanceType) const = 0;
};

// One "STAGE_TEMPLATE" row, never changed after it was read.
class StageTemplateData {
 public:
  using RewardList = std::vector<const RewardPackageTemplate*>;

  explicit StageTemplateData(const json::NodePtr& nodeData);

  // Without a registered check every team kind number is kept as read.
  using TeamTypeCheck = RegisteredInterface<IStageTeamTypeCheck>;

  int32_t EPISODE_ID() const { return m_nEpisodeId; }
  int32_t ACT_ID() const { return m_nActId; }
  int32_t STAGE_LEVEL_MIN() const { return m_nStageLevelMin; }
  int32_t STAGE_LEVEL_MAX() const { return m_nStageLevelMax; }
  const std::string& SPAWN_KEY() const { return m_strSpawnKey; }
  const std::string& FIRST_ITEM_TKEY() const { return m_strFirstItemTKey; }
  int32_t FIRST_ITEM_COUNT() const { return m_nFirstItemCount; }
  const std::string& JOIN_COST_ITEM_TKEY() const { return m_strJoinCostItemTKey; }
  int32_t JOIN_COST_ITEM_COUNT() const { return m_nJoinCostItemCount; }
  const std::string& FIND_TOMB_TKEY() const { return m_strFindTombTKey; }
  const std::string& FIND_WRAITH_TOWER_TKEY() const { return m_strFindWraithTowerTKey; }
  // An eTeamInstanceType number; 0 for a number that names no kind.
  int32_t TEAM_INSTANCE_TYPE() const { return m_nTeamInstanceType; }
  const std::vector<std::string>& ARR_REWARD_PACKAGE() const { return m_arrRewardPackage; }
  const std::vector<std::string>& ARR_CLEAR_REWARD_PACKAGE() const { return m_arrClearRewardPackage; }
  const std::vector<std::string>& ARR_FAIL_REWARD_PACKAGE() const { return m_arrFailRewardPackage; }
  const std::vector<std::string>& ARR_MOPUP_REWARD_PACKAGE() const { return m_arrMopupRewardPackage; }

  // The key lists resolved through the reward packages on first use, unknown keys skipped; later
  // uses answer the same list.
  const RewardList& LIST_REWARD_PACKAGE() const { return _Resolve(m_listRewardPackage, m_arrRewardPackage); }
  const RewardList& LIST_CLEAR_REWARD_PACKAGE() const {
    return _Resolve(m_listClearRewardPackage, m_arrClearRewardPackage);
  }
  const RewardList& LIST_FAIL_REWARD_PACKAGE() const {
    return _Resolve(m_listFailRewardPackage, m_arrFailRewardPackage);
  }
  const RewardList& LIST_MOPUP_REWARD_PACKAGE() const {
    return _Resolve(m_listMopupRewardPackage, m_arrMopupRewardPackage);
  }

 private:
  static const RewardList& _Resolve(std::optional<RewardList>& listCache, const std::vector<std::string>& arrKey);

  int32_t m_nEpisodeId = 0;
  int32_t m_nActId = 0;
  int32_t m_nStageLevelMin = 0;
  int32_t m_nStageLevelMax = 0;
  std::string m_strSpawnKey;
  std::string m_strFirstItemTKey;
  int32_t m_nFirstItemCount = 0;
  std::string m_strJoinCostItemTKey;
  int32_t m_nJoinCostItemCount = 0;
  std::string m_strFindTombTKey;
  std::string m_strFindWraithTowerTKey;
  int32_t m_nTeamInstanceType = 0;
  std::vector<std::string> m_arrRewardPackage;
  std::vector<std::string> m_arrClearRewardPackage;
  std::vector<std::string> m_arrFailRewardPackage;
  std::vector<std::string> m_arrMopupRewardPackage;
  mutable std::optional<RewardList> m_listRewardPackage;
  mutable std::optional<RewardList> m_listClearRewardPackage;
  mutable std::optional<RewardList> m_listFailRewardPackage;
  mutable std::optional<RewardList> m_listMopupRewardPackage;
};

class StageManager : public BaseManager<StageManager> {
 public:
  using StageList = std::vector<std::unique_ptr<StageTemplateData>>;

  void InitData() override;

  // The first template of the episode (table order) with that act; null when there is none.
  const StageTemplateData* GetStage(int32_t nEpisode, int32_t nAct) const;
  const StageTemplateData* GetStage(eEpisodeType eEpisode, int32_t nAct) const {
    return GetStage(static_cast<int32_t>(eEpisode), nAct);
  }
  // The campaign (episode 1, act 1), or null.
  const StageTemplateData* GetNormalStage() const { return GetStage(1, 1); }
  const StageTemplateData* GetWraithTowerStage() const { return GetStage(6000, 1); }
  // The episode's templates, or null.
  const StageList* GetStageList(int32_t nEpisode) const;
  bool IsValidEpisode(int32_t nEpisode) const { return GetStageList(nEpisode) != nullptr; }
  // The highest act of the episode; 0 when unknown or empty.
  int32_t GetStageMaxActID(int32_t nEpisode) const;

  // "" / 0 when absent or (for numbers) not a number.
  std::string GetDataString(eGameInfoData eType) const;
  int32_t GetDataInteger(eGameInfoData eType) const;
  float GetDataFloat(eGameInfoData eType) const;

  void _LoadGameInfo(const std::string& textAsset);
  void _LoadStageTemplate(const std::string& textAsset);

 private:
  std::map<int32_t, StageList> m_dicStageTemplate;
  std::map<eGameInfoData, std::string> m_dicGameInfo;
};
