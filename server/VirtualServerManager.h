#pragma once
// The in-process game server: it holds the store copy of the player and decides when that copy
// is saved. Its request handlers and periodic pass join it as the request protocol grows.

#include <atomic>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "server/BaseDataBase.h"

class StateManager;

enum class eCommunityState : int { NONE = 0, CONNECTING = 1, CONNECTED = 2 };

class VirtualServerManager {
 public:
  VirtualServerManager() = default;
  virtual ~VirtualServerManager();
  VirtualServerManager(const VirtualServerManager&) = delete;
  VirtualServerManager& operator=(const VirtualServerManager&) = delete;

  std::unique_ptr<BaseDataBase> m_Database;
  bool m_bLoadComplete = false;

  int UPDATE_SKIP_COUNT() const { return m_nUpdateSkipCount; }
  void UPDATE_SKIP_COUNT(int nCount) { m_nUpdateSkipCount = nCount; }
  // While set no delayed save is scheduled.
  bool SAVE_WAIT() const { return m_bSaveWait; }
  void SAVE_WAIT(bool bWait) { m_bSaveWait = bWait; }

  eCommunityState COMMUNITY_STATE() const { return m_CommunityState; }
  // The device address at the last community connection.
  const std::string& LOCAL_IP() const { return m_strLocalIP; }
  void LOCAL_IP(std::string strAddress) { m_strLocalIP = std::move(strAddress); }
  void CloseCommunitySocket();

  // Schedules one save of the store after fDelay seconds, on the state machine's object so that
  // scene changes do not cancel it. False when refused: loading incomplete, saves held, a save
  // already pending, another device's login, or no store.
  bool SaveRequest(float fDelay);
  // A save whose host went away before it ran is not pending any more.
  bool IsSavePending() const { return m_bSavePending && m_SaveHost; }

 private:
  engine::Routine _DelaySave(float fDelay);

  int m_nUpdateSkipCount = 0;
  std::atomic<bool> m_bSaveWait = false;
  bool m_bSavePending = false;
  engine::Handle<StateManager> m_SaveHost;
  engine::RoutineHandle m_SaveRoutine;
  eCommunityState m_CommunityState = eCommunityState::NONE;
  std::string m_strLocalIP;
};
