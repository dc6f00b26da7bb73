#pragma once
// Arena profiles and saved teams of players (the player's own among them), received from the
// community server, and when the client may next ask for the league state; the client copy only.
// It is never stored, so it answers NONE for both kinds.

#include <cstdint>
#include <map>
#include <memory>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/UserData.h"

// One player's arena profile, filed under the player's user id. Its fields come with the reader
// of the community server's arena sections.
class ArenaInstanceData : public BaseInstanceData {
 public:
  explicit ArenaInstanceData(int64_t lUserID) : BaseInstanceData(lUserID) {}
  json::NodePtr ToDictionary() const override { return json::Node::MakeObject(); }
  bool Parse(const json::NodePtr& nodeData) override { return nodeData && nodeData->IsObject(); }
  using BaseInstanceData::Parse;
};

class ArenaInstanceManager : public BaseInstanceManager, public IArenaRecords {
 public:
  // How long a received league state stays fresh, in server-clock ticks (30 s).
  static constexpr int64_t kLeagueStateRetryTicks = 300'000'000;

  int64_t TRY_REQUEST_TICKS() const override { return m_lTryRequestTicks; }
  // A league state has just arrived: the next request waits 30 s of server-clock time.
  void DelayLeagueStateRequest();
  // The league state the community server sent ("SEASON", "CHECK_TICKS", "STATE"); a missing
  // field reads as 0. Every state read delays the next request.
  using BaseInstanceManager::Parse;
  bool Parse(const json::NodePtr& nodeData) override;
  int32_t SEASON() const { return m_nSeason; }
  int64_t CHECK_TICKS() const { return m_lCheckTicks; }
  int32_t STATE() const { return m_nState; }

  ArenaInstanceData* GetArenaInstanceData(int64_t lUserID) const;
  // The held record of the user, or a new one with that id.
  ArenaInstanceData* AddArenaInstanceData(int64_t lUserID);
  const BaseInstanceData* FindArenaInstanceData(int64_t lUserID) const override {
    return GetArenaInstanceData(lUserID);
  }

 private:
  int64_t m_lTryRequestTicks = 0;
  int32_t m_nSeason = 0;
  int64_t m_lCheckTicks = 0;
  int32_t m_nState = 0;
  std::map<int64_t, std::unique_ptr<ArenaInstanceData>> m_dicArenaInstanceData;
};
