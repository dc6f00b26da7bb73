#pragma once
// The leaderboards: the weekly best campaign stage, the weekly total combat and the wraith tower in
// the community database, each row written by its own player's device, and the guild ranking the
// community server sends. Each board keeps what it read in one season cache: the top list, the
// player's own row and when the list was last asked, so repeated screen refreshes inside the
// validity window ask nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"

namespace cloud {
struct stGetResult;
}

enum class eRankingType : int32_t { MAX_STAGE = 0, GUILD = 1, TOTAL_COMBAT = 2, MAX_WRAITH_TOWER = 3 };
// The value name, which is also the board's path segment.
const char* GetRankingTypeName(eRankingType eType);

struct stRankingTotalCombatData {
  std::string USER_ID;
  std::string NICK_NAME;
  double SCORE = 0;
  std::string USER_DATA;  // the row's "DATA" text: {"LEVEL", "PORTRAIT"}
};

struct stRankingWraithTowerData {
  std::string USER_ID;
  std::string NICK_NAME;
  std::string GUILD_NAME;
  // The floor, not the composite score the board sorts by.
  double SCORE = 0;
  std::string USER_DATA;
};

struct stGuildRankingData {
  std::string GUILD_ID;
  double SCORE = 0;          // the guild's experience
  json::NodePtr GUILD_DATA;  // the whole guild record in its community form; never changed once read
};

// A top list is handed out shared and is never changed afterwards: an answer starts a new list.
template <class TRow>
using RankingRows = std::shared_ptr<const std::vector<TRow>>;
// One of the three row lists, by the cache's board; monostate when the season has no list.
using RankingList = std::variant<std::monostate, RankingRows<stRankingTotalCombatData>,
                                 RankingRows<stRankingWraithTowerData>, RankingRows<stGuildRankingData>>;
// A copy of an own row; monostate when there is none.
using RankingRow = std::variant<std::monostate, stRankingTotalCombatData, stRankingWraithTowerData>;

// The portrait item key a row's "DATA" text names (another player's device wrote it); "" when the
// text is no JSON object or its "PORTRAIT" is not text.
std::string ReadRankingPortrait(std::string_view strUserData);

// The rows of a list of that row kind, null for another kind or no list.
template <class TRow>
RankingRows<TRow> GetRankingRows(const RankingList& list) {
  const auto* pRows = std::get_if<RankingRows<TRow>>(&list);
  return pRows ? *pRows : nullptr;
}

// One board's cache, per season. Answers arrive on the cloud worker while the game reads on the
// main thread: whoever calls these holds LOCK() (the manager's map lock is never held with it).
class IRankingSystemData {
 public:
  virtual ~IRankingSystemData() = default;
  std::mutex& LOCK() { return m_Lock; }

  // A request time is recorded and it plus the window is not earlier than the server clock.
  virtual bool ValidRankingData(int32_t nSeason) const = 0;
  // Raises the own row's score; false when the season has no own row.
  virtual bool RefreshMyRankingData(int32_t nSeason, double dScore) = 0;
  virtual bool ValidMyRankingData(int32_t nSeason) const = 0;
  virtual RankingList GetRankingData(int32_t nSeason) const = 0;
  // A copy of the own row and true; monostate and false when there is none.
  virtual bool GetMyRankingData(int32_t nSeason, RankingRow& row) const = 0;
  // Season 0 is ignored. The season's list is made when missing; with an empty id that is all,
  // else the row's JSON text is appended (a text that gives no row is skipped).
  virtual void AddRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) = 0;
  // Season 0 is ignored; otherwise the row's JSON text becomes the season's own row.
  virtual void AddMyRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) = 0;
  virtual void SetRequestTime(int32_t nSeason, int64_t lTicks) = 0;
  // Drops the season's top list, own row and request time.
  virtual void ClearRankingData(int32_t nSeason) = 0;
  // The season's list becomes a new empty one; its own row and request time stay.
  virtual void RestartRankingData(int32_t nSeason) = 0;

  // The own row's score; false, with 0, when the season has none.
  bool GetMyRankingScore(int32_t nSeason, double& dScore) const;

 private:
  std::mutex m_Lock;
};

