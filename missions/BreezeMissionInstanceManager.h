#pragma once
// Server-wide mission competitions as the client sees them; the client copy only. Everything here
// is filled from the community server's sections: the device never adds to a value itself, and the
// manager is never stored.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "missions/MissionTemplateManager.h"

class BreezeMissionTemplateData;
struct stMissionCallbackData;

enum class eBreezeMissionState : int32_t { NONE = 0, RUNNING = 1, CALC_WAIT = 2, CALC_START = 3, END = 4 };
enum class eBreezeMissionInstanceState : int32_t { NONE = 0, RUNNING = 1, COMPLETE = 2 };

// One competition's state as the community server reports it; every setter marks the record.
class BreezeMissionCalcInfo : public BaseInstanceData {
 public:
  BreezeMissionCalcInfo() : BaseInstanceData(0) {}

  const std::string& BREEZE_MISSION_TKEY() const { return m_strTKey; }
  // Also binds the template (null for a key the table does not hold).
  void BREEZE_MISSION_TKEY(std::string strKey);
  const BreezeMissionTemplateData* TEMPLATE_DATA() const { return m_pTemplateData; }
  eBreezeMissionState STATE() const { return m_eState; }
  void STATE(eBreezeMissionState eState) { _Set(m_eState, eState); }
  int64_t CALC_START_TICKS() const { return m_lCalcStartTicks; }
  void CALC_START_TICKS(int64_t lTicks) { _Set(m_lCalcStartTicks, lTicks); }
  int64_t CALC_NEXT_TICKS() const { return m_lCalcNextTicks; }
  void CALC_NEXT_TICKS(int64_t lTicks) { _Set(m_lCalcNextTicks, lTicks); }
  int64_t CALC_END_TICKS() const { return m_lCalcEndTicks; }
  void CALC_END_TICKS(int64_t lTicks) { _Set(m_lCalcEndTicks, lTicks); }
  int64_t TOTAL_USER_COUNT() const { return m_lTotalUserCount; }
  void TOTAL_USER_COUNT(int64_t lCount) { _Set(m_lTotalUserCount, lCount); }

  json::NodePtr ToDictionary() const override;
  // False only for a missing object; "ID" reads as a number or its decimal text.
  bool Parse(const json::NodePtr& nodeData) override;
  using BaseInstanceData::Parse;

 private:
  template <class T>
  void _Set(T& field, T value) {
    field = value;
    MODIFIER(true);
  }

  std::string m_strTKey;
  const BreezeMissionTemplateData* m_pTemplateData = nullptr;
  eBreezeMissionState m_eState = eBreezeMissionState::NONE;
  int64_t m_lCalcStartTicks = 0;
  int64_t m_lCalcNextTicks = 0;
  int64_t m_lCalcEndTicks = 0;
  int64_t m_lTotalUserCount = 0;
};

// One user's standing in one competition.
class BreezeMissionInstanceData : public BaseInstanceData {
 public:
  BreezeMissionInstanceData() : BaseInstanceData(0) {}

  int64_t TARGET_USER_ID() const { return m_lTargetUserID; }
  void TARGET_USER_ID(int64_t lUserID) {
    m_lTargetUserID = lUserID;
    MODIFIER(true);
  }
  const std::string& BREEZE_MISSION_TEMPLATE_KEY() const { return m_strTemplateKey; }
  void BREEZE_MISSION_TEMPLATE_KEY(std::string strKey);
  // Looked up again on use while unresolved, and kept once found.
  const BreezeMissionTemplateData* BREEZE_MISSION_TEMPLATE_DATA() const;
  double VALUE() const { return m_dValue; }
  void VALUE(double dValue) {
    m_dValue = dValue;
    MODIFIER(true);
  }
  eBreezeMissionInstanceState STATE() const { return m_eState; }
  void STATE(eBreezeMissionInstanceState eState) { m_eState = eState; }
  float PER() const { return m_fPer; }
  void PER(float fPer) { m_fPer = fPer; }
  int64_t RANKING() const { return m_lRanking; }
  void RANKING(int64_t lRanking) { m_lRanking = lRanking; }

  // Adds the event's count when the template's condition is of that type; whether it did.
  bool AddMissionValue(eMissionConditionType eType, const stMissionCallbackData& cbData);

