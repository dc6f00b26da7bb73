/*
 * Shows a hero's soul stones as a fixed row of cells, with a detail panel for enhancing a stone
 * and a popup for raising its rank. The page works out each stone's status and hands it to the
 * cells; a cell's toggle asks the page to open the detail panel, which either sends a step or
 * opens the popup. Enhancing and ranking up send the same packet, and their answers lead back to
 * the page. Level and rank are read from the item record at each redraw and not stored in the
 * widgets, so redrawing after an answer is enough to show the new state.
 */
#include "screens/growth/UI_EquipmentSoulStone.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eUIType.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/BaseStatSheet.h"
#include "data/CharacterInstanceData.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/StatSheetTable.h"
#include "data/UpgradeCostManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/growth/GrowthScreenParts.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using widget_util::SetActive;
using widget_util::SetText;

// Ten enhance levels to a rank.
constexpr int32_t kSoulEnhancePerRank = 10;

// Null while the manager is missing; a null result makes the callers skip everything that depends
// on cost.
const ConstantUpgradeCost* SoulCostRows(const stCharacterSoulInfo& soulInfo) {
  return UpgradeCostManager::HasInstance()
             ? UpgradeCostManager::Instance()->GetConstantUpgradeCost(soulInfo.CONSTANT_UPGRADE_COST)
             : nullptr;
}

// GetStatus treats a null condition as locked, so a stone without a condition entry does not open.
const MissionConditionData* SoulConditionOf(const stCharacterSoulInfo& soulInfo) {
  return MissionTemplateManager::HasInstance()
             ? MissionTemplateManager::Instance()->GetMissionConditionData(soulInfo.MISSION_CONDITION_TKEY)
             : nullptr;
}

// The table is found by the key of the hero's template, so a hero without a template or with an
// empty key has no soul stones to show.
const CharacterSoulTable* SoulTableOf(const CharacterInstanceData* pHero) {
  const CharacterTemplateData* pTemplate = pHero ? pHero->TEMPLATE_DATA() : nullptr;
  if (!pTemplate || pTemplate->KEY().empty() || !CharacterManager::HasInstance()) return nullptr;
  return CharacterManager::Instance()->GetCharacterSoulTable(pTemplate->KEY());
}

// An empty handle is skipped, so a widget missing from the layout does not stop the rest of a
// redraw.
void SetFillOf(const engine::Handle<ui::Image>& hBar, float fAmount) {
  if (ui::Image* pBar = hBar.Get()) pBar->SetFillAmount(fAmount);
}

void SetImageColor(const engine::Handle<ui::Image>& hImage, engine::Color color) {
  if (ui::Image* pImage = hImage.Get()) pImage->SetColor(color);
}

// The step after the stone's state: an enhance step of its rank, or (a rank-up being needed) the
// first step after the rank-up, when that exists.
struct stSoulNextStep {
  // Set when the next row belongs to another rank, which means the stone has to rank up before it
  // can be enhanced further.
  bool RANK_UP = false;
  // Tells whether ROW holds a step. With RANK_UP false and IN_USE false the stone is at its
  // maximum; ROW is to be read only when IN_USE is true.
  bool IN_USE = false;
  stConstantUpgradeCost ROW;
};
// Asks for the next row and compares its rank with the stone's. Take a stone at enhance 10, rank
// 0: if the next row is of rank 1, RANK_UP is set and the lookup is repeated with enhance 10 and
// rank 1, so ROW becomes the first step after the rank-up. If the next row is still of rank 0, it
// is ROW itself.
stSoulNextStep SoulNextStep(const ConstantUpgradeCost& rows, const stSoulStoneState& state) {
  stSoulNextStep step;
  stConstantUpgradeCost next;
  // No next row leaves both flags false, which the detail panel shows as MAX.
  if (!rows.GetNextUpgradeCost(state.ENHANCE, state.RANK, next)) return step;
  step.RANK_UP = next.RANK != state.RANK;
  step.IN_USE = step.RANK_UP ? rows.GetNextUpgradeCost(state.ENHANCE, state.RANK + 1, step.ROW) : true;
  if (!step.RANK_UP) step.ROW = next;
  return step;
}

// The first stat of the stone's first sheet now (0 while not owned) and at the given next level
// and super level; nothing without a sheet, a row or a sheet in the table.
void ShowSoulStat(const BaseItemTemplate* pTemplate, const engine::Handle<UI_Stat_EventHandler>& hRow,
                  const stSoulStoneState& state, int32_t nNextLevel, int32_t nNextSuper, bool bNextValid) {
  const std::vector<std::string>* pSheets = pTemplate ? pTemplate->LIST_SUB_STAT_SHEET_NAME() : nullptr;
  UI_Stat_EventHandler* pRow = hRow.Get();
  // The row keeps what it showed before when any of these is missing.
  if (!pSheets || pSheets->empty() || pSheets->front().empty() || !pRow || !StatSheetTable::HasInstance()) return;
  const BaseStatSheet* pSheet = StatSheetTable::Instance()->GetStatSheet(pSheets->front());
  if (!pSheet) return;
  // ATTACK is just a starting value; GetFirstStat receives eStat and the value as outputs.
  eStatType eStat = eStatType::ATTACK;
  double dCurrent = 0;
  pSheet->GetFirstStat(state.ENHANCE, 0, 0, state.RANK, eStat, dCurrent);
  // A stone not owned has the same level and rank as an owned one at 0 and 0, and the sheet may
  // give a value for that. The current value is therefore forced to 0, and the row shows the full
  // gain of opening the stone.
  if (!state.OWNED) dCurrent = 0;
  double dNext = 0;
  pSheet->GetFirstStat(nNextLevel, 0, 0, nNextSuper, eStat, dNext);
  pRow->Refresh(eStat, dCurrent, dNext, bNextValid);
}

