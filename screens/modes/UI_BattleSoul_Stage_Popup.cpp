/*
 * Shows one stage of the ladder before or after its fight, and holds the helpers the opponent swap
 * popup shares. One class serves two templates: ING shows the current opponent with the player's
 * team, the swap and the fight button, while COMPLETE shows the beaten opponent saved for a
 * cleared stage. Refresh redraws everything from the run and the selected stage, so both must be
 * set first. The team panel reads the run through its parent popup, and its changes come back
 * through the team screen's exit action. A successful start answer closes the popup and hands the
 * run to the battle state.
 */
#include "screens/modes/UI_BattleSoul_Stage_Popup.h"

#include <any>
#include <string>

#include "battle/CameraController.h"
#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringLanguageConverter.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "modes/BattleSoulInstanceData.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/UI_TeamSetting.h"
#include "screens/modes/UI_BattleSoul_Stage_EnemyRefresh_Popup.h"
#include "screens/modes/UI_DailyDungeon_Main.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaInstanceData.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::SetText;

// Returns null when there is no user, no team manager or no battle-soul team. OnClickStart treats
// that like an empty team.
const TeamInstanceData* BattleSoulTeam() {
  UserData* pSelf = SelfUser();
  const auto* pTeams = pSelf ? pSelf->GetManager<TeamInstanceManager>() : nullptr;
  return pTeams ? pTeams->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL) : nullptr;
}

}  // namespace

// ---- shared by the ladder's popups ----

std::string LadderOpponentText(std::string_view strNickName, int32_t nLevel) {
  // For example, the name Ann at level 30 becomes "Ann(Lv.30)", provided the name itself needs no
  // change to be markup safe.
  return VornaGlobal::MarkupSafeName(strNickName) + "(Lv." + std::to_string(nLevel) + ")";
}

// Sets a slot's bar, hero and costume together, so nothing of the hero shown before is left. The
// callers pass -1 as rest HP for a slot without a hero, 0 for a beaten one and 1 for full health.
// The slot gets a plain pointer, so the caller must keep the record alive for as long as the slot
// shows it.
void FillLadderSlot(UI_Team_DeathKnight_EventHandler* pSlot, float fRestHP, CharacterInstanceData* pRecord,
                    const std::string& strCostume) {
  if (!pSlot) return;
  pSlot->REST_HP(fRestHP);
  pSlot->CHAR_INSTANCE_DATA(pRecord);
  pSlot->COSTUME_KEY(strCostume);
}

std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> BuildLadderSlots(engine::GameObject& parent) {
  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> arrSlot;
  for (int i = 0; i < UI_BattleSoul_Stage_Popup::kEnemySlots; ++i) {
    engine::GameObject* pSlot =
        UI_Team_DeathKnight_EventHandler::Build(parent, ("Slot_" + std::to_string(i)).c_str(), eIconType::NORMAL);
    // A slot that could not be built still adds an empty handle, so the index in the list stays
    // equal to the number in the slot's name. Users of the list check each handle for null.
    arrSlot.emplace_back(pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>() : nullptr);
  }
  return arrSlot;
}

// Writes the stage number into the localised title. For stage 3, a text "Stage {0}" gives "Stage
// 3", and a text "Stage" without the place gives the same with the number added after a space. A
// label without a converter gets a fixed English text.
void ShowLadderStageTitle(const engine::Handle<ui::Label>& hTitle, int32_t nStage) {
  ui::Label* pLabel = hTitle.Get();
  if (!pLabel) return;
  const std::string strStage = std::to_string(nStage);
  auto* pConverter = pLabel->GetGameObject()->GetComponent<StringLanguageConverter>();
  if (!pConverter) {
    pLabel->SetText("STAGE " + strStage);
    return;
  }
  // Refresh is not switched on again here: the label now carries a number that the converter,
  // which only has the key, could not reproduce.
  pConverter->ENABLE_REFRESH(false);
  const std::string strFormat = widget_util::Localised(pConverter->STRING_KEY());
  // A text without its number's place reads as a caption with the number after it.
  pLabel->SetText(strFormat.find("{0}") == std::string::npos ? strFormat + " " + strStage
                                                             : widget_util::FormatText(strFormat, {strStage}));
}

