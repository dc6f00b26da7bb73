/*
 * Shows what a guild level gives as a list of icon and text lines, and lets the player look at
 * another level through a picker grid. Refresh goes back to the level of the given rules row,
 * while SetCurrentLevel takes the level of a clicked picker row; both close the picker and redraw
 * the level label and the lines. The lines are built from the guild rules into m_listBenefit, from
 * which the recycling list's cell callback reads them by index. Picker rows are borrowed from the
 * object pool, and the picker counts as open while m_listScrollItem holds rows.
 */
#include "screens/guild/UI_Guild_Level_Benefit_Main.h"

#include <iterator>
#include <string>
#include <utility>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Joined with the szIcon of a kBenefitLines entry, so "Member" gives the icon name
// "UI_Icon_Benefit_Guild_Member".
constexpr const char* kBenefitIconPrefix = "UI_Icon_Benefit_Guild_";
constexpr int kPickerColumns = 4;
// With the spacing added, picker cells repeat every 210 across and every 90 down.
constexpr float kPickerCellWidth = 200;
constexpr float kPickerCellHeight = 80;
constexpr float kPickerSpacing = 10;
// With the spacing below, benefit lines repeat every 108 down.
constexpr float kBenefitLineHeight = 100;
constexpr float kBenefitLineSpacing = 8;

std::string BenefitLevelText(int32_t nLevel) { return "Lv." + std::to_string(nLevel); }

// A cell hung from its parent's top-left corner at that offset.
void PlaceBenefitCell(engine::GameObject& cell, float fX, float fY) {
  // Anchors and pivot all sit in the top-left corner, so fX counts rightwards from the parent's
  // edge and a lower cell needs a negative fY. A cell without a RectTransform is left as it is.
  auto* pRect = cell.GetComponent<ui::RectTransform>();
  if (!pRect) return;
  pRect->SetAnchorMin({0, 1});
  pRect->SetAnchorMax({0, 1});
  pRect->SetPivot({0, 1});
  pRect->SetAnchoredPosition({fX, fY});
}

struct stBenefitLineRule {
  const char* szKey;
  const char* szIcon;
};

// The order is tied to BuildBenefitLines: the first six entries take the value at the same index
// of arrValue, the last three have no value and show their text unchanged. Moving or inserting an
// entry among the first six needs the same change in arrValue.
constexpr stBenefitLineRule kBenefitLines[] = {
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_1, "Member"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_2, "Sub_Master"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_3, "Ancient_Tablet"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_4, "Weapon"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_5, "Weapon"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_6, "Weapon"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_7, "Attendance"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_8, "Artifacts"},
    {VornaString::STRING_DESC_GUILD_LEVEL_REWARD_9, "Raid"},
};

}  // namespace

// ---- Picker row ----

void UI_Guild_Level_Scroll_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Guild_Level_Scroll_GridItem>();
  root.AddComponent<ui::Button>()->OnClick().Add(
      engine::Action::Bind(pRow, &UI_Guild_Level_Scroll_GridItem::OnClickItem));
  engine::GameObject* pSelect = template_build::AddImage(root, "Select");
  pRow->m_SelectObject = pSelect;
  pRow->m_LevelLabel = AddLabel(root, "Label_Level", "");
}

void UI_Guild_Level_Scroll_GridItem::PARENT_HANDLER(UI_Guild_Level_Benefit_Main* pParent) { m_Parent = pParent; }

// Pooled rows come back with the levels of their last use, so both are overwritten before
// IsSelected compares them for the select mark.
void UI_Guild_Level_Scroll_GridItem::SetLevel(int32_t nLevel, int32_t nCurrentLevel) {
  m_nLevel = nLevel;
  m_nCurrentLevel = nCurrentLevel;
  SetText(m_LevelLabel, BenefitLevelText(nLevel));
  SetActive(m_SelectObject, IsSelected());
}

bool UI_Guild_Level_Scroll_GridItem::IsSelected() const { return m_nLevel == m_nCurrentLevel; }