// The string-table key of a soul stone kind's name.
std::string SoulKindKey(eItemType eType) {
  // Indexed by the distance from ITEM_TYPE_CROW_SOUL_STONE, so the entries must stand in the order
  // of the enum values, with no gap between them. A new kind has to be added at the same place in
  // both, and the array size raised.
  static constexpr std::array<const char*, 13> kNames = {
      "ITEM_TYPE_CROW_SOUL_STONE",        "ITEM_TYPE_RACHEL_SOUL_STONE",       "ITEM_TYPE_HARACE_SOUL_STONE",
      "ITEM_TYPE_RAUL_SOUL_STONE",        "ITEM_TYPE_EMILY_SOUL_STONE",        "ITEM_TYPE_JULIA_SOUL_STONE",
      "ITEM_TYPE_DINGA_SOUL_STONE",       "ITEM_TYPE_GOD_G_SOUL_STONE",        "ITEM_TYPE_ZOMBIE_GIRL_SOUL_STONE",
      "ITEM_TYPE_DARK_KNIGHT_SOUL_STONE", "ITEM_TYPE_DARK_STALKER_SOUL_STONE", "ITEM_TYPE_DARK_SAMURAI_SOUL_STONE",
      "ITEM_TYPE_DARK_MUMMY_SOUL_STONE"};
  const int32_t nAt = static_cast<int32_t>(eType) - static_cast<int32_t>(eItemType::ITEM_TYPE_CROW_SOUL_STONE);
  // The first kind gives index 0 and the last 12. A type below or above that range gives an empty
  // key and does not read outside the array.
  return nAt >= 0 && nAt < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(nAt)] : "";
}

// Used for both enhancing and ranking up: the call carries the stone's key and the hero but not
// which step is meant. If something is missing, nothing is sent and onComplete is not called, so
// callers must not rely on an answer.
void SendSoulStep(const BaseItemTemplate* pTemplate, const CharacterInstanceData* pHero, OnPacketComplete onComplete) {
  if (!pTemplate || !pHero || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendSoulStoneLevelUp(pTemplate->KEY(), pHero, std::move(onComplete));
}

}  // namespace

// Only the popup is registered as a template, because UIManager makes it on demand by its type.
// The cells and the detail panel are built directly as children of the page.
void RegisterEquipmentSoulStoneTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Soul_Stone_Evolution_Popup)),
                                          &UI_Equipment_Page_SoulStone_RankUp_Main::BuildTemplate);
}

// Reads the player's item record at the moment of the call, so the result is a snapshot and has to
// be taken again after an answer. The item level becomes ENHANCE and the super level RANK. Without
// a record the default state is returned with OWNED unset.
stSoulStoneState stSoulStoneState::Of(const BaseItemTemplate* pTemplate) {
  stSoulStoneState state;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const ItemInstanceData* pItem = pItems && pTemplate ? pItems->GetItem(pTemplate) : nullptr;
  if (!pItem) return state;
  state.ENHANCE = pItem->ITEM_LEVEL();
  state.RANK = pItem->SUPER_LEVEL();
  state.OWNED = true;
  return state;
}

// ---- UI_Equipment_SoulStoneGridItem ----

engine::GameObject* UI_Equipment_SoulStoneGridItem::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pCell = AddImage(parent, szName);
  // The toggle sits on the cell's root, where _BindWidgets looks for it with GetComponent.
  pCell->AddComponent<ui::Toggle>();
  AddImage(*pCell, kFrame);
  AddImage(*pCell, kIcon);
  AddLabel(*pCell, kEnhanceLabel, "");
  AddImage(*pCell, kUpgradeMark);
  engine::GameObject* pLock = AddImage(*pCell, kLock);
  // The label is a child of the lock, so it appears and disappears together with it.
  AddLabel(*pLock, "Label_Condition", "");
  AddImage(*pCell, kOpenPossible);
  AddChild(*pCell, kOpen);
  pCell->AddComponent<UI_Equipment_SoulStoneGridItem>();
  return pCell;
}

void UI_Equipment_SoulStoneGridItem::Awake() { _BindWidgets(); }

// Looks up only what is still unbound, so Refresh can call it before Awake has run and any number
// of times after.
void UI_Equipment_SoulStoneGridItem::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_IconImage) m_IconImage = ui::FindWidget<ui::Image>(self, kIcon);
  if (!m_RankFrameLine) m_RankFrameLine = ui::FindWidget<ui::Image>(self, kFrame);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhanceLabel);
  if (!m_UpgradePossibleObject) m_UpgradePossibleObject = ui::FindInChildren(self, kUpgradeMark);
  if (!m_LockObject) m_LockObject = ui::FindInChildren(self, kLock);
  if (!m_LockConditionLabel) m_LockConditionLabel = ui::FindWidget<ui::Label>(self, kLockLabel);
  if (!m_OpenPossibleObject) m_OpenPossibleObject = ui::FindInChildren(self, kOpenPossible);
  if (!m_OpenObject) m_OpenObject = ui::FindInChildren(self, kOpen);
  // The listener is added only in the call that first finds the toggle. Adding it on each call
  // would make one click open the detail panel several times.
  if (!m_Toggle) {
    m_Toggle = self.GetComponent<ui::Toggle>();
    if (ui::Toggle* pToggle = m_Toggle.Get()) {
      pToggle->OnValueChanged().Add(
          engine::Delegate<void(bool)>::Bind(this, &UI_Equipment_SoulStoneGridItem::OnClickDetail));
    }
  }
}

// The cell does not work out its own status; the caller passes the result of the page's GetStatus.
// All four values are stored before Refresh because it reads them.
void UI_Equipment_SoulStoneGridItem::Set(const BaseItemTemplate* pTemplate, CharacterInstanceData* pHero,
                                         const stCharacterSoulInfo& soulInfo, eSoulStoneStatus eStatus) {
  m_ItemTemplateData = pTemplate;
  m_CharInstanceData = pHero;
  m_SoulInfo = soulInfo;
  m_Status = eStatus;
  Refresh();
}

