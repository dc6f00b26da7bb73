#include "social/RankingSystemManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/WaitForSecondsRealTimeOptimized.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/cloud/Database.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"

namespace {

// After a tower write without a cached own row, the row is read back once the write has landed.
constexpr float kTowerReadBackSeconds = 2.5f;
constexpr size_t kTowerSecondsDigits = 10;

json::NodePtr ParseObject(const std::string& strJson) {
  json::NodePtr node = json::Parse(strJson).m_Node;
  return node && node->IsObject() ? node : json::Node::MakeObject();
}

// The week's segment is "year_week", the year always the server clock's current one.
std::string WeekSegment(int32_t nSeason) {
  return std::to_string(VornaTimeManager::Instance()->NOW().Year()) + "_" + std::to_string(nSeason);
}

cloud::DatabaseReference Board(eRankingType eType) {
  return VornaGlobal::GetFirebaseCommunityRoot().Child("COMMUNITY").Child("RANKING").Child(GetRankingTypeName(eType));
}

}  // namespace

const char* GetRankingTypeName(eRankingType eType) {
  switch (eType) {
    case eRankingType::MAX_STAGE:
      return "MAX_STAGE";
    case eRankingType::GUILD:
      return "GUILD";
    case eRankingType::TOTAL_COMBAT:
      return "TOTAL_COMBAT";
    case eRankingType::MAX_WRAITH_TOWER:
      return "MAX_WRAITH_TOWER";
  }
  return "";
}

// ---- caches ----

bool RankingSystemMaxStageData::RefreshMyRankingData(int32_t nSeason, double dScore) {
  auto it = m_dicMyRankingData.find(nSeason);
  if (it == m_dicMyRankingData.end()) return false;
  if (dScore > it->second.SCORE) it->second.SCORE = std::nearbyint(dScore);
  return true;
}

bool RankingSystemMaxStageData::GetMyRankingScore(int32_t nSeason, double& dScore) const {
  auto it = m_dicMyRankingData.find(nSeason);
  dScore = it == m_dicMyRankingData.end() ? 0 : it->second.SCORE;
  return it != m_dicMyRankingData.end();
}

void RankingSystemMaxStageData::AddMyRankingData(int32_t nSeason, const std::string& strID,
                                                 const std::string& strJson) {
  if (nSeason == 0) return;
  const json::NodePtr node = ParseObject(strJson);
  stRankingTotalCombatData row;
  row.USER_ID = strID;
  row.NICK_NAME = VornaGlobal::GetString(node, "NICK");
  row.SCORE = VornaGlobal::GetInteger(node, "STAGE_SCORE");
  row.USER_DATA = VornaGlobal::GetString(node, "DATA");
  m_dicMyRankingData[nSeason] = std::move(row);
}

bool RankingSystemWraithTowerData::RefreshMyRankingData(int32_t nSeason, double dScore) {
  auto it = m_dicMyRankingData.find(nSeason);
  if (it == m_dicMyRankingData.end()) return false;
  if (dScore > it->second.SCORE) it->second.SCORE = dScore;
  return true;
}

bool RankingSystemWraithTowerData::GetMyRankingScore(int32_t nSeason, double& dScore) const {
  auto it = m_dicMyRankingData.find(nSeason);
  dScore = it == m_dicMyRankingData.end() ? 0 : it->second.SCORE;
  return it != m_dicMyRankingData.end();
}

void RankingSystemWraithTowerData::AddMyRankingData(int32_t nSeason, const std::string& strID,
                                                    const std::string& strJson) {
  if (nSeason == 0) return;
  const json::NodePtr node = ParseObject(strJson);
  stRankingWraithTowerData row;
  row.USER_ID = strID;
  row.NICK_NAME = VornaGlobal::GetString(node, "NICK");
  row.GUILD_NAME = VornaGlobal::GetString(node, "GUILD_NAME");
  row.USER_DATA = VornaGlobal::GetString(node, "DATA");
  const std::string strScore = VornaGlobal::GetString(node, "STAGE_SCORE");
  if (strScore.size() > kTowerSecondsDigits) {
    const json::NodePtr floor = json::Node::MakeString(strScore.substr(0, strScore.size() - kTowerSecondsDigits));
    row.SCORE = static_cast<double>(floor->AsLong());
  }
  m_dicMyRankingData[nSeason] = std::move(row);
}

// ---- manager ----

void RankingSystemManager::InitData() { RequestMyRanking(); }

IRankingSystemData* RankingSystemManager::GetRankingSystemData(eRankingType eType) { return m_pCaches->Find(eType); }

IRankingSystemData* RankingSystemManager::stCaches::Find(eRankingType eType) {
  std::lock_guard<std::mutex> lock(m_Lock);
  auto it = m_dicRankingData.find(eType);
  return it == m_dicRankingData.end() ? nullptr : it->second.get();
}

IRankingSystemData& RankingSystemManager::stCaches::GetOrMake(eRankingType eType) {
  std::lock_guard<std::mutex> lock(m_Lock);
  std::unique_ptr<IRankingSystemData>& pData = m_dicRankingData[eType];
  if (!pData) {
    if (eType == eRankingType::MAX_WRAITH_TOWER) {
      pData = std::make_unique<RankingSystemWraithTowerData>();
    } else {
      pData = std::make_unique<RankingSystemMaxStageData>();
    }
  }
  return *pData;
}

void RankingSystemManager::RequestMyRanking() {
  GetMyRanking(eRankingType::MAX_STAGE, VornaGlobal::GetVornaSeason());
  GetMyRanking(eRankingType::MAX_WRAITH_TOWER, WRAITH_TOWER_SEASON);
}

