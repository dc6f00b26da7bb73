/*
 * Builds the stage screen's widget tree, keeps its parts current and opens other screens from its
 * buttons. BuildTemplate creates the objects and binds the buttons; Awake subscribes to the game
 * and chat managers and draws the parts for the first time; two routines then redraw the speed
 * boost and the auto time while the screen is enabled. The event buttons share _RefreshIcon, which
 * pairs a holder with an icon made inside it, and several click handlers test that icon before
 * acting. Callbacks for server answers and loaded screens hold a handle and not a pointer, because
 * the screen may be destroyed before they run. The guide mission panel keeps only a mission's ID
 * and looks the record up each time.
 */
#include "screens/stage/UI_Stage_EventHandler.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "battle/CharacterManager.h"
#include "core/ContentsConditionManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_DeferredPopups.h"
#include "core/ui/UI_Dialog_Event_Main.h"
#include "core/ui/WidgetUtil.h"
#include "data/CharacterTemplateData.h"
#include "data/InfoManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/RebirthFactory.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/AttendanceTemplateManager.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "missions/GameEventManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/QuizTemplateManager.h"
#include "platform/Services.h"
#include "platform/assets/Assets.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/buildings/UI_Altar.h"
#include "screens/buildings/UI_Pet_Incubator.h"
#include "screens/buildings/UI_Refinery.h"
#include "screens/missions/UI_GuideMission_Popups.h"
#include "screens/missions/UI_Mission_Main.h"
#include "screens/missions/UI_Month_Attend.h"
#include "screens/missions/UI_PostBox_Main.h"
#include "screens/stage/StageHeroStrip.h"
#include "screens/stage/UI_Combat_Main.h"
#include "screens/stage/UI_Stage_Arena.h"
#include "screens/stage/UI_Stage_GuildRaid.h"
#include "screens/stage/UI_Stage_QuickMenu.h"
#include "screens/stage/UI_Stage_Widgets.h"
#include "server/ClientNetworkManager.h"
#include "shop/RouletteTemplateManager.h"
#include "shop/ShopTabType.h"
#include "shop/ShopTemplateManager.h"
#include "shop/ui/UI_Package_Shop_Main.h"
#include "shop/ui/UI_RedPoint_Chest.h"
#include "shop/ui/UI_RedPoint_Roulette.h"
#include "shop/ui/UI_RedPoint_SecretShop.h"
#include "social/ChatMessageManager.h"
#include "stage/ArenaGameManager.h"
#include "stage/AutoInstanceData.h"
#include "stage/AutoInstanceManager.h"
#include "stage/GameManager.h"
#include "stage/GameManagerLinks.h"
#include "stage/StageInstanceData.h"

namespace {

constexpr const char* kEnemyList = "ENEMY_LIST";
constexpr int64_t kDayTicks = DateTime::kTicksPerDay;

using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetState;

// The handle is emptied here as well, so a test such as "is there an icon" is false at once,
// whenever the engine actually removes the object.
void DestroyObject(engine::Handle<engine::GameObject>& hObject) {
  if (engine::GameObject* pObject = hObject.Get()) engine::Destroy(pObject);
  hObject.Reset();
}

// Null stands for every way of having no prefab: an empty name, no UIManager, or whatever the
// manager gives for a name it cannot serve. Callers then draw nothing.
engine::Prefab* UIPrefab(const std::string& strName) {
  if (strName.empty() || !UIManager::HasInstance()) return nullptr;
  return UIManager::Instance()->GetUIPrefab(strName);
}

using widget_util::OpenScreen;

// Data names a screen only by an eUIType value name; any other text opens nothing.
void OpenNamedScreen(const std::string& strName, eUIType ePriority) {
  eUIType eType = eUIType::None;
  if (strName.empty() || !TryParseUIType(strName, eType) || eType == eUIType::None) return;
  OpenScreen(eType, ePriority);
}

// Null for a missing body, a body that is not an object, a missing slot or a slot of another kind,
// so a caller needs just one test before using the answer.
json::NodePtr AnswerObject(const json::NodePtr& dicBody, ePacketBodyType eSlot) {
  if (!dicBody || !dicBody->IsObject()) return nullptr;
  json::NodePtr value = dicBody->Get(GetPacketBodyTypeName(eSlot));
  return value && value->IsObject() ? value : nullptr;
}

// May be null when no layout is current; each caller tests for that.
const ShopDateData* CurrentShopLayout() { return ShopTemplateManager::Instance()->GetCurrentDateShopListData(); }

const GameShopEventData* CurrentShopEvent(eGameEventType eType) {
  return GameEventManager::Instance()->GetCurrentDataGameShopEventData(eType);
}

// The remaining ticks and the icon name of the boost in force, picked as the game manager picks
// the time scale but without looking at a running warp.
struct stSpeedView {
  // False means there is no speed manager to ask, and the widget is then left as it was. A
  // remaining time of zero, by contrast, is a real answer and blanks the time text.
  bool m_bKnown = false;
  int64_t m_lRemain = 0;
  std::string m_strIcon;
};

// Works down a fixed order: the default icon when no boost is in use, then the x3 pass, then the
// fast-speed bank. A later source is asked only when the earlier one gives no time.
stSpeedView PickSpeedView() {
  stSpeedView view;
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  if (!pLinks || !pLinks->HasSpeedManager()) return view;
  view.m_bKnown = true;
  const InfoManager* pInfo = InfoManager::Instance();
  stSpeedInfo defaultInfo;
  const bool bDefault = pInfo->GetDefaultSpeedInfo(defaultInfo);
  const std::string strDefaultIcon = bDefault ? defaultInfo.ICON : std::string();
  // The default icon is set before any boost is looked at, so each early return below already
  // carries a usable view.
  view.m_strIcon = strDefaultIcon;
  if (!pLinks->IsSpeedUse()) return view;

  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  if (stSpeedInfo tripleInfo; pInfo->GetSpeedInfo(eSpeedInfoKey::TRIPLE, tripleInfo)) {
    // The optional keeps "no x3 pass found" apart from "a pass found that has run out", which is a
    // value of zero or less.
    std::optional<int64_t> lTripleRemain;
    for (const std::string& strShopKey : tripleInfo.LIST_SPEED_PACKAGE) {
      for (const std::string& strPassKey : pLinks->GetShopDailyPassKeys(strShopKey)) {
        stDailyPass pass;
        // A key without a pass, or a pass that does not carry the x3 speed, does not end the
        // search; the next key is tried.
        if (!pLinks->GetDailyPass(strPassKey, pass) || pass.TRIPLE_SPEED != 1) continue;
        // Start plus length minus now: a 30-day pass started 12 days ago leaves 18 days' worth of
        // ticks, and one started 31 days ago gives minus one day.
        lTripleRemain = pass.START_DATE_TICKS + static_cast<int64_t>(pass.DAYS) * kDayTicks - lNow;
        break;
      }
      // Only the first x3 pass counts: when it has run out, no later one is looked at.
      if (lTripleRemain) break;
    }
    // A pass that has run out falls through to the bank below instead of ending with an empty
    // timer.
    if (lTripleRemain && *lTripleRemain >= 1) {
      view.m_lRemain = *lTripleRemain;
      // A speed entry whose speed is zero counts as having no icon of its own, so the default one
      // is shown beside the remaining time.
      view.m_strIcon = tripleInfo.SPEED != 0 ? tripleInfo.ICON : strDefaultIcon;
      return view;
    }
  }
  if (stSpeedBank bank; pLinks->GetFastSpeedBank(bank)) {
    view.m_lRemain = bank.REST_TICKS;
    stSpeedInfo bankInfo;
    // The order of the conditions matters: bankInfo is read only after the lookup has reported
    // that it filled it. The bank's time is shown even when the icon falls back to the default.
    view.m_strIcon =
        pInfo->GetSpeedInfo(bank.SPEED_INFO_TKEY, bankInfo) && bankInfo.SPEED != 0 ? bankInfo.ICON : strDefaultIcon;
  }
  return view;
}

// A badge on the button: its marker is a child the badge shows while something waits there.
template <class TBadge>
void AddBadge(engine::GameObject& button) {
  // The badge component sits on the button and not on the marker, so it stays enabled while the
  // marker is hidden and can show it again. TBadge must have an m_RedPointObject member.
  engine::GameObject* pMarker = template_build::AddChild(button, "RedPoint");
  pMarker->AddComponent<ui::Image>();
  pMarker->SetActive(false);
  button.AddComponent<TBadge>()->m_RedPointObject = pMarker;
}

}  // namespace