void UI_Equipment_SoulStoneGridItem::Refresh() {
  _BindWidgets();
  if (!m_ItemTemplateData) return;
  const stSoulStoneState state = stSoulStoneState::Of(m_ItemTemplateData);
  widget_util::SetIcon(m_IconImage.Get(), m_ItemTemplateData->ICON_NAME());
  // RANK counts from 0 while the rank colours are asked for from 1, so a stone of rank 0 uses
  // colour 1.
  SetImageColor(m_RankFrameLine, VornaGlobal::GetRankColor(state.RANK + 1));
  // The three objects follow the status, so exactly one of them is shown; the switch then sets the
  // enhance label and the upgrade mark.
  SetActive(m_LockObject, m_Status == eSoulStoneStatus::LOCK);
  SetActive(m_OpenPossibleObject, m_Status == eSoulStoneStatus::OPEN_POSSIBLE);
  SetActive(m_OpenObject, m_Status == eSoulStoneStatus::OPEN);
  switch (m_Status) {
    case eSoulStoneStatus::OPEN:
      _RefreshOpen();
      break;
    case eSoulStoneStatus::OPEN_POSSIBLE:
      _RefreshNotOpen();
      break;
    case eSoulStoneStatus::LOCK:
      _RefreshLock();
      break;
  }
  // A stone that can be opened but is not owned stays clickable, because it is opened through the
  // detail panel. Only a locked one is not.
  if (ui::Toggle* pToggle = m_Toggle.Get()) pToggle->SetInteractable(m_Status != eSoulStoneStatus::LOCK);
}

void UI_Equipment_SoulStoneGridItem::_RefreshLock() {
  // The handle is tested before it is used with an arrow; SetActive is given null when the label
  // was not found.
  SetActive(m_EnhanceLabel.Get() ? m_EnhanceLabel->GetGameObject() : nullptr, false);
  SetActive(m_UpgradePossibleObject, false);
  const MissionConditionData* pCondition = SoulConditionOf(m_SoulInfo);
  if (!pCondition) return;
  // Shows the enhance level the condition asks for, so a condition of 30 reads as 30 followed by
  // the localized "or higher" text.
  SetText(m_LockConditionLabel, std::to_string(pCondition->RANK_ENHANCE_LEVEL()) + " " +
                                    growth_screen::VornaText(eVornaString::ENHANCE_HIGHER));
}

// An unopened stone has no level to show and gets no upgrade mark; the object for this status has
// already been shown by Refresh.
void UI_Equipment_SoulStoneGridItem::_RefreshNotOpen() {
  SetActive(m_EnhanceLabel.Get() ? m_EnhanceLabel->GetGameObject() : nullptr, false);
  SetActive(m_UpgradePossibleObject, false);
}

// The mark means that the next row can be paid for. The row is not compared with the stone's rank
// here, so the mark can also stand for a row that lies behind a rank-up.
void UI_Equipment_SoulStoneGridItem::_RefreshOpen() {
  const stSoulStoneState state = stSoulStoneState::Of(m_ItemTemplateData);
  SetActive(m_EnhanceLabel.Get() ? m_EnhanceLabel->GetGameObject() : nullptr, true);
  SetText(m_EnhanceLabel, "+" + std::to_string(state.ENHANCE));
  const ConstantUpgradeCost* pRows = SoulCostRows(m_SoulInfo);
  if (!pRows) return;
  stConstantUpgradeCost next;
  const bool bNext = pRows->GetNextUpgradeCost(state.ENHANCE, state.RANK, next);
  // Both materials have to suffice, and an exact match counts: owning 5 of 5 passes. Without a
  // next row the mark is hidden.
  SetActive(m_UpgradePossibleObject,
            bNext && growth_screen::OwnedCount(next.REQUIRE_ITEM_ID) >= next.REQUIRE_ITEM_COUNT &&
                growth_screen::OwnedCount(next.REQUIRE_ITEM_ID_2) >= next.REQUIRE_ITEM_COUNT_2);
}

// The toggle's new value is ignored, so switching a cell off opens its stone as well as switching
// it on. The null check covers a cell that was given no page.
void UI_Equipment_SoulStoneGridItem::OnClickDetail(bool /*bOn*/) {
  if (m_ParentHandler) m_ParentHandler->OpenDetailHandler(m_ItemTemplateData, m_CharInstanceData, m_SoulInfo);
}

// ---- UI_Equipment_SoulStone_DetailHandler ----

engine::GameObject* UI_Equipment_SoulStone_DetailHandler::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPanel = AddImage(parent, szName);
  // The panel holds a cell of its own, of the same class as those in the page, to show the
  // selected stone with its status.
  UI_Equipment_SoulStoneGridItem::Build(*pPanel, kCell);
  AddLabel(*pPanel, kTitleLabel, "");
  AddLabel(*pPanel, kKindLabel, "");
  engine::GameObject* pMarks = AddChild(*pPanel, kMarks);
  // The labels are named by number so that _BindWidgets can collect them in order.
  for (int n = 0; n < kMarkCount; ++n) AddLabel(*pMarks, ("Label_" + std::to_string(n)).c_str(), "");
  AddImage(*AddImage(*pPanel, "EnhanceBar"), "Fill");
  UI_Stat_EventHandler::Build(*pPanel, kStat);
  AddImage(*pPanel, kRequireIcon);
  AddLabel(*pPanel, kRequireCount, "");
  AddImage(*AddImage(*pPanel, "RequireBar"), "Fill");
  AddImage(*pPanel, kRebirthStoneIcon);
  AddLabel(*pPanel, kRebirthStoneCount, "");
  AddButton(*pPanel, kEnhanceButton, "Label", "");
  AddButton(*pPanel, kRankUpButton, "Label", "Rank up", "RANKUP");
  AddButton(*pPanel, kExitButton, "Label", "X");
  AddChild(*pPanel, kEffectPosition);
  // The component has to exist before the buttons are bound, since each binding needs the object
  // its method is called on.
  auto* pDetail = pPanel->AddComponent<UI_Equipment_SoulStone_DetailHandler>();
  template_build::BindButton(*pPanel, kEnhanceButton, pDetail, &UI_Equipment_SoulStone_DetailHandler::OnClickEnhance);
  template_build::BindButton(*pPanel, kRankUpButton, pDetail,
                             &UI_Equipment_SoulStone_DetailHandler::OnClickSoulOpening);
  template_build::BindButton(*pPanel, kExitButton, pDetail, &UI_Equipment_SoulStone_DetailHandler::OnClickExit);
  return pPanel;
}

