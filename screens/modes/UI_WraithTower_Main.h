#pragma once
// The wraith tower's main screen: the floor to fight with its featured hero and buff, the join
// price, the sequential starts left today, the tower team and the start, sequential, reset and
// mop-up buttons; the popup that sells a reset of the sequential starts, and the mop-up's result
// with its video bonus.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class StageInstanceData;
class StageTemplateData;
class UI_Team_DeathKnight_EventHandler;
struct WraithTowerTemplateData;
namespace engine {
class GameObject;
}
namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

// The tower's stage template and the player's progress record of it (null before the first start).
struct stWraithTowerStage {
  const StageTemplateData* m_pTemplate = nullptr;
  const StageInstanceData* m_pRecord = nullptr;
};

class UI_WraithTower_Main;
class UI_WraithTower_TeamSetting;

class UI_WraithTower_BaseInfo_EventHandler : public CacheObject {
 public:
  UI_WraithTower_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_WraithTower_Main* pParent) { m_ParentHandler = pParent; }
  const WraithTowerTemplateData* WRAITH_TOWER_TEMPLATE() const { return m_WraithTowerTemplate; }
  void WRAITH_TOWER_TEMPLATE(const WraithTowerTemplateData* pRow) { m_WraithTowerTemplate = pRow; }
  virtual void Refresh() {}

 protected:
  engine::Handle<UI_WraithTower_Main> m_ParentHandler;
  const WraithTowerTemplateData* m_WraithTowerTemplate = nullptr;
};

class UI_WraithTower_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
  static stWraithTowerStage STAGE_INSTANCE_DATA();

  void Refresh();
  void OnClickExit();

  std::vector<engine::Handle<UI_WraithTower_BaseInfo_EventHandler>> m_arrHandler;

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
};

class UI_WraithTower_Left_EventHandler : public UI_WraithTower_BaseInfo_EventHandler {
 public:
  void Refresh() override;
  void OnClickDetail();

  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_FloorLabel;
  engine::Handle<engine::GameObject> m_DetailObject;

 protected:
  void OnEnable() override;
};

class UI_WraithTower_Right_EventHandler : public UI_WraithTower_BaseInfo_EventHandler {
 public:
  void Refresh() override;
  void OnClickRanking();

  engine::Handle<ui::Image> m_CharacterImage;
  engine::Handle<ui::Label> m_BuffLabel;
};

class UI_WraithTower_Bottom_EventHandler : public UI_WraithTower_BaseInfo_EventHandler {
 public:
  void Refresh() override;
  void _RefreshButton();
  // Whether a floor has been cleared.
  static bool _GetStatus(const StageInstanceData* pRecord);

  void OnClickStart();
  void OnClickSequential();
  void OnClickSequentialInit();
  void OnClickMopup();
  void _OnReceived(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedSequential(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedMopUp(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _RefreshCB(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  engine::Handle<ui::Image> m_RequireItemImage;
  engine::Handle<ui::Label> m_RequireItemLabel;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<ui::Button> m_SequentialButton;
  engine::Handle<ui::Label> m_SequentialCountLabel;
  engine::Handle<ui::Button> m_SequentialInitButton;
  engine::Handle<ui::Button> m_MopupButton;
  engine::Handle<UI_WraithTower_TeamSetting> m_TeamSettingHandler;
  const StageTemplateData* m_StageTemplateData = nullptr;
  json::NodePtr m_dicMopUpResult;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _LoadCompleteMopUpResult(engine::GameObject* pMakeUI);
  // The tower team exists with a member; otherwise the player is told and nothing is sent.
  bool _CheckTeam() const;
  void _EnterTower(bool bSequential);
  bool m_bListening = false;
};

// The rules panel the left panel toggles; it has no behaviour of its own.
class UI_WraithTower_Detail_Main : public CacheObject {};

// The tower team's members, the strongest first, and the way to edit the team.
class UI_WraithTower_TeamSetting : public CacheObject {
 public:
  static constexpr int kSlots = 5;

  UI_WraithTower_Bottom_EventHandler* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_WraithTower_Bottom_EventHandler* pParent) { m_ParentHandler = pParent; }
  const StageTemplateData* STAGE_TEMPLATE_DATA() const { return m_StageTemplateData; }
  void STAGE_TEMPLATE_DATA(const StageTemplateData* pStage) { m_StageTemplateData = pStage; }

  void Refresh();
  void OnClickTeamSetting();
  void _RefreshTeamSettingExit();

  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrDeathHandler;

 protected:
  void OnEnable() override { Refresh(); }

 private:
  void _TeamSettingLoadComplete(engine::GameObject* pMakeUI);

  engine::Handle<UI_WraithTower_Bottom_EventHandler> m_ParentHandler;
  const StageTemplateData* m_StageTemplateData = nullptr;
};

// The mop-up's result: the cleared floor, the rewards one per slot, and a video that pays the
// list once more.
class UI_WraithTower_Mopup_Main : public CacheObject {
 public:
  static constexpr int kSlots = 4;
  static void BuildTemplate(engine::GameObject& root);

  const json::NodePtr& ARR_REWARD() const { return m_arrReward; }
  void ARR_REWARD(json::NodePtr arrReward) { m_arrReward = std::move(arrReward); }
  void PARENT_HANDLER(UI_WraithTower_Main* pParent) { m_ParentHandler = pParent; }

  void Refresh();
  void OnClickADS();
  void _ShowResult(bool bWatched);
  void OnClickExit();

  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_FloorLabel;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIcon;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;
  engine::Handle<engine::GameObject> m_ADSObject;
  engine::Handle<ui::Button> m_ADSButton;
  engine::Handle<ui::Animator> m_ADSAnimator;

 protected:
  void Awake() override;

 private:
  static void OnReceivedADS(engine::Handle<UI_WraithTower_Mopup_Main> hSelf,
                            engine::Handle<UI_WraithTower_Main> hParent, ePacketResult eResult,
                            const json::NodePtr& dicBody);

  engine::Handle<UI_WraithTower_Main> m_ParentHandler;
  json::NodePtr m_arrReward;
};

class UI_WraithTower_Init_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickBuy();
  void OnClickExit();
  void OnReceived(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Button> m_BuyButton;
  engine::Handle<UI_WraithTower_Bottom_EventHandler> m_ParentHandler;
  const StageTemplateData* m_StageTemplateData = nullptr;

 protected:
  void Awake() override;
};

// The battle header of a tower floor: its one button pauses.
class UI_Stage_WraithTower : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
  void OnClickPause();
};

// The pause popup: resume, leave to the tower screen, or leave to the campaign. Leaving takes the
// floor buff back and ends a sequential run before the campaign start is sent, and changes state
// whatever the answer.
class UI_Wraith_Pause_Popup : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
  void OnClickResume();
  void OnClickExit();
  void OnClickCampaignMode();
  void _OnReceivedExit(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _OnReceivedCampaignMode(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

 protected:
  void Awake() override;

 private:
  void _Leave(void (UI_Wraith_Pause_Popup::*pOnReceived)(ePacketMessageType, ePacketResult, const json::NodePtr&));
};

// The tower's screens, by their template names.
void RegisterWraithTowerTemplates();