// ---- UI_GuideMission_Main ----

const MissionInstanceData* UI_GuideMission_Main::MISSION_INSTANCE_DATA() const {
  // Looked up by ID on each call, so a record the manager has replaced or dropped is never reached
  // through an old pointer. ID 0 means no mission is set.
  const MissionInstanceManager* pMissions = SelfManager<MissionInstanceManager>();
  return pMissions && m_lMissionID != 0 ? pMissions->GetInstanceData(m_lMissionID) : nullptr;
}

// Only the ID is kept. Passing null sets it to 0, and the Refresh that follows then returns early
// and leaves the labels as they were.
void UI_GuideMission_Main::MISSION_INSTANCE_DATA(const MissionInstanceData* pMission) {
  m_lMissionID = pMission ? pMission->UNIQUE_ID() : 0;
  Refresh();
}

// Clear covers two cases: a mission past its last step, and one whose current step is fulfilled
// but not yet claimed. Refresh tells them apart with IsMax. Without a mission the status is
// running.
UI_GuideMission_Main::eStatus UI_GuideMission_Main::STATUS() const {
  const MissionInstanceData* pMission = MISSION_INSTANCE_DATA();
  if (pMission && (pMission->IsMax() || MissionInstanceManager::MissionCompleteCheck(pMission, SelfUser())))
    return eStatus::CLEAR;
  return eStatus::RUNNING;
}

bool UI_GuideMission_Main::GetShownStep(stMissionTemplateData& step) const {
  const MissionInstanceData* pMission = MISSION_INSTANCE_DATA();
  const MissionTemplateData* pTemplate = pMission ? pMission->MISSION_TEMPLATE() : nullptr;
  if (!pTemplate) return false;
  int32_t nLevel = pMission->MISSION_LEVEL();
  int32_t nSpecial = pMission->MISSION_SPECIAL_LEVEL();
  // A finished mission stands past its ladder: it shows the step it finished on.
  if (pMission->IsMax()) {
    // A finished mission at level 6 and special level 1 is shown as level 5; the special level
    // would drop to 0 and is held at 1.
    nLevel -= 1;
    nSpecial = std::max(nSpecial - 1, 1);
  }
  // The lookup fills step and returns its kind; NONE means there is no such step and the method
  // reports false.
  return pTemplate->GetMissionTemplateData(nLevel, nSpecial, step) != eMissionTemplateSpecialType::NONE;
}

void UI_GuideMission_Main::Refresh() {
  const MissionInstanceData* pMission = MISSION_INSTANCE_DATA();
  UserData* pSelf = SelfUser();
  // Until the mission, its template and the player's data are all there, the panel keeps its
  // present look.
  if (!pMission || !pSelf || !pMission->MISSION_TEMPLATE()) return;
  const bool bFinished = pMission->IsMax();
  const bool bClear = STATUS() == eStatus::CLEAR;
  SetActive(m_InfoObject, !bClear);
  SetActive(m_ClearObject, bClear);
  // A finished mission shows the clear part too, but it has nothing left to claim, so its button
  // stays dead.
  if (ui::Button* pButton = m_ClearButton.Get()) pButton->SetInteractable(bClear && !bFinished);
  stMissionTemplateData step;
  GetShownStep(step);
  if (ui::Label* pTitle = m_MissionLabel.Get()) pTitle->SetText(Localised(step.NAME));
  if (ui::Label* pDesc = m_DescLabel.Get()) pDesc->SetText(Localised(step.DESC));
  ui::Label* pProgress = m_ProgressLabel.Get();
  if (!pProgress) return;
  // Past the last step there is no requirement to count towards, so the progress text is hidden.
  if (bFinished) {
    pProgress->GetGameObject()->SetActive(false);
    return;
  }
  pProgress->GetGameObject()->SetActive(true);
  const MissionConditionData* pCondition = pMission->GetCurrentCondition();
  if (!pCondition) return;
  double dCurrent = 0;
  double dRequired = 0;
  MissionInstanceManager::GetMissionCurrentCount(pMission, pSelf, dCurrent, dRequired);
  // Stages read as the numbers the campaign shows; every other count in the big-number form.
  const eMissionConditionType eType = pCondition->CONDITION_TYPE();
  const bool bPlain = eType == eMissionConditionType::STAGE_MAX || eType == eMissionConditionType::STAGE_CLEAR_COUNT;
  auto text = [bPlain](double dValue) {
    return bPlain ? text::FormatGeneral(dValue) : VornaGlobal::ConvertVornaNumber(dValue, 0);
  };
  // At stage 12 with stage 50 required, the label reads (12 / 50).
  pProgress->SetText("(" + text(dCurrent) + " / " + text(dRequired) + ")");
}

void UI_GuideMission_Main::OnEnable() {
  Refresh();
  // The flag keeps the panel from being added twice, which would run Refresh twice for each
  // answer; OnDisable relies on it in the same way.
  if (m_bListening) return;
  ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(
      OnPacketComplete::Bind(this, &UI_GuideMission_Main::_OnPacketComplete));
  m_bListening = true;
}

void UI_GuideMission_Main::OnDisable() {
  if (!m_bListening) return;
  m_bListening = false;
  // The network manager may be gone before the panel at shutdown. The delegate is bound anew to
  // the same object and method, so it has to compare equal to the one that was added.
  if (ClientNetworkManager::HasInstance()) {
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(
        OnPacketComplete::Bind(this, &UI_GuideMission_Main::_OnPacketComplete));
  }
}

// Neither the kind of message nor its result is looked at: any answer may have moved the mission's
// count.
void UI_GuideMission_Main::_OnPacketComplete(ePacketMessageType, ePacketResult, const json::NodePtr&) { Refresh(); }

namespace {

// Both popups get the panel and the step shown, then refresh.
template <class TPopup>
void OpenGuidePopup(eUIType eType, UI_GuideMission_Main* pPanel, const stMissionTemplateData& step) {
  // The popup is made through a callback, so the panel is held by handle and the step is copied
  // into the callback, which does not depend on the caller's variables.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [hPanel = engine::Handle<UI_GuideMission_Main>(pPanel), step](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = engine::IsAlive(pMade) ? pMade->GetComponent<TPopup>() : nullptr;
        if (!pPopup) return;
        // Panel and step are set before Refresh, which has them to draw from. If the panel has
        // gone in the meantime, the popup gets a null parent.
        pPopup->PARENT_HANDLER(hPanel.Get());
        pPopup->MISSION_TEMPLATE_DATA(step);
        pPopup->Refresh();
      },
      false);
}

}  // namespace