void UI_Equipment_SoulStone_DetailHandler::Awake() { _BindWidgets(); }

void UI_Equipment_SoulStone_DetailHandler::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_EnhanceButton) m_EnhanceButton = ui::FindWidget<ui::Button>(self, kEnhanceButton);
  if (!m_EnhanceButtonLabel) m_EnhanceButtonLabel = ui::FindWidget<ui::Label>(self, kEnhanceButtonLabel);
  if (!m_SoulOpeningButton) m_SoulOpeningButton = ui::FindWidget<ui::Button>(self, kRankUpButton);
  if (!m_GridItem) {
    engine::GameObject* pCell = ui::FindInChildren(self, kCell);
    m_GridItem = pCell ? pCell->GetComponent<UI_Equipment_SoulStoneGridItem>() : nullptr;
  }
  if (!m_TitleLabel) m_TitleLabel = ui::FindWidget<ui::Label>(self, kTitleLabel);
  if (!m_ItemKindLabel) m_ItemKindLabel = ui::FindWidget<ui::Label>(self, kKindLabel);
  if (!m_EnhanceCountBar) m_EnhanceCountBar = ui::FindWidget<ui::Image>(self, kEnhanceBar);
  if (!m_RequireItemIcon) m_RequireItemIcon = ui::FindWidget<ui::Image>(self, kRequireIcon);
  if (!m_RequireItemCountLabel) m_RequireItemCountLabel = ui::FindWidget<ui::Label>(self, kRequireCount);
  if (!m_RequireItemCountBar) m_RequireItemCountBar = ui::FindWidget<ui::Image>(self, kRequireBar);
  if (!m_RebirthStoneIcon) m_RebirthStoneIcon = ui::FindWidget<ui::Image>(self, kRebirthStoneIcon);
  if (!m_RebirthStoneCountLabel) m_RebirthStoneCountLabel = ui::FindWidget<ui::Label>(self, kRebirthStoneCount);
  if (m_arrLevelText.empty()) {
    if (engine::GameObject* pMarks = ui::FindInChildren(self, kMarks)) {
      // A label that is not found still takes its place as an empty handle, so the index in the
      // list stays equal to the number of the mark.
      for (int n = 0; n < kMarkCount; ++n) {
        m_arrLevelText.emplace_back(ui::FindWidget<ui::Label>(*pMarks, "Label_" + std::to_string(n)));
      }
    }
  }
  if (!m_StatHandler) {
    engine::GameObject* pStat = ui::FindInChildren(self, kStat);
    m_StatHandler = pStat ? pStat->GetComponent<UI_Stat_EventHandler>() : nullptr;
  }
  if (!m_EffectPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kEffectPosition);
    m_EffectPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  // Tried again at each call until UIManager exists and gives the prefab.
  if (!m_EnhanceEffectObject && UIManager::HasInstance()) {
    m_EnhanceEffectObject = UIManager::Instance()->GetUIPrefab(growth_screen::kLevelUpEffect);
  }
}

// m_SoulInfo is filled by Set together with the item, so without an item there is no cost to look
// up.
const ConstantUpgradeCost* UI_Equipment_SoulStone_DetailHandler::_CostRows() const {
  return m_ItemTemplateData ? SoulCostRows(m_SoulInfo) : nullptr;
}

// Stores the selection and redraws; later calls of Refresh work on the same stone until the next
// Set.
void UI_Equipment_SoulStone_DetailHandler::Set(const BaseItemTemplate* pTemplate, CharacterInstanceData* pHero,
                                               const stCharacterSoulInfo& soulInfo) {
  m_ItemTemplateData = pTemplate;
  m_CharInstanceData = pHero;
  m_SoulInfo = soulInfo;
  Refresh();
}

// Draws in stages and stops at the first missing piece: without an item nothing changes, and
// without cost rows only the cell, title and kind are updated.
void UI_Equipment_SoulStone_DetailHandler::Refresh() {
  _BindWidgets();
  if (!m_ItemTemplateData) return;
  // The status comes from the page, so PARENT_HANDLER must be set first; without it the panel's
  // cell is not redrawn.
  if (UI_Equipment_SoulStoneGridItem* pCell = m_GridItem.Get(); pCell && m_ParentHandler) {
    pCell->Set(m_ItemTemplateData, m_CharInstanceData, m_SoulInfo, m_ParentHandler->GetStatus(m_SoulInfo));
  }
  SetText(m_TitleLabel, growth_screen::Text(m_ItemTemplateData->ITEM_NAME()));
  SetText(m_ItemKindLabel, growth_screen::Text(SoulKindKey(m_ItemTemplateData->ITEM_TYPE())));
  const ConstantUpgradeCost* pRows = _CostRows();
  if (!pRows) return;
  // A stone not owned yet is costed from enhance 0 and rank 0, as the server opens it.
  const stSoulNextStep step = SoulNextStep(*pRows, stSoulStoneState::Of(m_ItemTemplateData));
  // With no step in use ROW holds no cost, so the material icons are left alone.
  if (step.IN_USE) {
    growth_screen::ShowItemIcon(m_RequireItemIcon, step.ROW.REQUIRE_ITEM_ID);
    growth_screen::ShowItemIcon(m_RebirthStoneIcon, step.ROW.REQUIRE_ITEM_ID_2);
  }
  _RefreshStat();
  _RefreshItemCountInfo();
}

// Compares the stone now with one enhance level more at the same rank: at enhance 4, rank 0 the
// row shows the values for 4 and 5. If only a rank-up follows, the next value is passed on as not
// valid.
void UI_Equipment_SoulStone_DetailHandler::_RefreshStat() {
  const ConstantUpgradeCost* pRows = _CostRows();
  if (!pRows) return;
  const stSoulStoneState state = stSoulStoneState::Of(m_ItemTemplateData);
  stConstantUpgradeCost next;
  // The next value is a step of the same rank; a missing row is no step, whatever rank it reads as.
  const bool bNextValid = pRows->GetNextUpgradeCost(state.ENHANCE, state.RANK, next) && next.RANK == state.RANK;
  ShowSoulStat(m_ItemTemplateData, m_StatHandler, state, state.ENHANCE + 1, state.RANK, bNextValid);
}