// Fills the slots and the name label from an arena profile. Records are added to listRecord
// without clearing it, and slots past the last hero are not touched, so the caller must first
// empty the slots and then the list. The slots point at the heap objects the list owns, so growth
// of the vector does not move them.
void ShowLadderOpponent(const json::NodePtr& dicProfile, const std::map<std::string, float>* pRestHP,
                        const std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>>& arrSlot,
                        std::vector<std::unique_ptr<CharacterInstanceData>>& listRecord,
                        const engine::Handle<ui::Label>& hName) {
  // The profile lives only during this call. That is why each hero is turned into a record of its
  // own below, and the slots are not pointed into the profile.
  ArenaInstanceData profile;
  profile.ClearData();
  profile.Parse(dicProfile);
  size_t nSlot = 0;
  for (const auto& [strKey, pCharacter] : profile.DIC_ARENA_CHARACTER_DATA()) {
    if (nSlot >= arrSlot.size()) break;
    float fRestHP = 1.0f;
    if (pRestHP) {
      // Rest HP is looked up by the hero's template key. An entry of 0.4 shows a bar at 0.4; a
      // hero without an entry, or a call without a map, keeps the full 1.0.
      const auto it = pRestHP->find(pCharacter->CHAR_TEMPLATE_KEY());
      if (it != pRestHP->end()) fRestHP = it->second;
    }
    listRecord.push_back(pCharacter->ToCharacterInstanceData());
    FillLadderSlot(arrSlot[nSlot++].Get(), fRestHP, listRecord.back().get(), pCharacter->COSTUME_TKEY());
  }
  const AccountData& account = profile.ACCOUNT_DATA();
  SetText(hName, LadderOpponentText(account.NICKNAME(), account.ACCOUNT_LEVEL()));
}

// ---- UI_BattleSoul_StageInfo_TeamSetting ----

void UI_BattleSoul_StageInfo_TeamSetting::Refresh() {
  // Must come before the loop, which asks each slot for the hero it now holds.
  ShowTeamMembers(m_arrDeathHandler, BattleSoulTeam());
  const UI_BattleSoul_Stage_Popup* pParent = PARENT_HANDLER();
  const BattleSoulInstanceData* pRun = pParent ? pParent->BATTLE_SOUL_INSTANCE_DATA() : nullptr;
  for (const auto& hSlot : m_arrDeathHandler) {
    UI_Team_DeathKnight_EventHandler* pSlot = hSlot.Get();
    if (!pSlot) continue;
    const CharacterInstanceData* pMember = pSlot->CHAR_INSTANCE_DATA();
    // Stays -1 for an empty slot, or when no parent or run is known. A hero with a run gets the
    // stored value, or 1.0 if the run has no entry for it, so a hero that has not been hurt shows
    // as full.
    float fRestHP = -1;
    if (pMember && pRun) {
      const auto it = pRun->DIC_REST_HP().find(pMember->TEMPLATE_KEY());
      fRestHP = it != pRun->DIC_REST_HP().end() ? it->second : 1.0f;
    }
    pSlot->REST_HP(fRestHP);
    pSlot->Refresh();
  }
}

void UI_BattleSoul_StageInfo_TeamSetting::OnClickTeamSetting() {
  engine::Handle<UI_BattleSoul_StageInfo_TeamSetting> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_BattleSoul_StageInfo_TeamSetting* pSelf = hSelf.Get()) pSelf->_TeamSettingLoadComplete(pMakeUI);
      },
      false);
}