void UI_GuideMission_Main::OnClickInfo() {
  stMissionTemplateData step;
  if (!GetShownStep(step)) return;
  OpenGuidePopup<UI_GuideMission_Info_Popup>(eUIType::Pf_Ui_Guide_Mission_Info_Popup, this, step);
}

void UI_GuideMission_Main::OnClickClear() {
  const MissionInstanceData* pMission = MISSION_INSTANCE_DATA();
  stMissionTemplateData step;
  // Without a step to show there would be nothing for the reward popup, so no claim is sent
  // either.
  if (!pMission || !GetShownStep(step)) return;
  // The step being claimed is kept now: the answer moves the mission on to the next one.
  ClientNetworkManager::Instance()->SendMissionComplete(
      pMission, static_cast<int32_t>(pMission->MISSION_TYPE()),
      [hSelf = engine::Handle<UI_GuideMission_Main>(this), step](ePacketMessageType, ePacketResult eResult,
                                                                 const json::NodePtr&) {
        if (UI_GuideMission_Main* pSelf = hSelf.Get()) pSelf->_OnReceivedMissionComplete(step, eResult);
      });
}

void UI_GuideMission_Main::_OnReceivedMissionComplete(const stMissionTemplateData& step, ePacketResult eResult) {
  // A refused claim paid nothing, so it shows no reward.
  if (!IsPacketSuccess(eResult)) return;
  // The popup gets the step that was claimed, while the Refresh below redraws the panel from the
  // mission as it stands after the answer.
  OpenGuidePopup<UI_GuideMission_Reward_Popup>(eUIType::Pf_Ui_Guide_Mission_Reward_Popup, this, step);
  Refresh();
}

// ---- UI_Stage_EventHandler: the template ----

void UI_Stage_EventHandler::RegisterTemplate() {
  // Templates are found by name later on, so this has to run before the screen is made: Awake asks
  // for the two small templates registered below.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Stage)), &BuildTemplate);
  // The warp effect and the ranking-competition icon are small templates of the same bundle.
  assets::AssetRegistry::RegisterTemplate(kWarpEffectTemplate, [](engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Image>();
  });
  assets::AssetRegistry::RegisterTemplate(kBreezeMissionIconTemplate, [](engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Image>();
  });
  // The quick menu the contents button opens and the damage meter a raid's result opens.
  UI_Stage_QuickMenu::RegisterTemplate();
  UI_Combat_Main::RegisterTemplate();
}

