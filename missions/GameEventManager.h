#pragma once
// The timed game events of "GAME_EVENT_DATA": drop events (event monsters and dialog bubbles with
// their reward) and shop events (the stage screen's event-mission and event-chest buttons). Which
// event holds now is decided by the server clock alone, and the answer is kept for a minute.

#include <cstdint>
#include <string>

#include "core/ManagerBase.h"
#include "data/TemplateDate.h"
#include "platform/json/Json.h"

enum class eGameEventTarget : int32_t { NONE = 0, MONSTER = 1, DIALOG = 2 };
enum class eGameEventType : int32_t { MISSION = 0, CHEST = 1 };

class GameEventData {
 public:
  void LoadData(const json::NodePtr& nodeData);

  const stTemplateDate& DATE() const { return m_Date; }
  eGameEventTarget EVENT_TARGET() const { return m_eEventTarget; }
  int32_t REWARD_TYPE() const { return m_nRewardType; }  // ePostRewardType: 0 item, 1 tomb, 2 shop
  const std::string& REWARD_TKEY() const { return m_strRewardTKey; }
  double REWARD_COUNT() const { return m_dRewardCount; }
  const std::string& STRING_TABLE_KEY() const { return m_strStringTableKey; }
  double PROBABILITY() const { return m_dProbability; }
  int32_t PROBABILITY_SKIP() const { return m_nProbabilitySkip; }
  int32_t STAGE_MIN_COUNT() const { return m_nStageMinCount; }
  int32_t STAGE_MAX_COUNT() const { return m_nStageMaxCount; }
  const std::string& REWARD_PREFAB() const { return m_strRewardPrefab; }
  // Uniform from the minimum to the maximum, both included; the minimum when the maximum is below it.
  int32_t GetRandomCount() const;

 private:
  stTemplateDate m_Date;
  eGameEventTarget m_eEventTarget = eGameEventTarget::NONE;
  int32_t m_nRewardType = 0;
  std::string m_strRewardTKey;
  double m_dRewardCount = 0;
  std::string m_strStringTableKey;
  double m_dProbability = 0;
  int32_t m_nProbabilitySkip = 0;
  int32_t m_nStageMinCount = 0;
  int32_t m_nStageMaxCount = 0;
  std::string m_strRewardPrefab;
};

class GameShopEventData {
 public:
  void LoadData(const json::NodePtr& nodeData);

  const stTemplateDate& DATE() const { return m_Date; }
  eGameEventType EVENT_TYPE() const { return m_eEventType; }
  const std::string& USE_ITEM_TKEY() const { return m_strUseItemTKey; }
  const std::string& PREFAB_NAME() const { return m_strPrefabName; }
  const std::string& UI_NAME() const { return m_strUIName; }

 private:
  stTemplateDate m_Date;
  eGameEventType m_eEventType = eGameEventType::MISSION;
  std::string m_strUseItemTKey;
  std::string m_strPrefabName;
  std::string m_strUIName;
};

class GameEventManager : public BaseManager<GameEventManager> {
 public:
  static constexpr int64_t kCacheTicks = 600'000'000;  // 60 s

  void InitData() override;
  void _LoadTextAsset(const std::string& strText);

  // The drop event in force at the server clock's now, or null; an answer is reused for 60 s,
  // a null one is looked up again at the next call.
  const GameEventData* GetCurrentDateGameEventData();
  // The shop event of that type in force now, else the shop default when it is of that type, else null.
  const GameShopEventData* GetCurrentDataGameShopEventData(eGameEventType eType);

 private:
  TemplateDateList<GameEventData> m_listGameEvent;
  TemplateDateList<GameShopEventData> m_listGameShopEvent;
  const GameEventData* m_pCacheGameEvent = nullptr;
  int64_t m_lNextGameEventTicks = 0;
  const GameShopEventData* m_pCacheShopEvent[2] = {nullptr, nullptr};
  int64_t m_lNextShopEventTicks[2] = {0, 0};
};