void UI_Guild_Level_Scroll_GridItem::OnClickItem() {
  UI_Guild_Level_Benefit_Main* pParent = m_Parent.Get();
  // Clicking the level already shown does nothing and leaves the picker open.
  if (!pParent || IsSelected()) return;
  // This closes the picker, which hands this very row back to the pool, so the row should do no
  // further work after the call.
  pParent->SetCurrentLevel(m_nLevel);
}

// ---- Benefit line ----

void UI_Guild_Level_Benefit_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pCell = root.AddComponent<UI_Guild_Level_Benefit_GridItem>();
  pCell->m_IconImage = template_build::AddImage(root, "Image_Icon")->GetComponent<ui::Image>();
  pCell->m_TextLabel = AddLabel(root, "Label_Text", "");
}

void UI_Guild_Level_Benefit_GridItem::PARENT_HANDLER(UI_Guild_Level_Benefit_Main* pParent) { m_Parent = pParent; }

// Keeps its own copy of the line, so a later rebuild of the popup's list does not change what the
// cell holds.
void UI_Guild_Level_Benefit_GridItem::GUILD_BENEFIT_DATA(const stGuildBenefitData& data) {
  m_Data = data;
  Refresh();
}

void UI_Guild_Level_Benefit_GridItem::Refresh() {
  widget_util::SetIcon(m_IconImage.Get(), m_Data.ICON_NAME);
  SetText(m_TextLabel, m_Data.LEVEL_REWRAD_DESC);
}

// ---- Popup ----

void UI_Guild_Level_Benefit_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pMain = root.AddComponent<UI_Guild_Level_Benefit_Main>();
  AddLabel(root, "Label_Title", "Guild Level Benefits");
  engine::GameObject* pLevel = template_build::AddButton(root, "Btn_Level", "Label_Level", "Lv.");
  pMain->m_LevelLabel = ui::FindWidget<ui::Label>(*pLevel, "Label_Level");
  template_build::BindButton(root, "Btn_Level", pMain, &UI_Guild_Level_Benefit_Main::OnClickLevel);

  engine::GameObject* pList = AddChild(root, "List");
  pList->AddComponent<ui::Image>();
  auto* pRecycling = pList->AddComponent<ui::RecyclingList>();
  // Nine visible rows match the nine entries of kBenefitLines, so a level with every line fits
  // without scrolling.
  pRecycling->SetVisibleRows(kVisibleLines);
  // The cell template can only be set here if the UI bundle is already loaded when the popup's
  // template is built.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI))
    pRecycling->SetCellTemplate(pBundle->LoadTemplate(UI_Guild_Level_Benefit_GridItem::kTemplateName));
  pMain->m_ListView = pRecycling;

  // The picker lies over the list while it is open.
  engine::GameObject* pScroll = template_build::AddImage(root, "Scroll_Level");
  pMain->m_ScrollParent = pScroll;
  pMain->m_ScrollGrid = AddChild(*pScroll, "Grid");
  pScroll->SetActive(false);

  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Guild_Level_Benefit_Main::OnClickExit);
}

// The names must match the lookups: BuildTemplate loads the line cell by its kTemplateName, and
// _OpenPicker asks for the picker row by its own.
void UI_Guild_Level_Benefit_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guild_Level_Benefit_Popup)),
                                          &UI_Guild_Level_Benefit_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Level_Scroll_GridItem::kTemplateName,
                                          &UI_Guild_Level_Scroll_GridItem::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Guild_Level_Benefit_GridItem::kTemplateName,
                                          &UI_Guild_Level_Benefit_GridItem::BuildTemplate);
}

// Puts the popup on the popup stack, whose top entry OnClickExit closes.
void UI_Guild_Level_Benefit_Main::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Picker rows belong to the pool but hang under this popup's grid, so they are handed back when
// the popup goes.
void UI_Guild_Level_Benefit_Main::OnDestroy() { _ClosePicker(); }