void UI_Stage_EventHandler::BuildTemplate(engine::GameObject& root) {
  using template_build::AddChild;
  using template_build::AddLabel;
  root.AddComponent<ui::RectTransform>();
  // The handler comes first so the buttons can bind to it; its Awake runs once the whole tree is
  // built and active.
  auto* pHandler = root.AddComponent<UI_Stage_EventHandler>();

  // The parent is a parameter because the package button sits inside another button's object; the
  // rest hang from the root.
  auto button = [&](engine::GameObject& parent, const char* szName, void (UI_Stage_EventHandler::*pMethod)()) {
    engine::GameObject* pObject = AddChild(parent, szName);
    pObject->AddComponent<ui::Image>();
    pObject->AddComponent<ui::Button>()->OnClick().Add(engine::Action::Bind(pHandler, pMethod));
    return pObject;
  };
  // A holder is a button that starts hidden. _RefreshIcon shows it once there is an icon to put
  // inside.
  auto holder = [&](const char* szName, void (UI_Stage_EventHandler::*pMethod)()) {
    engine::GameObject* pObject = button(root, szName, pMethod);
    pObject->SetActive(false);
    return pObject;
  };

  engine::GameObject* pLayout = AddChild(root, "StageUIAnimator");
  pHandler->m_StageUIAnimator = pLayout->AddComponent<ui::Animator>();
  pHandler->m_RaidCountAnimator = AddChild(root, "RaidCountAnimator")->AddComponent<ui::Animator>();

  engine::GameObject* pSpeed = button(root, "Btn_SpeedUp", &UI_Stage_EventHandler::OnClickSpeedUp);
  pHandler->m_SpeedIconImage = AddChild(*pSpeed, "SpeedIconImage")->AddComponent<ui::Image>();
  pHandler->m_SpeedRestTimeLabel = AddLabel(*pSpeed, "SpeedRestTimeLabel", "");
  engine::GameObject* pAuto = AddChild(root, "RestAutoTimeObject");
  pHandler->m_RestAutoTimeObject = pAuto;
  pHandler->m_RestAutoTime = AddLabel(*pAuto, "RestAutoTime", "");
  pAuto->SetActive(false);

  pHandler->m_deathEventHandler = MakeStageHeroStrip(*AddChild(root, "DeathEventHandler"));
  pHandler->m_StagePointHandler = UI_Stage_StagePoint_EventHandler::Build(root);
  // These parts are built and not kept as handles, unlike the hero strip and the stage point
  // above, which this screen refreshes itself.
  UI_Stage_Hint_EventHandler::Build(root);
  UI_Stage_BottomMenu_EventHandler::Build(root);
  AddChild(root, "StagePet")->AddComponent<UI_Stage_Pet_EventHandler>();
  UI_Stage_GuildRaid::Build(root);
  UI_Stage_Arena_EventHandler::Build(root);

  // Made as a plain button and not a holder, so it stays active without an offer;
  // OnClickCharacterGet tests the offer's icon instead.
  pHandler->m_CharacterGetObject = button(root, "CharacterGetObject", &UI_Stage_EventHandler::OnClickCharacterGet);
  engine::GameObject* pEvent = holder("EventObject", &UI_Stage_EventHandler::OnClickEvent);
  pHandler->m_EventObject = pEvent;
  // The package-shop button sits in the event-shop holder: the package check shows the holder
  // when every package list exists, and hides only the button when one is missing.
  pHandler->m_EventPackageObject = button(*pEvent, "EventPackageObject", &UI_Stage_EventHandler::OnClickEventShop);
  pHandler->m_EventMissionObject = holder("EventMissionObject", &UI_Stage_EventHandler::OnClickEventMission);
  AddBadge<UI_RedPoint_EventMission>(*pHandler->m_EventMissionObject);
  pHandler->m_EventChestObject = holder("EventChestObject", &UI_Stage_EventHandler::OnClickEventChest);
  AddBadge<UI_RedPoint_EventChest>(*pHandler->m_EventChestObject);
  engine::GameObject* pAttend = AddChild(root, "EventAttendObject");
  pAttend->AddComponent<ui::Image>();
  // OnClickEventAttend takes a group number, which a bound method without arguments cannot pass,
  // so a lambda supplies it: 0 here and 1 for the special calendar below. It holds the screen by
  // handle.
  pAttend->AddComponent<ui::Button>()->OnClick().Add(
      engine::Action([hHandler = engine::Handle<UI_Stage_EventHandler>(pHandler)] {
        if (UI_Stage_EventHandler* pSelf = hHandler.Get()) pSelf->OnClickEventAttend(0);
      }));
  pAttend->SetActive(false);
  pHandler->m_EventAttendObject = pAttend;
  engine::GameObject* pSpecial = AddChild(root, "SpecialAttendObject");
  pSpecial->AddComponent<ui::Image>();
  pSpecial->AddComponent<ui::Button>()->OnClick().Add(
      engine::Action([hHandler = engine::Handle<UI_Stage_EventHandler>(pHandler)] {
        if (UI_Stage_EventHandler* pSelf = hHandler.Get()) pSelf->OnClickEventAttend(1);
      }));
  pSpecial->SetActive(false);
  pHandler->m_SpecialAttendObject = pSpecial;
  pHandler->m_QuizPositionObject = holder("QuizPositionObject", &UI_Stage_EventHandler::OnClickQuiz);
  pHandler->m_BreezeMissionObject = holder("BreezeMissionObject", &UI_Stage_EventHandler::OnClickBreezeMission);

  engine::GameObject* pGuide = AddChild(root, "GuideMissionObject");
  pGuide->AddComponent<ui::Image>();
  // The panel object is switched off once it is built. RefreshGuideMissionObject gives it a
  // mission and then shows it.
  auto* pGuideMain = pGuide->AddComponent<UI_GuideMission_Main>();
  pGuideMain->m_MissionLabel = AddLabel(*pGuide, "Label_Mission", "");
  pGuideMain->m_DescLabel = AddLabel(*pGuide, "Label_Desc", "");
  pGuideMain->m_ProgressLabel = AddLabel(*pGuide, "Label_Progress", "");
  engine::GameObject* pInfo = AddChild(*pGuide, "InfoObject");
  pInfo->AddComponent<ui::Image>();
  pInfo->AddComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pGuideMain, &UI_GuideMission_Main::OnClickInfo));
  AddLabel(*pInfo, "Label", "?");
  pGuideMain->m_InfoObject = pInfo;
  engine::GameObject* pClear = AddChild(*pGuide, "ClearObject");
  pGuideMain->m_ClearObject = pClear;
  engine::GameObject* pClearButton = template_build::AddButton(*pClear, "Btn_Clear", "Label", "Claim");
  pGuideMain->m_ClearButton = pClearButton->GetComponent<ui::Button>();
  pGuideMain->m_ClearButton->OnClick().Add(engine::Action::Bind(pGuideMain, &UI_GuideMission_Main::OnClickClear));
  pClear->SetActive(false);
  pGuide->SetActive(false);
  pHandler->m_GuideMissionObject = pGuide;

  engine::GameObject* pChat = button(root, "Btn_Chat", &UI_Stage_EventHandler::OnClickChat);
  pHandler->m_LastChatMessage = AddLabel(*pChat, "LastChatMessage", "");
  // Two empty objects that serve as anchors: dialog events are placed under the first, warp
  // effects under the second.
  pHandler->m_EventPositionTransform = AddChild(root, "EventPositionTransform");
  pHandler->m_WarpEffectTransform = AddChild(root, "WarpEffectTransform");
  engine::GameObject* pPelux = AddChild(root, "objPelux");
  pPelux->AddComponent<ui::Image>();
  pPelux->SetActive(false);
  pHandler->objPelux = pPelux;

  button(root, "Btn_Menu", &UI_Stage_EventHandler::OnClickMenu);
  button(root, "Btn_TeamSelect", &UI_Stage_EventHandler::OnClickTeamSelect);
  engine::GameObject* pContents = button(root, "Btn_Contents", &UI_Stage_EventHandler::OnClickContents);
  // Three badges share this one button, each added through its own AddTo.
  UI_RedPoint_Refinery::AddTo(*pContents);
  UI_RedPoint_Altar::AddTo(*pContents);
  UI_RedPoint_Pet_Incubator::AddTo(*pContents);
  AddBadge<UI_RedPoint_Mission>(*button(root, "Btn_Mission", &UI_Stage_EventHandler::OnClickMission));
  AddBadge<UI_RedPoint_PostBox>(*button(root, "Btn_PostBox", &UI_Stage_EventHandler::OnClickPostBox));
  AddBadge<UI_RedPoint_ChestBox>(*button(root, "Btn_Chest", &UI_Stage_EventHandler::OnClickChest));
  button(root, "Btn_Ranking", &UI_Stage_EventHandler::OnClickRanking);
  {
    engine::GameObject* pMonthAttend = button(root, "Btn_MonthAttend", &UI_Stage_EventHandler::OnClickMonthAttend);
    engine::GameObject* pMarker = AddChild(*pMonthAttend, "RedPoint");
    pMarker->AddComponent<ui::Image>();
    pMarker->SetActive(false);
    pMonthAttend->AddComponent<UI_RedPoint_MonthAttend>()->m_RedPointObject = pMarker;
  }
  AddBadge<UI_RedPoint_SecretShop>(*button(root, "Btn_SecretShop", &UI_Stage_EventHandler::OnClickSecretShop));
  AddBadge<UI_RedPoint_Roulette>(*button(root, "Btn_Roulette", &UI_Stage_EventHandler::OnClickRoulette));
  button(root, "Btn_Rebirth", &UI_Stage_EventHandler::OnClickRebirth);
  button(root, "Btn_Arena", &UI_Stage_EventHandler::OnClickArena);
  button(root, "Btn_UIMinimize", &UI_Stage_EventHandler::OnClickUIMinimize);
}

// ---- lifecycle ----

void UI_Stage_EventHandler::Awake() {
  s_Instance = this;
  // Both prefabs are looked up once. If one is missing its handle stays empty, and the warp effect
  // or the icon that needs it is simply not drawn.
  if (engine::Prefab* pWarp = UIPrefab(kWarpEffectTemplate)) m_prefabWarpEffect = pWarp;
  if (engine::Prefab* pBreeze = UIPrefab(kBreezeMissionIconTemplate)) m_prefabBreezeMissionObject = pBreeze;
  // OnDestroy removes the same binding. Without that the manager would go on calling a destroyed
  // screen.
  GameManager::Instance()->AddRefreshFunc(GameManager::StageRefresh::Bind(this, &UI_Stage_EventHandler::Refresh));

  Refresh();
  RefreshStageID();
  RefreshCharacterGet();
  RefreshEventObject();
  // Has to follow RefreshEventObject, which hides the shared holder when there is no event icon.
  // The other way round, the package button would vanish with the holder.
  RefreshEventPackageShop();
  RefreshEventMissionObject();
  RefreshEventChestObject();
  RefreshEventAttendObject();
  RefreshGuideMissionObject();
  RefreshQuizObject();

  ChatMessageManager* pChat = ChatMessageManager::Instance();
  // The newest message is drawn by hand first, since the subscriptions below only report messages
  // added from now on.
  if (stChatMessageData message; pChat->GetLastMessage(message)) RefreshLastChatMessage(message);
  const auto action = ChatMessageManager::ChatAction::Item::Bind(this, &UI_Stage_EventHandler::RefreshLastChatMessage);
  // One action serves both lists, so the chat line shows whichever message came last, guild or
  // not.
  pChat->ACTION_ADD.Add(action);
  pChat->ACTION_GUILD_ADD.Add(action);
}

void UI_Stage_EventHandler::Start() {
  // The strip finds its slots in its own Awake, which runs after this screen's: it draws once
  // every part is awake.
  if (UI_Stage_Death_EventHandler* pStrip = m_deathEventHandler.Get()) pStrip->RefreshCharacterUI();
}

