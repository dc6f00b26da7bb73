/*
 * The menu object holds two panels, the card list and the act panel, and its two mode methods
 * choose between them, with an episode number passed along when the act panel is wanted. Cards,
 * act entries and the team strip each keep a handle back to a parent, so a click can travel up to
 * the object that holds the shared selection. That selection is one stage template pointer in the
 * act panel, from which the team strip and both popups are given their own copy. Server replies
 * and popup loads come back to the act panel through its private callbacks.
 */
#pragma once
// The daily-dungeon menu over the campaign: the list of dungeon cards, and the act panel of one
// dungeon with its tabs of five acts, the rewards, the entry price, the team and the start,
// mop-up and entry-reset buttons; and the mop-up result and entry-reset popups it opens.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

// Declarations are enough here because the header only stores or passes pointers and handles to
// these types. Code that looks inside one has to include its full definition.
class StageTemplateData;
class TeamInstanceData;
class UI_Team_DeathKnight_EventHandler;
class UI_DailyDungeon_Main;
class UI_DailyDungeon_StageInfo;
namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

// Fills the slots with the team's members the player holds, the highest template priority first;
// slots past the members, or every slot without a team, are emptied.
void ShowTeamMembers(const std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>>& arrSlot,
                     const TeamInstanceData* pTeam);

// What the act panel offers for the selected act.
enum class eDailyDungeonStatus : int32_t { NONE = 0, NOT_CLEAR = 1, CLEAR = 2, NOT_ENOUGH_COUNT = 3 };

// The parent handle of a card is the menu itself, not the list panel that holds the card in its
// vector.
class UI_DailyDungeon_GridItem : public CacheObject {
 public:
  void Refresh();
  // Both the flag and the day text are arguments, so the caller must have decided them before this
  // runs.
  void _RefreshPossible(bool bPossible, const std::string& strPossibleDay);
  void OnClickJoin();

  // Starts at the same value as m_JoinEpisodeType in the act panel, but the two defaults are
  // written separately and a change to one does not reach the other.
  int32_t m_EpisodeType = 7000;
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_CurrentStageNumberLabel;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<ui::Label> m_JoinCountLabel;
  engine::Handle<ui::Image> m_RewardItemImage;
  engine::Handle<ui::Label> m_RewardItemLabel;
  engine::Handle<ui::Label> m_PossibleEnterDayLabel;
  engine::Handle<ui::Button> m_EnterButton;
  engine::Handle<engine::GameObject> m_OpenEffect;
  engine::Handle<UI_DailyDungeon_Main> m_ParentHandler;
};

class UI_DailyDungeon_ActInfo : public CacheObject {
 public:
  void Refresh();
  void Join(int32_t nEpisode);

  std::vector<engine::Handle<UI_DailyDungeon_GridItem>> m_arrGridItem;
  engine::Handle<UI_DailyDungeon_Main> m_ParentHandler;
};

class UI_DailyDungeon_StageInfo_GridItem : public CacheObject {
 public:
  // The entry's place within a tab plus the offset of that tab. With m_Act 3 and m_nOffsetAct 0
  // this is act 3; with an offset of 5 the same entry stands for act 8. Code that needs the real
  // act must use this sum, since m_Act alone repeats from tab to tab.
  int32_t ACT() const { return m_Act + m_nOffsetAct; }
  void Refresh();
  void OnClickSelect();

  int32_t m_Act = 1;
  engine::Handle<ui::Button> m_SelectButton;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<engine::GameObject> m_SelectObject;
  int32_t m_nEpisode = 0;
  int32_t m_nOffsetAct = 0;
  engine::Handle<UI_DailyDungeon_StageInfo> m_ParentHandler;
};

class UI_DailyDungeon_StageInfo_TeamSetting : public CacheObject {
 public:
  const StageTemplateData* STAGE_TEMPLATE_DATA() const { return m_StageTemplateData; }
  // Storing and redrawing are one step, and the pointer is not compared with the old one, so
  // setting the same stage again, or null, still runs Refresh.
  void STAGE_TEMPLATE_DATA(const StageTemplateData* pStage) {
    m_StageTemplateData = pStage;
    Refresh();
  }
  void Refresh();
  void LockButton(bool bLock);
  void OnClickTeamSetting();
  void _TeamSettingLoadComplete(engine::GameObject* pMakeUI);
  void _RefreshTeamSettingExit();

  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrDeathHandler;
  engine::Handle<ui::Button> m_TeamSettingButton;
  engine::Handle<UI_DailyDungeon_StageInfo> m_ParentHandler;

 private:
  // A borrowed pointer that this class never deletes; the template must outlive its use here.
  // Being private, it can change from outside only through the setter, which keeps the display in
  // step.
  const StageTemplateData* m_StageTemplateData = nullptr;
};

class UI_DailyDungeon_StageInfo : public CacheObject {
 public:
  void OnClickTab(int32_t nTab);
  void _RefreshTab();
  void _LastSelect();
  int32_t _GetMyMaxAct() const;
  void SelectTemplateData(const StageTemplateData* pStage);
  void Refresh();
  void _InitRefreshData();
  // Const, so asking for the status leaves the panel as it was. The flag comes from the caller,
  // and the result depends on passing one that is up to date.
  eDailyDungeonStatus _GetStatus(bool bRestJoin) const;
  void OnClickStart();
  void OnClickMopup();
  void OnClickInitCount();
  void OnClickSequentialStart();
  void OnClickExit();

