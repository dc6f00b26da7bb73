/*
 * Builds and drives the wraith tower: its main screen, the team panel, the mop-up and reset
 * popups, the battle header and the pause popup. The main screen looks up the row of the player's
 * current floor and hands it to its three panels, which then draw themselves. The bottom panel
 * sends the requests; a successful start selects the stage and changes the game state, while a
 * mop-up opens a reward popup. Popups hold handles to the panel or screen that opened them and
 * refresh it when something changes. Leaving a battle goes through a campaign stage start, and the
 * UI changes in its answer.
 */
#include "screens/modes/UI_WraithTower_Main.h"

#include <algorithm>
#include <any>
#include <string>

#include "account/OrvelADSManager.h"
#include "battle/CameraController.h"
#include "battle/ObserverManager.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "modes/WraithTowerTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "server/ClientBodyProcess.h"
#include "server/ClientNetworkManager.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

// The tower is one stage, act 1 of this episode. The floor is not an act: it is the CURRENT_STAGE
// of that stage's record.
constexpr int32_t kWraithTowerEpisodeId = 6000;

std::string WraithText(eVornaString eKey) { return StringTableManager::Instance()->GetString(eKey); }

// The text with its {0} argument filled in.
std::string WraithFormat(std::string strFormat, const std::string& strValue) {
  // The search resumes behind the inserted value, so a value that itself contains {0} is not
  // expanded again and the loop ends. "Floor {0}" with "12" is replaced at index 6, and the next
  // search starts at index 8, the end of "Floor 12".
  static constexpr std::string_view kArgument = "{0}";
  for (size_t nAt = strFormat.find(kArgument); nAt != std::string::npos;
       nAt = strFormat.find(kArgument, nAt + strValue.size())) {
    strFormat.replace(nAt, kArgument.size(), strValue);
  }
  return strFormat;
}

std::string FloorText(int32_t nFloor) {
  return WraithFormat(WraithText(eVornaString::STRING_WRAITH_TOWER_STAGE), std::to_string(nFloor));
}

// A player without a record yet stands on floor 1.
int32_t CurrentFloor(const stWraithTowerStage& stage) { return stage.m_pRecord ? stage.m_pRecord->CURRENT_STAGE() : 1; }

// Only changes whether the button reacts; ShowButton below switches the whole object on or off.
// The reset button needs both, as it is hidden and disabled while starts remain.
void SetButton(const engine::Handle<ui::Button>& hButton, bool bInteractable) {
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bInteractable);
}
void ShowButton(const engine::Handle<ui::Button>& hButton, bool bShow) {
  if (ui::Button* pButton = hButton.Get()) pButton->GetGameObject()->SetActive(bShow);
}
void SetLabelColor(const engine::Handle<ui::Label>& hLabel, bool bSuccess) {
  if (ui::Label* pLabel = hLabel.Get())
    pLabel->SetColor(bSuccess ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
}

// Looks a button up by its child path, so the path must be the name used when the button was
// added.
ui::Button* ButtonOf(engine::GameObject& root, const char* szPath) { return ui::FindWidget<ui::Button>(root, szPath); }

}  // namespace

// ---- UI_WraithTower_Main ----