void UI_Stage_EventHandler::OnEnable() {
  m_SpeedRoutine = StartRoutine(_UpdateSpeed());
  m_AutoTimeRoutine = StartRoutine(_UpdateAutoTime());
  // The layout animator is set again on each enable from the stored status, so the screen comes
  // back the way the player left it.
  RefreshStageAnimation();
}

void UI_Stage_EventHandler::OnDisable() {
  if (m_SpeedRoutine) StopRoutine(m_SpeedRoutine);
  if (m_AutoTimeRoutine) StopRoutine(m_AutoTimeRoutine);
  // Emptied so that a second disable finds nothing to stop.
  m_SpeedRoutine = {};
  m_AutoTimeRoutine = {};
}

void UI_Stage_EventHandler::OnDestroy() {
  // Each manager is touched only if it still exists, because at shutdown it may have gone before
  // the screen.
  if (GameManager::HasInstance()) {
    GameManager::Instance()->RemoveRefreshFunc(GameManager::StageRefresh::Bind(this, &UI_Stage_EventHandler::Refresh));
  }
  if (ChatMessageManager::HasInstance()) {
    ChatMessageManager* pChat = ChatMessageManager::Instance();
    const auto action =
        ChatMessageManager::ChatAction::Item::Bind(this, &UI_Stage_EventHandler::RefreshLastChatMessage);
    pChat->ACTION_ADD.Remove(action);
    pChat->ACTION_GUILD_ADD.Remove(action);
  }
  // A newer screen may have put itself here in its own Awake; only this screen's own entry is
  // cleared.
  if (s_Instance.Get() == this) s_Instance.Reset();
}

engine::Routine UI_Stage_EventHandler::_UpdateSpeed() {
  for (;;) {
    RefreshSpeed();
    // This wait runs on game time, whereas the auto-time loop below waits in real time.
    co_await engine::WaitSeconds{kSpeedSeconds};
  }
}

engine::Routine UI_Stage_EventHandler::_UpdateAutoTime() {
  for (;;) {
    RefreshAutoTime();
    co_await engine::WaitRealSeconds{kAutoTimeSeconds};
  }
}

// ---- layout ----

int32_t UI_Stage_EventHandler::UI_STATUS() {
  // The status lives in the stored preferences, not in a member, so it outlasts the screen. Before
  // the first toggle it reads as OUT.
  return platform::Services::Prefs().GetInt(kUIStatusKey, static_cast<int32_t>(eStageUIStatus::OUT));
}

void UI_Stage_EventHandler::UI_STATUS(int32_t nStatus) { platform::Services::Prefs().SetInt(kUIStatusKey, nStatus); }

void UI_Stage_EventHandler::RefreshStageAnimation() { SetState(m_StageUIAnimator, UI_STATUS()); }

void UI_Stage_EventHandler::OnClickUIMinimize() {
  // Switches between OUT and IN. Any other stored value is left alone, and the animator is just
  // given it again.
  const int32_t nStatus = UI_STATUS();
  if (nStatus == static_cast<int32_t>(eStageUIStatus::OUT)) {
    UI_STATUS(static_cast<int32_t>(eStageUIStatus::IN));
  } else if (nStatus == static_cast<int32_t>(eStageUIStatus::IN)) {
    UI_STATUS(static_cast<int32_t>(eStageUIStatus::OUT));
  }
  // Comes after the new status is stored, since it reads the status back from the preferences.
  RefreshStageAnimation();
}

// ---- refreshes ----

void UI_Stage_EventHandler::Refresh() {
  RefreshSpeed();
  if (UI_Stage_Death_EventHandler* pStrip = m_deathEventHandler.Get()) pStrip->RefreshCharacterUI();
  const GameManager* pGame = GameManager::Instance();
  // The raid count is started only while a raid is running and asks for its animation; nothing
  // here sets the animator back.
  if (pGame->GAME_RUNNING() && pGame->GetRunningType() == eGameRunningType::RAID_RUNNING && pGame->RAID_ANIMATION()) {
    SetState(m_RaidCountAnimator, kRaidAnimationState);
  }
  const IGameManagerLinks* pLinks = GameManagerLinks::Get();
  // Without the links object the buff counts as absent and its mark is hidden.
  SetActive(objPelux, pLinks && pLinks->IsPelluxBuff());
}

// Redraws the parts that depend on the stage, the calendar or the player's records. Refresh comes
// last and covers the speed, the hero strip and the raid count.
void UI_Stage_EventHandler::RefreshStageStart() {
  RefreshStageID();
  RefreshCharacterGet();
  RefreshEventObject();
  RefreshEventMissionObject();
  RefreshEventChestObject();
  RefreshEventAttendObject();
  RefreshSpeicalAttendObject();
  RefreshBreezeMissionObject();
  RefreshGuideMissionObject();
  RefreshQuizObject();
  Refresh();
}

void UI_Stage_EventHandler::RefreshStageID() {
  if (UI_Stage_StagePoint_EventHandler* pPoint = m_StagePointHandler.Get()) {
    pPoint->Refresh(GameManager::Instance()->STAGE_INSTANCE_DATA());
  }
}

void UI_Stage_EventHandler::RefreshSpeed() {
  const stSpeedView view = PickSpeedView();
  // With no speed manager to ask, the icon and the time stay as they were instead of being
  // blanked.
  if (!view.m_bKnown) return;
  if (ui::Image* pImage = m_SpeedIconImage.Get()) {
    std::shared_ptr<ui::Sprite> pSprite =
        view.m_strIcon.empty() ? nullptr : UIManager::Instance()->GetIconSprite(view.m_strIcon);
    // Must come before the move below, which empties pSprite. A missing sprite switches the image
    // off, so no blank picture is drawn.
    pImage->SetEnabled(pSprite != nullptr);
    pImage->SetSprite(std::move(pSprite));
  }
  if (ui::Label* pLabel = m_SpeedRestTimeLabel.Get()) {
    pLabel->SetText(view.m_lRemain == 0 ? std::string() : VornaGlobal::ConvertVornaTime(view.m_lRemain, 2));
  }
}

void UI_Stage_EventHandler::RefreshAutoTime() {
  // Zero stands for every case without time left: no manager, no record, an end already past or a
  // difference out of range. The holder is then hidden.
  int64_t lRemain = 0;
  if (const AutoInstanceManager* pAutos = SelfManager<AutoInstanceManager>()) {
    if (const AutoInstanceData* pAuto = pAutos->GetInstanceData(eAutoInstanceType::LEVEL_UP)) {
      int64_t lDiff = 0;
      // The end comes from a stored record: a difference out of range counts as none left.
      if (!__builtin_sub_overflow(pAuto->END_TICKS(), VornaTimeManager::Instance()->CURRENT_TICKS(), &lDiff)) {
        lRemain = lDiff > 0 ? lDiff : 0;
      }
    }
  }
  SetActive(m_RestAutoTimeObject, lRemain != 0);
  if (lRemain == 0) return;
  if (ui::Label* pLabel = m_RestAutoTime.Get()) pLabel->SetText(VornaGlobal::ConvertVornaTime(lRemain, 3));
}

