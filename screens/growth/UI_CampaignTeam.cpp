/*
 * Builds and runs two popups: a list of three campaign teams and a box that renames an equipment
 * preset. The list's rows are bound and refreshed by their parent, which they call back once the
 * server answers a team choice. Rows read teams, heroes and the team in use from the managers on
 * each refresh, so nothing about a team is cached here except its kind. The rename path starts at
 * a dropdown row: the row's name gives a position, the position gives a preset bit, and the popup
 * sends that bit with the typed text.
 */
#include "screens/growth/UI_CampaignTeam.h"

#include <algorithm>
#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_Equipment.h"
#include "screens/growth/UI_TeamSetting.h"
#include "server/ClientNetworkManager.h"
#include "stage/StageInstanceManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

// Gives null both when the manager is absent and when it has no such team, so callers need a
// single test.
TeamInstanceData* StoredTeam(eTeamInstanceType eKind) {
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  return pTeams ? pTeams->GetInstanceData(eKind) : nullptr;
}

// Without a stage manager the answer is 0, the kind that the first row of the list is built with,
// so that row then shows as in use.
int32_t CampaignTeamInUse() {
  const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
  return pStages ? pStages->CAMPAIGN_TEAM_INSTANCE_TYPE() : 0;
}

}  // namespace

void RegisterCampaignTeamTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Campaign_Team)),
                                          &UI_CampaignTeam_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Preset_name_Change_Popup)),
                                          &UI_Preset_NameChange_Main::BuildTemplate);
}

// ---- UI_CampaignTeam_Item ----

engine::GameObject* UI_CampaignTeam_Item::Build(engine::GameObject& parent, const char* szName,
                                                eTeamInstanceType eKind) {
  engine::GameObject* pEntry = AddChild(parent, szName);
  pEntry->AddComponent<ui::Image>();
  AddChild(*pEntry, kSelected)->AddComponent<ui::Image>();
  AddLabel(*pEntry, kNumberLabel, "");
  AddLabel(*pEntry, kCountLabel, "");
  // Slot names count from 1, and _BindWidgets looks them up by the same text. A name changed on
  // one side alone leaves a null handle there, and Refresh passes over that slot silently.
  for (int n = 1; n <= kSlotCount; ++n) {
    const std::string strName = "Slot_" + std::to_string(n);
    UI_Team_DeathKnight_EventHandler::Build(*pEntry, strName.c_str(), eIconType::NORMAL);
  }
  UI_Team_DarkMage_EventHandler::Build(*pEntry, "Slot_DarkMage");
  AddButton(*pEntry, kApplyButton, "Label", "Apply");
  AddButton(*pEntry, kTeamSettingButton, "Label", "Edit");
  // The component goes on after the children it searches for, so its lookups can succeed whenever
  // Awake runs.
  auto* pItem = pEntry->AddComponent<UI_CampaignTeam_Item>();
  pItem->m_TeamInstanceType = eKind;
  template_build::BindButton(*pEntry, kApplyButton, pItem, &UI_CampaignTeam_Item::OnClickApply);
  template_build::BindButton(*pEntry, kTeamSettingButton, pItem, &UI_CampaignTeam_Item::OnClickTeamSetting);
  return pEntry;
}

void UI_CampaignTeam_Item::Awake() { _BindWidgets(); }

// Runs from both Awake and Refresh, whichever comes first. A lookup is done just for a handle that
// is still empty, so repeated calls keep what was already bound.
void UI_CampaignTeam_Item::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_ApplyButton) m_ApplyButton = ui::FindWidget<ui::Button>(self, kApplyButton);
  if (!m_SelectedObject) m_SelectedObject = ui::FindInChildren(self, kSelected);
  if (!m_NumberLabel) m_NumberLabel = ui::FindWidget<ui::Label>(self, kNumberLabel);
  if (!m_CountLabel) m_CountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
  if (m_arrSlot.empty()) {
    for (int n = 1; n <= kSlotCount; ++n) {
      engine::GameObject* pSlot = ui::FindInChildren(self, "Slot_" + std::to_string(n));
      // A slot that isn't found still takes its place as a null handle, so index n keeps meaning
      // "Slot_" n + 1.
      m_arrSlot.emplace_back(pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>() : nullptr);
    }
  }
  if (!m_DarkMageSlot) {
    engine::GameObject* pSlot = ui::FindInChildren(self, "Slot_DarkMage");
    m_DarkMageSlot = pSlot ? pSlot->GetComponent<UI_Team_DarkMage_EventHandler>() : nullptr;
  }
}