// The season maps the four caches share; TRow is the cache's row kind.
template <class TRow>
class RankingSystemDataOf : public IRankingSystemData {
 public:
  bool ValidRankingData(int32_t nSeason) const override;
  bool RefreshMyRankingData(int32_t nSeason, double dScore) override;
  bool ValidMyRankingData(int32_t nSeason) const override { return m_dicMyRankingData.contains(nSeason); }
  RankingList GetRankingData(int32_t nSeason) const override;
  bool GetMyRankingData(int32_t nSeason, RankingRow& row) const override;
  void AddRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) override;
  void AddMyRankingData(int32_t nSeason, const std::string& strID, const std::string& strJson) override;
  void SetRequestTime(int32_t nSeason, int64_t lTicks) override { m_dicRequestTime[nSeason] = lTicks; }
  void ClearRankingData(int32_t nSeason) override;
  void RestartRankingData(int32_t nSeason) override;

 protected:
  explicit RankingSystemDataOf(int64_t lRefreshSecond) : m_lRefreshSecond(lRefreshSecond) {}
  // The row of one board row's JSON text; false when the text gives none.
  virtual bool _ParseTopRow(const std::string& strID, const std::string& strJson, TRow& row) const = 0;
  virtual bool _ParseMyRow(const std::string& strID, const std::string& strJson, TRow& row) const {
    return _ParseTopRow(strID, strJson, row);
  }

  std::map<int32_t, std::shared_ptr<std::vector<TRow>>> m_dicRankingData;
  std::map<int32_t, TRow> m_dicMyRankingData;
  std::map<int32_t, int64_t> m_dicRequestTime;
  const int64_t m_lRefreshSecond;  // the validity window in ticks
};

extern template class RankingSystemDataOf<stRankingTotalCombatData>;
extern template class RankingSystemDataOf<stRankingWraithTowerData>;
extern template class RankingSystemDataOf<stGuildRankingData>;

// The row parsers take what another player's device wrote: a value that is no object, a "DATA"
// that is no JSON text, a value of the wrong type or an id that is no decimal number gives no row.
class RankingSystemMaxStageData final : public RankingSystemDataOf<stRankingTotalCombatData> {
 public:
  RankingSystemMaxStageData() : RankingSystemDataOf(10'000'000) {}
  // The stage is whole: a raised score is kept as the nearest integer, halves to even.
  bool RefreshMyRankingData(int32_t nSeason, double dScore) override;
  // {"NICK", "STAGE_SCORE" (integer), "DATA"}
  static bool ParseRow(const std::string& strID, const std::string& strJson, stRankingTotalCombatData& row);

 protected:
  bool _ParseTopRow(const std::string& strID, const std::string& strJson,
                    stRankingTotalCombatData& row) const override {
    return ParseRow(strID, strJson, row);
  }
};

class RankingSystemTotalCombatData final : public RankingSystemDataOf<stRankingTotalCombatData> {
 public:
  RankingSystemTotalCombatData() : RankingSystemDataOf(10'000'000) {}
  // {"NICK", "COMBAT_SCORE" (number), "DATA"}
  static bool ParseRow(const std::string& strID, const std::string& strJson, stRankingTotalCombatData& row);

 protected:
  bool _ParseTopRow(const std::string& strID, const std::string& strJson,
                    stRankingTotalCombatData& row) const override {
    return ParseRow(strID, strJson, row);
  }
};

class RankingSystemWraithTowerData final : public RankingSystemDataOf<stRankingWraithTowerData> {
 public:
  RankingSystemWraithTowerData() : RankingSystemDataOf(10'000'000) {}
  using RankingSystemDataOf::RefreshMyRankingData;
  // Sets the own row as given.
  void RefreshMyRankingData(int32_t nSeason, const stRankingWraithTowerData& row) { m_dicMyRankingData[nSeason] = row; }
  // The own row to change in place; null when the season has none.
  stRankingWraithTowerData* _FindMyRow(int32_t nSeason);

  // {"NICK", "GUILD_NAME", "STAGE_SCORE", "DATA"}. A score too short to hold a floor gives no row
  // in a top list and an own row of floor 0; "null" (no row stored) is such an own row too.
  static bool ParseRow(const std::string& strID, const std::string& strJson, bool bMine, stRankingWraithTowerData& row);
  // The floor of a tower score's decimal text: the text without its last ten digits. False for a
  // text that is no decimal number of at least 11 digits.
  static bool DecodeTowerScore(std::string_view strScore, int64_t& lFloor);

 protected:
  bool _ParseTopRow(const std::string& strID, const std::string& strJson,
                    stRankingWraithTowerData& row) const override {
    return ParseRow(strID, strJson, false, row);
  }
  bool _ParseMyRow(const std::string& strID, const std::string& strJson, stRankingWraithTowerData& row) const override {
    return ParseRow(strID, strJson, true, row);
  }
};

// The guild ranking has no own row and a window of 60 s.
class GuildRankingSystemData final : public RankingSystemDataOf<stGuildRankingData> {
 public:
  GuildRankingSystemData() : RankingSystemDataOf(600'000'000) {}
  bool RefreshMyRankingData(int32_t, double) override { return false; }
  bool ValidMyRankingData(int32_t) const override { return false; }
  bool GetMyRankingData(int32_t, RankingRow& row) const override {
    row = {};
    return false;
  }
  void AddMyRankingData(int32_t, const std::string&, const std::string&) override {}
  // A guild record in its community form: its id as given, "EXP" as the score.
  static bool ParseRow(const std::string& strID, const std::string& strJson, stGuildRankingData& row);

 protected:
  bool _ParseTopRow(const std::string& strID, const std::string& strJson, stGuildRankingData& row) const override {
    return ParseRow(strID, strJson, row);
  }
};