// The popup keeps the pointer without owning it and reads it again on every Refresh, so the rules
// row must stay alive that long. Null is allowed and gives level 0 with no lines.
void UI_Guild_Level_Benefit_Main::GUILD_TEMPLATE_DATA(const GuildTemplateData* pTemplateData) {
  m_pTemplateData = pTemplateData;
  Refresh();
}

void UI_Guild_Level_Benefit_Main::Refresh() {
  _ClosePicker();
  // A guild below every level's threshold has no row to give: level 0, which no row has.
  m_nCurrentLevel = m_pTemplateData ? m_pTemplateData->GUILD_LEVEL : 0;
  _RefreshLevel();
  _RefreshBenefit();
}

// Changes only the level on show; m_pTemplateData stays, so the next Refresh returns to its level.
void UI_Guild_Level_Benefit_Main::SetCurrentLevel(int32_t nSelectLevel) {
  m_nCurrentLevel = nSelectLevel;
  _ClosePicker();
  _RefreshLevel();
  _RefreshBenefit();
}

void UI_Guild_Level_Benefit_Main::OnClickLevel() {
  if (IsPickerOpen()) {
    _ClosePicker();
  } else {
    _OpenPicker();
  }
}

void UI_Guild_Level_Benefit_Main::OnClickExit() { widget_util::CloseTopPopup(); }

// Goes through kBenefitLines in order and keeps the entries that have something to say, so the
// result can be shorter than the table and a line's index in it need not equal its table index.
std::vector<stGuildBenefitData> UI_Guild_Level_Benefit_Main::BuildBenefitLines(int32_t nLevel) {
  std::vector<stGuildBenefitData> listLine;
  const GuildTemplateManager* pRules = GuildTemplateManager::HasInstance() ? GuildTemplateManager::Instance() : nullptr;
  const GuildTemplateData* pRow = pRules ? pRules->GetGuildTemplateDataByLevel(nLevel) : nullptr;
  if (!pRow) return listLine;
  const GuildChestPublicData& chest = pRules->CHEST_PUBLIC_DATA();
  // The last two values add the level's bonus to the chest's base count: a base of 3 with a bonus
  // of 2 shows 5. The first four stand in the level's row as they are.
  const double arrValue[] = {
      static_cast<double>(pRow->MAX_MEMBER_COUNT),
      static_cast<double>(pRow->SUB_MASTER_COUNT),
      pRow->GUILD_ANCIENT_TABLET_PER,
      pRow->CHEST_TIME_DECREASE_ADD,
      static_cast<double>(chest.DAILY_OPEN_COUNT) + pRow->ADD_DAILY_OPEN_COUNT,
      static_cast<double>(chest.DAILY_TOUCH_COUNT) + pRow->ADD_DAILY_TOUCH_COUNT,
  };
  constexpr size_t kValueLines = std::size(arrValue);
  for (size_t n = 0; n < std::size(kBenefitLines); ++n) {
    std::string strText = Localised(kBenefitLines[n].szKey);
    if (n < kValueLines) {
      // A benefit of 0 gets no line at all, not a line showing 0.
      if (arrValue[n] == 0) continue;
      strText = widget_util::FormatText(std::move(strText), {text::FormatGeneral(arrValue[n])});
    }
    if (strText.empty()) continue;
    listLine.push_back({std::string(kBenefitIconPrefix) + kBenefitLines[n].szIcon, std::move(strText)});
  }
  return listLine;
}

