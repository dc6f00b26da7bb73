/*
 * Builds and drives the hero tab of the equipment screen: a page of panels that raise a hero's
 * enhance and rank and compare its stats with those after the next step, plus a separate info
 * block. The page hands one shared hero record to its panels and has them redraw from the cost
 * rows of the hero's template. A click on the enhance or rank button sends a request; the answer
 * is first copied into the record, then the page redraws from it. Widgets are found by the names
 * given at build time, and each refresh binds what is still unbound, so it does not rely on Awake
 * having run.
 */
#include "screens/growth/UI_EquipmentCharacter.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "account/OptionManager.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eVornaString.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/ui/Find.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "server/ClientNetworkManager.h"

namespace hero_tab {

using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetText;

constexpr const char* kStoreAddressKey = "URL_STORE_ANDROID";

// Tests HasInstance before calling Instance and gives null when there is no manager, so callers
// check the pointer.
CharacterManager* Characters() { return CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr; }

// Finds the character object that belongs to a record. Null comes back for a null record or
// without a manager, and the panel refreshes then stop before drawing.
GameCharacter* LiveCharacter(const CharacterInstanceData* pRecord) {
  CharacterManager* pCharacters = Characters();
  return pCharacters && pRecord ? pCharacters->GetGameCharacter(pRecord) : nullptr;
}

// The enum value's ToString form serves as the text key, so renaming an eVornaString value also
// changes which text is looked up.
std::string VornaText(eVornaString eKey) { return growth_screen::Text(std::string(ToString(eKey))); }

// An empty item id or an absent item manager counts as owning 0, so the cost check can call this
// without testing either first.
double OwnedCount(const std::string& strItem) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && !strItem.empty() ? pItems->GetItemCount(strItem) : 0;
}

void ShowItemIcon(const engine::Handle<ui::Image>& hIcon, const std::string& strItem) {
  // An unknown or empty item ends up as an empty icon name, the same value ClearCost uses to blank
  // the icon.
  const BaseItemTemplate* pItem = strItem.empty() || !ItemTemplateManager::HasInstance()
                                      ? nullptr
                                      : ItemTemplateManager::Instance()->GetItemTemplate(strItem);
  widget_util::SetIcon(hIcon.Get(), pItem ? pItem->ICON_NAME() : std::string());
}

void SetColoredText(const engine::Handle<ui::Label>& hLabel, const std::string& strText, engine::Color color) {
  if (ui::Label* pLabel = hLabel.Get()) {
    pLabel->SetText(strText);
    pLabel->SetColor(color);
  }
}

void SetRankText(const engine::Handle<ui::Label>& hLabel, int32_t nRank) {
  SetColoredText(hLabel, VornaGlobal::ConvertVornaRank(nRank), VornaGlobal::GetRankColor(nRank));
}