  // "USER_ID" (decimal text), "TKEY", "VALUE" and "STATE"; PER and RANKING are only read.
  json::NodePtr ToDictionary() const override;
  bool Parse(const json::NodePtr& nodeData) override;
  using BaseInstanceData::Parse;

 private:
  int64_t m_lTargetUserID = 0;
  std::string m_strTemplateKey;
  mutable const BreezeMissionTemplateData* m_pTemplateData = nullptr;
  double m_dValue = 0;
  eBreezeMissionInstanceState m_eState = eBreezeMissionInstanceState::NONE;
  float m_fPer = 0;
  int64_t m_lRanking = 0;
};

// One line of a competition's ranking.
struct stBreezeRankingData {
  int64_t USER_ID = 0;
  int64_t RANKING = 0;
  double VALUE = 0;
  std::string PORTRAIT;
  int32_t ACCOUNT_LEVEL = 0;
  std::string NICK_NAME;
  std::string GUILD_NAME;

  // False for a row that is not an object.
  bool Parse(const json::NodePtr& nodeData);
  // {"USER_ID": decimal text, "RANKING", "VALUE"}
  std::string ToString() const;
};

class BreezeMissionInstanceManager : public BaseInstanceManager {
 public:
  // How long a received ranking answers the screen, in ticks (30 s).
  static constexpr int64_t kRankingValidTicks = 300'000'000;

  // Records by user id, in arrival order.
  using UserMissionMap = std::vector<std::pair<int64_t, std::unique_ptr<BreezeMissionInstanceData>>>;
  using RankingMap = std::vector<std::pair<int64_t, stBreezeRankingData>>;

  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::BREEZE_MISSION_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::BREEZE_MISSION_DATA; }

  // The three sections' readers; a member of the wrong type counts as missing.
  void ParseStateNew(const json::NodePtr& listState);
  void ParseStateChange(const json::NodePtr& listState);
  void ParseStateDelete(const json::NodePtr& listKey);
  void ParseMissionNew(const json::NodePtr& listMission);
  void ParseMissionChange(const json::NodePtr& listMission);
  // "BREEZE_STATE_UPDATE", "BREEZE_MISSION_UPDATE" and "BREEZE_RANKING" as sections carry them.
  void ApplyStateSection(const json::NodePtr& section);
  void ApplyMissionSection(const json::NodePtr& section);
  void ApplyRankingSection(const json::NodePtr& section);

  void SetRankingData(const std::string& strKey, const json::NodePtr& listRanking);
  bool IsValidRankingData(std::string_view strKey) const;
  const RankingMap* GetRankingData(std::string_view strKey) const;

  const BreezeMissionCalcInfo* GetBreezeMissionCalcInfo(std::string_view strKey) const;
  // Every state, in dictionary order.
  std::vector<const BreezeMissionCalcInfo*> GetBreezeMissionCalcInfos() const;
  UserMissionMap* GetMissionTargets(std::string_view strKey);
  BreezeMissionInstanceData* GetMissionTarget(std::string_view strKey, int64_t lUserID);
  // That user's record of every competition that has one, in dictionary order.
  std::vector<BreezeMissionInstanceData*> GetTargetUserInstanceData(int64_t lUserID) const;
  bool HasInstanceData(int64_t lUserID, const BreezeMissionTemplateData* pTemplate);
  void AddInstanceData(int64_t lUserID, const BreezeMissionTemplateData* pTemplate);

 private:
  UserMissionMap* _FindTargets(std::string_view strKey) const;
  UserMissionMap& _MakeTargets(const std::string& strKey);

  std::vector<std::pair<std::string, std::unique_ptr<BreezeMissionCalcInfo>>> m_dicCalcInfo;
  // Held through pointers so that a map handed out stays put when others are added.
  std::vector<std::pair<std::string, std::unique_ptr<UserMissionMap>>> m_dicBreezeMission;
  mutable std::recursive_mutex m_lockBreezeMission;
  std::vector<std::pair<std::string, RankingMap>> m_dicRankingData;
  std::vector<std::pair<std::string, int64_t>> m_dicRankingValidTicks;
};