void UI_WraithTower_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  // The component is added before the children because the buttons are bound to it. The panels
  // below follow the same order: object, component, widgets, bindings.
  auto* pMain = root.AddComponent<UI_WraithTower_Main>();
  AddLabel(root, "Label_Title", "Wraith Tower");
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_WraithTower_Main::OnClickExit);

  engine::GameObject* pLeftObject = AddChild(root, "Left");
  auto* pLeft = pLeftObject->AddComponent<UI_WraithTower_Left_EventHandler>();
  pLeft->m_SymbolImage = AddChild(*pLeftObject, "Symbol")->AddComponent<ui::Image>();
  pLeft->m_FloorLabel = AddLabel(*pLeftObject, "Label_Floor", "");
  AddButton(*pLeftObject, "Btn_Detail", "Label", "Rules");
  engine::GameObject* pDetail = AddChild(*pLeftObject, "Detail");
  pDetail->AddComponent<ui::Image>();
  pDetail->AddComponent<UI_WraithTower_Detail_Main>();
  AddLabel(*pDetail, "Label_Detail",
           "Every hero fights at level 1. The featured hero carries the floor's buff; every fifth floor finds a "
           "chest.");
  // The rules box is kept by handle so that OnEnable can close it and the detail button can toggle
  // it.
  pLeft->m_DetailObject = pDetail;
  BindButton(*pLeftObject, "Btn_Detail", pLeft, &UI_WraithTower_Left_EventHandler::OnClickDetail);

  engine::GameObject* pRightObject = AddChild(root, "Right");
  auto* pRight = pRightObject->AddComponent<UI_WraithTower_Right_EventHandler>();
  pRight->m_CharacterImage = AddChild(*pRightObject, "Character")->AddComponent<ui::Image>();
  AddLabel(*pRightObject, "Label_BuffTitle", "Floor buff");
  pRight->m_BuffLabel = AddLabel(*pRightObject, "Label_Buff", "");
  AddButton(*pRightObject, "Btn_Ranking", "Label", "Ranking");
  BindButton(*pRightObject, "Btn_Ranking", pRight, &UI_WraithTower_Right_EventHandler::OnClickRanking);

  engine::GameObject* pBottomObject = AddChild(root, "Bottom");
  auto* pBottom = pBottomObject->AddComponent<UI_WraithTower_Bottom_EventHandler>();
  engine::GameObject* pPrice = AddChild(*pBottomObject, "Price");
  pBottom->m_RequireItemImage = AddChild(*pPrice, "Icon")->AddComponent<ui::Image>();
  pBottom->m_RequireItemLabel = AddLabel(*pPrice, "Label_Count", "");
  AddButton(*pBottomObject, "Btn_Start", "Label", "Start");
  AddButton(*pBottomObject, "Btn_Sequential", "Label", "Sequential");
  AddButton(*pBottomObject, "Btn_SequentialInit", "Label", "Reset");
  AddButton(*pBottomObject, "Btn_Mopup", "Label", "Mop-up");
  pBottom->m_SequentialCountLabel = AddLabel(*pBottomObject, "Label_SequentialCount", "");
  // The handles can be fetched only once the buttons exist. _RefreshButton writes through these
  // four, so a button added here without a handle would never change its state.
  pBottom->m_StartButton = ButtonOf(*pBottomObject, "Btn_Start");
  pBottom->m_SequentialButton = ButtonOf(*pBottomObject, "Btn_Sequential");
  pBottom->m_SequentialInitButton = ButtonOf(*pBottomObject, "Btn_SequentialInit");
  pBottom->m_MopupButton = ButtonOf(*pBottomObject, "Btn_Mopup");
  BindButton(*pBottomObject, "Btn_Start", pBottom, &UI_WraithTower_Bottom_EventHandler::OnClickStart);
  BindButton(*pBottomObject, "Btn_Sequential", pBottom, &UI_WraithTower_Bottom_EventHandler::OnClickSequential);
  BindButton(*pBottomObject, "Btn_SequentialInit", pBottom, &UI_WraithTower_Bottom_EventHandler::OnClickSequentialInit);
  BindButton(*pBottomObject, "Btn_Mopup", pBottom, &UI_WraithTower_Bottom_EventHandler::OnClickMopup);

  engine::GameObject* pTeamObject = AddChild(*pBottomObject, "Team");
  auto* pTeam = pTeamObject->AddComponent<UI_WraithTower_TeamSetting>();
  for (int i = 0; i < UI_WraithTower_TeamSetting::kSlots; ++i) {
    // A slot that could not be built still gets an entry, with a null handle, so index i keeps
    // meaning slot i.
    engine::GameObject* pSlot =
        UI_Team_DeathKnight_EventHandler::Build(*pTeamObject, ("Slot_" + std::to_string(i)).c_str(), eIconType::NORMAL);
    pTeam->m_arrDeathHandler.emplace_back(pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>() : nullptr);
  }
  AddButton(*pTeamObject, "Btn_Team", "Label", "Team");
  BindButton(*pTeamObject, "Btn_Team", pTeam, &UI_WraithTower_TeamSetting::OnClickTeamSetting);
  // The bottom panel owns the link to the team panel and passes the stage on to it; the main
  // screen does not refresh the team panel directly.
  pBottom->m_TeamSettingHandler = pTeam;

  // This is also the order in which Refresh visits the panels. A panel left out of the list would
  // never receive its parent or its floor row.
  pMain->m_arrHandler = {pBottom, pLeft, pRight};
}

// Finds the tower stage and the player's record of it anew on each call, so a caller sees the
// floor as it is now and not as it was when the screen opened. The record is looked up only when
// the stage template and the player's stage manager exist.
stWraithTowerStage UI_WraithTower_Main::STAGE_INSTANCE_DATA() {
  stWraithTowerStage stage;
  stage.m_pTemplate = StageManager::Instance()->GetStage(kWraithTowerEpisodeId, 1);
  const UserData* pSelf = SelfUser();
  const auto* pStages = pSelf ? pSelf->GetManager<StageInstanceManager>() : nullptr;
  if (stage.m_pTemplate && pStages) stage.m_pRecord = pStages->GetStageInstanceData(stage.m_pTemplate);
  return stage;
}

// Takes the row for the current floor and shares it with all panels. With no player, or no row for
// that floor, it returns early and the panels keep what they last showed.
void UI_WraithTower_Main::Refresh() {
  if (!SelfUser()) return;
  const WraithTowerTemplateData* pRow =
      WraithTowerTemplateManager::Instance()->GetWraithTowerTemplateData(CurrentFloor(STAGE_INSTANCE_DATA()));
  if (!pRow) return;
  for (const auto& hHandler : m_arrHandler) {
    UI_WraithTower_BaseInfo_EventHandler* pHandler = hHandler.Get();
    if (!pHandler) continue;
    // Parent and row must be set before the panel's Refresh: the left and bottom panels return at
    // once when either is missing, and the right one when the row is.
    pHandler->PARENT_HANDLER(this);
    pHandler->WRAITH_TOWER_TEMPLATE(pRow);
    pHandler->Refresh();
  }
}

void UI_WraithTower_Main::Awake() {
  // On the screen stack, so the battle's start can hide it and leaving the tower brings it back.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

void UI_WraithTower_Main::OnClickExit() {
  // Back from a floor the campaign's state hid its root screens under this one: the last stacked
  // screen to close brings them back.
  if (UIManager::HasInstance()) UIManager::Instance()->CloseForceStackUI();
}

// ---- Left ----

void UI_WraithTower_Left_EventHandler::OnEnable() { SetActive(m_DetailObject, false); }

void UI_WraithTower_Left_EventHandler::Refresh() {
  const WraithTowerTemplateData* pRow = m_WraithTowerTemplate;
  if (!pRow || !PARENT_HANDLER()) return;
  // An empty image name keeps the picture already shown, while the floor text below is written in
  // any case.
  if (!pRow->CHARACTER_SYMBOL_IMAGE.empty()) SetIcon(m_SymbolImage.Get(), pRow->CHARACTER_SYMBOL_IMAGE);
  SetText(m_FloorLabel, FloorText(CurrentFloor(UI_WraithTower_Main::STAGE_INSTANCE_DATA())));
}

void UI_WraithTower_Left_EventHandler::OnClickDetail() {
  // Reads the box's own active flag and inverts it, so the same button opens and closes the rules.
  if (engine::GameObject* pDetail = m_DetailObject.Get()) pDetail->SetActive(!pDetail->ActiveSelf());
}

// ---- Right ----

void UI_WraithTower_Right_EventHandler::Refresh() {
  // Needs only the floor row, not the parent, because nothing here depends on the player's record.
  const WraithTowerTemplateData* pRow = m_WraithTowerTemplate;
  if (!pRow) return;
  if (!pRow->BUFF_CHARACTER_IMAGE.empty()) SetIcon(m_CharacterImage.Get(), pRow->BUFF_CHARACTER_IMAGE);
  // The description key names another key, whose text is shown.
  const std::string strFirst = StringTableManager::Instance()->GetString(pRow->DESC);
  // Two lookups in a row: if DESC is "k1" and the table gives "k2" for it, the label shows the
  // text of "k2". An empty first result leaves the label as it was.
  if (!strFirst.empty()) SetText(m_BuffLabel, StringTableManager::Instance()->GetString(strFirst));
}

void UI_WraithTower_Right_EventHandler::OnClickRanking() {
  if (UIManager::HasInstance())
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Wraith_Tower_Ranking, nullptr, false);
}