// One flag drives both the label color and whether the button can be pressed, so the two cannot
// disagree. The MAX state does not fit this pairing and is set by hand in the refreshes.
void SetButton(const engine::Handle<ui::Button>& hButton, const engine::Handle<ui::Label>& hLabel,
               const std::string& strText, bool bEnabled) {
  SetColoredText(hLabel, strText, bEnabled ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  if (ui::Button* pButton = hButton.Get()) pButton->SetInteractable(bEnabled);
}

// The cost row's first item: its icon and the count it asks for, red while too few are owned.
// True when enough are owned.
bool ShowCost(const engine::Handle<ui::Image>& hIcon, const engine::Handle<ui::Label>& hCount,
              const stConstantUpgradeCost& row) {
  ShowItemIcon(hIcon, row.REQUIRE_ITEM_ID);
  // Owning exactly the asked count is enough: a cost of 100 with 100 owned passes, with 99 it
  // fails. The result also decides whether the calling panel may open its button.
  const bool bEnough = OwnedCount(row.REQUIRE_ITEM_ID) >= row.REQUIRE_ITEM_COUNT;
  SetColoredText(hCount, VornaGlobal::ConvertVornaNumber(row.REQUIRE_ITEM_COUNT, 0),
                 bEnough ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
  return bEnough;
}

void ClearCost(const engine::Handle<ui::Image>& hIcon, const engine::Handle<ui::Label>& hCount) {
  widget_util::SetIcon(hIcon.Get(), std::string());
  SetText(hCount, "");
}

// Passes the amount on as it is, without clamping; callers work out the fraction of the bar
// themselves.
void SetFill(const engine::Handle<ui::Image>& hBar, float fAmount) {
  if (ui::Image* pBar = hBar.Get()) pBar->SetFillAmount(fAmount);
}

// Gives null while there is no UIManager. The panels then ask again on their next refresh, and
// RunEffect accepts a null prefab by doing nothing.
engine::Prefab* EffectTemplate(const char* szName) {
  return UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(szName) : nullptr;
}

// The fill image sits under the bar image, so its lookup path has to follow this nesting.
engine::GameObject* BuildBar(engine::GameObject& parent) {
  engine::GameObject* pBar = AddImage(parent, "Bar");
  AddImage(*pBar, "Fill");
  return pBar;
}

// Names the labels Label_0, Label_1 and so on, counted from 0. BindScale rebuilds the same names,
// so both must be called with the same count and keep the same pattern.
void BuildScale(engine::GameObject& parent, int nCount) {
  engine::GameObject* pScale = AddChild(parent, "Scale");
  for (int n = 0; n < nCount; ++n) AddLabel(*pScale, ("Label_" + std::to_string(n)).c_str(), "");
}

void BindScale(engine::GameObject& self, std::vector<engine::Handle<ui::Label>>& arrLabel, int nCount) {
  // Binds once: a filled list is left alone, since a second pass would append the labels again.
  // When the Scale object is not found the list stays empty and the next refresh tries again.
  if (!arrLabel.empty()) return;
  engine::GameObject* pScale = ui::FindInChildren(self, "Scale");
  if (!pScale) return;
  // Labels are stored in name order, so the index in the list is the label's position on the
  // scale; the refreshes compute each text from that index.
  for (int n = 0; n < nCount; ++n)
    arrLabel.emplace_back(ui::FindWidget<ui::Label>(*pScale, "Label_" + std::to_string(n)));
}

// The main screen above a panel's page, null when the page has none.
UI_Equipment_Main* ScreenOf(const UI_Equipment_BasePage* pPage) { return pPage ? pPage->PARENT_HANDLER() : nullptr; }

// Without a page or screen the first equipment preset stands in, so the caller always has a
// storage type to look a weapon up with.
eItemStorageType PresetOf(const UI_Equipment_BasePage* pPage) {
  const UI_Equipment_Main* pScreen = ScreenOf(pPage);
  return pScreen ? pScreen->SELECT_STORAGE_TYPE() : eItemStorageType::EQUIP_1;
}

// The store page of the app: the built-in text of its key, or the setting when that has none.
void OpenStorePage() {
  const std::string strAddress =
      StringTableManager::HasInstance() ? StringTableManager::Instance()->GetDefaultString(kStoreAddressKey) : "";
  // A lookup that hands back the key itself counts as no text, just like an empty result;
  // otherwise the key would be opened as an address.
  device::Application::OpenURL(strAddress.empty() || strAddress == kStoreAddressKey ? VornaString::STORE_PAGE_URL
                                                                                    : strAddress);
}

// The stat rows of the tab: a hero's type and the dark mage's in the same place.
constexpr std::array<std::pair<eCalcStatType, eCalcStatType>, 4> kStatRows = {
    {{eCalcStatType::HP, eCalcStatType::HP},
     {eCalcStatType::DAMAGE, eCalcStatType::DAMAGE},
     {eCalcStatType::DPS, eCalcStatType::DARKSPELL_MAX},
     {eCalcStatType::ATTACK_SPEED, eCalcStatType::DARKSPELL_RPS}}};

}  // namespace hero_tab

// Registers a template for each of the two effect names the panels later ask for through
// EffectTemplate. Both get the same plain object with a rect and an image; the lambda captures
// nothing, so it does not depend on the loop variable.
void RegisterEquipmentCharacterTemplates() {
  for (const char* szEffect :
       {UI_Equipment_Character_Enhance::kEffectTemplate, UI_Equipment_Character_RankUP::kEffectTemplate}) {
    assets::AssetRegistry::RegisterTemplate(szEffect, [](engine::GameObject& root) {
      root.AddComponent<ui::RectTransform>();
      root.AddComponent<ui::Image>();
    });
  }
}

// ---- UI_Equipment_Character_Base ----

const ConstantUpgradeCost* UI_Equipment_Character_Base::CostRows() const {
  // Walks from the record to its template and from there to the cost rows that the template names.
  // A missing record, template or manager gives null, which the refreshes treat as nothing to
  // draw.
  const CharacterTemplateData* pTemplate = m_CharInstanceData ? m_CharInstanceData->TEMPLATE_DATA() : nullptr;
  if (!pTemplate || !UpgradeCostManager::HasInstance()) return nullptr;
  return UpgradeCostManager::Instance()->GetConstantUpgradeCost(pTemplate->CONSTANT_UPGRADE_COST());
}

// Brings the record held by the panel up to date with the player's own one after a server answer.
// The two can be separate objects with the same unique id, so the contents are copied over and the
// pointer held by the page and panels stays valid.
void UI_Equipment_Character_Base::CopyPlayerRecord() {
  const CharacterInstanceManager* pRecords = SelfManager<CharacterInstanceManager>();
  const CharacterInstanceData* pPlayer =
      pRecords && m_CharInstanceData ? pRecords->GetCharacter(m_CharInstanceData->UNIQUE_ID()) : nullptr;
  // Leaves when there is no such hero or when both pointers are the same object, which needs no
  // copy. A null panel record also ends here, because the lookup above then gave null, so the
  // lines below can use it.
  if (!pPlayer || pPlayer == m_CharInstanceData) return;
  m_CharInstanceData->Parse(pPlayer->ToDictionary());
  // The live character has to follow the changed record, since the stat panel reads its numbers
  // from that character and not from the record.
  if (CharacterManager* pCharacters = hero_tab::Characters()) pCharacters->RefreshCharacter(m_CharInstanceData);
}

// ---- UI_Equipment_Page_Character ----

engine::GameObject* UI_Equipment_Page_Character::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPage = template_build::AddChild(parent, szName);
  UI_Equipment_Character_Enhance::Build(*pPage);
  UI_Equipment_Character_RankUP::Build(*pPage);
  UI_Equipment_Character_Stat::Build(*pPage);
  // The page component goes on after the three panels, so its Awake finds them as children
  // whenever it runs.
  pPage->AddComponent<UI_Equipment_Page_Character>();
  return pPage;
}

