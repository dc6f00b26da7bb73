#pragma once
// The guild raid screen (Pf_Ui_Guild_Raid): members pick a raid boss and level and follow the
// raid's phase, time left, the boss's hit points and the raid mission; masters start a raid and
// members set the raid team and join the fight. It decides nothing itself: buttons are enabled
// from the guild model and the guild rules, and every click only sends a request.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "guild/GuildTemplateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "server/ClientNetworkManager.h"

class GuildRaidInstanceData;
class Observer_Component;
class StageTemplateData;
class UI_Guild_Raid_Main;
class UI_Team_DeathKnight_EventHandler;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// One boss tab.
class UI_Guild_Raid_MonsterIcon : public CacheObject {
 public:
  int32_t RAID_INDEX() const { return m_nRaidIndex; }
  void RAID_INDEX(int32_t nIndex) { m_nRaidIndex = nIndex; }
  bool SELECT() const { return m_bSelect; }
  void SELECT(bool bSelect) { m_bSelect = bSelect; }
  UI_Guild_Raid_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Raid_Main* pParent, int32_t nTab);

  void Refresh();
  void OnClickSelect();

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<engine::GameObject> m_SelectObject;
  engine::Handle<engine::GameObject> m_LockObject;

 private:
  engine::Handle<UI_Guild_Raid_Main> m_Parent;
  int32_t m_nTab = 0;
  int32_t m_nRaidIndex = 0;
  bool m_bSelect = false;
};

class UI_Guild_Raid_BaseInfo : public CacheObject {
 public:
  UI_Guild_Raid_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Guild_Raid_Main* pParent) { m_Parent = pParent; }
  virtual void Refresh() {}

 protected:
  engine::Handle<UI_Guild_Raid_Main> m_Parent;
};

class UI_Guild_Raid_CenterInfo : public UI_Guild_Raid_BaseInfo {
 public:
  static constexpr int32_t kStepCount = 5;
  // A raid whose end lies this far in the past is asked for again: one request at a time and at
  // most one per this span per raid.
  static constexpr int64_t kRefreshAfterTicks = 300'000'000;  // 30 s
  static constexpr double kRefreshSeconds = 1;                // game time
  static constexpr double kLoadPollSeconds = 0.1;             // real time
  static constexpr int kSortingOrder = 13;
  static constexpr int kTimeParts = 4;

  void Refresh() override;
  // Step count of the phase track: NONE 0, MISSION 1, MISSION_COMPLETE 2, RAID 3, RAID_COMPLETE 4.
  static int32_t StepCount(const GuildRaidInstanceData* pRaid);
  bool REFRESH_PENDING() const { return m_bRefreshPending; }
  const std::vector<std::string>& LOAD_QUEUE() const { return m_listLoadQueue; }
  // The key of the boss model shown or being made; empty without one.
  const std::string& SHOWN_MODEL_KEY() const { return m_strShownKey; }

  engine::Handle<ui::Label> m_TitleLabel;
  std::vector<engine::Handle<engine::GameObject>> m_arrStepObject;
  engine::Handle<engine::GameObject> m_CurrentStepObject;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<ui::Label> m_PhaseLabel;
  engine::Handle<engine::GameObject> m_FinishedObject;
  engine::Handle<engine::Transform> m_MonsterPosition;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _DestroyModel(); }

 private:
  engine::Routine _RefreshRoutine();
  engine::Routine _LoadRoutine();
  engine::Routine _CreateModel(std::string strKey);
  void _DestroyModel();
  void _SendRefresh(const GuildRaidInstanceData& raid);

  engine::RoutineHandle m_RefreshRoutine;
  engine::RoutineHandle m_LoadRoutine;
  std::vector<std::string> m_listLoadQueue;
  std::string m_strShownKey;
  engine::Handle<Observer_Component> m_ShownModel;
  bool m_bRefreshPending = false;
  // Server-clock ticks of the last refresh request by raid id, kept while the game runs.
  static inline std::map<int64_t, int64_t> s_dicLastRefreshTicks;
};