  // Null until a stage has been selected, so callers must be ready for that.
  const StageTemplateData* SELECT_STAGE_TEMPLATE() const { return m_SelectStageTemplateData; }
  int32_t CURRENT_TAB() const { return m_nCurrentTabIndex; }

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Image> m_FirstClearIconImage;
  engine::Handle<ui::Label> m_FirstClearCountLabel;
  engine::Handle<engine::GameObject> m_FirstReceivedCompleteObject;
  // Icons and count labels sit in separate vectors, and nothing in the types keeps their lengths
  // equal; whoever fills one must fill the other to match.
  std::vector<engine::Handle<ui::Image>> m_arrRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardItemCountLabel;
  engine::Handle<ui::Label> m_RestJoinCountLabel;
  engine::Handle<ui::Image> m_CostItemIconImage;
  engine::Handle<ui::Label> m_CostItemCountLabel;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<ui::Button> m_MopupButton;
  engine::Handle<ui::Button> m_ResetButton;
  std::vector<engine::Handle<UI_DailyDungeon_StageInfo_GridItem>> m_arrStageInfoGridItem;
  engine::Handle<UI_DailyDungeon_StageInfo_TeamSetting> m_TeamSettingHandler;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<ui::Label>> m_arrTabOnNameLabel;
  std::vector<engine::Handle<ui::Label>> m_arrTabOffNameLabel;
  engine::Handle<engine::GameObject> m_TimeObject;
  int32_t m_nCurrentTabIndex = 0;
  engine::Handle<UI_DailyDungeon_Main> m_ParentHandler;
  int32_t m_JoinEpisodeType = 7000;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  // The selected act's team has a member; otherwise the player is told so.
  bool _HasTeamMember() const;
  // The stage comes with the reply as an argument, apart from the current selection, and the two
  // can differ if the selection has changed in between.
  void _OnReceivedStart(ePacketResult eResult, const StageTemplateData* pStage);
  void _OnReceivedMopUp(ePacketResult eResult, const json::NodePtr& dicBody);
  void _LoadCompleteMopUpResult(engine::GameObject* pMakeUI);
  void _OnLoadResetPopup(engine::GameObject* pMakeUI);

  const StageTemplateData* m_SelectStageTemplateData = nullptr;
  // Keeps the mop-up data on the panel, because the popup's load callback receives only the
  // created object and has no parameter for the reply.
  json::NodePtr m_dicMopUpResult;
  bool m_bStarted = false;
};

class UI_DailyDungeon_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void ActInfoMode();
  void StageInfoMode(int32_t nEpisode);
  void OnClickClose();

  engine::Handle<UI_DailyDungeon_ActInfo> m_ActInfoHandler;
  engine::Handle<UI_DailyDungeon_StageInfo> m_StageInfoHandler;

 protected:
  void Awake() override;
};

class UI_DailyDungeon_Mopup_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickExit();
  void OnClickADS();
  void _ShowResult(bool bCompleted);

  const json::NodePtr& ARR_REWARD() const { return m_arrReward; }
  // Only stores the list, as the two setters below do with their values; none of them redraws. Set
  // them before calling Refresh, unlike the team strip, whose setter refreshes by itself.
  void ARR_REWARD(json::NodePtr arrReward) { m_arrReward = std::move(arrReward); }
  void SELECT_STAGE_TEMPLATE(const StageTemplateData* pStage) { m_stageTemplateData = pStage; }
  void PARENT_HANDLER(UI_DailyDungeon_StageInfo* pParent) {
    m_ParentHandler = engine::Handle<UI_DailyDungeon_StageInfo>(pParent);
  }

  engine::Handle<ui::Label> m_StageLabel;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIcon;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;
  engine::Handle<engine::GameObject> m_ADSObject;
  engine::Handle<ui::Button> m_ADSButton;
  engine::Handle<ui::Animator> m_ADSAnimator;

 protected:
  void Awake() override;

 private:
  // Static, so there is no popup instance to rely on when the reply arrives: the popup and the act
  // panel both come in as handles and must be checked separately before use.
  static void OnReceivedADS(engine::Handle<UI_DailyDungeon_Mopup_Main> hSelf,
                            engine::Handle<UI_DailyDungeon_StageInfo> hParent, ePacketResult eResult,
                            const json::NodePtr& dicBody);

  json::NodePtr m_arrReward;
  const StageTemplateData* m_stageTemplateData = nullptr;
  engine::Handle<UI_DailyDungeon_StageInfo> m_ParentHandler;
};

class UI_DailyDungeon_Init_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickExit();
  void OnClickBuy();

  void PARENT_HANDLER(UI_DailyDungeon_StageInfo* pParent) {
    m_ParentHandler = engine::Handle<UI_DailyDungeon_StageInfo>(pParent);
  }
  // Stores the pointer without redrawing or taking ownership, so a Refresh has to follow for a new
  // stage to show.
  void STAGE_TEMPLATE_DATA(const StageTemplateData* pStage) { m_StageTemplateData = pStage; }

  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Label> m_RestInitCountLabel;
  engine::Handle<ui::Button> m_BuyButton;

 protected:
  void Awake() override;

 private:
  engine::Handle<UI_DailyDungeon_StageInfo> m_ParentHandler;
  const StageTemplateData* m_StageTemplateData = nullptr;
};

// Gives the menu and its two popups their trees.
void RegisterDailyDungeonMenuTemplates();