void UI_Equipment_Page_Character::Awake() {
  // Also called from RefreshPage, so the panels are collected even if no Awake came first. The
  // guard keeps a second call from adding each panel twice.
  if (!m_arrCharacterBase.empty()) return;
  std::vector<UI_Equipment_Character_Base*> listPanel;
  SelfObject()->GetComponentsInChildren(listPanel, true);
  for (UI_Equipment_Character_Base* pPanel : listPanel) m_arrCharacterBase.emplace_back(pPanel);
}

// Hands the page and the hero record to each panel and redraws it. The packet handlers call this
// too, so one answer updates all the panels still alive and not just the one that was clicked.
void UI_Equipment_Page_Character::RefreshPage() {
  Awake();
  for (const auto& hPanel : m_arrCharacterBase) {
    UI_Equipment_Character_Base* pPanel = hPanel.Get();
    if (!pPanel) continue;
    // Both pointers are set before Refresh: the panel draws from the record, and its packet
    // handler later reaches this page through the parent.
    pPanel->PARENT_HANDLER(this);
    pPanel->CHAR_INSTANCE_DATA(m_CharInstanceData);
    pPanel->Refresh();
  }
  if (UI_Equipment_Main* pScreen = m_ParentHandler) pScreen->RefreshCharacterInfo();
}

// Takes the page and record pointers away from the panels. Without a record their Refresh and
// click handlers return early, so nothing acts on a hero the page has let go of.
void UI_Equipment_Page_Character::ClearPage() {
  for (const auto& hPanel : m_arrCharacterBase) {
    if (UI_Equipment_Character_Base* pPanel = hPanel.Get()) {
      pPanel->PARENT_HANDLER(nullptr);
      pPanel->CHAR_INSTANCE_DATA(nullptr);
    }
  }
}

void UI_Equipment_Page_Character::RunEffect(engine::Prefab* pEffect) {
  UI_Equipment_Main* pScreen = m_ParentHandler;
  engine::Transform* pAnchor = pScreen ? pScreen->GetCurrentPosition() : nullptr;
  // An effect needs both a prefab and a place on the screen to hang it; if either is absent the
  // call does nothing, and no object is taken from the pool.
  if (!pEffect || !pAnchor) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pObject = pPool->GetPoolData(pEffect, true);
  if (!pObject) return;
  pObject->GetTransform()->SetParent(pAnchor, false);
  // The object belongs to the pool, so it is given back here with kEffectSeconds as the delay and
  // must not be kept or destroyed by the caller.
  pPool->ReleasePoolData(pObject, kEffectSeconds);
}

// ---- UI_Equipment_Character_Enhance ----

void UI_Equipment_Character_Enhance::Build(engine::GameObject& parent) {
  engine::GameObject* pPanel = template_build::AddChild(parent, kObjectName);
  pPanel->AddComponent<ui::Image>();
  template_build::AddLabel(*pPanel, "Label_Title", "Enhance");
  template_build::AddLabel(*pPanel, kCurrentLabel, "");
  hero_tab::BuildBar(*pPanel);
  hero_tab::BuildScale(*pPanel, kScaleCount);
  template_build::AddImage(*pPanel, kItemIcon);
  template_build::AddLabel(*pPanel, kCountLabel, "");
  // Off until a hero's step is drawn: a hero without cost rows never enables it.
  template_build::AddButton(*pPanel, kButton, "Label", "")->GetComponent<ui::Button>()->SetInteractable(false);
  // The handler must exist before the button is bound, as BindButton takes its pointer together
  // with the method to call.
  auto* pHandler = pPanel->AddComponent<UI_Equipment_Character_Enhance>();
  template_build::BindButton(*pPanel, kButton, pHandler, &UI_Equipment_Character_Enhance::OnClickEnhance);
}