void UI_Equipment_SoulStone_DetailHandler::_RefreshItemCountInfo() {
  const ConstantUpgradeCost* pRows = _CostRows();
  if (!pRows) return;
  const stSoulStoneState state = stSoulStoneState::Of(m_ItemTemplateData);
  const stSoulNextStep step = SoulNextStep(*pRows, state);
  // Each rank covers ten enhance levels, so rank 2 starts at 20 and its marks read 20, 21, 22 and
  // so on.
  const int32_t nRankStart = state.RANK * kSoulEnhancePerRank;
  for (size_t n = 0; n < m_arrLevelText.size(); ++n) {
    SetText(m_arrLevelText[n], std::to_string(nRankStart + static_cast<int32_t>(n)));
  }
  // Gives the progress inside the rank. Enhance 23 at rank 2 gives (23 - 20) / 10 = 0.3, and 30
  // gives a full bar until the stone ranks up. The cast keeps the division from being done in
  // whole numbers.
  SetFillOf(m_EnhanceCountBar, static_cast<float>(state.ENHANCE - nRankStart) / kSoulEnhancePerRank);
  const double dOwned1 = growth_screen::OwnedCount(step.ROW.REQUIRE_ITEM_ID);
  const double dOwned2 = growth_screen::OwnedCount(step.ROW.REQUIRE_ITEM_ID_2);
  bool bShort = false;
  // Costs are shown only for a step that exists. The first material reads as owned and needed, for
  // example 3/5, the second as the needed count alone; each is coloured by its own shortage.
  if (step.IN_USE) {
    const bool bShort1 = dOwned1 < step.ROW.REQUIRE_ITEM_COUNT;
    const bool bShort2 = dOwned2 < step.ROW.REQUIRE_ITEM_COUNT_2;
    growth_screen::SetColoredText(m_RequireItemCountLabel,
                                  VornaGlobal::ConvertVornaNumber(dOwned1, 0) + "/" +
                                      VornaGlobal::ConvertVornaNumber(step.ROW.REQUIRE_ITEM_COUNT, 0),
                                  bShort1 ? VornaGlobal::GetFailedColor() : VornaGlobal::GetSuccessColor());
    growth_screen::SetColoredText(m_RebirthStoneCountLabel,
                                  VornaGlobal::ConvertVornaNumber(step.ROW.REQUIRE_ITEM_COUNT_2, 0),
                                  bShort2 ? VornaGlobal::GetFailedColor() : VornaGlobal::GetSuccessColor());
    bShort = bShort1 || bShort2;
  }
  // The rank-up is tested first, because ROW may then hold the step after it, whose cost cannot be
  // paid yet. Next comes the shortage, then the plain enhance, and with no step left the label is
  // MAX.
  if (step.RANK_UP) {
    growth_screen::SetColoredText(
        m_EnhanceButtonLabel,
        growth_screen::RankTag(state.RANK + 2) + growth_screen::VornaText(eVornaString::RANK_HIGHER),
        VornaGlobal::GetFailedColor());
  } else if (step.IN_USE && bShort) {
    growth_screen::SetColoredText(m_EnhanceButtonLabel, growth_screen::VornaText(eVornaString::NOT_ENOUGH_MATERIAL),
                                  VornaGlobal::GetFailedColor());
  } else if (step.IN_USE) {
    growth_screen::SetColoredText(m_EnhanceButtonLabel, growth_screen::VornaText(eVornaString::ENHANCE),
                                  VornaGlobal::GetSuccessColor());
  } else {
    growth_screen::SetColoredText(m_EnhanceButtonLabel, "MAX", VornaGlobal::GetSuccessColor());
  }
  // At most one of the two buttons is active: enhancing needs a step without a rank-up, and the
  // other needs the rank-up. The second ignores the material, which the popup checks by itself.
  if (ui::Button* pButton = m_EnhanceButton.Get()) pButton->SetInteractable(step.IN_USE && !step.RANK_UP && !bShort);
  if (ui::Button* pButton = m_SoulOpeningButton.Get()) pButton->SetInteractable(step.RANK_UP);
  // Without a step the need counts as 0, and the test below then gives an empty bar instead of
  // dividing by 0. Owning 10 of 40 fills a quarter; owning 60 of 40 is held at 1.
  const double dNeed1 = step.IN_USE ? step.ROW.REQUIRE_ITEM_COUNT : 0;
  SetFillOf(m_RequireItemCountBar,
            dOwned1 > 0 && dNeed1 > 0 ? static_cast<float>(std::clamp(dOwned1 / dNeed1, 0.0, 1.0)) : 0.0f);
}

void UI_Equipment_SoulStone_DetailHandler::OnClickEnhance() {
  // The panel may be destroyed before the answer arrives, so the callback holds a handle and does
  // nothing once it reads null.
  engine::Handle<UI_Equipment_SoulStone_DetailHandler> hSelf(this);
  SendSoulStep(m_ItemTemplateData, m_CharInstanceData,
               [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
                 if (UI_Equipment_SoulStone_DetailHandler* pSelf = hSelf.Get()) {
                   pSelf->OnReceivedLevelUp(eType, eResult, body);
                 }
               });
}

void UI_Equipment_SoulStone_DetailHandler::OnReceivedLevelUp(ePacketMessageType /*eType*/, ePacketResult eResult,
                                                             const json::NodePtr& /*body*/) {
  if (UI_Equipment_Page_SoulStone* pPage = m_ParentHandler) {
    // The page's cell and the screen are redrawn for any result, so they follow the records even
    // when the step failed. The panel's own redraw and the effect come only after a success.
    pPage->RefreshTarget(m_SoulInfo.INDEX);
    if (UI_Equipment_Main* pScreen = pPage->PARENT_HANDLER()) {
      pScreen->RefreshCharacterInfo();
      pScreen->RefreshDetailView();
    }
  }
  if (eResult != ePacketResult::SUCCESS) return;
  Refresh();
  RunEffect();
}

