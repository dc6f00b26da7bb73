/*
 * Declares the components of one screen and its popups as a tree linked in both directions. The
 * main component holds the episode list and the stage panel and offers one mode call for each, the
 * stage mode taking the episode number. List entries, panels and popups hold a handle back to
 * their owner, so a click can be passed up from an entry to its panel and on to the main
 * component. The stage panel keeps the selected stage and tab and exposes them through getters to
 * its act entries, team part and popups. Stage templates travel as raw const pointers that start
 * null and are not released here.
 */
#pragma once
// The wraith area: the list of the ten wraith episodes, and the stage panel of one episode with
// its grade tabs of five acts, the rewards with the team's bonus, the entry price and entries
// left, the team and the start, mop-up and sequential buttons; and its reset and mop-up popups.
// Nothing in the game opens it.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class StageTemplateData;
class UI_Team_DeathKnight_EventHandler;
class UI_WraithArea_Main;
class UI_WraithArea_ActInfo;
class UI_WraithArea_StageInfo;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// One entry of the episode list. It carries its own episode number and a handle to the list, whose
// public Join takes such a number.
class UI_WraithArea_GridItem : public CacheObject {
 public:
  void Refresh();
  void OnClickJoin();

  engine::Handle<ui::Label> m_CurrentStageNumber;
  engine::Handle<ui::Label> m_RewardItemLabel;
  engine::Handle<engine::GameObject> m_LockObject;
  int32_t m_EpisodeType = 1000;
  engine::Handle<ui::Label> m_EnterCountLabel;
  engine::Handle<UI_WraithArea_ActInfo> m_ParentHandler;
};

class UI_WraithArea_ActInfo : public CacheObject {
 public:
  void Refresh();
  void Join(int32_t nEpisode);

  std::vector<engine::Handle<UI_WraithArea_GridItem>> m_arrGridItem;
  engine::Handle<UI_WraithArea_Main> m_ParentHandler;

 protected:
  // The list is filled from Start, while the team part below refreshes from OnEnable. Code that
  // changes what the list shows later has to call Refresh itself.
  void Start() override { Refresh(); }
};

class UI_WraithArea_StageInfo_GridItem : public CacheObject {
 public:
  // The act is the entry's own number plus an offset, so the same entries can stand for a later
  // block of acts. With m_Act 2 and an offset of 5 it gives 7; with the default offset of 0 it
  // gives m_Act unchanged.
  int32_t ACT() const { return m_Act + m_nOffsetAct; }
  void Refresh();
  void OnClickSelect();

  int32_t m_Act = 1;
  engine::Handle<ui::Button> m_SelectButton;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<engine::GameObject> m_SelectObject;
  int32_t m_nEpisode = 0;
  int32_t m_nOffsetAct = 0;
  engine::Handle<UI_WraithArea_StageInfo> m_ParentHandler;
};

class UI_WraithArea_StageInfo_TeamSetting : public CacheObject {
 public:
  const StageTemplateData* STAGE_TEMPLATE_DATA() const { return m_StageTemplateData; }
  // Assigning a stage redraws at once, even when the pointer is the same or null, so no separate
  // Refresh is needed after it.
  void STAGE_TEMPLATE_DATA(const StageTemplateData* pStage) {
    m_StageTemplateData = pStage;
    Refresh();
  }
  void Refresh();
  void OnClickTeamSetting();
  void _TeamSettingLoadComplete(engine::GameObject* pMakeUI);
  void _RefreshTeamSettingExit();

  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrDeathHandler;
  engine::Handle<UI_WraithArea_StageInfo> m_ParentHandler;

 protected:
  // Enabling can come before a stage has been assigned, so Refresh has to cope with a null
  // m_StageTemplateData.
  void OnEnable() override { Refresh(); }

 private:
  // Borrowed pointer: the template must outlive this component or be replaced before it goes away.
  const StageTemplateData* m_StageTemplateData = nullptr;
};

// The hub of the stage view: it holds the selection, sends the start and mop-up requests, takes
// their answers and receives the popups once they are made. The act entries, the team part and
// both popups point back to it.
class UI_WraithArea_StageInfo : public CacheObject {
 public:
  void OnClickTab(int32_t nTab);
  void SelectTemplateData(const StageTemplateData* pStage);
  void Refresh();
  void OnClickStart();
  void OnClickMopUp();
  void OnClickSequential();
  void OnClickSquentialEnd();
  void OnClickInitCount();
  void OnClickExit();

  const StageTemplateData* SELECT_STAGE_TEMPLATE() const { return m_SelectStageTemplateData; }
  int32_t CURRENT_TAB() const { return m_nCurrentTabIndex; }
  // Reads true from construction until something clears the flag, so true alone does not prove
  // that a countdown has been started.
  bool ON_COROUTINE() const { return m_bOnCoroutine; }