// Redraws the row from the managers: it collects the members, orders them, fills the slots, then
// marks whether this is the team in use.
void UI_CampaignTeam_Item::Refresh() {
  _BindWidgets();
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  std::vector<CharacterInstanceData*> listMember;
  if (const TeamInstanceData* pTeam = StoredTeam(m_TeamInstanceType)) {
    for (const int64_t lID : pTeam->LIST_CHARACTER()) {
      // An id without a character record is dropped, so it neither fills a slot nor counts in the
      // label.
      if (CharacterInstanceData* pRecord = pCharacters ? pCharacters->GetCharacter(lID) : nullptr) {
        listMember.push_back(pRecord);
      }
    }
    // Higher priority comes first, and a hero without template data counts as 0. The sort is
    // stable, so equals keep the team's own order: priorities 2, 5, 2 become 5, then the first 2,
    // then the second.
    std::stable_sort(listMember.begin(), listMember.end(),
                     [](const CharacterInstanceData* a, const CharacterInstanceData* b) {
                       const int32_t nA = a->TEMPLATE_DATA() ? a->TEMPLATE_DATA()->PRIORITY() : 0;
                       const int32_t nB = b->TEMPLATE_DATA() ? b->TEMPLATE_DATA()->PRIORITY() : 0;
                       return nA > nB;
                     });
  }
  for (size_t n = 0; n < m_arrSlot.size(); ++n) {
    if (UI_Team_DeathKnight_EventHandler* pSlot = m_arrSlot[n].Get()) {
      // Slots past the last member are given null, which replaces a hero left from an earlier
      // refresh. With four members, slots 5 and 6 get null.
      pSlot->CHAR_INSTANCE_DATA(n < listMember.size() ? listMember[n] : nullptr);
    }
  }
  if (UI_Team_DarkMage_EventHandler* pDarkMage = m_DarkMageSlot.Get()) {
    // The dark mage is looked up by type and not in the team's list, so it does not depend on
    // which team the row shows and is not added to the count.
    pDarkMage->CHAR_INSTANCE_DATA(pCharacters ? pCharacters->GetCharacter(eCharacterType::DARK_MAGE) : nullptr);
  }
  const bool bInUse = static_cast<int32_t>(m_TeamInstanceType) == CampaignTeamInUse();
  // The team in use can't be applied again; its button is off while its marker is on.
  if (ui::Button* pApply = m_ApplyButton.Get()) pApply->SetInteractable(!bInUse);
  growth_screen::SetActive(m_SelectedObject, bInUse);
  // Kinds start at 0 and the label at 1, so kind 2 reads "3".
  growth_screen::SetText(m_NumberLabel, std::to_string(static_cast<int32_t>(m_TeamInstanceType) + 1));
  growth_screen::SetText(m_CountLabel,
                         std::to_string(listMember.size()) + "/" + std::to_string(VornaGlobal::MAX_CHARACTER));
}

// A missing or empty team is not sent, so the campaign can't be switched from here to a team
// without members.
void UI_CampaignTeam_Item::OnClickApply() {
  const TeamInstanceData* pTeam = StoredTeam(m_TeamInstanceType);
  if (!pTeam || pTeam->CHARACTER_COUNT() == 0 || !ClientNetworkManager::HasInstance()) return;
  // Nothing on screen changes at the click. The rows are redrawn when the reply arrives.
  ClientNetworkManager::Instance()->SendCampaignTeamSelect(
      static_cast<int32_t>(m_TeamInstanceType),
      OnPacketComplete::Bind(this, &UI_CampaignTeam_Item::OnReceivedTeamSelect));
}