void UI_BattleSoul_StageInfo_TeamSetting::_TeamSettingLoadComplete(engine::GameObject* pMakeUI) {
  auto* pScreen = pMakeUI ? pMakeUI->GetComponent<UI_TeamSetting_Main>() : nullptr;
  if (!pScreen) return;
  const UI_BattleSoul_Stage_Popup* pParent = PARENT_HANDLER();
  const BattleSoulInstanceData* pRun = pParent ? pParent->BATTLE_SOUL_INSTANCE_DATA() : nullptr;
  std::shared_ptr<stBattleSoulRestHP> pRestHP;
  if (pRun) {
    // The team screen gets its own copy of the rest HP values, so it does not hold on to the run.
    // Without a run it gets a null pointer, which also replaces whatever a screen used earlier for
    // another run still carried.
    pRestHP = std::make_shared<stBattleSoulRestHP>();
    for (const auto& [strKey, fRestHP] : pRun->DIC_REST_HP()) pRestHP->m_dicRestHP[strKey] = fRestHP;
  }
  pScreen->BATTLE_SOUL_INSTANCE_DATA(std::move(pRestHP));
  pScreen->TEAM_INSTANCE_TYPE(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
  pScreen->RefreshToggle();
  pScreen->STACK_EXIT(true);
  // When the team screen closes, this panel has to redraw, as the members may have changed there.
  // The settings are all made before the screen goes on the stack.
  pScreen->EXIT_ACTION(engine::Action::Bind(this, &UI_BattleSoul_StageInfo_TeamSetting::_RefreshTeamSettingExit), this);
  UIManager::Instance()->AddStackUI(pMakeUI, false);
}

void UI_BattleSoul_StageInfo_TeamSetting::_RefreshTeamSettingExit() {
  // Redrawn here as well as through the parent, because the parent may be gone, and its Refresh
  // does nothing without a run.
  Refresh();
  if (UI_BattleSoul_Stage_Popup* pParent = PARENT_HANDLER()) pParent->Refresh();
}

void UI_BattleSoul_StageInfo_TeamSetting::LockButton(bool bLock) {
  if (ui::Button* pButton = m_TeamSettingButton.Get()) pButton->SetInteractable(!bLock);
}

// ---- UI_BattleSoul_Stage_Popup ----

void UI_BattleSoul_Stage_Popup::RegisterTemplate() {
  using assets::AssetRegistry;
  // Each template name fixes its mode at build time. The opener picks the mode by the template it
  // asks for and does not set it afterwards.
  AssetRegistry::RegisterTemplate(
      std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup)),
      [](engine::GameObject& root) { BuildTemplate(root, eBattleSoulStagePopupMode::ING); });
  AssetRegistry::RegisterTemplate(
      std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup)),
      [](engine::GameObject& root) { BuildTemplate(root, eBattleSoulStagePopupMode::COMPLETE); });
}

// Builds the shared title, opponent and reward parts, then the parts of the given mode. In
// COMPLETE mode m_selfCharacterHandler and m_validCharacterLabel stay empty, although Refresh runs
// the same steps for both modes, so code using them has to allow for that.
void UI_BattleSoul_Stage_Popup::BuildTemplate(engine::GameObject& root, eBattleSoulStagePopupMode eMode) {
  const bool bCurrent = eMode == eBattleSoulStagePopupMode::ING;
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_BattleSoul_Stage_Popup>();
  pPopup->m_popupMode = eMode;
  ui::Label* pTitle = AddLabel(root, "Label_Title", "Stage");
  auto* pConverter = pTitle->GetGameObject()->AddComponent<StringLanguageConverter>();
  pConverter->ENABLE_REFRESH(false);
  pConverter->STRING_KEY(std::string(ToString(eVornaString::STRING_RANKING_STAGE)));
  pConverter->ENABLE_REFRESH(true);
  pPopup->m_titleLabel = pTitle;
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pPopup, &UI_BattleSoul_Stage_Popup::OnClickExit);

  engine::GameObject* pEnemy = AddImage(root, "Enemy");
  AddLabel(*pEnemy, "Label_Caption", bCurrent ? "Opponent" : "Beaten opponent");
  pPopup->m_userInfoTextLabel = AddLabel(*pEnemy, "Label_UserInfo", "");
  pPopup->m_arrEnemyHandler = BuildLadderSlots(*pEnemy);

  engine::GameObject* pRewards = AddImage(root, "Rewards");
  AddLabel(*pRewards, "Label_Caption", "Clear rewards");
  // The object names count from 1 but the lists from 0: "Reward_1" is index 0. The object, icon
  // and label lists must grow together, since the reward display uses one index for all three.
  for (int i = 1; i <= UI_BattleSoul_Main::kRewardSlots; ++i) {
    engine::GameObject* pSlot = AddImage(*pRewards, ("Reward_" + std::to_string(i)).c_str());
    pPopup->m_RewardSlots.m_arrRewardObject.emplace_back(pSlot);
    pPopup->m_RewardSlots.m_arrRewardIconImage.emplace_back(AddImage(*pSlot, "Icon")->GetComponent<ui::Image>());
    pPopup->m_RewardSlots.m_arrRewardCountLabel.emplace_back(AddLabel(*pSlot, "Count", ""));
  }

  if (bCurrent) {
    engine::GameObject* pTeamObject = AddImage(root, "Team");
    AddLabel(*pTeamObject, "Label_Caption", "Your team");
    auto* pTeam = pTeamObject->AddComponent<UI_BattleSoul_StageInfo_TeamSetting>();
    pTeam->m_arrDeathHandler = BuildLadderSlots(*pTeamObject);
    AddButton(*pTeamObject, "Btn_Team", "Label", "Team");
    pTeam->m_TeamSettingButton = ui::FindWidget<ui::Button>(*pTeamObject, "Btn_Team");
    BindButton(*pTeamObject, "Btn_Team", pTeam, &UI_BattleSoul_StageInfo_TeamSetting::OnClickTeamSetting);
    pPopup->m_selfCharacterHandler = pTeam;
    AddLabel(root, "Label_ValidCaption", "Heroes standing");
    pPopup->m_validCharacterLabel = AddLabel(root, "Label_ValidCharacter", "");
    AddButton(root, "Btn_Refresh", "Label", "New opponent");
    AddButton(root, kStartButton, "Label", "Fight");
    BindButton(root, "Btn_Refresh", pPopup, &UI_BattleSoul_Stage_Popup::OnClickRefresh);
    BindButton(root, kStartButton, pPopup, &UI_BattleSoul_Stage_Popup::OnClickStart);
  } else {
    AddButton(root, "Btn_Close", "Label", "OK");
    BindButton(root, "Btn_Close", pPopup, &UI_BattleSoul_Stage_Popup::OnClickExit);
  }
  root.AddComponent<UI_PopupStack_Request>();
}