void UI_Guild_Level_Benefit_Main::_OpenPicker() {
  _ClosePicker();
  UIManager* pUI = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
  engine::Prefab* pRowTemplate = pUI ? pUI->GetUIPrefab(UI_Guild_Level_Scroll_GridItem::kTemplateName) : nullptr;
  engine::GameObject* pGrid = m_ScrollGrid.Get();
  // Without the row template or the grid the picker stays hidden and holds no rows, so the next
  // click on the level button tries again.
  if (!pRowTemplate || !pGrid) return;
  SetActive(m_ScrollParent, true);
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  // Highest level first, so level 20 takes the top-left cell.
  for (int32_t nLevel = kPickerLevels; nLevel >= 1; --nLevel) {
    engine::GameObject* pObject = pPool->GetPoolData(pRowTemplate, true);
    auto* pRow = pObject ? pObject->GetComponent<UI_Guild_Level_Scroll_GridItem>() : nullptr;
    if (!pRow) continue;
    pObject->GetTransform()->SetParent(pGrid->GetTransform(), false);
    // The slot counts rows already placed, not levels, so a row the pool could not give leaves no
    // gap. With all rows present, level 15 gets slot 5, which is column 1 of row 1, at (210, -90);
    // level 1 gets slot 19, at (630, -360).
    const int nSlot = static_cast<int>(m_listScrollItem.size());
    PlaceBenefitCell(*pObject, static_cast<float>(nSlot % kPickerColumns) * (kPickerCellWidth + kPickerSpacing),
                     -static_cast<float>(nSlot / kPickerColumns) * (kPickerCellHeight + kPickerSpacing));
    pRow->PARENT_HANDLER(this);
    pRow->SetLevel(nLevel, m_nCurrentLevel);
    m_listScrollItem.emplace_back(pRow);
  }
}

void UI_Guild_Level_Benefit_Main::_ClosePicker() {
  // Also runs when nothing is open and from OnDestroy, where the pool may already be gone; the
  // rows are then just forgotten. Rows that died meanwhile give null and are skipped.
  if (!m_listScrollItem.empty() && GameObjectPoolManager::HasInstance()) {
    GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
    for (const auto& hRow : m_listScrollItem) {
      if (UI_Guild_Level_Scroll_GridItem* pRow = hRow.Get()) pPool->ForceReleasePoolData(pRow->GetGameObject());
    }
  }
  m_listScrollItem.clear();
  SetActive(m_ScrollParent, false);
}

void UI_Guild_Level_Benefit_Main::_RefreshLevel() { SetText(m_LevelLabel, BenefitLevelText(m_nCurrentLevel)); }

void UI_Guild_Level_Benefit_Main::_RefreshBenefit() {
  // Must come before any call on the list, because its cell callback reads m_listBenefit.
  m_listBenefit = BuildBenefitLines(m_nCurrentLevel);
  ui::RecyclingList* pList = m_ListView.Get();
  if (!pList) return;
  const int nCount = static_cast<int>(m_listBenefit.size());
  // The callback is handed over once, on the first refresh; later refreshes only change the count.
  // It works for every level because it looks the lines up at call time.
  if (!pList->IsInitialized()) {
    pList->Init(nCount,
                [hMain = engine::Handle<UI_Guild_Level_Benefit_Main>(this)](engine::GameObject& cell, int nIndex) {
                  UI_Guild_Level_Benefit_Main* pMain = hMain.Get();
                  auto* pCell = cell.GetComponent<UI_Guild_Level_Benefit_GridItem>();
                  // The list holds a handle to the popup, not a plain pointer, and an index
                  // outside the current lines leaves the cell untouched.
                  if (!pMain || !pCell || nIndex < 0 || static_cast<size_t>(nIndex) >= pMain->LIST_BENEFIT().size())
                    return;
                  const ui::RecyclingList* pOwner = pMain->m_ListView.Get();
                  const int nSlot = nIndex - (pOwner ? pOwner->FirstVisibleRow() : 0);
                  PlaceBenefitCell(cell, 0, -static_cast<float>(nSlot) * (kBenefitLineHeight + kBenefitLineSpacing));
                  pCell->PARENT_HANDLER(pMain);
                  pCell->ScrollCellContent(pMain->LIST_BENEFIT()[static_cast<size_t>(nIndex)]);
                });
  } else {
    pList->SetCount(nCount);
  }
  // Two levels can have the same number of lines with different texts, so the visible cells are
  // redrawn even if the count did not change.
  pList->ScrollToRow(0);
  pList->RedrawVisible();
}