void UI_Equipment_Character_Enhance::Awake() { _BindWidgets(); }

// Looks up just the handles that are still empty, so repeated calls from Refresh cost little and a
// widget missing the first time gets another chance.
void UI_Equipment_Character_Enhance::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_CurrentEnhanceLabel) m_CurrentEnhanceLabel = ui::FindWidget<ui::Label>(self, kCurrentLabel);
  if (!m_EnhanceButton) m_EnhanceButton = ui::FindWidget<ui::Button>(self, kButton);
  // The button's text is a child object, so it is reached by a path through the button's name.
  if (!m_ButtonLabel) m_ButtonLabel = ui::FindWidget<ui::Label>(self, std::string(kButton) + "/Label");
  if (!m_RequireItemIcon) m_RequireItemIcon = ui::FindWidget<ui::Image>(self, kItemIcon);
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
  if (!m_EnhanceBar) m_EnhanceBar = ui::FindWidget<ui::Image>(self, kBar);
  hero_tab::BindScale(self, m_arrScaleLabel, kScaleCount);
  if (!m_EnhanceEffect) m_EnhanceEffect = hero_tab::EffectTemplate(kEffectTemplate);
}

// Draws the enhance step that follows the hero's present enhance and rank, and sets the button to
// one of four states: at the maximum, waiting for a rank-up, ready, or short of material.
void UI_Equipment_Character_Enhance::Refresh() {
  _BindWidgets();
  const CharacterInstanceData* pRecord = m_CharInstanceData;
  if (!pRecord) return;
  const int32_t nEnhance = growth_screen::EnhanceOf(pRecord);
  const int32_t nRank = growth_screen::RankOf(pRecord);
  const ConstantUpgradeCost* pRows = CostRows();
  if (!hero_tab::LiveCharacter(pRecord) || !pRows) return;
  stConstantUpgradeCost next;
  bool bNext = pRows->GetNextUpgradeCost(nEnhance, nRank, next);
  // Kept in its own flag because the preview lookup below overwrites the row. The row returned
  // first tells the kind of step: the same rank means an enhance, another rank means the rank-up
  // is due.
  const bool bRankUp = bNext && next.RANK != nRank;
  // A rank spans ten enhance steps. At rank 3 the start is 10 * (3 - 1) = 20, the labels read 20,
  // 21, 22 and on, and an enhance of 24 fills (24 - 20) / 10 = 0.4 of the bar.
  const int32_t nRankStart = 10 * (nRank - 1);
  for (size_t n = 0; n < m_arrScaleLabel.size(); ++n) {
    widget_util::SetText(m_arrScaleLabel[n], std::to_string(nRankStart + static_cast<int32_t>(n)));
  }
  hero_tab::SetFill(m_EnhanceBar, static_cast<float>(nEnhance - nRankStart) / 10.0f);
  // Past the rank-up the panel previews the first enhance of the next rank.
  if (bRankUp) bNext = pRows->GetNextUpgradeCost(nEnhance, nRank + 1, next);
  widget_util::SetText(m_CurrentEnhanceLabel, std::to_string(nEnhance));
  // Reached when no row follows, or when a rank-up is due but the preview found no row for the
  // next rank. SetButton is not used because MAX takes the success color while the button stays
  // off.
  if (!bNext) {
    hero_tab::ClearCost(m_RequireItemIcon, m_RequireItemCountLabel);
    hero_tab::SetColoredText(m_ButtonLabel, "MAX", VornaGlobal::GetSuccessColor());
    if (ui::Button* pButton = m_EnhanceButton.Get()) pButton->SetInteractable(false);
    return;
  }
  const bool bEnough = hero_tab::ShowCost(m_RequireItemIcon, m_RequireItemCountLabel, next);
  // Tested before the material: even with enough items this button stays off while a rank-up is
  // due, and the cost shown is just the preview.
  if (bRankUp) {
    // SetButton gives the whole label one color, so the rank name carries its own color tag to
    // stand out from the rest of the text.
    const std::string strRank = "<color=" + VornaGlobal::GetColorToHexString(VornaGlobal::GetRankColor(nRank + 1)) +
                                ">" + VornaGlobal::ConvertVornaRank(nRank + 1) + "</color> ";
    hero_tab::SetButton(m_EnhanceButton, m_ButtonLabel, strRank + hero_tab::VornaText(eVornaString::RANK_HIGHER),
                        false);
  } else if (bEnough) {
    hero_tab::SetButton(m_EnhanceButton, m_ButtonLabel, hero_tab::VornaText(eVornaString::ENHANCE), true);
  } else {
    hero_tab::SetButton(m_EnhanceButton, m_ButtonLabel, hero_tab::VornaText(eVornaString::NOT_ENOUGH_MATERIAL), false);
  }
}