// ---- Bottom ----

void UI_WraithTower_Bottom_EventHandler::OnEnable() {
  // The flag keeps the panel subscribed once at most, however often it is enabled, so one purchase
  // causes one button refresh.
  if (m_bListening) return;
  ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(
      OnPacketComplete::Bind(this, &UI_WraithTower_Bottom_EventHandler::_RefreshCB));
  m_bListening = true;
}

void UI_WraithTower_Bottom_EventHandler::OnDisable() {
  if (!m_bListening) return;
  // Cleared even when the network manager is already gone, so a later OnEnable subscribes again.
  m_bListening = false;
  // Tested because the manager may be destroyed before this panel, and calling Instance then would
  // be wrong here. Remove is given a new binding of the same object and method, so it relies on
  // such bindings comparing equal.
  if (ClientNetworkManager::HasInstance())
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(
        OnPacketComplete::Bind(this, &UI_WraithTower_Bottom_EventHandler::_RefreshCB));
}

// Called for each completed packet whatever its type, so the type is tested before any widget is
// touched.
void UI_WraithTower_Bottom_EventHandler::_RefreshCB(ePacketMessageType eType, ePacketResult, const json::NodePtr&) {
  // A purchase may change the price item's stock, whether it went through or not.
  if (eType == ePacketMessageType::SHOP_BUY) _RefreshButton();
}

// Fetches the stage, passes it to the team panel and then sets the buttons. The reset popup and
// the team screen call this as well when they finish, so it has to bear being called repeatedly.
void UI_WraithTower_Bottom_EventHandler::Refresh() {
  if (!m_WraithTowerTemplate || !PARENT_HANDLER()) return;
  m_StageTemplateData = StageManager::Instance()->GetWraithTowerStage();
  if (UI_WraithTower_TeamSetting* pTeam = m_TeamSettingHandler.Get()) {
    // The team panel needs the stage before its Refresh, since the stage names the team to show.
    // The parent link lets it refresh this panel after the team was edited.
    pTeam->PARENT_HANDLER(this);
    pTeam->STAGE_TEMPLATE_DATA(m_StageTemplateData);
    // The panel may have been shown before the stage was known.
    pTeam->Refresh();
  }
  _RefreshButton();
}

// True once a floor has been cleared: CURRENT_STAGE 1 gives false, 2 gives true. It decides
// whether a mop-up is offered, because a mop-up goes by the floor below the current one.
bool UI_WraithTower_Bottom_EventHandler::_GetStatus(const StageInstanceData* pRecord) {
  return pRecord && pRecord->CURRENT_STAGE() > 1;
}

// Sets price, colours and the four action buttons from the player's stock and record. It returns
// before writing anything while the parent, the stage or the player is missing.
void UI_WraithTower_Bottom_EventHandler::_RefreshButton() {
  const StageTemplateData* pStage = m_StageTemplateData;
  const UserData* pSelf = SelfUser();
  if (!PARENT_HANDLER() || !pStage || !pSelf) return;
  const std::string& strPriceKey = pStage->JOIN_COST_ITEM_TKEY();
  if (strPriceKey.empty()) return;
  const BaseItemTemplate* pPriceItem = ItemTemplateManager::Instance()->GetItemTemplate(strPriceKey);
  if (!pPriceItem) return;
  SetIcon(m_RequireItemImage.Get(), pPriceItem->ICON_NAME());
  const auto* pItems = pSelf->GetManager<ItemInstanceManager>();
  const ItemInstanceData* pOwned = pItems ? pItems->GetItem(std::string_view(strPriceKey)) : nullptr;
  if (!pOwned) return;
  // Owning some is enough to try: the server checks the full price.
  const bool bHasSome = pOwned->COUNT() > 0;
  SetText(m_RequireItemLabel, "x" + VornaGlobal::ConvertVornaNumber(pStage->JOIN_COST_ITEM_COUNT(), 0));
  SetLabelColor(m_RequireItemLabel, bHasSome);
  SetButton(m_StartButton, bHasSome);

  // The daily figures are shared by both branches below: the maximum comes from the tower's public
  // data, the used starts from the player's tower record.
  const int32_t nMax = WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC().MAX_SEQUENTIAL_COUNT;
  const std::string strCountFormat = WraithText(eVornaString::STRING_SEQUENTIAL_BATTLE_1);
  if (_GetStatus(UI_WraithTower_Main::STAGE_INSTANCE_DATA().m_pRecord)) {
    SetButton(m_MopupButton, bHasSome);
    const auto* pTowers = pSelf->GetManager<WraithTowerInstanceManager>();
    const WraithTowerInstanceData* pTower = pTowers ? pTowers->GetInstanceData(kWraithTowerEpisodeId) : nullptr;
    // No tower record means no sequential start was used yet.
    const int32_t nUsed = pTower ? pTower->SEQUENTIAL_COUNT() : 0;
    // The sequential and reset buttons take turns. With a maximum of 3 and 1 used, the sequential
    // button shows and the label gets 2; with 3 used, the reset button replaces it and the label
    // gets 0.
    const bool bStartsLeft = nUsed < nMax;
    ShowButton(m_SequentialButton, bStartsLeft);
    // A start left is not enough, the price item must be in stock too. The reset button does not
    // look at this item, because a reset has its own price.
    SetButton(m_SequentialButton, bStartsLeft && bHasSome);
    ShowButton(m_SequentialInitButton, !bStartsLeft);
    SetButton(m_SequentialInitButton, !bStartsLeft);
    SetText(m_SequentialCountLabel, WraithFormat(strCountFormat, std::to_string(nMax - nUsed)));
  } else {
    // Nothing is cleared yet, so there is no floor to mop up and no used start to reset. The label
    // shows the full maximum.
    SetButton(m_MopupButton, false);
    SetButton(m_SequentialButton, bHasSome);
    SetButton(m_SequentialInitButton, false);
    ShowButton(m_SequentialInitButton, false);
    SetText(m_SequentialCountLabel, WraithFormat(strCountFormat, std::to_string(nMax)));
  }
}