class UI_Guild_Raid_RightInfo : public UI_Guild_Raid_BaseInfo {
 public:
  void Refresh() override;
  void RefreshSelectLevel();
  void OnClickLevelDown();
  void OnClickLevelUp();
  void OnClickRaidStart();
  // The mission gauge: 0 for a zero count or value, 1 at or past the count.
  static double MissionGauge(double dValue, double dCount);

  engine::Handle<engine::GameObject> m_InProgressObject;
  engine::Handle<engine::GameObject> m_WaitingObject;
  engine::Handle<ui::Label> m_MissionNameLabel;
  engine::Handle<ui::Label> m_MissionDescLabel;
  engine::Handle<ui::Label> m_MissionValueLabel;
  engine::Handle<ui::Image> m_MissionGaugeImage;
  engine::Handle<ui::Label> m_HPLabel;
  engine::Handle<ui::Image> m_HPGaugeImage;
  engine::Handle<ui::Label> m_TooltipLabel;
  engine::Handle<ui::Label> m_BossTooltipLabel;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<ui::Label> m_LevelLabel;
};

class UI_Guild_Raid_BottomInfo : public UI_Guild_Raid_BaseInfo {
 public:
  void Refresh() override;
  void OnClickTeamSetting();
  void OnClickRaidJoin();
  void OnClickHistory();
  void OnClickResult();
  void OnClickJoinReward();
  void OnClickRanking();

  engine::Handle<ui::Image> m_CostIconImage;
  engine::Handle<ui::Label> m_CostLabel;
  engine::Handle<ui::Button> m_JoinButton;
  engine::Handle<engine::GameObject> m_ResultButtonObject;
  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrTeamSlot;

 private:
  const StageTemplateData* _Stage() const;
  int32_t _TeamType() const;
  void _OnReceivedJoin(ePacketResult eResult, const StageTemplateData* pStage);
};

class UI_Guild_Raid_Main : public CacheObject {
 public:
  // The boss tabs stand for the raid indexes from these.
  static constexpr int32_t kTabRaidIndex[] = {1, 201, 301};
  static constexpr int32_t kNoTabRaidIndex = 101;

  static void BuildTemplate(engine::GameObject& root);
  // Registers the screen's and its popups' templates.
  static void RegisterTemplate();

  int32_t SELECT_INDEX() const { return m_nSelectIndex; }
  int32_t GUILD_RAID_SELECT_LEVEL() const { return m_nSelectLevel; }
  void GUILD_RAID_SELECT_LEVEL(int32_t nLevel) { m_nSelectLevel = nLevel; }
  const stGuildRaidInfo& GUILD_RAID_INFO() const { return m_GuildRaidInfo; }

  // The raid index of the selected tab and level.
  int32_t GetCurrentSelectRaid() const;
  // The guild's current raid when it is the selected row's; null otherwise.
  GuildRaidInstanceData* GetShownRaid() const;
  // The guild's current raid of the selected raid index, whatever its status.
  GuildRaidInstanceData* GetSelectedRaid() const;

  void Refresh();
  void OnClickSelectRaidMonster(int32_t nTab);
  void RaidLevelDown();
  void RaidLevelUp();
  void OnClickExit();

  engine::Handle<UI_Guild_Raid_CenterInfo> m_CenterInfoHandler;
  engine::Handle<UI_Guild_Raid_RightInfo> m_RightInfoHandler;
  engine::Handle<UI_Guild_Raid_BottomInfo> m_BottomInfoHandler;
  std::vector<engine::Handle<UI_Guild_Raid_MonsterIcon>> m_arrMonsterSelect;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _SelectCurrentRaid();
  void _OnPacketComplete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  int32_t m_nSelectIndex = 0;
  int32_t m_nSelectLevel = 1;
  stGuildRaidInfo m_GuildRaidInfo;
  OnPacketComplete m_PacketListener;
};