int32_t RankingSystemManager::GetMyRanking(eRankingType eType, int32_t nSeason) {
  UserData* pSelf = UserManager::Instance()->GetSelf();
  if (!pSelf || pSelf->USER_INSTANCE().NICK_NAME().empty()) return 0;
  const std::string strUserID = std::to_string(pSelf->USER_INSTANCE().USER_ID());
  const std::string strNickName = pSelf->USER_INSTANCE().NICK_NAME();
  if (eType == eRankingType::MAX_WRAITH_TOWER) {
    Board(eType)
        .Child(std::to_string(WRAITH_TOWER_SEASON))
        .Child(strUserID)
        .GetValueAsync([pCaches = m_pCaches, strUserID](const cloud::stGetResult& result) {
          if (!result.m_bCompleted) return;
          IRankingSystemData& data = pCaches->GetOrMake(eRankingType::MAX_WRAITH_TOWER);
          std::lock_guard<std::mutex> lock(data.LOCK());
          const std::string strJson = result.m_Snapshot.Exists() ? result.m_Snapshot.GetRawJsonValue() : "null";
          data.AddMyRankingData(WRAITH_TOWER_SEASON, strUserID, strJson);
        });
    return 1;
  }
  if (eType != eRankingType::MAX_STAGE) return 1;
  // The week's rows carrying the nickname; the last of them is the own row.
  Board(eType)
      .Child(WeekSegment(nSeason))
      .GetValueAsync([pCaches = m_pCaches, nSeason, strNickName](const cloud::stGetResult& result) {
        if (!result.m_bCompleted || !result.m_Snapshot.Exists()) return;
        IRankingSystemData& data = pCaches->GetOrMake(eRankingType::MAX_STAGE);
        std::lock_guard<std::mutex> lock(data.LOCK());
        for (const cloud::DataSnapshot& child : result.m_Snapshot.Children()) {
          const json::NodePtr nick = child.Child("NICK").Value();
          if (nick && nick->IsString() && nick->AsString() == strNickName)
            data.AddMyRankingData(nSeason, child.Key(), child.GetRawJsonValue());
        }
      });
  return 1;
}

void RankingSystemManager::SendStageRanking(const std::string& strUserID, const std::string& strNickName, double dStage,
                                            const std::string& strData) {
  if (strUserID.empty() || strNickName.empty() || dStage == 0) return;
  const cloud::DatabaseReference row =
      Board(eRankingType::MAX_STAGE).Child(WeekSegment(VornaGlobal::GetVornaSeason())).Child(strUserID);
  row.Child("NICK").SetValueAsync(strNickName);
  row.Child("STAGE_SCORE").SetValueAsync(dStage);
  row.Child("DATA").SetValueAsync(strData);
}

bool RankingSystemManager::GetStageTimeScore(double dFloor, int64_t lNowTicks, int64_t& lScore) {
  const int64_t lSeconds = (DateTime::FromDate(2030, 1, 1).Ticks() - lNowTicks) / DateTime::kTicksPerSecond;
  if (lSeconds < 0 || !std::isfinite(dFloor)) return false;
  std::string strSeconds = std::to_string(lSeconds);
  if (strSeconds.size() < kTowerSecondsDigits) strSeconds.insert(0, kTowerSecondsDigits - strSeconds.size(), '0');
  const std::string strScore = std::to_string(static_cast<int64_t>(dFloor)) + strSeconds;
  const json::NodePtr score = json::Node::MakeString(strScore);
  lScore = score->AsLong();
  return lScore > 0;
}

void RankingSystemManager::SendWraithTowerRanking(const std::string& strUserID, const std::string& strNickName,
                                                  double dFloor, const std::string& strData) {
  if (strUserID.empty() || strNickName.empty() || dFloor == 0) return;
  int64_t lScore = 0;
  // Past the score's reference instant the row would not sort: it is left as it was.
  if (!GetStageTimeScore(dFloor, engine::Engine::Instance().UtcNowTicks(), lScore)) return;
  // The device keeps no guild records yet, so the row names no guild.
  const std::string strGuildName;
  const cloud::DatabaseReference row =
      Board(eRankingType::MAX_WRAITH_TOWER).Child(std::to_string(WRAITH_TOWER_SEASON)).Child(strUserID);
  row.Child("NICK").SetValueAsync(strNickName);
  row.Child("STAGE_SCORE").SetValueAsync(lScore);
  row.Child("GUILD_NAME").SetValueAsync(strGuildName);
  row.Child("DATA").SetValueAsync(strData);

  if (auto* pTower =
          dynamic_cast<RankingSystemWraithTowerData*>(GetRankingSystemData(eRankingType::MAX_WRAITH_TOWER))) {
    std::lock_guard<std::mutex> lock(pTower->LOCK());
    if (pTower->ValidMyRankingData(WRAITH_TOWER_SEASON)) {
      pTower->RefreshMyRankingData(WRAITH_TOWER_SEASON,
                                   stRankingWraithTowerData{strUserID, strNickName, strGuildName, dFloor, strData});
      return;
    }
  }
  StartRoutine([]() -> engine::Routine {
    WaitForSecondsRealTimeOptimized wait(kTowerReadBackSeconds);
    co_await wait;
    RankingSystemManager::Instance()->GetMyRanking(eRankingType::MAX_WRAITH_TOWER, WRAITH_TOWER_SEASON);
  }());
}