void UI_Stage_EventHandler::_RefreshIcon(engine::Handle<engine::GameObject>& hHolder,
                                         engine::Handle<engine::GameObject>& hIcon, const std::string& strTemplate,
                                         engine::Prefab* pTemplate) {
  // Keeps a holder and its icon in step: with a source, the icon is made once and the holder
  // shown; without one, the icon is destroyed and the holder hidden. The source is either a
  // template name or a prefab already at hand.
  engine::GameObject* pHolder = hHolder.Get();
  if (!pHolder) return;
  if (strTemplate.empty() && !pTemplate) {
    DestroyObject(hIcon);
    pHolder->SetActive(false);
    return;
  }
  // A shown icon stays as it is, even when the source now names another template.
  if (hIcon) return;
  // A prefab passed in wins over the name.
  engine::Prefab* pPrefab = pTemplate ? pTemplate : UIPrefab(strTemplate);
  // A name that yields no prefab changes nothing; as no icon was made, the next refresh tries
  // again.
  if (!pPrefab) return;
  pHolder->SetActive(true);
  engine::GameObject* pIcon = engine::Instantiate(*pPrefab, pHolder->GetTransform());
  // Put first among the holder's children so that the red point and any nested button are drawn
  // over it.
  pIcon->GetTransform()->SetAsFirstSibling();
  hIcon = pIcon;
}

void UI_Stage_EventHandler::RefreshEventObject() {
  // As in the refreshes that follow, a missing source becomes an empty name, which _RefreshIcon
  // takes as the order to remove the icon.
  const ShopDateData* pLayout = CurrentShopLayout();
  _RefreshIcon(m_EventObject, m_EventIconObject,
               pLayout ? pLayout->GetTabList(eShopTabType::ICON_SHOP_TAB_EVENT_2) : std::string());
}

void UI_Stage_EventHandler::RefreshEventMissionObject() {
  const GameShopEventData* pEvent = CurrentShopEvent(eGameEventType::MISSION);
  _RefreshIcon(m_EventMissionObject, m_EventMissionIconObject, pEvent ? pEvent->PREFAB_NAME() : std::string());
}

void UI_Stage_EventHandler::RefreshEventChestObject() {
  const GameShopEventData* pEvent = CurrentShopEvent(eGameEventType::CHEST);
  _RefreshIcon(m_EventChestObject, m_EventChestIconObject, pEvent ? pEvent->PREFAB_NAME() : std::string());
}

void UI_Stage_EventHandler::RefreshEventAttendObject() {
  const AttendanceTemplateData* pAttend = AttendanceTemplateManager::Instance()->GetCurrentPeriodAttend();
  _RefreshIcon(m_EventAttendObject, m_EventAttendIconObject, pAttend ? pAttend->ICON_PREFAB_NAME() : std::string());
}

namespace {
// The calendar of the player's special record; null without one.
const AttendanceTemplateData* HeldSpecialAttend(const AttendanceInstanceManager* pRecords, bool bShownOnly) {
  const AttendanceInstanceData* pRecord = pRecords ? pRecords->GetInstanceData(eAttendanceGroup::SPECIAL) : nullptr;
  // The hide test applies only when the caller asks for it: the icon does, the click handler does
  // not.
  if (!pRecord || (bShownOnly && pRecord->IsHide())) return nullptr;
  return pRecord->ATTEND_TEMPLATE_DATA();
}
}  // namespace

void UI_Stage_EventHandler::RefreshSpeicalAttendObject() {
  // Shown while the player holds a special calendar, until a calendar that hides once done is.
  const AttendanceTemplateData* pAttend = HeldSpecialAttend(SelfManager<AttendanceInstanceManager>(), true);
  _RefreshIcon(m_SpecialAttendObject, m_SpecialAttendIconObject, pAttend ? pAttend->ICON_PREFAB_NAME() : std::string());
}

void UI_Stage_EventHandler::RefreshQuizObject() {
  const QuizTemplateData* pQuiz = QuizTemplateManager::Instance()->GetCurrentQuizTemplateData();
  _RefreshIcon(m_QuizPositionObject, m_QuizIconObject, pQuiz ? pQuiz->ICON_NAME() : std::string());
}

void UI_Stage_EventHandler::RefreshBreezeMissionObject() {
  const BreezeMissionInstanceManager* pBreeze = SelfManager<BreezeMissionInstanceManager>();
  // This icon is shown while there is at least one entry to reckon. It comes from the prefab Awake
  // found, not from a name; if that is missing, the holder is hidden as well.
  const bool bShown = pBreeze && !pBreeze->GetBreezeMissionCalcInfos().empty();
  _RefreshIcon(m_BreezeMissionObject, m_BreezeMissionIconObject, std::string(),
               bShown ? m_prefabBreezeMissionObject.Get() : nullptr);
}

void UI_Stage_EventHandler::RefreshEventPackageShop() {
  const ShopDateData* pLayout = CurrentShopLayout();
  // Without a layout nothing is known about the packages, so both objects keep their present
  // state.
  if (!pLayout) return;
  const ShopTemplateManager* pShop = ShopTemplateManager::Instance();
  for (eShopTabType eTab : {eShopTabType::SHOP_TAB_PACKAGE, eShopTabType::SHOP_TAB_PACKAGE_1,
                            eShopTabType::SHOP_TAB_PACKAGE_2, eShopTabType::SHOP_TAB_PACKAGE_3}) {
    // All four lists are needed: the first one missing hides the button and ends the check.
    if (!pShop->GetShopListData(pLayout->GetTabList(eTab))) {
      SetActive(m_EventPackageObject, false);
      return;
    }
  }
  // Only the holder is switched on here; the button inside was built visible.
  SetActive(m_EventObject, true);
}

void UI_Stage_EventHandler::RefreshGuideMissionObject() {
  engine::GameObject* pPanel = m_GuideMissionObject.Get();
  const MissionInstanceManager* pMissions = SelfManager<MissionInstanceManager>();
  if (!pPanel || !pMissions) return;
  const InstanceDictionary<MissionInstanceData>& dicGuide = pMissions->DIC_GUIDE_MISSION();
  // An empty dictionary is not taken as "all done": returning here keeps the panel for a later
  // refresh, where falling through would destroy it for good.
  if (dicGuide.Empty()) return;
  const MissionInstanceData* pShow = nullptr;
  for (const auto& entry : dicGuide) {
    // The loop runs to the end, so the last unfinished mission in the dictionary's order is the
    // one shown.
    if (!entry.second->IsMax()) pShow = entry.second.get();
  }
  if (!pShow) {
    // Every guide mission is done: the panel goes for the rest of the screen's life.
    DestroyObject(m_GuideMissionObject);
    return;
  }
  // The mission is set before the panel is shown, so that its OnEnable already draws the right
  // one.
  if (auto* pMain = pPanel->GetComponent<UI_GuideMission_Main>()) pMain->MISSION_INSTANCE_DATA(pShow);
  pPanel->SetActive(true);
}

// ---- hero offer ----

void UI_Stage_EventHandler::RefreshCharacterGet() {
  // An icon means an offer is on screen. It stays until the player owns that hero; then it is
  // removed, and the same call goes on to look for the next offer.
  if (m_MakeCharacterGetIconObject) {
    // Owned as the contents gate sees it, so the offer ends exactly when the gate stops offering.
    const IContentsConditionSource* pSource = ContentsConditionSource::Get();
    const UserData* pSelf = SelfUser();
    if (!pSource || !pSelf || !pSource->HasCharacter(*pSelf, m_MakeCharacterTemplateKey)) return;
    DestroyObject(m_MakeCharacterGetIconObject);
    m_MakeCharacterTemplateKey.clear();
  }
  engine::GameObject* pHolder = m_CharacterGetObject.Get();
  if (!pHolder) return;
  const std::string strKey = ContentsConditionManager::Instance()->ContentsCharacterGetCheck(SelfUser());
  // An empty key means no hero is on offer.
  if (strKey.empty()) return;
  const CharacterInfoTable* pInfo = CharacterManager::Instance()->GetCharacterInfoTable(strKey);
  engine::Prefab* pPrefab = pInfo ? UIPrefab(pInfo->GetPrefabCharacterGet()) : nullptr;
  // A hero without an info entry or prefab gets no icon and no stored key, so the offer cannot be
  // tapped; a later refresh asks again.
  if (!pPrefab) return;
  // Icon and key are set together, and cleared together elsewhere: the click tests the icon and
  // sends the key.
  m_MakeCharacterGetIconObject = engine::Instantiate(*pPrefab, pHolder->GetTransform());
  m_MakeCharacterTemplateKey = strKey;
}