// Says whether the stage's team has at least one character, and opens a message box when it has
// not. Because of that box it belongs in click handlers and not in a refresh.
bool UI_WraithTower_Bottom_EventHandler::_CheckTeam() const {
  const UserData* pSelf = SelfUser();
  const auto* pTeams = pSelf ? pSelf->GetManager<TeamInstanceManager>() : nullptr;
  // The stage names its team type as a number, hence the cast. A missing player, manager or stage
  // gives a null team, which is treated like an empty one.
  const TeamInstanceData* pTeam =
      pTeams && m_StageTemplateData
          ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(m_StageTemplateData->TEAM_INSTANCE_TYPE()))
          : nullptr;
  if (pTeam && pTeam->CHARACTER_COUNT() >= 1) return true;
  if (UIManager::HasInstance()) {
    UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                          eMessageBoxDescType::STRING_MSG_DESC_NO_TEAM_MEMBER, eMessageBoxType::OK,
                                          nullptr, nullptr, eUIType::Pf_Ui_Priority_2);
  }
  return false;
}

void UI_WraithTower_Bottom_EventHandler::OnClickStart() {
  // The stage is tested first, so without a stage the click does nothing and no message about the
  // team appears.
  if (!m_StageTemplateData || !_CheckTeam()) return;
  // Nothing changes on this side until the answer comes: the stage is selected and the state
  // changed in _OnReceived.
  ClientNetworkManager::Instance()->SendStageStart(
      m_StageTemplateData->EPISODE_ID(), m_StageTemplateData->ACT_ID(),
      OnPacketComplete::Bind(this, &UI_WraithTower_Bottom_EventHandler::_OnReceived));
}

void UI_WraithTower_Bottom_EventHandler::OnClickSequential() {
  if (!m_StageTemplateData || !_CheckTeam()) return;
  // The same checks as a normal start but a different request, and its answer enters the tower
  // with the sequential flag on.
  ClientNetworkManager::Instance()->SendSequential(
      m_StageTemplateData->EPISODE_ID(), m_StageTemplateData->ACT_ID(),
      OnPacketComplete::Bind(this, &UI_WraithTower_Bottom_EventHandler::_OnReceivedSequential));
}

void UI_WraithTower_Bottom_EventHandler::OnClickMopup() {
  if (!m_StageTemplateData || !_CheckTeam()) return;
  // A mop-up plays no battle. Its answer carries the rewards, which are shown in a popup over this
  // screen.
  ClientNetworkManager::Instance()->SendStageMopUp(
      m_StageTemplateData->EPISODE_ID(), m_StageTemplateData->ACT_ID(),
      OnPacketComplete::Bind(this, &UI_WraithTower_Bottom_EventHandler::_OnReceivedMopUp));
}

// Opens the reset popup and hands it this panel and its stage. Nothing is bought here; the popup
// sends the request itself.
void UI_WraithTower_Bottom_EventHandler::OnClickSequentialInit() {
  if (!UIManager::HasInstance()) return;
  // The popup may be ready only later, when this panel could be gone. The handle is therefore
  // captured in place of this and resolved inside the callback.
  engine::Handle<UI_WraithTower_Bottom_EventHandler> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Wraith_Tower_Reset_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMade) {
        UI_WraithTower_Bottom_EventHandler* pSelf = hSelf.Get();
        auto* pPopup = pMade ? pMade->GetComponent<UI_WraithTower_Init_Main>() : nullptr;
        if (!pSelf || !pPopup) return;
        // Both fields are set before Refresh, which returns early without a stage. The parent is
        // needed later, when a successful purchase refreshes this panel.
        pPopup->m_ParentHandler = pSelf;
        pPopup->m_StageTemplateData = pSelf->m_StageTemplateData;
        pPopup->Refresh();
      },
      false);
}

// Selects the stage, sets the sequential flag and only then changes the state, so both values are
// in place when the wraith state begins. The stacked screens are stopped afterwards.
void UI_WraithTower_Bottom_EventHandler::_EnterTower(bool bSequential) {
  GameManager* pGame = GameManager::Instance();
  pGame->SELECT_STAGE(m_StageTemplateData);
  pGame->WRAITH_SEQUENTIAL(bSequential);
  StateParams params = {std::any(pGame->SELECT_STAGE())};
  // A normal start passes one parameter, the stage; a sequential one passes the stage and true.
  // The state's reader must accept both lengths.
  if (bSequential) params.emplace_back(true);
  if (StateManager* pStates = StateManager::Instance()) pStates->ChangeState(eStateType::STATE_TYPE_WRAITH, params);
  // Hides the tower screen without closing it. The pause popup's way back to the tower undoes this
  // with ResumeStackUI.
  if (UIManager::HasInstance()) UIManager::Instance()->StopStackUI();
  if (CameraController* pCamera = CameraController::Instance()) pCamera->SetEnabled(true);
}

