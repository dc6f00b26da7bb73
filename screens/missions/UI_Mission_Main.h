#pragma once
// The mission screen (Pf_Ui_Mission: the daily, weekly and achievement sets in three tabs), the
// event-mission screen the mission shop event names, their rows, and the two badges that say a
// mission can be claimed. All of them read the player's client copy afresh at every refresh and
// change it only through the claim requests.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/UI_RedPoint.h"
#include "missions/AdviceTemplateManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

namespace ui {
class Button;
class Image;
class Label;
class RecyclingList;
}  // namespace ui

class MissionInstanceData;

// One mission row.
class UI_Mission_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Mission_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  // Looked up by id on each use, so a record the answers removed is never read.
  const MissionInstanceData* MISSION_INSTANCE_DATA() const;
  // Stores the record and shows it.
  void MISSION_INSTANCE_DATA(const MissionInstanceData* pMission);
  void Refresh();
  const AdviceFindData* ADVICE_FIND_DATA() const { return m_pAdviceFindData.get(); }
  void OnClickReceived();
  void OnClickAdvice();

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Image> m_ProgressImage;
  engine::Handle<ui::Label> m_ProgressLabel;
  engine::Handle<ui::Image> m_RewardIcon;
  engine::Handle<ui::Label> m_RewardCount;
  engine::Handle<engine::GameObject> m_ReceivedObject;  // the claim button
  engine::Handle<engine::GameObject> m_IngObject;       // in progress
  engine::Handle<engine::GameObject> m_CompleteObject;  // finished
  engine::Handle<engine::GameObject> m_AdviceObject;

 private:
  int64_t m_lMissionID = 0;
  std::unique_ptr<AdviceFindData> m_pAdviceFindData;
};

// The rows of one set in a recycling list: claimable first, then in progress, then finished.
class UI_Mission_Page : public CacheObject {
 public:
  // With a scroll reset the list starts again at its first row with the new rows; without one
  // the cells keep the records they show (so a claimed row stays where it was) and only
  // refresh them.
  void RefreshPage(eMissionInfoType eKind, bool bScrollReset);
  // The same for records the caller collected, in their order before the split.
  void ShowRows(const std::vector<const MissionInstanceData*>& listMission, bool bScrollReset);
  const std::vector<int64_t>& LIST_INSTANCE_DATA() const { return m_listInstanceData; }
  eMissionInfoType MISSION_INFO_TYPE() const { return m_missionInfoType; }
  bool ALL_RECV() const { return m_bAllRecv; }

  engine::Handle<ui::RecyclingList> m_ScrollRect;

 private:
  std::vector<int64_t> m_listInstanceData;
  eMissionInfoType m_missionInfoType = eMissionInfoType::DAILY;
  bool m_bAllRecv = false;
};

class UI_Mission_Main : public CacheObject {
 public:
  static constexpr int32_t kTabCount = 3;
  static void BuildTemplate(engine::GameObject& root);
  // Registers Pf_Ui_Mission, the event-mission screen, the row template and the event-mission icon.
  static void RegisterTemplate();

  int32_t CURRENT_TAB() const { return m_nCurrentTab; }
  void OnClickTabButton(int32_t nIndex);
  void OnClickAllRecv();
  void OnClickExit();

  engine::Handle<engine::GameObject> m_arrTabOn[kTabCount];
  engine::Handle<engine::GameObject> m_arrTabOff[kTabCount];
  engine::Handle<ui::Button> m_AllRecvButton;
  engine::Handle<UI_Mission_Page> m_missionPage;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _RefreshTab();
  void _RefreshPage(bool bScrollReset);
  void _RefreshCB(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceived(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  int32_t m_nCurrentTab = 0;
  bool m_bListening = false;
};

// The event-mission screen: the event set's listed missions, the same rows as the mission screen.
class UI_MissionEvent_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh(bool bScrollReset);
  void OnClickAllRecv();
  void OnClickExit();

  engine::Handle<UI_Mission_Page> m_missionPage;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void _OnReceived(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
};

// Lit while a daily, weekly or achievement mission can be claimed; each set can be left out.
class UI_RedPoint_Mission : public UI_RedPoint_Base {
 public:
  // Achievements are many: the scan rests a frame after each run of this many that fail.
  static constexpr int kAchievementsPerFrame = 10;
  engine::Routine CheckRedPoint() override;

  bool m_DailyCheck = true;
  bool m_WeeklyCheck = true;
  bool m_AchievementCheck = true;
};

// Lit while an event mission can be claimed.
class UI_RedPoint_EventMission : public UI_RedPoint_Base {
 public:
  engine::Routine CheckRedPoint() override;
};