void UI_BattleSoul_Stage_Popup::OnEnable() {
  // Set before Refresh, because the panel reaches the run through its parent; without it, every
  // bar would be set to -1.
  if (UI_BattleSoul_StageInfo_TeamSetting* pTeam = m_selfCharacterHandler.Get()) pTeam->PARENT_HANDLER(this);
  Refresh();
}

void UI_BattleSoul_Stage_Popup::Refresh() {
  // The helpers called below use m_pRun without a check of their own, so this test protects them
  // and they should be called from here. If the popup is enabled before its run is set, nothing is
  // drawn until the next Refresh.
  if (!m_pRun) return;
  if (UI_BattleSoul_StageInfo_TeamSetting* pTeam = m_selfCharacterHandler.Get()) pTeam->Refresh();
  _RefreshTitle();
  _RefreshValidCharacter();
  m_RewardSlots.Show(m_pRun, m_nSelectStage);
  _RefreshEnemy();
}

void UI_BattleSoul_Stage_Popup::_RefreshTitle() { ShowLadderStageTitle(m_titleLabel, m_nSelectStage); }

// Counts over all the heroes in the player's list, not just the team. A hero is out only if the
// run has an entry of exactly 0 for it; one without an entry counts as standing. With 12 heroes
// and entries 0, 0.5 and 0, two have fallen and the label reads "10/12".
void UI_BattleSoul_Stage_Popup::_RefreshValidCharacter() {
  UserData* pSelf = SelfUser();
  const auto* pCharacters = pSelf ? pSelf->GetManager<CharacterInstanceManager>() : nullptr;
  const int64_t nTotal = pCharacters ? static_cast<int64_t>(pCharacters->GetDeathKnightList().size()) : 0;
  int64_t nFallen = 0;
  for (const auto& [strKey, fRestHP] : m_pRun->DIC_REST_HP()) {
    if (fRestHP == 0.0f) ++nFallen;
  }
  SetText(m_validCharacterLabel, std::to_string(nTotal - nFallen) + "/" + std::to_string(nTotal));
}

void UI_BattleSoul_Stage_Popup::_RefreshEnemy() {
  // Emptied before the records are destroyed on the next line, because the slots point at them.
  for (const auto& hSlot : m_arrEnemyHandler) FillLadderSlot(hSlot.Get(), -1, nullptr, "");
  m_listEnemyCharacter.clear();
  if (m_popupMode == eBattleSoulStagePopupMode::ING) {
    _ShowCurrentEnemy();
  } else {
    _ShowClearedEnemy();
  }
}

void UI_BattleSoul_Stage_Popup::_ShowCurrentEnemy() {
  ShowLadderOpponent(m_pRun->DIC_LAST_ENEMY_INFO(), &m_pRun->DIC_REST_ENEMY_HP(), m_arrEnemyHandler,
                     m_listEnemyCharacter, m_userInfoTextLabel);
}