void UI_WraithTower_Bottom_EventHandler::_OnReceived(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // A refused start leaves the screen, the flag and the selected stage as they were, so the player
  // can try again.
  if (eResult == ePacketResult::SUCCESS) _EnterTower(false);
}

void UI_WraithTower_Bottom_EventHandler::_OnReceivedSequential(ePacketMessageType, ePacketResult eResult,
                                                               const json::NodePtr&) {
  if (eResult == ePacketResult::SUCCESS) _EnterTower(true);
}

void UI_WraithTower_Bottom_EventHandler::_OnReceivedMopUp(ePacketMessageType, ePacketResult eResult,
                                                          const json::NodePtr& dicBody) {
  // A failed mop-up opens no popup and keeps the buttons as they are.
  if (eResult != ePacketResult::SUCCESS) return;
  // Refreshes first, so the price and buttons under the popup already follow the player's data
  // after the mop-up.
  Refresh();
  // The body is parked in the member before MakeUI, because the callback reads the rewards from
  // there and not from its own arguments.
  m_dicMopUpResult = dicBody;
  if (!UIManager::HasInstance()) return;
  engine::Handle<UI_WraithTower_Bottom_EventHandler> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Wraith_Tower_Mop_up_Result,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_WraithTower_Bottom_EventHandler* pSelf = hSelf.Get()) pSelf->_LoadCompleteMopUpResult(pMakeUI);
      },
      false);
}

// Hands the rewards and the main screen to the popup and lets it draw. The rewards go in before
// Refresh, which does nothing without an array.
void UI_WraithTower_Bottom_EventHandler::_LoadCompleteMopUpResult(engine::GameObject* pMakeUI) {
  if (auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_WraithTower_Mopup_Main>() : nullptr) {
    pPopup->ARR_REWARD(ClientBodyProcess::GetArrayData1(m_dicMopUpResult));
    pPopup->PARENT_HANDLER(PARENT_HANDLER());
    pPopup->Refresh();
  }
  // Dropped whether or not the popup was found, so an old result is not kept or shown a second
  // time.
  m_dicMopUpResult = nullptr;
}

// ---- UI_WraithTower_TeamSetting ----

void UI_WraithTower_TeamSetting::Refresh() {
  // Shows the members of the team the stage asks for. Before the stage is known it returns, which
  // is why the bottom panel calls it again after setting the stage.
  const UserData* pSelf = SelfUser();
  if (!m_StageTemplateData || !pSelf) return;
  const auto* pTeams = pSelf->GetManager<TeamInstanceManager>();
  // A missing manager still leads to the call, with a null team, so that case is left to
  // ShowTeamMembers.
  ShowTeamMembers(
      m_arrDeathHandler,
      pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(m_StageTemplateData->TEAM_INSTANCE_TYPE()))
             : nullptr);
}

void UI_WraithTower_TeamSetting::OnClickTeamSetting() {
  if (!UIManager::HasInstance()) return;
  // Captured as a handle, since the tower screen may close before the team screen is made.
  engine::Handle<UI_WraithTower_TeamSetting> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_WraithTower_TeamSetting* pSelf = hSelf.Get()) pSelf->_TeamSettingLoadComplete(pMakeUI);
      },
      false);
}