void UI_Stage_EventHandler::OnClickCharacterGet() {
  if (!m_MakeCharacterGetIconObject) return;
  ClientNetworkManager::Instance()->SendCharacterGet(
      m_MakeCharacterTemplateKey, [hSelf = engine::Handle<UI_Stage_EventHandler>(this)](
                                      ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody) {
        if (UI_Stage_EventHandler* pSelf = hSelf.Get()) pSelf->_OnReceivedCharacterGet(eType, eResult, dicBody);
      });
}

void UI_Stage_EventHandler::_OnReceivedCharacterGet(ePacketMessageType, ePacketResult eResult,
                                                    const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS) return;
  // The hero shown is the one named in the answer, not the one asked for. Its key waits in a
  // member until the popup has been made.
  m_strGetTemplate = VornaGlobal::GetString(dicBody, GetPacketBodyTypeName(ePacketBodyType::SERVER_STRING_DATA_1));
  // With the icon gone, another tap sends nothing until a refresh finds a new offer.
  DestroyObject(m_MakeCharacterGetIconObject);
  m_MakeCharacterTemplateKey.clear();
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Character_Get,
      [hSelf = engine::Handle<UI_Stage_EventHandler>(this)](eUIType ePriority, eUIType eType,
                                                            engine::GameObject* pMade) {
        if (UI_Stage_EventHandler* pSelf = hSelf.Get()) pSelf->_LoadCompleteCharacterGet(ePriority, eType, pMade);
      },
      false);
}

void UI_Stage_EventHandler::_LoadCompleteCharacterGet(eUIType, eUIType, engine::GameObject* makeUI) {
  // Taken out of the member before any early return, so a popup that failed to appear leaves no
  // key behind for the next one. The clear is needed because a moved-from string may still hold
  // text.
  const std::string strKey = std::move(m_strGetTemplate);
  m_strGetTemplate.clear();
  if (!engine::IsAlive(makeUI)) return;
  const CharacterTemplateData* pTemplate = CharacterManager::Instance()->GetTemplate(strKey);
  auto* pMain = makeUI->GetComponent<UI_CharacterGet_Main>();
  if (!pTemplate || !pMain) return;
  // The template has to be in place before Refresh draws the popup.
  pMain->m_CharTemplateData = pTemplate;
  pMain->Refresh();
}

// ---- chat line ----

void UI_Stage_EventHandler::RefreshLastChatMessage(const stChatMessageData& message) {
  ui::Label* pLabel = m_LastChatMessage.Get();
  if (!pLabel) return;
  const std::string& strText = message.GetMessage();
  // A message without a sender or a text blanks the line; the older message does not stay.
  if (message.SENDER.empty() || strText.empty()) {
    pLabel->SetText("");
    return;
  }
  std::string strSender = message.SENDER;
  // This one sender is stored as a string-table key, so it is replaced by the text found under
  // that key.
  if (strSender == ChatMessageManager::VORNA_POLICE) strSender = StringTableManager::Instance()->GetString(strSender);
  pLabel->SetText(strSender + " : " + strText);
}

// ---- dialog events and the warp effect ----

void UI_Stage_EventHandler::SetNewDialogEvent(const GameEventData* pEventData) {
  engine::GameObject* pAnchor = m_EventPositionTransform.Get();
  // One dialog at a time: while one is up, a further event is dropped and not queued.
  if (!pAnchor || !pEventData || m_DialogEventObject) return;
  engine::Prefab* pPrefab = UIPrefab(pEventData->REWARD_PREFAB());
  if (!pPrefab) return;
  engine::GameObject* pDialog = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
  if (!pDialog) return;
  pDialog->GetTransform()->SetParent(pAnchor->GetTransform(), false);
  if (auto* pMain = pDialog->GetComponent<UI_Dialog_Event_Main>()) {
    // The dialog comes from a pool and may have shown another event before, so it is given its
    // data and refreshed on each use.
    pMain->GAME_EVENT_DATA(stEventDialogData{pEventData->STRING_TABLE_KEY()});
    pMain->Refresh();
  }
  m_DialogEventObject = pDialog;
  // On the persistent host: the dialog goes back to its pool even when the screen is gone first.
  manager_host::StartRoutine(_ReleaseDialogEvent(this, pDialog));
}

engine::Routine UI_Stage_EventHandler::_ReleaseDialogEvent(engine::Handle<UI_Stage_EventHandler> hScreen,
                                                           engine::Handle<engine::GameObject> hDialog) {
  // Screen and dialog are separate handles passed by value, because the routine outlives the call
  // that started it and either object may go first.
  co_await engine::WaitRealSeconds{kDialogEventSeconds};
  if (engine::GameObject* pDialog = hDialog.Get()) GameObjectPoolManager::Instance()->ReleasePoolData(pDialog);
  // Emptying the handle is what lets SetNewDialogEvent accept the next event.
  if (UI_Stage_EventHandler* pScreen = hScreen.Get()) pScreen->m_DialogEventObject.Reset();
}

void UI_Stage_EventHandler::RunWarpEffect() {
  engine::Prefab* pPrefab = m_prefabWarpEffect.Get();
  engine::GameObject* pAnchor = m_WarpEffectTransform.Get();
  if (!pPrefab || !pAnchor) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pEffect = pPool->GetPoolData(pPrefab, true);
  if (!pEffect) return;
  pEffect->GetTransform()->SetParent(pAnchor->GetTransform(), false);
  // The release is handed to the pool with a delay and no handle is kept, so a second warp can
  // start its own effect while the first still plays.
  pPool->ReleasePoolData(pEffect, kWarpEffectSeconds);
}

// ---- buttons ----