// Shows the opponent as saved when the stage was cleared, not the run's present one. A stage
// without clear data leaves the slots empty and the name label as it was.
void UI_BattleSoul_Stage_Popup::_ShowClearedEnemy() {
  const BattleSoulClearData* pClear = m_pRun->GetClearData(m_nSelectStage);
  if (!pClear) return;
  for (size_t i = 0; i < pClear->LIST_CHARACTER.size() && i < m_arrEnemyHandler.size(); ++i) {
    const stBattleSoulClearDataCharacter& beaten = pClear->LIST_CHARACTER[i];
    // A temporary used only for its conversion: the saved key, rank and enhancement go in, and a
    // full hero record comes out. The list takes ownership of that record before the slot points
    // at it.
    ArenaCharacterData saved;
    saved.CHAR_TEMPLATE_KEY(beaten.CHAR_TEMPLATE_KEY);
    saved.RANK(beaten.RANK);
    saved.ENHANCE(beaten.ENHANCE);
    m_listEnemyCharacter.push_back(saved.ToCharacterInstanceData());
    // An empty bar: the opponent was beaten.
    FillLadderSlot(m_arrEnemyHandler[i].Get(), 0, m_listEnemyCharacter.back().get(), beaten.COSTUME_TKEY);
  }
  SetText(m_userInfoTextLabel, LadderOpponentText(pClear->NICK_NAME, pClear->ACCOUNT_LEVEL));
}

void UI_BattleSoul_Stage_Popup::OnClickStart() {
  const TeamInstanceData* pTeam = BattleSoulTeam();
  // Nothing is sent without a run or with a missing or empty team, so the click has no effect
  // until a hero is placed.
  if (!m_pRun || !pTeam || pTeam->LIST_CHARACTER().empty()) return;
  ClientNetworkManager::Instance()->SendBattleSoulStageStart(
      m_pRun, OnPacketComplete::Bind(this, &UI_BattleSoul_Stage_Popup::OnReceivedBattleSoulStart));
}

void UI_BattleSoul_Stage_Popup::OnReceivedBattleSoulStart(ePacketMessageType, ePacketResult eResult,
                                                          const json::NodePtr&) {
  // A refused start leaves the popup open and the state unchanged, so the player can try again.
  if (eResult != ePacketResult::SUCCESS) return;
  // Copied first because closing the popup may end this object's life. After OnClickExit no member
  // is used, only this copy and the global managers; keep it that way when adding steps.
  BattleSoulInstanceData* pRun = m_pRun;
  OnClickExit();
  if (StateManager* pStates = StateManager::Instance())
    pStates->ChangeState(eStateType::STATE_TYPE_BATTLE_SOUL, {std::any(pRun)});
  UIManager::Instance()->StopStackUI();
  if (CameraController* pCamera = CameraController::Instance()) pCamera->SetEnabled(true);
}

void UI_BattleSoul_Stage_Popup::OnClickRefresh() {
  // The popup may be closed before the new one has been made, so the callback goes through a
  // handle and drops the result if this popup is gone.
  engine::Handle<UI_BattleSoul_Stage_Popup> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Dragon_Lair_Stage_Refresh_Enemy_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_BattleSoul_Stage_Popup* pSelf = hSelf.Get()) pSelf->_RefreshLoadComplete(pMakeUI);
      },
      false);
}

void UI_BattleSoul_Stage_Popup::_RefreshLoadComplete(engine::GameObject* pMakeUI) {
  auto* pRefresh = pMakeUI ? pMakeUI->GetComponent<UI_BattleSoul_Stage_EnemyRefresh_Popup>() : nullptr;
  if (!pRefresh) return;
  pRefresh->SELECT_STAGE(m_nSelectStage);
  pRefresh->BATTLE_SOUL_INSTANCE_DATA(m_pRun);
  // The swap popup has no OnEnable of its own that draws it, so it is drawn here, once the stage
  // and the run are set and before it goes on the stack.
  pRefresh->Refresh();
  UIManager::Instance()->AddStackUI(pMakeUI, false);
}

void UI_BattleSoul_Stage_Popup::OnClickExit() { widget_util::CloseStackedPopup(SelfObject()); }