void UI_WraithTower_TeamSetting::_TeamSettingLoadComplete(engine::GameObject* pMakeUI) {
  auto* pScreen = pMakeUI ? pMakeUI->GetComponent<UI_TeamSetting_Main>() : nullptr;
  if (!pScreen) return;
  // The panel can be clicked before it was given a stage; the tower's own team type is then used,
  // so the right team is still edited.
  const int32_t nType = m_StageTemplateData
                            ? m_StageTemplateData->TEAM_INSTANCE_TYPE()
                            : static_cast<int32_t>(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
  // The team type is set before RefreshToggle, so that the toggles are refreshed for the tower's
  // team.
  pScreen->TEAM_INSTANCE_TYPE(static_cast<eTeamInstanceType>(nType));
  pScreen->RefreshToggle();
  pScreen->STACK_EXIT(true);
  // On leaving the team screen _RefreshTeamSettingExit runs, so the slots here follow the edited
  // team.
  pScreen->EXIT_ACTION(engine::Action::Bind(this, &UI_WraithTower_TeamSetting::_RefreshTeamSettingExit), this);
  // Put on the stack after its set-up, on top of the tower screen, so that closing it uncovers the
  // tower again.
  UIManager::Instance()->AddStackUI(pMakeUI, false);
}

// Redraws the slots, then the bottom panel if it still exists. The own refresh comes first and
// does not depend on the parent.
void UI_WraithTower_TeamSetting::_RefreshTeamSettingExit() {
  Refresh();
  if (UI_WraithTower_Bottom_EventHandler* pParent = m_ParentHandler.Get()) pParent->Refresh();
}

// ---- UI_WraithTower_Mopup_Main ----

void UI_WraithTower_Mopup_Main::BuildTemplate(engine::GameObject& root) {
  // Only builds the tree and binds the buttons. The widget fields are filled in Awake by name, so
  // the names here and the paths there must change together.
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Mop-up");
  AddChild(root, "Symbol")->AddComponent<ui::Image>();
  AddLabel(root, "Label_Floor", "");
  for (int i = 1; i <= kSlots; ++i) {
    engine::GameObject* pSlot = AddChild(root, ("Reward_" + std::to_string(i)).c_str());
    AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
    AddLabel(*pSlot, "Count", "");
  }
  engine::GameObject* pADS = AddChild(root, "ADS");
  pADS->AddComponent<ui::Animator>();
  // Both the ADS object and its button get an animator. Refresh takes the one on the object; the
  // one on the button is used only if none was stored by then.
  AddButton(*pADS, "Btn_ADS", "Label", "Video: more rewards")->AddComponent<ui::Animator>();
  AddButton(root, "Btn_Close", "Label", "OK");
  auto* pPopup = root.AddComponent<UI_WraithTower_Mopup_Main>();
  BindButton(root, "ADS/Btn_ADS", pPopup, &UI_WraithTower_Mopup_Main::OnClickADS);
  BindButton(root, "Btn_Close", pPopup, &UI_WraithTower_Mopup_Main::OnClickExit);
}

// Fills just the fields that are still unset, so widgets assigned beforehand are kept, and then
// puts the popup on the popup stack, from which OnClickExit closes it.
void UI_WraithTower_Mopup_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_SymbolImage) m_SymbolImage = ui::FindWidget<ui::Image>(self, "Symbol");
  if (!m_FloorLabel) m_FloorLabel = ui::FindWidget<ui::Label>(self, "Label_Floor");
  // Icons and count labels are collected together, so entry i of both arrays belongs to "Reward_"
  // i + 1.
  if (m_arrRewardIcon.empty()) {
    for (int i = 1; i <= kSlots; ++i) {
      const std::string strSlot = "Reward_" + std::to_string(i);
      m_arrRewardIcon.emplace_back(ui::FindWidget<ui::Image>(self, strSlot + "/Icon"));
      m_arrRewardCountLabel.emplace_back(ui::FindWidget<ui::Label>(self, strSlot + "/Count"));
    }
  }
  if (!m_ADSObject) m_ADSObject = ui::FindInChildren(self, "ADS");
  if (!m_ADSButton) m_ADSButton = ui::FindWidget<ui::Button>(self, "ADS/Btn_ADS");
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Draws the mopped-up floor and its rewards, then refreshes the tower screen. Without a reward
// array it returns before touching anything, the parent included.
void UI_WraithTower_Mopup_Main::Refresh() {
  if (!m_arrReward || !m_arrReward->IsArray()) return;
  if (engine::GameObject* pADS = m_ADSObject.Get()) {
    if (!m_ADSAnimator) m_ADSAnimator = pADS->GetComponent<ui::Animator>();
    // Sets the offer's animation to 0 for a fresh popup; _ShowResult sets 1 after a video that was
    // not watched to the end.
    if (ui::Animator* pAnimator = m_ADSAnimator.Get()) pAnimator->SetInteger("Start", 0);
  }
  const StageInstanceData* pRecord = UI_WraithTower_Main::STAGE_INSTANCE_DATA().m_pRecord;
  // The mop-up concerns the floor below the current one: on floor 8 this gives 7. Without a parent
  // or a record it falls back to 2.
  const int32_t nFloor = m_ParentHandler && pRecord ? pRecord->CURRENT_STAGE() - 1 : 2;
  if (const WraithTowerTemplateData* pRow = WraithTowerTemplateManager::Instance()->GetWraithTowerTemplateData(nFloor))
    SetIcon(m_SymbolImage.Get(), pRow->CHARACTER_SYMBOL_IMAGE);
  SetText(m_FloorLabel, FloorText(nFloor));
  // Entry i fills slot i; a list longer than the slots shows what fits.
  const std::vector<json::NodePtr>& listEntry = m_arrReward->Elements();
  const size_t nSlots = std::min(m_arrRewardIcon.size(), m_arrRewardCountLabel.size());
  // An entry that is null, cannot be parsed, has a count of 0 or less or has no key is skipped
  // without moving the later ones up. If entry 1 of three is such a one, slots 0 and 2 are filled
  // and slot 1 is not written.
  for (size_t i = 0; i < listEntry.size() && i < nSlots; ++i) {
    stGameRewardItem reward;
    const json::NodePtr& entry = listEntry[i];
    if (!entry || !entry->IsObject() || !VornaGlobal::ParseRewardItemDictionary(entry, reward)) continue;
    if (reward.ITEM_COUNT <= 0 || reward.ITEM_TKEY.empty()) continue;
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(reward.ITEM_TKEY);
    // An item without a template gets an empty icon name, but its count is still shown.
    SetIcon(m_arrRewardIcon[i].Get(), pItem ? pItem->ICON_NAME() : std::string());
    SetText(m_arrRewardCountLabel[i], VornaGlobal::ConvertVornaNumber(reward.ITEM_COUNT, 0));
  }
  if (UI_WraithTower_Main* pParent = m_ParentHandler.Get()) pParent->Refresh();
}

void UI_WraithTower_Mopup_Main::OnClickADS() {
  // The video outlasts this call and the popup may be closed meanwhile, so the callback holds a
  // handle and does nothing once the popup is gone.
  engine::Handle<UI_WraithTower_Mopup_Main> hSelf(this);
  OrvelADSManager::Instance()->ShowADSReward([hSelf](bool bWatched) {
    if (UI_WraithTower_Mopup_Main* pSelf = hSelf.Get()) pSelf->_ShowResult(bWatched);
  });
}