// Sends the hero's record with no word on which step is meant; the rank panel uses the same call.
// The button states set in Refresh are what keep the two steps apart on this side.
void UI_Equipment_Character_Enhance::OnClickEnhance() {
  if (!m_CharInstanceData || !ClientNetworkManager::HasInstance()) return;
  // The callback holds a handle instead of the bare pointer, so an answer that finds the panel
  // gone is dropped.
  engine::Handle<UI_Equipment_Character_Enhance> hSelf(this);
  ClientNetworkManager::Instance()->SendDeathEnhanceAndRankUp(
      m_CharInstanceData, [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
        if (UI_Equipment_Character_Enhance* pSelf = hSelf.Get()) pSelf->OnReceivedPacket(eType, eResult, body);
      });
}

// The record is updated first so that the redraw shows the new values. Both happen whatever the
// result, while the effect plays just on success.
void UI_Equipment_Character_Enhance::OnReceivedPacket(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  CopyPlayerRecord();
  UI_Equipment_BasePage* pPage = m_ParentHandler;
  if (pPage) pPage->RefreshPage();
  if (eResult == ePacketResult::SUCCESS && pPage) pPage->RunEffect(m_EnhanceEffect.Get());
  // Reads the enhance value after the copy, so it sees the new one. The REVIEW_POPUP option keeps
  // later answers at the same value from opening the box again.
  if (m_CharInstanceData && growth_screen::EnhanceOf(m_CharInstanceData) == kReviewEnhance) _ShowReviewRequest();
}

void UI_Equipment_Character_Enhance::_ShowReviewRequest() {
  OptionManager* pOptions = OptionManager::Instance();
  // Without a UIManager this leaves before the option is set, so the request is not marked as
  // shown when no box could be opened.
  if (pOptions->REVIEW_POPUP() || !UIManager::HasInstance()) return;
  UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                        eMessageBoxDescType::STRING_MSG_REVIEW_REQUEST, eMessageBoxType::OK_CANCEL,
                                        &hero_tab::OpenStorePage, nullptr, eUIType::Pf_Ui_Priority_2);
  pOptions->REVIEW_POPUP(true);
}

// ---- UI_Equipment_Character_RankUP ----

void UI_Equipment_Character_RankUP::Build(engine::GameObject& parent) {
  engine::GameObject* pPanel = template_build::AddChild(parent, kObjectName);
  pPanel->AddComponent<ui::Image>();
  template_build::AddLabel(*pPanel, "Label_Title", "Rank");
  template_build::AddLabel(*pPanel, kCurrentLabel, "");
  template_build::AddLabel(*pPanel, "Label_Arrow", ">");
  template_build::AddLabel(*pPanel, kNextLabel, "");
  hero_tab::BuildBar(*pPanel);
  hero_tab::BuildScale(*pPanel, kScaleCount);
  template_build::AddImage(*pPanel, kOwnedIcon);
  template_build::AddLabel(*pPanel, kOwnedLabel, "");
  template_build::AddImage(*pPanel, kItemIcon);
  template_build::AddLabel(*pPanel, kCountLabel, "");
  // Off until a hero's step is drawn: a hero without cost rows never enables it.
  template_build::AddButton(*pPanel, kButton, "Label", "")->GetComponent<ui::Button>()->SetInteractable(false);
  auto* pHandler = pPanel->AddComponent<UI_Equipment_Character_RankUP>();
  template_build::BindButton(*pPanel, kButton, pHandler, &UI_Equipment_Character_RankUP::OnClickEnhance);
}

void UI_Equipment_Character_RankUP::Awake() { _BindWidgets(); }