void UI_Equipment_SoulStone_DetailHandler::RunEffect() {
  growth_screen::PlayEffect(m_EnhanceEffectObject.Get(), m_EffectPosition.Get(), kEffectSeconds);
}

void UI_Equipment_SoulStone_DetailHandler::OnClickSoulOpening() {
  if (!UIManager::HasInstance()) return;
  // The popup is delivered through a callback, so the panel is again held by a handle and not by
  // its bare address.
  engine::Handle<UI_Equipment_SoulStone_DetailHandler> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Soul_Stone_Evolution_Popup,
      [hSelf](eUIType ePriority, eUIType eType, engine::GameObject* pMade) {
        if (UI_Equipment_SoulStone_DetailHandler* pSelf = hSelf.Get()) pSelf->_LoadRankUp(ePriority, eType, pMade);
      },
      false);
}

// Hands the selected stone to the new popup. The fields are set before Refresh because it returns
// at once without an item and a hero. A null object or one without the component is ignored.
void UI_Equipment_SoulStone_DetailHandler::_LoadRankUp(eUIType /*ePriority*/, eUIType /*eType*/,
                                                       engine::GameObject* pMade) {
  auto* pPopup = pMade ? pMade->GetComponent<UI_Equipment_Page_SoulStone_RankUp_Main>() : nullptr;
  if (!pPopup) return;
  pPopup->PARENT_HANDLER(m_ParentHandler);
  pPopup->ITEM_TEMPLATE_DATA(m_ItemTemplateData);
  pPopup->CHAR_INSTANCE_DATA(m_CharInstanceData);
  pPopup->SOUL_INFO(m_SoulInfo);
  pPopup->Refresh();
}

// The panel is hidden, not destroyed, so the page's handle to it stays valid and OpenDetailHandler
// can show it again.
void UI_Equipment_SoulStone_DetailHandler::OnClickExit() { SelfObject()->SetActive(false); }

// ---- UI_Equipment_Page_SoulStone ----

engine::GameObject* UI_Equipment_Page_SoulStone::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPage = AddChild(parent, szName);
  engine::GameObject* pCells = AddChild(*pPage, kCells);
  // The number of cells is fixed at build time; RefreshPage fills them and creates none.
  for (int n = 0; n < kCellCount; ++n) {
    UI_Equipment_SoulStoneGridItem::Build(*pCells, ("Cell_" + std::to_string(n)).c_str());
  }
  // Built hidden, so the panel first appears when a cell is clicked.
  UI_Equipment_SoulStone_DetailHandler::Build(*pPage, kDetail)->SetActive(false);
  pPage->AddComponent<UI_Equipment_Page_SoulStone>();
  return pPage;
}

void UI_Equipment_Page_SoulStone::Awake() { _BindWidgets(); }

// Showing the tab again starts without a detail panel, whatever was open when it was left.
void UI_Equipment_Page_SoulStone::OnEnable() { _HideDetail(); }

void UI_Equipment_Page_SoulStone::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (m_arrGridItem.empty()) {
    if (engine::GameObject* pCells = ui::FindInChildren(self, kCells)) {
      for (int n = 0; n < kCellCount; ++n) {
        // The cells are looked up by number so that position n in the list is "Cell_n", which is
        // what RefreshPage and RefreshTarget index by. A missing one keeps its place as an empty
        // handle.
        engine::GameObject* pCell = ui::FindInChildren(*pCells, "Cell_" + std::to_string(n));
        m_arrGridItem.emplace_back(pCell ? pCell->GetComponent<UI_Equipment_SoulStoneGridItem>() : nullptr);
      }
    }
  }
  if (!m_DetailHandler) {
    engine::GameObject* pDetail = ui::FindInChildren(self, kDetail);
    m_DetailHandler = pDetail ? pDetail->GetComponent<UI_Equipment_SoulStone_DetailHandler>() : nullptr;
  }
}

void UI_Equipment_Page_SoulStone::_HideDetail() {
  _BindWidgets();
  if (UI_Equipment_SoulStone_DetailHandler* pDetail = m_DetailHandler.Get()) {
    // The panel gets its page even when it is only being hidden, so it is set before the panel is
    // first opened.
    pDetail->PARENT_HANDLER(this);
    pDetail->GetGameObject()->SetActive(false);
  }
}

// The cells belong to the page for good and are filled again later, so clearing only closes the
// detail panel.
void UI_Equipment_Page_SoulStone::ClearPage() { _HideDetail(); }

// The condition is checked before ownership, so a stone whose condition is not met reads as locked
// even if its item exists. With the condition met, an owned item gives OPEN and a missing one
// OPEN_POSSIBLE. If the user or the condition is missing, the answer is LOCK.
eSoulStoneStatus UI_Equipment_Page_SoulStone::GetStatus(const stCharacterSoulInfo& soulInfo) const {
  const UserData* pSelf = SelfUser();
  const MissionConditionData* pCondition = SoulConditionOf(soulInfo);
  if (!pCondition || !pSelf || !MissionInstanceManager::MissionCompleteCheck(pCondition, 0, *pSelf)) {
    return eSoulStoneStatus::LOCK;
  }
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && pItems->GetItem(std::string_view(soulInfo.ITEM_TKEY)) ? eSoulStoneStatus::OPEN
                                                                         : eSoulStoneStatus::OPEN_POSSIBLE;
}

void UI_Equipment_Page_SoulStone::RefreshPage() {
  _BindWidgets();
  if (m_arrGridItem.empty()) return;
  // This hides the detail panel, so a caller that wants it to stay open has to open it again
  // afterwards.
  ClearPage();
  const CharacterSoulTable* pTable = SoulTableOf(m_CharInstanceData);
  if (!pTable) return;
  const std::vector<stCharacterSoulInfo>& listInfo = pTable->LIST_INFO();
  // Entry n goes to cell n, and the loop ends with the shorter of the two lists, so entries beyond
  // the last cell are not shown.
  for (size_t n = 0; n < listInfo.size() && n < m_arrGridItem.size(); ++n) {
    const BaseItemTemplate* pTemplate = growth_screen::ItemTemplateOf(listInfo[n].ITEM_TKEY);
    UI_Equipment_SoulStoneGridItem* pCell = m_arrGridItem[n].Get();
    if (!pTemplate || !pCell) continue;
    pCell->PARENT_HANDLER(this);
    pCell->Set(pTemplate, m_CharInstanceData, listInfo[n], GetStatus(listInfo[n]));
  }
}