void UI_CampaignTeam_Item::OnReceivedTeamSelect(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // The whole list is refreshed because two rows change: the one that loses the marker and the one
  // that gains it.
  if (m_ParentHandler) m_ParentHandler->Refresh();
}

void UI_CampaignTeam_Item::OnClickTeamSetting() {
  if (!UIManager::HasInstance()) return;
  // The screen is handed over through a callback, and this row may be destroyed before that. The
  // handle then yields null and the callback does nothing.
  engine::Handle<UI_CampaignTeam_Item> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_TeamSetting,
      [hSelf](eUIType ePriority, eUIType eType, engine::GameObject* pMade) {
        if (UI_CampaignTeam_Item* pSelf = hSelf.Get()) pSelf->_TeamSettingLoadComplete(ePriority, eType, pMade);
      },
      false);
}

void UI_CampaignTeam_Item::_TeamSettingLoadComplete(eUIType, eUIType, engine::GameObject* pMade) {
  UI_TeamSetting_Main* pTeamSetting = pMade ? pMade->GetComponent<UI_TeamSetting_Main>() : nullptr;
  if (!pTeamSetting) return;
  // The team is set before the toggles are refreshed, so the refresh can go by this row's team.
  pTeamSetting->TEAM_INSTANCE_TYPE(m_TeamInstanceType);
  pTeamSetting->RefreshToggle();
}

// ---- UI_CampaignTeam_Main ----

void UI_CampaignTeam_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Campaign teams");
  engine::GameObject* pList = AddChild(root, "Teams");
  // The names run from Team_1 to Team_3 while the kinds run from 0 to 2.
  for (int n = 0; n < 3; ++n) {
    const std::string strName = "Team_" + std::to_string(n + 1);
    UI_CampaignTeam_Item::Build(*pList, strName.c_str(), static_cast<eTeamInstanceType>(n));
  }
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_CampaignTeam_Main>();
  template_build::BindButton(root, kExitButton, pMain, &UI_CampaignTeam_Main::OnClickExit);
}

void UI_CampaignTeam_Main::Awake() {
  if (m_arrItem.empty()) {
    std::vector<UI_CampaignTeam_Item*> listItem;
    SelfObject()->GetComponentsInChildren(listItem, true);
    for (UI_CampaignTeam_Item* pItem : listItem) m_arrItem.emplace_back(pItem);
  }
  // Done outside the block above, so rows that were already in the array get their parent too. A
  // row without one would not redraw after a team is applied.
  for (const auto& hItem : m_arrItem) {
    if (UI_CampaignTeam_Item* pItem = hItem.Get()) pItem->PARENT_HANDLER(this);
  }
}

// Each time the popup is enabled the rows are read again, which picks up teams edited while it was
// off.
void UI_CampaignTeam_Main::OnEnable() { Refresh(); }

void UI_CampaignTeam_Main::Refresh() {
  for (const auto& hItem : m_arrItem) {
    if (UI_CampaignTeam_Item* pItem = hItem.Get()) pItem->Refresh();
  }
}

void UI_CampaignTeam_Main::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

// ---- UI_Preset_Button_Handler ----