// Works like the enhance panel's binding, with extra widgets for the owned material and the next
// rank.
void UI_Equipment_Character_RankUP::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_CurrentRankLabel) m_CurrentRankLabel = ui::FindWidget<ui::Label>(self, kCurrentLabel);
  if (!m_NextRankLabel) m_NextRankLabel = ui::FindWidget<ui::Label>(self, kNextLabel);
  if (!m_RankUpButton) m_RankUpButton = ui::FindWidget<ui::Button>(self, kButton);
  if (!m_ButtonLabel) m_ButtonLabel = ui::FindWidget<ui::Label>(self, std::string(kButton) + "/Label");
  if (!m_RequireItemIcon) m_RequireItemIcon = ui::FindWidget<ui::Image>(self, kItemIcon);
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
  if (!m_HaveItemIcon) m_HaveItemIcon = ui::FindWidget<ui::Image>(self, kOwnedIcon);
  if (!m_HaveItemCountLabel) m_HaveItemCountLabel = ui::FindWidget<ui::Label>(self, kOwnedLabel);
  if (!m_RankBar) m_RankBar = ui::FindWidget<ui::Image>(self, kBar);
  hero_tab::BindScale(self, m_arrScaleLabel, kScaleCount);
  if (!m_RankUpEffect) m_RankUpEffect = hero_tab::EffectTemplate(kEffectTemplate);
}

// Draws the current and next rank, the owned material and the price of the next rank-up. The
// button opens only when the next step is the rank-up itself and the material is enough.
void UI_Equipment_Character_RankUP::Refresh() {
  _BindWidgets();
  const CharacterInstanceData* pRecord = m_CharInstanceData;
  if (!pRecord) return;
  const int32_t nEnhance = growth_screen::EnhanceOf(pRecord);
  const int32_t nRank = growth_screen::RankOf(pRecord);
  const ConstantUpgradeCost* pRows = CostRows();
  if (!hero_tab::LiveCharacter(pRecord) || !pRows) return;
  stConstantUpgradeCost next;
  // Two lookups answer different questions: this one gives the very next step, which may be an
  // enhance, while the one below skips ahead to the next rank and supplies the price and the rank
  // shown.
  const bool bNext = pRows->GetNextUpgradeCost(nEnhance, nRank, next);
  stConstantUpgradeCost nextRank;
  const bool bNextRank = pRows->GetNextRankUpgradeCost(nRank, nextRank);
  // If the next row changes the enhance, there are still enhance steps to take before the rank-up.
  // With a hero at 24 and a next row at 25 this is true; with a next row that stays at 24 and
  // raises the rank it is false.
  const bool bEnhanceFirst = bNext && next.ENHANCE != nEnhance;
  hero_tab::SetRankText(m_CurrentRankLabel, nRank);
  if (bNextRank) {
    hero_tab::SetRankText(m_NextRankLabel, nextRank.RANK);
  } else {
    hero_tab::SetColoredText(m_NextRankLabel, "MAX", VornaGlobal::GetSuccessColor());
  }
  for (size_t n = 0; n < m_arrScaleLabel.size(); ++n)
    hero_tab::SetRankText(m_arrScaleLabel[n], static_cast<int32_t>(n) + 1);
  // Rank 1 is the empty end and rank 8 the full one, seven steps apart: rank 4 gives 3 / 7, about
  // 0.43. The test keeps a rank of 0 from producing a negative fill.
  hero_tab::SetFill(m_RankBar, nRank > 1 ? static_cast<float>(nRank - 1) / 7.0f : 0.0f);
  // The material of the first rank-up names what the player collects for every rank-up.
  stConstantUpgradeCost material;
  pRows->GetNextRankUpgradeCost(1, material);
  hero_tab::ShowItemIcon(m_HaveItemIcon, material.REQUIRE_ITEM_ID);
  widget_util::SetText(m_HaveItemCountLabel,
                       VornaGlobal::ConvertVornaNumber(hero_tab::OwnedCount(material.REQUIRE_ITEM_ID), 0));
  // Depends on the rank lookup alone, so a hero with enhance steps left but no further rank shows
  // MAX here.
  if (!bNextRank) {
    hero_tab::ClearCost(m_RequireItemIcon, m_RequireItemCountLabel);
    hero_tab::SetColoredText(m_ButtonLabel, "MAX", VornaGlobal::GetSuccessColor());
    if (ui::Button* pButton = m_RankUpButton.Get()) pButton->SetInteractable(false);
    return;
  }
  const bool bEnough = hero_tab::ShowCost(m_RequireItemIcon, m_RequireItemCountLabel, nextRank);
  // Enhance steps come before the material check, so the label names the enhance to reach, taken
  // from the next rank's row, even when the items are already there.
  if (bEnhanceFirst) {
    hero_tab::SetButton(m_RankUpButton, m_ButtonLabel,
                        std::to_string(nextRank.ENHANCE) + " " + hero_tab::VornaText(eVornaString::ENHANCE_HIGHER),
                        false);
  } else if (bEnough) {
    hero_tab::SetButton(m_RankUpButton, m_ButtonLabel, hero_tab::VornaText(eVornaString::RANKUP), true);
  } else {
    hero_tab::SetButton(m_RankUpButton, m_ButtonLabel, hero_tab::VornaText(eVornaString::NOT_ENOUGH_MATERIAL), false);
  }
}