// Redraws one cell and leaves the detail panel open, which is why the panel uses it after
// enhancing instead of RefreshPage. nIndex serves both as the INDEX of the soul info and as the
// cell's position, so INDEX has to match the order in which RefreshPage fills the cells.
void UI_Equipment_Page_SoulStone::RefreshTarget(int32_t nIndex) {
  _BindWidgets();
  const CharacterSoulTable* pTable = SoulTableOf(m_CharInstanceData);
  stCharacterSoulInfo soulInfo;
  // The range is tested before the cast is used for indexing: a negative index would become a huge
  // unsigned number.
  if (!pTable || nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrGridItem.size() ||
      !pTable->GetSoulInfo(nIndex, soulInfo)) {
    return;
  }
  const BaseItemTemplate* pTemplate = growth_screen::ItemTemplateOf(soulInfo.ITEM_TKEY);
  UI_Equipment_SoulStoneGridItem* pCell = m_arrGridItem[static_cast<size_t>(nIndex)].Get();
  if (!pTemplate || !pCell) return;
  pCell->PARENT_HANDLER(this);
  pCell->Set(pTemplate, m_CharInstanceData, soulInfo, GetStatus(soulInfo));
}

void UI_Equipment_Page_SoulStone::OpenDetailHandler(const BaseItemTemplate* pTemplate, CharacterInstanceData* pHero,
                                                    const stCharacterSoulInfo& soulInfo) {
  _BindWidgets();
  UI_Equipment_SoulStone_DetailHandler* pDetail = m_DetailHandler.Get();
  if (!pDetail) return;
  // Set redraws at once and asks the page for the status, so the page has to be known first. The
  // panel is shown last, when its content is already in place; its Refresh binds the widgets
  // itself in case Awake has not run while it was hidden.
  pDetail->PARENT_HANDLER(this);
  pDetail->Set(pTemplate, pHero, soulInfo);
  pDetail->GetGameObject()->SetActive(true);
}

// ---- UI_Equipment_Page_SoulStone_RankUp_Main ----

void UI_Equipment_Page_SoulStone_RankUp_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Rank up");
  UI_Stat_EventHandler::Build(root, kHaveStat);
  AddImage(root, kCurrentFrame);
  AddImage(root, kCurrentIcon);
  AddLabel(root, kCurrentEnhance, "");
  AddLabel(root, kCurrentMax, "");
  AddLabel(root, "Label_Arrow", ">");
  AddImage(root, kNextFrame);
  AddImage(root, kNextIcon);
  AddLabel(root, kNextEnhance, "");
  AddLabel(root, kNextMax, "");
  AddImage(root, kTotalImage);
  AddLabel(root, kTotalCount, "");
  AddImage(root, kCostImage);
  AddLabel(root, kCostCount, "");
  AddButton(root, kRankUpButton, "Label", "Rank up", "RANKUP");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  // Added after the children, and before the two buttons that are bound to it.
  auto* pMain = root.AddComponent<UI_Equipment_Page_SoulStone_RankUp_Main>();
  template_build::BindButton(root, kRankUpButton, pMain, &UI_Equipment_Page_SoulStone_RankUp_Main::OnClickRankUp);
  template_build::BindButton(root, kExitButton, pMain, &UI_Equipment_Page_SoulStone_RankUp_Main::OnClickExit);
}

void UI_Equipment_Page_SoulStone_RankUp_Main::Awake() { _BindWidgets(); }

void UI_Equipment_Page_SoulStone_RankUp_Main::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  // Holds one stat row. It is entered even when not found, so that front() is valid and the search
  // is not repeated.
  if (m_arrHaveStatHandler.empty()) {
    engine::GameObject* pStat = ui::FindInChildren(self, kHaveStat);
    m_arrHaveStatHandler.emplace_back(pStat ? pStat->GetComponent<UI_Stat_EventHandler>() : nullptr);
  }
  if (!m_CurrentIconImage) m_CurrentIconImage = ui::FindWidget<ui::Image>(self, kCurrentIcon);
  if (!m_CurrentEnhanceLabel) m_CurrentEnhanceLabel = ui::FindWidget<ui::Label>(self, kCurrentEnhance);
  if (!m_CurrentFrameLineImage) m_CurrentFrameLineImage = ui::FindWidget<ui::Image>(self, kCurrentFrame);
  if (!m_NextIconImage) m_NextIconImage = ui::FindWidget<ui::Image>(self, kNextIcon);
  if (!m_NextEnhanceLabel) m_NextEnhanceLabel = ui::FindWidget<ui::Label>(self, kNextEnhance);
  if (!m_NextFrameLineImage) m_NextFrameLineImage = ui::FindWidget<ui::Image>(self, kNextFrame);
  if (!m_RequireItemTotalImage) m_RequireItemTotalImage = ui::FindWidget<ui::Image>(self, kTotalImage);
  if (!m_RequireItemTotalCountLabel) m_RequireItemTotalCountLabel = ui::FindWidget<ui::Label>(self, kTotalCount);
  if (!m_RequireItemCostImage) m_RequireItemCostImage = ui::FindWidget<ui::Image>(self, kCostImage);
  if (!m_RequireItemCostCountLabel) m_RequireItemCostCountLabel = ui::FindWidget<ui::Label>(self, kCostCount);
  if (!m_CurrentMaxEnhanceLabel) m_CurrentMaxEnhanceLabel = ui::FindWidget<ui::Label>(self, kCurrentMax);
  if (!m_NextMaxEnhanceLabel) m_NextMaxEnhanceLabel = ui::FindWidget<ui::Label>(self, kNextMax);
  if (!m_RankUpButton) m_RankUpButton = ui::FindWidget<ui::Button>(self, kRankUpButton);
}