class RankingSystemManager : public BaseManager<RankingSystemManager> {
 public:
  // The tower has one season for ever.
  static constexpr int32_t WRAITH_TOWER_SEASON = 1;
  // Rows asked for a weekly top list and for the tower's.
  const int32_t m_nMaxCount = 100;
  const int32_t m_nWraithTowerMaxCount = 100;

  void InitData() override;

  // The board's cache, or null until its first answer made one.
  IRankingSystemData* GetRankingSystemData(eRankingType eType);
  // Asks for the player's own rows: this week's stage and combat rows, then the tower's.
  void RequestMyRanking();
  // 0 when the player has no nickname yet (nothing asked), else 1 and the own row is read by the
  // player's user id.
  int32_t GetMyRanking(eRankingType eType, int32_t nSeason);
  // 2 while the season's list is inside its window (nothing asked), else 1 and the top list is
  // asked again. 2 does not mean the list has arrived.
  int32_t GetRanking(eRankingType eType, int32_t nSeason);
  // The season's top list; monostate while the board has no cache or the season no list.
  RankingList GetCompleteRanking(eRankingType eType, int32_t nSeason);
  bool GetCompleteMyRanking(eRankingType eType, int32_t nSeason, RankingRow& row);

  // Fire and forget; nothing is written for an empty id or nickname or a score of 0.
  void SendStageRanking(const std::string& strUserID, const std::string& strNickName, double dStage,
                        const std::string& strData);
  void SendCombatRanking(const std::string& strUserID, const std::string& strNickName, double dTotalCombat,
                         const std::string& strData);
  void SendWraithTowerRanking(const std::string& strUserID, const std::string& strNickName, double dFloor,
                              const std::string& strData);
  // One key of the player's tower row, and the same field of the cached own row.
  void SendWraithTowerNickName(const std::string& strUserID, const std::string& strNickName);
  void SendWraithTowerUserData(const std::string& strUserID, const std::string& strData);
  void SendWraithTowerGuildData(const std::string& strUserID, const std::string& strGuildName);
  // Whether the cached own tower row differs from the value (false without one).
  bool ChangeWraithNickname(const std::string& strNickName);
  bool ChangeWraithPortrait(const std::string& strPortrait);
  bool ChangeWraithGuildInfo(const std::string& strGuildName);

  // The tower score's text: the floor's digits followed by the whole seconds from lNowTicks to
  // 2030-01-01, at least ten digits, so higher floors rank first and earlier writes win ties.
  // "" at or after that instant (the digits would not sort) or for a floor below 1.
  static std::string _GetStageTimeString(double dFloor, int64_t lNowTicks);
  // The same as a number; false where the text is "" or does not fit.
  static bool GetStageTimeScore(double dFloor, int64_t lNowTicks, int64_t& lScore);
  // The rows of a GUILD_RANKING_ALL answer in its order: each guild's id and its record's JSON
  // text. An item that is no JSON object text or has no decimal "ID" is skipped.
  static std::vector<std::pair<std::string, std::string>> ReadGuildRanking(const json::NodePtr& body);

  // The answers, each applied to the board and season its request carried. A read that did not
  // complete leaves the cache as it was; so does a guild answer without rows.
  void _TopRankingQuery(eRankingType eType, int32_t nSeason, const cloud::stGetResult& result) {
    _ApplyTopRanking(*m_pCaches, eType, nSeason, result);
  }
  void _MyRankingQuery(eRankingType eType, int32_t nSeason, const std::string& strUserID,
                       const cloud::stGetResult& result) {
    _ApplyMyRanking(*m_pCaches, eType, nSeason, strUserID, result);
  }
  void _GuildRankingAll(int32_t nSeason, const json::NodePtr& body) { _ApplyGuildRanking(*m_pCaches, nSeason, body); }

  // The board's cache, made when missing.
  IRankingSystemData& _GetOrMakeRankingSystemData(eRankingType eType) { return m_pCaches->GetOrMake(eType); }

 private:
  // Shared with the answers in flight, which may land after the manager is gone.
  struct stCaches {
    IRankingSystemData* Find(eRankingType eType);
    IRankingSystemData& GetOrMake(eRankingType eType);
    std::mutex m_Lock;
    std::map<eRankingType, std::unique_ptr<IRankingSystemData>> m_dicRankingData;
  };
  static void _ApplyTopRanking(stCaches& caches, eRankingType eType, int32_t nSeason, const cloud::stGetResult& result);
  static void _ApplyMyRanking(stCaches& caches, eRankingType eType, int32_t nSeason, const std::string& strUserID,
                              const cloud::stGetResult& result);
  static void _ApplyGuildRanking(stCaches& caches, int32_t nSeason, const json::NodePtr& body);
  void _RequestGuildRanking(int32_t nSeason);
  // The cached own tower row, changed by fnChange under the cache's lock; false without one.
  bool _WithMyTowerRow(const std::function<void(stRankingWraithTowerData&)>& fnChange);

  std::shared_ptr<stCaches> m_pCaches = std::make_shared<stCaches>();
};