void UI_WraithTower_Mopup_Main::_ShowResult(bool bWatched) {
  if (!bWatched) {
    // The offer stays: its animation starts over.
    engine::GameObject* pADS = m_ADSObject.Get();
    if (!pADS) return;
    pADS->SetActive(false);
    pADS->SetActive(true);
    // Refresh normally stored the animator of the ADS object already; the button's own is only the
    // substitute.
    if (!m_ADSAnimator) {
      if (ui::Button* pButton = m_ADSButton.Get())
        m_ADSAnimator = pButton->GetGameObject()->GetComponent<ui::Animator>();
    }
    if (ui::Animator* pAnimator = m_ADSAnimator.Get()) pAnimator->SetInteger("Start", 1);
    return;
  }
  // Rewards and handles are copied to locals before OnClickExit, because closing may destroy the
  // popup and its members must not be read after that.
  const json::NodePtr arrReward = m_arrReward;
  engine::Handle<UI_WraithTower_Mopup_Main> hSelf(this);
  engine::Handle<UI_WraithTower_Main> hParent = m_ParentHandler;
  OnClickExit();
  // Sends the mop-up's rewards back with the multiple from the tower's public data. Both captures
  // are handles, as the answer arrives after the popup was closed.
  ClientNetworkManager::Instance()->SendGetADSBonusReward(
      arrReward, WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC().VIEW_ADS_MULTIPLE, 0,
      [hSelf, hParent](ePacketMessageType, ePacketResult eResult, const json::NodePtr& dicBody) {
        OnReceivedADS(hSelf, hParent, eResult, dicBody);
      });
}

// Static, so that it can run without the popup. Each handle is resolved on its own, and the bonus
// is shown even if both the popup and the tower screen are gone.
void UI_WraithTower_Mopup_Main::OnReceivedADS(engine::Handle<UI_WraithTower_Mopup_Main> hSelf,
                                              engine::Handle<UI_WraithTower_Main> hParent, ePacketResult eResult,
                                              const json::NodePtr& dicBody) {
  if (eResult != ePacketResult::SUCCESS) return;
  if (UI_WraithTower_Mopup_Main* pSelf = hSelf.Get()) pSelf->Refresh();
  if (UI_WraithTower_Main* pParent = hParent.Get()) pParent->Refresh();
  const json::NodePtr arrBonus = ClientBodyProcess::GetArrayData1(dicBody);
  // A missing or malformed list counts as 0 entries and so takes the smaller popup below.
  const size_t nCount = arrBonus && arrBonus->IsArray() ? arrBonus->Elements().size() : 0;
  // The size picks the popup: up to 8 entries go to the normal reward popup, 9 or more to the big
  // one. Both receive the whole array as their parameter.
  if (UIManager::HasInstance())
    UIManager::Instance()->AddMakeUI(
        eUIType::Pf_Ui_Priority_2, nCount < 9 ? eUIType::Pf_Ui_Reward_ResultPopup : eUIType::Pf_Ui_Reward_Big_ItemPopup,
        {std::any(arrBonus)});
}

void UI_WraithTower_Mopup_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

// ---- UI_WraithTower_Init_Main ----

void UI_WraithTower_Init_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_WraithTower_Init_Main>();
  AddLabel(root, "Label_Title", "Reset sequential runs?");
  AddLabel(root, "Label_Desc", "Today's sequential starts are used up. Buy a fresh allowance?");
  engine::GameObject* pPrice = AddChild(root, "Price");
  pPopup->m_RequireItemIconImage = AddChild(*pPrice, "Icon")->AddComponent<ui::Image>();
  pPopup->m_RequireItemCountLabel = AddLabel(*pPrice, "Label_Count", "");
  AddButton(root, "Btn_Buy", "Label", "Buy");
  AddButton(root, "Btn_Exit", "Label", "X");
  // Kept by handle because Refresh disables the button while the player cannot pay.
  pPopup->m_BuyButton = ButtonOf(root, "Btn_Buy");
  BindButton(root, "Btn_Buy", pPopup, &UI_WraithTower_Init_Main::OnClickBuy);
  BindButton(root, "Btn_Exit", pPopup, &UI_WraithTower_Init_Main::OnClickExit);
}

void UI_WraithTower_Init_Main::Awake() {
  // Joins the popup stack, because OnClickExit closes through that stack and not through this
  // object.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Shows the price of a reset and whether the player can pay it. The stage does not affect the
// price, but without one the purchase could not be sent, so nothing is drawn.
void UI_WraithTower_Init_Main::Refresh() {
  const UserData* pSelf = SelfUser();
  if (!pSelf || !m_StageTemplateData) return;
  const WraithTowerPublicData& limits = WraithTowerTemplateManager::Instance()->WRAITH_TOWER_PUBLIC();
  const auto* pItems = pSelf->GetManager<ItemInstanceManager>();
  // A missing manager or an empty item key counts as 0 owned.
  const double dOwned =
      pItems && !limits.SEQUENTIAL_INIT_TKEY.empty() ? pItems->GetItemCount(limits.SEQUENTIAL_INIT_TKEY) : 0;
  const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(limits.SEQUENTIAL_INIT_TKEY);
  SetIcon(m_RequireItemIconImage.Get(), pItem ? pItem->ICON_NAME() : "");
  SetText(m_RequireItemCountLabel, VornaGlobal::ConvertVornaNumber(limits.SEQUENTIAL_INIT_COUNT, 0));
  // Colour and button use the same comparison, so they cannot disagree. At a price of 50, owning
  // 49 shows the failed colour and a disabled button; owning 50 enables it.
  SetLabelColor(m_RequireItemCountLabel, dOwned >= limits.SEQUENTIAL_INIT_COUNT);
  SetButton(m_BuyButton, dOwned >= limits.SEQUENTIAL_INIT_COUNT);
}

void UI_WraithTower_Init_Main::OnClickBuy() {
  if (!m_StageTemplateData) return;
  ClientNetworkManager::Instance()->SendStageSequentialInit(
      m_StageTemplateData->EPISODE_ID(), m_StageTemplateData->ACT_ID(),
      OnPacketComplete::Bind(this, &UI_WraithTower_Init_Main::OnReceived));
}

void UI_WraithTower_Init_Main::OnReceived(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // After a failed purchase the popup stays open, so the player can try again or leave by the exit
  // button.
  if (eResult != ePacketResult::SUCCESS) return;
  // The parent's handle is read before the popup closes itself. Its Refresh swaps the reset button
  // for the sequential one if the player's record has starts left again.
  if (UI_WraithTower_Bottom_EventHandler* pParent = m_ParentHandler.Get()) pParent->Refresh();
  OnClickExit();
}

void UI_WraithTower_Init_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

// ---- UI_Stage_WraithTower ----

void UI_Stage_WraithTower::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  auto* pHeader = root.AddComponent<UI_Stage_WraithTower>();
  AddButton(root, "Btn_Pause", "Label", "II");
  BindButton(root, "Btn_Pause", pHeader, &UI_Stage_WraithTower::OnClickPause);
}