// Compares the stone now with the same stone one rank higher: enhance stays the same on both
// sides, while frame, maximum and stat change. Having a row for the next rank decides between a
// possible rank-up and the MAX display.
void UI_Equipment_Page_SoulStone_RankUp_Main::Refresh() {
  _BindWidgets();
  if (!m_ItemTemplateData || !m_CharInstanceData) return;
  const stSoulStoneState state = stSoulStoneState::Of(m_ItemTemplateData);
  const ConstantUpgradeCost* pRows = SoulCostRows(m_SoulInfo);
  if (!pRows) return;
  stConstantUpgradeCost row;
  const bool bRow = pRows->GetNextRankUpgradeCost(state.RANK, row);
  const double dOwned = bRow ? growth_screen::OwnedCount(row.REQUIRE_ITEM_ID) : 0;
  ui::Button* pButton = m_RankUpButton.Get();
  // The loop goes over the addresses of the two handles, so they are not copied. Both count labels
  // are hidden when there is no rank-up to pay for.
  for (const auto* pLabel : {&m_RequireItemTotalCountLabel, &m_RequireItemCostCountLabel}) {
    SetActive(pLabel->Get() ? (*pLabel)->GetGameObject() : nullptr, bRow);
  }
  if (bRow) {
    growth_screen::ShowItemIcon(m_RequireItemTotalImage, row.REQUIRE_ITEM_ID);
    growth_screen::ShowItemIcon(m_RequireItemCostImage, row.REQUIRE_ITEM_ID);
    // One label shows what the player owns and the other what the rank-up costs; both use the same
    // item, and only the cost is coloured.
    SetText(m_RequireItemTotalCountLabel, VornaGlobal::ConvertVornaNumber(dOwned, 0));
    const bool bShort = dOwned < row.REQUIRE_ITEM_COUNT;
    growth_screen::SetColoredText(m_RequireItemCostCountLabel,
                                  VornaGlobal::ConvertVornaNumber(row.REQUIRE_ITEM_COUNT, 0),
                                  bShort ? VornaGlobal::GetFailedColor() : VornaGlobal::GetSuccessColor());
    // Enough material alone does not do: the stone must also have reached the enhance level of the
    // row. If the row asks for enhance 10, a stone at 9 keeps the button disabled.
    if (pButton) pButton->SetInteractable(!bShort && state.ENHANCE >= row.ENHANCE);
  } else {
    // An empty icon name is passed for both images, since there is no item to show.
    widget_util::SetIcon(m_RequireItemTotalImage.Get(), std::string());
    widget_util::SetIcon(m_RequireItemCostImage.Get(), std::string());
    if (pButton) pButton->SetInteractable(false);
  }
  const std::string& strIcon = m_ItemTemplateData->ICON_NAME();
  const std::string strEnhance = "+" + std::to_string(state.ENHANCE);
  widget_util::SetIcon(m_CurrentIconImage.Get(), strIcon);
  SetText(m_CurrentEnhanceLabel, strEnhance);
  SetImageColor(m_CurrentFrameLineImage, VornaGlobal::GetRankColor(state.RANK + 1));
  // The highest enhance of a rank is the end of its ten levels: 10 for rank 0, 30 for rank 2.
  SetText(m_CurrentMaxEnhanceLabel, std::to_string((state.RANK + 1) * kSoulEnhancePerRank));
  widget_util::SetIcon(m_NextIconImage.Get(), strIcon);
  SetText(m_NextEnhanceLabel, strEnhance);
  // The same sum for the next rank: rank 0 gives 0 + 20 = 20, and rank 2 gives 20 + 20 = 40.
  SetText(m_NextMaxEnhanceLabel,
          bRow ? std::to_string(state.RANK * kSoulEnhancePerRank + 2 * kSoulEnhancePerRank) : std::string("MAX"));
  // Without a next rank the right side keeps the colour of the current one.
  SetImageColor(m_NextFrameLineImage, VornaGlobal::GetRankColor(bRow ? state.RANK + 2 : state.RANK + 1));
  // The next rank's stat exists exactly when there is a rank-up row to reach it.
  ShowSoulStat(m_ItemTemplateData,
               m_arrHaveStatHandler.empty() ? engine::Handle<UI_Stat_EventHandler>() : m_arrHaveStatHandler.front(),
               state, state.ENHANCE, state.RANK + 1, bRow);
}

void UI_Equipment_Page_SoulStone_RankUp_Main::OnClickRankUp() {
  if (!m_ItemTemplateData) return;
  engine::Handle<UI_Equipment_Page_SoulStone_RankUp_Main> hSelf(this);
  // The same request as for enhancing. The popup can be closed before the answer comes, hence the
  // handle in the callback.
  SendSoulStep(m_ItemTemplateData, m_CharInstanceData,
               [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
                 if (UI_Equipment_Page_SoulStone_RankUp_Main* pSelf = hSelf.Get()) {
                   pSelf->OnReceivedRankUP(eType, eResult, body);
                 }
               });
}

void UI_Equipment_Page_SoulStone_RankUp_Main::OnReceivedRankUP(ePacketMessageType /*eType*/, ePacketResult /*eResult*/,
                                                               const json::NodePtr& /*body*/) {
  // The result is not looked at: popup, page and panel are all redrawn from the current records,
  // which after a failure simply shows the unchanged state.
  Refresh();
  if (UI_Equipment_Page_SoulStone* pPage = m_ParentHandler.Get()) {
    // The order matters: RefreshPage hides the detail panel, and OpenDetailHandler then fills it
    // with the new rank and shows it again.
    pPage->RefreshPage();
    pPage->OpenDetailHandler(m_ItemTemplateData, m_CharInstanceData, m_SoulInfo);
  }
}

// Closes the popup as a whole, starting from its root object, while the detail panel of the page
// stays as it is.
void UI_Equipment_Page_SoulStone_RankUp_Main::OnClickExit() { growth_screen::CloseScreen(SelfObject()); }