void UI_Equipment_Character_RankUP::OnClickEnhance() {
  if (!m_CharInstanceData || !ClientNetworkManager::HasInstance()) return;
  // As in the enhance panel, the handle lets the callback notice that the panel no longer exists.
  engine::Handle<UI_Equipment_Character_RankUP> hSelf(this);
  ClientNetworkManager::Instance()->SendDeathEnhanceAndRankUp(
      m_CharInstanceData, [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
        if (UI_Equipment_Character_RankUP* pSelf = hSelf.Get()) pSelf->OnReceivedPacket(eType, eResult, body);
      });
  // The answer came within the call and was applied: the box reads the hero's new rank.
  UI_Equipment_Main::ShowMessageEvolveSuccess(m_CharInstanceData);
}

// Copies the record, tells the hero's observers about costume and weapon, then redraws the page.
// The observers are told whatever the result, the effect is limited to success.
void UI_Equipment_Character_RankUP::OnReceivedPacket(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  CopyPlayerRecord();
  UI_Equipment_BasePage* pPage = m_ParentHandler;
  if (m_CharInstanceData && ObserverManager::HasInstance()) {
    const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
    const int64_t lID = m_CharInstanceData->UNIQUE_ID();
    // The costume comes from its own storage type, while the weapon depends on the preset selected
    // on the screen. Either pointer is null without an item manager, and is passed to the
    // observers as such.
    ItemInstanceData* pCostume = pItems ? pItems->GetEquipWeapon(lID, eItemStorageType::COSTUME) : nullptr;
    ItemInstanceData* pWeapon = pItems ? pItems->GetEquipWeapon(lID, hero_tab::PresetOf(pPage)) : nullptr;
    for (Observer_Component* pObserver : ObserverManager::Instance()->GetObservers(m_CharInstanceData)) {
      pObserver->LookRefresh(pCostume);
      pObserver->EquipItemRefresh(pWeapon);
    }
  }
  if (pPage) pPage->RefreshPage();
  if (eResult == ePacketResult::SUCCESS && pPage) pPage->RunEffect(m_RankUpEffect.Get());
}

// ---- UI_Equipment_Character_Stat ----

void UI_Equipment_Character_Stat::Build(engine::GameObject& parent) {
  engine::GameObject* pPanel = template_build::AddChild(parent, kObjectName);
  pPanel->AddComponent<ui::Image>();
  for (size_t n = 0; n < hero_tab::kStatRows.size(); ++n) {
    auto* pRow = UI_Stat_EnhanceRankUP_EventHandler::Build(*pPanel, ("Row_" + std::to_string(n)).c_str())
                     ->GetComponent<UI_Stat_EnhanceRankUP_EventHandler>();
    // Both stat types are stored in the row at build time, so the same four rows serve either kind
    // of hero and Refresh only picks which one to read.
    pRow->CALC_STAT_TYPE(hero_tab::kStatRows[n].first);
    pRow->DARKMAGE_CALC_STAT_TYPE(hero_tab::kStatRows[n].second);
  }
  pPanel->AddComponent<UI_Equipment_Character_Stat>();
}

void UI_Equipment_Character_Stat::Awake() {
  // Collects the rows once; Refresh calls this as well, and the guard stops it from listing them
  // twice.
  if (!m_arrStat.empty()) return;
  std::vector<UI_Stat_EnhanceRankUP_EventHandler*> listRow;
  SelfObject()->GetComponentsInChildren(listRow, true);
  for (UI_Stat_EnhanceRankUP_EventHandler* pRow : listRow) m_arrStat.emplace_back(pRow);
}