  engine::Handle<ui::Label> m_EpisodeNameLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Image> m_FirstRewardIconImage;
  engine::Handle<ui::Label> m_FirstRewardCountLabel;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;
  engine::Handle<ui::Label> m_RestJoinCountLabel;
  engine::Handle<ui::Image> m_CostItemIconImage;
  engine::Handle<ui::Label> m_CostItemCountLabel;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<ui::Button> m_MopUpButton;
  engine::Handle<ui::Button> m_SequentialButton;
  std::vector<engine::Handle<engine::GameObject>> m_arrStartObject;
  engine::Handle<engine::GameObject> m_ResetObject;
  engine::Handle<engine::GameObject> m_SequentialEndObject;
  engine::Handle<ui::Label> m_SequentialEndTimeLavel;
  std::vector<engine::Handle<UI_WraithArea_StageInfo_GridItem>> m_arrGridItem;
  engine::Handle<UI_WraithArea_StageInfo_TeamSetting> m_TeamSettingHandler;
  // The on and off objects and their name labels are four separate lists. Nothing in the type
  // keeps their lengths equal, so adding a tab means extending each of them.
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<ui::Label>> m_arrTabOnNameLabel;
  std::vector<engine::Handle<ui::Label>> m_arrTabOffNameLabel;
  engine::Handle<engine::GameObject> m_FirstReceivedCompleteObject;
  int32_t m_nCurrentTabIndex = 0;
  engine::Handle<UI_WraithArea_Main> m_ParentHandler;
  // Starts at the same value as m_EpisodeType in the list entries; keep the two defaults in step.
  int32_t m_JoinEpisodeType = 1000;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void _InitRefreshData();
  // The stage's team holds the episode's hero; otherwise the player is told so.
  bool _CheckTeam() const;
  void _SendStart(bool bSequential);
  // The sequential flag is handed over again with the answer, because the result code alone does
  // not tell which kind of start was asked for.
  void _OnReceivedStart(ePacketResult eResult, bool bSequential);
  void _OnReceivedMopUp(ePacketResult eResult, const json::NodePtr& dicBody);
  // Receives only the made object, so whatever the popup needs from the mop-up answer must already
  // be held in a member.
  void _LoadCompleteMopUpResult(engine::GameObject* pMakeUI);
  void _OnLoadResetPopup(engine::GameObject* pMakeUI);
  // The count is passed by value, so the routine works on its own copy and does not depend on a
  // variable of the caller that may be gone when it resumes.
  engine::Routine _SequentialCountdown(int32_t nCount);

  const StageTemplateData* m_SelectStageTemplateData = nullptr;
  bool m_bOnCoroutine = true;
  // Holds mop-up data beyond the call that delivered it, since the answer and the made popup
  // arrive in separate calls.
  json::NodePtr m_dicMopUpResult;
};

// Owns the choice between the two views; the panels reach it through their parent handles to
// change mode.
class UI_WraithArea_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void ActInfoMode();
  void StageInfoMode(int32_t nEpisode);

  engine::Handle<UI_WraithArea_ActInfo> m_ActInfoHandler;
  engine::Handle<UI_WraithArea_StageInfo> m_StageInfoHandler;
  engine::Handle<ui::Label> m_BottomDescLabel;

 protected:
  void Awake() override;
};

class UI_WraithArea_Init_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickBuy();
  void OnClickExit();
  // The answer to a reset purchase; no request of the game is answered to it.
  void OnReceivedWraithInitCount(ePacketResult eResult);

  // Takes a raw pointer and wraps it in a handle for storage. Unlike the team part's stage setter,
  // neither setter here redraws, so set both values before calling Refresh.
  void PARENT_HANDLER(UI_WraithArea_StageInfo* pParent) {
    m_ParentHandler = engine::Handle<UI_WraithArea_StageInfo>(pParent);
  }
  void STAGE_TEMPLATE_DATA(const StageTemplateData* pStage) { m_StageTemplateData = pStage; }

  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Label> m_RestInitCountLabel;
  engine::Handle<ui::Button> m_BuyButton;

 private:
  engine::Handle<UI_WraithArea_StageInfo> m_ParentHandler;
  const StageTemplateData* m_StageTemplateData = nullptr;
};

// Result popup of a mop-up. It is filled through setters that only store, so the reward arrays,
// stage and parent should be in place before Refresh runs.
class UI_Wraith_MopUp_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickReMopUp();
  void OnClickExit();

  // Taken by value and moved into the member, so a caller passing a temporary or a moved pointer
  // causes no extra copy of it.
  void ARR_REWARD_1(json::NodePtr arr) { m_arrReward1 = std::move(arr); }
  void ARR_REWARD_2(json::NodePtr arr) { m_arrReward2 = std::move(arr); }
  void ARR_REWARD_3(json::NodePtr arr) { m_arrReward3 = std::move(arr); }
  void SELECT_STAGE_TEMPLATE(const StageTemplateData* pStage) { m_SelectStageTemplateData = pStage; }
  void PARENT_HANDLER(UI_WraithArea_StageInfo* pParent) {
    m_ParentHandler = engine::Handle<UI_WraithArea_StageInfo>(pParent);
  }

  std::vector<engine::Handle<ui::Image>> m_arrRewardIcon1;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel1;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIcon2;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel2;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIcon3;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel3;
  // No setter supplies a total, so these widgets have no array of their own as the three reward
  // groups do.
  std::vector<engine::Handle<ui::Image>> m_arrTotalRewardIcon;
  std::vector<engine::Handle<ui::Label>> m_arrTotalRewardLabel;

 private:
  json::NodePtr m_arrReward1;
  json::NodePtr m_arrReward2;
  json::NodePtr m_arrReward3;
  const StageTemplateData* m_SelectStageTemplateData = nullptr;
  engine::Handle<UI_WraithArea_StageInfo> m_ParentHandler;
};

// Gives the area's screen and its two popups their trees.
void RegisterWraithAreaTemplates();