void UI_Stage_WraithTower::OnClickPause() {
  // The header only opens the popup. It waits for no result, so no callback is passed.
  if (UIManager::HasInstance())
    UIManager::Instance()->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Wraith_Tower_Pause_Popup, nullptr, false);
}

// ---- UI_Wraith_Pause_Popup ----

void UI_Wraith_Pause_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_Wraith_Pause_Popup>();
  AddLabel(root, "Label_Title", "Paused");
  AddButton(root, "Btn_Resume", "Label", "Resume");
  AddButton(root, "Btn_Exit", "Label", "Leave to the tower");
  AddButton(root, "Btn_Campaign", "Label", "Back to the campaign");
  BindButton(root, "Btn_Resume", pPopup, &UI_Wraith_Pause_Popup::OnClickResume);
  BindButton(root, "Btn_Exit", pPopup, &UI_Wraith_Pause_Popup::OnClickExit);
  BindButton(root, "Btn_Campaign", pPopup, &UI_Wraith_Pause_Popup::OnClickCampaignMode);
}

void UI_Wraith_Pause_Popup::Awake() {
  // Resume and both leave answers close the popup through this stack, so it has to be registered
  // there first.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

void UI_Wraith_Pause_Popup::OnClickResume() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

// The shared part of both ways out: it releases the team's buffs, ends sequential runs and asks
// for the campaign stage. The argument names the method that handles the answer, and only there do
// the two ways differ.
void UI_Wraith_Pause_Popup::_Leave(void (UI_Wraith_Pause_Popup::*pOnReceived)(ePacketMessageType, ePacketResult,
                                                                              const json::NodePtr&)) {
  GameManager* pGame = GameManager::Instance();
  // The buffs are released from the observers of the player's side, TEAM_1, while those still
  // exist, which is before the state changes in the answer.
  if (ObserverManager::HasInstance())
    pGame->CharacterBuffRelease(ObserverManager::Instance()->GetTeamObservers(eTeamType::TEAM_1));
  // Switched off before the request, so the flag does not carry over from the tower into the
  // campaign.
  pGame->WRAITH_SEQUENTIAL(false);
  const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
  if (!pCampaign) return;
  ClientNetworkManager::Instance()->SendStageStart(pCampaign->EPISODE_ID(), pCampaign->ACT_ID(),
                                                   OnPacketComplete::Bind(this, pOnReceived));
}

void UI_Wraith_Pause_Popup::OnClickExit() { _Leave(&UI_Wraith_Pause_Popup::_OnReceivedExit); }

void UI_Wraith_Pause_Popup::OnClickCampaignMode() { _Leave(&UI_Wraith_Pause_Popup::_OnReceivedCampaignMode); }

namespace {

// Selects the campaign stage before the state change and passes the same pointer along, so the
// game and the state work on one stage.
void WraithLeaveToCampaign() {
  const StageTemplateData* pCampaign = StageManager::Instance()->GetNormalStage();
  GameManager::Instance()->SELECT_STAGE(pCampaign);
  if (StateManager* pStates = StateManager::Instance())
    pStates->ChangeState(eStateType::STATE_TYPE_STAGE, {std::any(pCampaign)});
}

}  // namespace

// Returns to the tower: the pause popup closes, the stacked screens come back, and the campaign
// runs beneath them.
void UI_Wraith_Pause_Popup::_OnReceivedExit(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  UIManager* pUI = UIManager::Instance();
  pUI->CloseStackPopupUI();
  // The tower screen hidden when the battle began comes back.
  pUI->ResumeStackUI();
  WraithLeaveToCampaign();
}

void UI_Wraith_Pause_Popup::_OnReceivedCampaignMode(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  UIManager* pUI = UIManager::Instance();
  // The popup stack and the screen stack are separate, so each is closed by its own call. Unlike
  // the exit answer, this drops the tower screen for good, and the top bar returns to its normal
  // mode.
  pUI->CloseStackPopupUI();
  pUI->AllCloseStackUI();
  if (UI_Top_Wealth_EventHandler* pTop = UI_Top_Wealth_EventHandler::Instance()) pTop->SetNormalMode();
  WraithLeaveToCampaign();
}

// Ties the five tower screen types to their builders by the name ToString gives. A type opened
// through MakeUI in these methods depends on its entry here; the ranking, team and reward screens
// are not registered in this function.
void RegisterWraithTowerTemplates() {
  using assets::AssetRegistry;
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Stage)),
                                  &UI_Stage_WraithTower::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Pause_Popup)),
                                  &UI_Wraith_Pause_Popup::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Wraith_Tower)),
                                  &UI_WraithTower_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Reset_Popup)),
                                  &UI_WraithTower_Init_Main::BuildTemplate);
  AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Wraith_Tower_Mop_up_Result)),
                                  &UI_WraithTower_Mopup_Main::BuildTemplate);
}
