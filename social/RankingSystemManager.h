#pragma once
// The leaderboards the player's own device writes in the community database: the weekly best
// campaign stage and the wraith tower. Each board keeps the player's own row per season in a cache
// object, which the stage clears read and raise before they write the row.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/ManagerBase.h"

enum class eRankingType : int32_t { MAX_STAGE = 0, GUILD = 1, TOTAL_COMBAT = 2, MAX_WRAITH_TOWER = 3 };
// The value name, which is also the board's path segment.
const char* GetRankingTypeName(eRankingType eType);

struct stRankingTotalCombatData {
  std::string USER_ID;
  std::string NICK_NAME;
  double SCORE = 0;
  std::string USER_DATA;
};

struct stRankingWraithTowerData {
  std::string USER_ID;
  std::string NICK_NAME;
  std::string GUILD_NAME;
  // The floor, not the composite score the board sorts by.
  double SCORE = 0;
  std::string USER_DATA;
};

// One board's cache. Answers arrive on the cloud worker while the game reads on the main thread:
// whoever calls these holds LOCK().
class IRankingSystemData {
 public:
  virtual ~IRankingSystemData() = default;
  std::mutex& LOCK() { return m_Lock; }

  // Raises the own row's score; false when the season has no own row.
  virtual bool RefreshMyRankingData(int32_t nSeason, double dScore) = 0;
  virtual bool ValidMyRankingData(int32_t nSeason) const = 0;
  // The own row's score; false, with 0, when the season has none.
  virtual bool GetMyRankingScore(int32_t nSeason, double& dScore) const = 0;
  // Season 0 is ignored; otherwise the row's JSON text becomes the season's own row.
  virtual void AddMyRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) = 0;

 private:
  std::mutex m_Lock;
};

class RankingSystemMaxStageData final : public IRankingSystemData {
 public:
  // The stage is whole: a raised score is kept as the nearest integer.
  bool RefreshMyRankingData(int32_t nSeason, double dScore) override;
  bool ValidMyRankingData(int32_t nSeason) const override { return m_dicMyRankingData.count(nSeason) > 0; }
  bool GetMyRankingScore(int32_t nSeason, double& dScore) const override;
  // {"NICK", "STAGE_SCORE" (integer), "DATA"}; a text that is no object gives empty fields.
  void AddMyRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) override;

 private:
  std::map<int32_t, stRankingTotalCombatData> m_dicMyRankingData;
};

class RankingSystemWraithTowerData final : public IRankingSystemData {
 public:
  bool RefreshMyRankingData(int32_t nSeason, double dScore) override;
  // Sets the own row as given.
  void RefreshMyRankingData(int32_t nSeason, const stRankingWraithTowerData& row) { m_dicMyRankingData[nSeason] = row; }
  bool ValidMyRankingData(int32_t nSeason) const override { return m_dicMyRankingData.count(nSeason) > 0; }
  bool GetMyRankingScore(int32_t nSeason, double& dScore) const override;
  // {"NICK", "GUILD_NAME", "STAGE_SCORE", "DATA"}: the floor is the score's text without its last
  // ten digits; a score text shorter than 11 characters (or "null") gives floor 0.
  void AddMyRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) override;

 private:
  std::map<int32_t, stRankingWraithTowerData> m_dicMyRankingData;
};

class RankingSystemManager : public BaseManager<RankingSystemManager> {
 public:
  // The tower has one season for ever.
  static constexpr int32_t WRAITH_TOWER_SEASON = 1;

  void InitData() override;

  // The board's cache, or null until its first own-row answer made one.
  IRankingSystemData* GetRankingSystemData(eRankingType eType);
  // Asks for the player's own rows of this week's stage board and of the tower.
  void RequestMyRanking();
  // 0 when the player has no nickname yet (nothing asked), else 1 and the own row is read; the
  // stage board's own row is found by nickname, the tower's by user id.
  int32_t GetMyRanking(eRankingType eType, int32_t nSeason);

  // Fire and forget; nothing is written for an empty id or nickname or a score of 0.
  void SendStageRanking(const std::string& strUserID, const std::string& strNickName, double dStage,
                        const std::string& strData);
  void SendWraithTowerRanking(const std::string& strUserID, const std::string& strNickName, double dFloor,
                              const std::string& strData);

  // The tower row's score: the floor's digits followed by the seconds left from lNowTicks to
  // 2030-01-01, at least ten digits, so higher floors rank first and earlier writes win ties.
  // False when that instant has passed: the digits would not read as one number.
  static bool GetStageTimeScore(double dFloor, int64_t lNowTicks, int64_t& lScore);

  // The board's cache, made when missing (the own-row answers fill it).
  IRankingSystemData& _GetOrMakeRankingSystemData(eRankingType eType) { return m_pCaches->GetOrMake(eType); }

 private:
  // Shared with the answers in flight, which may land after the manager is gone.
  struct stCaches {
    IRankingSystemData* Find(eRankingType eType);
    IRankingSystemData& GetOrMake(eRankingType eType);
    std::mutex m_Lock;
    std::map<eRankingType, std::unique_ptr<IRankingSystemData>> m_dicRankingData;
  };
  std::shared_ptr<stCaches> m_pCaches = std::make_shared<stCaches>();
};