// Compares each stat now with its value after the next step. The second value comes from a changed
// copy of the factor table, so no formula is repeated here.
void UI_Equipment_Character_Stat::Refresh() {
  Awake();
  const CharacterInstanceData* pRecord = m_CharInstanceData;
  if (!pRecord) return;
  const int32_t nEnhance = growth_screen::EnhanceOf(pRecord);
  const int32_t nRank = growth_screen::RankOf(pRecord);
  GameCharacter* pCharacter = hero_tab::LiveCharacter(pRecord);
  const ConstantUpgradeCost* pRows = CostRows();
  if (!pCharacter || !pRows) return;
  CharacterFactorTable& table = pCharacter->CHARACTER_FACTOR();
  // The table above is a reference to the live character's own data. Changing it for a preview
  // would alter the hero, so the next step is applied to a clone that is freed when the method
  // ends.
  std::unique_ptr<CharacterFactorTable> pNextTable = table.Clone();
  stConstantUpgradeCost next;
  const bool bNext = pRows->GetNextUpgradeCost(nEnhance, nRank, next);
  // The level stays as it is and just enhance and rank move to the next row, so any difference
  // shown comes from that step alone.
  if (bNext) pNextTable->SetChange(table.LEVEL(), next.ENHANCE, next.RANK);
  const bool bDarkMage = growth_screen::TypeOf(pRecord) == eCharacterType::DARK_MAGE;
  for (const auto& hRow : m_arrStat) {
    UI_Stat_EnhanceRankUP_EventHandler* pRow = hRow.Get();
    if (!pRow) continue;
    // The third row, for example, shows DPS for most heroes and DARKSPELL_MAX for the dark mage.
    const eCalcStatType eType = bDarkMage ? pRow->DARKMAGE_CALC_STAT_TYPE() : pRow->CALC_STAT_TYPE();
    const double dCurrent = table.GetCalcFactorData(eType, true);
    const double dNext = bNext ? pNextTable->GetCalcFactorData(eType, true) : 0;
    // At the last step the next value is 0 and the final flag false, which tells the row that the
    // 0 is no real preview. The 1 marks a step that changes the rank.
    pRow->Refresh(eType, dCurrent, dNext, bNext && next.RANK != nRank ? 1 : 0, bNext);
  }
}

// ---- UI_Equipment_Character_Info ----

void UI_Equipment_Character_Info::Build(engine::GameObject& parent) {
  engine::GameObject* pPanel = template_build::AddChild(parent, kObjectName);
  for (const char* szLabel : {kName, kLevel, kRank, kEnhance, kCombat, kBonusLevel})
    template_build::AddLabel(*pPanel, szLabel, "");
  pPanel->AddComponent<UI_Equipment_Character_Info>();
}

void UI_Equipment_Character_Info::Awake() { _BindWidgets(); }

// Lets go of the record when the block is switched off, so a new one must be set before Refresh
// draws again.
void UI_Equipment_Character_Info::OnDisable() { m_CharInstanceData = nullptr; }

void UI_Equipment_Character_Info::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kName);
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, kLevel);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhance);
  if (!m_RankLabel) m_RankLabel = ui::FindWidget<ui::Label>(self, kRank);
  if (!m_CombatLabel) m_CombatLabel = ui::FindWidget<ui::Label>(self, kCombat);
  if (!m_BonusLevelLabel) m_BonusLevelLabel = ui::FindWidget<ui::Label>(self, kBonusLevel);
}

void UI_Equipment_Character_Info::Refresh() {
  _BindWidgets();
  const CharacterInstanceData* pRecord = m_CharInstanceData;
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  // A template can only come from a record, so past this test both pointers are usable.
  if (!pTemplate) return;
  const auto* pRank =
      static_cast<const CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK));
  const auto* pLevel =
      static_cast<const CharacterLevelComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
  const int32_t nRank = pRank ? pRank->RANK() : 0;
  int32_t nLevel = pLevel ? pLevel->LEVEL() : 0;
  const bool bDarkMage = pTemplate->CHARACTER_TYPE() == eCharacterType::DARK_MAGE;
  // The dark mage's level is kept with the user and replaces the one from the record; without a
  // user the record's level stands.
  if (const UserData* pSelf = SelfUser(); bDarkMage && pSelf) nLevel = pSelf->GetDarkMageLevel();
  widget_util::SetText(m_NameLabel, growth_screen::Text(pTemplate->NAME()));
  widget_util::SetText(m_LevelLabel, std::to_string(nLevel));
  hero_tab::SetRankText(m_RankLabel, nRank);
  widget_util::SetText(m_EnhanceLabel, "+" + std::to_string(growth_screen::EnhanceOf(pRecord)));
  GameCharacter* pCharacter = hero_tab::LiveCharacter(pRecord);
  // With no live character the combat value is drawn as 0 and the rest of the block still fills
  // in, unlike the panels that stop.
  const double dCombat = pCharacter ? pCharacter->CHARACTER_FACTOR().GetCalcFactorData(eCalcStatType::COMBAT, true) : 0;
  widget_util::SetText(m_CombatLabel, VornaGlobal::ConvertVornaNumber(dCombat, 0));
  CharacterManager* pCharacters = hero_tab::Characters();
  // The dark mage gets no team bonus, so its label reads (+0), as it does when the team table is
  // absent.
  const FactorTable* pTeam = pCharacters && !bDarkMage ? pCharacters->GetTeamStat(eTeamType::OTHER) : nullptr;
  const double dBonus = pTeam ? pTeam->GetFactorData(eStatType::CONTENT_TEAM_LEVEL_ADD) : 0;
  widget_util::SetText(m_BonusLevelLabel, "(+" + VornaGlobal::ConvertVornaNumber(dBonus, 0) + ")");
}