int UI_Preset_Button_Handler::RowPosition(const std::string& strRowName) {
  const std::string strHead = strRowName.substr(0, strRowName.find(':'));
  std::vector<std::string> listWord;
  size_t nStart = 0;
  // Empty words are kept: "Item  3" with two spaces makes three words and so gives 0. At the last
  // word find returns npos, min turns that into the length, and nStart then steps past it and ends
  // the loop.
  while (nStart <= strHead.size()) {
    const size_t nEnd = std::min(strHead.find(' ', nStart), strHead.size());
    listWord.push_back(strHead.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  if (listWord.size() != 2 || listWord[1].empty()) return 0;
  int nPosition = 0;
  for (const char c : listWord[1]) {
    // The limit is tested before the multiplication, so the result can't pass 1000 * 10 + 9 =
    // 10009 and a long run of digits can't overflow the int.
    if (c < '0' || c > '9' || nPosition > 1000) return 0;
    nPosition = nPosition * 10 + (c - '0');
  }
  return nPosition;
}

eItemStorageType UI_Preset_Button_Handler::PresetOfRow(int nPosition) {
  // A shift by a negative or large count has no meaning; such a row renames the first preset.
  if (nPosition < 0 || nPosition > 9) return eItemStorageType::EQUIP_1;
  // Each preset is one bit and positions count from 0: position 0 gives 1, 3 gives 8 and 9 gives
  // 512. The equipment screen turns its dropdown index into a preset the same way.
  return static_cast<eItemStorageType>(1 << nPosition);
}

void UI_Preset_Button_Handler::Awake() {
  if (!m_ParentObject) {
    engine::Transform* pParent = SelfObject()->GetTransform()->Parent();
    m_ParentObject = pParent ? pParent->GetGameObject() : nullptr;
  }
}

void UI_Preset_Button_Handler::OnClickPresetNameChange() {
  if (!m_ParentObject || !UIManager::HasInstance()) return;
  // The row holding this button may be gone before the popup is made, so the callback goes through
  // a handle and not through this.
  engine::Handle<UI_Preset_Button_Handler> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Preset_name_Change_Popup,
      [hSelf](eUIType ePriority, eUIType eType, engine::GameObject* pMade) {
        if (UI_Preset_Button_Handler* pSelf = hSelf.Get()) pSelf->OnLoadPresetNameChange(ePriority, eType, pMade);
      },
      false);
}

void UI_Preset_Button_Handler::OnLoadPresetNameChange(eUIType, eUIType, engine::GameObject* pMade) {
  UI_Preset_NameChange_Main* pPopup = pMade ? pMade->GetComponent<UI_Preset_NameChange_Main>() : nullptr;
  engine::GameObject* pRow = m_ParentObject.Get();
  if (!pPopup || !pRow) return;
  pPopup->PARENT_HANDLER(m_ParentMain);
  // The row's name is read when the popup arrives. A row named "Item 3: Bow" gives position 3 and
  // so preset 8.
  pPopup->TARGET_STORAGE_TYPE(PresetOfRow(RowPosition(pRow->Name())));
}

// ---- UI_Preset_NameChange_Main ----

void UI_Preset_NameChange_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Preset name");
  engine::GameObject* pInput = AddChild(root, kInput);
  pInput->AddComponent<ui::Image>();
  pInput->AddComponent<ui::InputField>();
  AddButton(root, kChangeButton, "Label", "Change");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Preset_NameChange_Main>();
  template_build::BindButton(root, kChangeButton, pMain, &UI_Preset_NameChange_Main::OnClickChange);
  template_build::BindButton(root, kExitButton, pMain, &UI_Preset_NameChange_Main::OnClickExit);
}

void UI_Preset_NameChange_Main::Awake() {
  if (!m_InputField) m_InputField = ui::FindWidget<ui::InputField>(*SelfObject(), kInput);
}

void UI_Preset_NameChange_Main::PARENT_HANDLER(UI_Equipment_Main* pParent) { m_ParentHandler = pParent; }

// An empty name is not sent. The popup stays open after sending and is closed by the reply.
void UI_Preset_NameChange_Main::OnClickChange() {
  const ui::InputField* pInput = m_InputField.Get();
  if (!pInput || pInput->Text().empty() || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendPresetNameChange(
      static_cast<int32_t>(m_TargetStorageType), pInput->Text(),
      OnPacketComplete::Bind(this, &UI_Preset_NameChange_Main::OnReceivedPresetNameChanged));
}

void UI_Preset_NameChange_Main::OnReceivedPresetNameChanged(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  // The handle is null if the equipment screen has gone meanwhile. Passing false rereads the names
  // but leaves the chosen preset alone.
  if (UI_Equipment_Main* pParent = m_ParentHandler.Get()) pParent->RefreshPresetDropDown(false);
  OnClickExit();
}

void UI_Preset_NameChange_Main::OnClickExit() { growth_screen::CloseScreen(SelfObject()); }