void UI_Stage_EventHandler::OnClickMenu() { OpenScreen(eUIType::Pf_Ui_Popup, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickTeamSelect() { OpenScreen(eUIType::Pf_Ui_Campaign_Team, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickContents() { OpenScreen(eUIType::Pf_Ui_Stage_Contents, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickSpeedUp() { OpenScreen(eUIType::Pf_Ui_Stage_Speed, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickMission() { OpenScreen(eUIType::Pf_Ui_Mission, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickPostBox() { OpenScreen(eUIType::Pf_Ui_PostBox, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickChest() { OpenScreen(eUIType::Pf_Ui_Chest_Inventory, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickChat() { OpenScreen(eUIType::Pf_Ui_Chat, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickRanking() { OpenScreen(eUIType::Pf_Ui_Ranking, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickBreezeMission() { OpenScreen(eUIType::Pf_Ui_Pve, eUIType::Pf_Ui_Priority_2); }
void UI_Stage_EventHandler::OnClickMonthAttend() {
  OpenScreen(eUIType::Pf_Ui_Attendance_Popup, eUIType::Pf_Ui_Priority_2);
}
void UI_Stage_EventHandler::OnClickSecretShop() {
  OpenScreen(eUIType::Pf_Ui_Shop_Zoziz_Secret_Store, eUIType::Pf_Ui_Priority_2);
}

void UI_Stage_EventHandler::OnClickEventShop() {
  // Calls MakeUI directly because the shop has to be refreshed once it is made, which needs the
  // callback.
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Event_Shop,
      [hSelf = engine::Handle<UI_Stage_EventHandler>(this)](eUIType ePriority, eUIType eType,
                                                            engine::GameObject* pMade) {
        if (UI_Stage_EventHandler* pSelf = hSelf.Get()) pSelf->_LoadCompleteEventShop(ePriority, eType, pMade);
      },
      false);
}

void UI_Stage_EventHandler::_LoadCompleteEventShop(eUIType, eUIType, engine::GameObject* makeUI) {
  if (!engine::IsAlive(makeUI)) return;
  if (auto* pShop = makeUI->GetComponent<UI_Package_Shop_Main>()) pShop->Refresh();
}

void UI_Stage_EventHandler::OnClickEvent() {
  // The holder can also be visible just for the package button inside it; without an event icon of
  // its own, a tap on it opens nothing.
  if (!m_EventIconObject) return;
  const ShopDateData* pLayout = CurrentShopLayout();
  if (pLayout) OpenNamedScreen(pLayout->GetTabList(eShopTabType::PREFAB_SHOP_TAB_EVENT_2), eUIType::Pf_Ui_Priority_2);
}

void UI_Stage_EventHandler::OnClickEventMission() {
  // The event is asked for again at the tap, as it may have ended since the icon was drawn; then
  // nothing opens.
  if (const GameShopEventData* pEvent = CurrentShopEvent(eGameEventType::MISSION))
    OpenNamedScreen(pEvent->UI_NAME(), eUIType::Pf_Ui_Priority_2);
}

void UI_Stage_EventHandler::OnClickEventChest() {
  if (const GameShopEventData* pEvent = CurrentShopEvent(eGameEventType::CHEST))
    OpenNamedScreen(pEvent->UI_NAME(), eUIType::Pf_Ui_Priority_2);
}

void UI_Stage_EventHandler::OnClickEventAttend(int32_t nGroup) {
  // Group 0 is the open period calendar, group 1 the player's special calendar.
  const AttendanceTemplateData* pAttend = nGroup == 0
                                              ? AttendanceTemplateManager::Instance()->GetCurrentPeriodAttend()
                                              : HeldSpecialAttend(SelfManager<AttendanceInstanceManager>(), false);
  // The special calendar is fetched without the hide test, so a record marked hidden can still be
  // opened from here.
  if (pAttend) OpenNamedScreen(pAttend->PREFAB_NAME(), eUIType::Pf_Ui_Priority_2);
}

void UI_Stage_EventHandler::OnClickQuiz() {
  // The icon shows that a quiz was drawn, and the lookup below that one is still current; the
  // screen opens only when both hold.
  if (!m_QuizIconObject) return;
  if (const QuizTemplateData* pQuiz = QuizTemplateManager::Instance()->GetCurrentQuizTemplateData())
    OpenNamedScreen(pQuiz->PREFAB_NAME(), eUIType::Pf_Ui_Priority_2);
}

void UI_Stage_EventHandler::OnClickRoulette() {
  const RouletteTemplateManager* pRoulettes = RouletteTemplateManager::Instance();
  const RouletteInfo* pInfo = pRoulettes->GetCurrentRouletteData();
  // Found in two steps: the current entry names the template to apply, and the template names the
  // screen. A gap in either step opens nothing.
  const RouletteTemplateData* pRoulette = pInfo ? pRoulettes->GetTemplateData(pInfo->APPLY_TEMPLATE) : nullptr;
  if (pRoulette) OpenNamedScreen(pRoulette->PREFAB(), eUIType::Pf_Ui_Priority_1);
}

void UI_Stage_EventHandler::OnClickRebirth() {
  const StageInstanceData* pRecord = GameManager::Instance()->STAGE_INSTANCE_DATA();
  // The limit itself is enough: with a minimum of 100, stage 100 opens the screen and stage 99
  // gets the message. A missing stage record gets the message too.
  if (pRecord && pRecord->CURRENT_STAGE() >= RebirthFactory::Instance()->MIN_REBIRTH_STAGE()) {
    OpenScreen(eUIType::Pf_Ui_Rebirth, eUIType::Pf_Ui_Priority_2);
    return;
  }
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                        eMessageBoxDescType::STRING_MSG_REBIRTH_CONDITION_FAILED, eMessageBoxType::OK,
                                        nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
}

// ---- quick arena ----

void UI_Stage_EventHandler::OnClickArena() {
  // A quick fight takes two requests: this one fetches the possible opponents, and its answer
  // picks one and asks for the start.
  ClientNetworkManager::Instance()->SendArenaGetEnemys(
      [hSelf = engine::Handle<UI_Stage_EventHandler>(this)](ePacketMessageType eType, ePacketResult eResult,
                                                            const json::NodePtr& dicBody) {
        if (UI_Stage_EventHandler* pSelf = hSelf.Get()) pSelf->_OnReceivedArenaGetEnemys(eType, eResult, dicBody);
      });
}

void UI_Stage_EventHandler::_OnReceivedArenaGetEnemys(ePacketMessageType, ePacketResult eResult,
                                                      const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS || !dicBody || !dicBody->IsObject()) return;
  const json::NodePtr arrEnemy = dicBody->Get(kEnemyList);
  if (!arrEnemy || !arrEnemy->IsArray()) return;
  const int64_t lSelfID = UserManager::Instance()->SELF_USER_ID();
  int64_t lTarget = 0;
  for (const json::NodePtr& row : arrEnemy->Elements()) {
    stArenaRankingData enemy;
    // Rows that do not parse, rows without an ID and the player's own row are passed over. The
    // last usable row wins: with opponents 11 and 12 around the player's row, 12 is chosen.
    if (!enemy.Parse(row) || enemy.USER_ID == 0 || enemy.USER_ID == lSelfID) continue;
    lTarget = enemy.USER_ID;
  }
  // A start the arena would ignore must not be paid for.
  if (lTarget == 0 || !ArenaGameManager::Instance()->CanStartArena()) return;
  m_lArenaTargetID = lTarget;
  ClientNetworkManager::Instance()->SendArenaStart(
      lTarget, [hSelf = engine::Handle<UI_Stage_EventHandler>(this)](ePacketMessageType eType, ePacketResult eAnswer,
                                                                     const json::NodePtr& dicAnswer) {
        if (UI_Stage_EventHandler* pSelf = hSelf.Get()) pSelf->_OnReceivedArenaStart(eType, eAnswer, dicAnswer);
      });
}

void UI_Stage_EventHandler::_OnReceivedArenaStart(ePacketMessageType, ePacketResult eResult,
                                                  const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS) return;
  const json::NodePtr dicProfile = AnswerObject(dicBody, ePacketBodyType::DICTIONARY_DATA_1);
  // The fight starts from the opponent's profile in the answer; an answer without one starts
  // nothing.
  if (dicProfile) ArenaGameManager::Instance()->StartArena(dicProfile, 0);
}
