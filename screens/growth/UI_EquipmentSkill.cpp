/*
 * Fills the skill tab of the growth screen and handles a skill's upgrade round trip. The page
 * instantiates a cell per skill of the hero, hands it the page, hero, skill record and skill data,
 * and then calls its Refresh, which reads those four pointers. A click sends a level-up packet;
 * the answer goes back through the cell to the page, which looks the skill records up again and
 * redraws the cells in place. Cells hold plain pointers to game data, so RefreshPage has to run
 * again when the hero changes, while widgets and prefabs are held by handles.
 */
#include "screens/growth/UI_EquipmentSkill.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/SkillInstanceData.h"
#include "battle/SkillInstanceManager.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/eVornaString.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/ItemTemplateManager.h"
#include "data/StatSheetTable.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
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

// Null while the manager does not exist; the callers then add, redraw or sum nothing.
const SkillManager* SkillTables() { return SkillManager::HasInstance() ? SkillManager::Instance() : nullptr; }

// Looks the record up by the hero's unique id and the skill's key. A null result is a normal case:
// the cell then counts the skill as level 0.
const SkillInstanceData* SkillRecordOf(const CharacterInstanceData* pHero, const SkillData* pSkill) {
  const SkillInstanceManager* pSkills = SelfManager<SkillInstanceManager>();
  return pSkills && pHero && pSkill ? pSkills->GetSkill(pHero->UNIQUE_ID(), pSkill->KEY()) : nullptr;
}

// Replaces every "CHARACTER_NAME", in any case, by the hero's name.
std::string WithHeroName(std::string strLine, const std::string& strHeroName) {
  // Kept in upper case because the search runs on an upper-cased copy of the line.
  static constexpr std::string_view kPlace = "CHARACTER_NAME";
  std::string strUpper = strLine;
  // The conversion works byte by byte, so the copy has the same length and a position found in it
  // is valid in strLine too. The cast to unsigned char is needed because toupper is undefined for
  // negative values, which bytes of UTF-8 text can be.
  for (char& c : strUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string strOut;
  size_t nFrom = 0;
  // The text is copied from strLine, so its own case survives. With the hero name "Crow",
  // "Character_Name +5" matches at 0, adds "Crow", moves nFrom to 14, and the return adds " +5".
  // The inserted name is not searched again, so a name holding the placeholder cannot loop.
  for (size_t nAt = strUpper.find(kPlace); nAt != std::string::npos; nAt = strUpper.find(kPlace, nFrom)) {
    strOut += strLine.substr(nFrom, nAt - nFrom) + strHeroName;
    nFrom = nAt + kPlace.size();
  }
  return strOut + strLine.substr(nFrom);
}

}  // namespace

// Both templates come from one builder and differ just in the active flag. The page's _BindWidgets
// asks for them by these same names, so they have to be registered before cells can be made.
void RegisterEquipmentSkillTemplates() {
  assets::AssetRegistry::RegisterTemplate(UI_Equipment_SkillGridItem::kActiveTemplate, [](engine::GameObject& root) {
    UI_Equipment_SkillGridItem::BuildTemplate(root, true);
  });
  assets::AssetRegistry::RegisterTemplate(UI_Equipment_SkillGridItem::kPassiveTemplate, [](engine::GameObject& root) {
    UI_Equipment_SkillGridItem::BuildTemplate(root, false);
  });
}

// ---- UI_Equipment_SkillGridItem ----

void UI_Equipment_SkillGridItem::BuildTemplate(engine::GameObject& root, bool bActive) {
  // The root may already carry a RectTransform, so one is added only when it is missing.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  AddImage(root, kIcon);
  engine::GameObject* pLevel = AddImage(root, kLevel);
  // The child names given here have to agree with the path constants, such as kLevelLabel for
  // "Level/Label_Level". _BindWidgets finds the widgets by those paths, and a renamed child would
  // leave its handle empty.
  AddLabel(*pLevel, "Label_Level", "");
  engine::GameObject* pCooltime = AddChild(root, kCooltime);
  AddLabel(*pCooltime, "Label_Cooltime", "");
  AddLabel(root, kNameLabel, "");
  AddLabel(root, kDescLabel, "");
  AddLabel(root, kStatLabel, "");
  AddImage(root, kRequireIcon);
  AddLabel(root, kRequireCount, "");
  // Disabled until a cost row says otherwise: a skill without one can never be upgraded.
  AddButton(root, kUpgradeButton, "Label", "")->GetComponent<ui::Button>()->SetInteractable(false);
  AddImage(root, kLock);
  AddChild(root, kEffectPosition);
  auto* pCell = root.AddComponent<UI_Equipment_SkillGridItem>();
  // The flag decides in _RefreshCooltime whether the cooldown block is shown, so it is set on the
  // template and not by the page.
  pCell->m_bActive = bActive;
  template_build::BindButton(root, kUpgradeButton, pCell, &UI_Equipment_SkillGridItem::OnClickUpgrade);
}

void UI_Equipment_SkillGridItem::Awake() { _BindWidgets(); }

// Fills only the handles that are still empty, so it can be called from both Awake and Refresh in
// either order and costs little when repeated.
void UI_Equipment_SkillGridItem::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_SkillIcon) m_SkillIcon = ui::FindWidget<ui::Image>(self, kIcon);
  if (!m_SkillLevelLabel) m_SkillLevelLabel = ui::FindWidget<ui::Label>(self, kLevelLabel);
  if (!m_lvGameObject) m_lvGameObject = ui::FindInChildren(self, kLevel);
  if (!m_cooltimeGameObject) m_cooltimeGameObject = ui::FindInChildren(self, kCooltime);
  if (!m_CooltimeLabel) m_CooltimeLabel = ui::FindWidget<ui::Label>(self, kCooltimeLabel);
  if (!m_SkillNameLabel) m_SkillNameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_SkillDescLabel) m_SkillDescLabel = ui::FindWidget<ui::Label>(self, kDescLabel);
  if (!m_SkillStatLabel) m_SkillStatLabel = ui::FindWidget<ui::Label>(self, kStatLabel);
  if (!m_SkillUpgradeButton) m_SkillUpgradeButton = ui::FindWidget<ui::Button>(self, kUpgradeButton);
  if (!m_ButtonLabel) m_ButtonLabel = ui::FindWidget<ui::Label>(self, kButtonLabel);
  if (!m_RequireItemIcon) m_RequireItemIcon = ui::FindWidget<ui::Image>(self, kRequireIcon);
  if (!m_RequireItemCount) m_RequireItemCount = ui::FindWidget<ui::Label>(self, kRequireCount);
  // The entry is added even if the lock is not found, so the list is no longer empty and the
  // search is not repeated.
  if (m_arrLockObject.empty()) m_arrLockObject.emplace_back(ui::FindInChildren(self, kLock));
  if (!m_LevelUpEffectPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, kEffectPosition);
    m_LevelUpEffectPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  // The effect prefab depends on UIManager, which may not exist at the first call; a later Refresh
  // tries again.
  if (!m_prefabLevelUpEffectObject && UIManager::HasInstance()) {
    m_prefabLevelUpEffectObject = UIManager::Instance()->GetUIPrefab(growth_screen::kLevelUpEffect);
  }
}

// Rounds to whole tenths first and then prints the two parts by themselves, leaving out a part
// that is 0. For 0.25 the product 2.5 rounds to 3 tenths, giving ".3s"; 1.96 becomes 20 tenths and
// gives "2s". The sign is taken from the rounded value, so -0.04 gives "s" and not "-s".
std::string UI_Equipment_SkillGridItem::SecondsText(double dSeconds) {
  const long long lTenths = std::llround(dSeconds * 10);
  const long long lAbs = std::llabs(lTenths);
  std::string strText = lTenths < 0 ? "-" : "";
  if (lAbs / 10 != 0) strText += std::to_string(lAbs / 10);
  if (lAbs % 10 != 0) strText += "." + std::to_string(lAbs % 10);
  return strText + "s";
}

// Gathers the hero's rank and enhance, the skill level and the cost row once, and passes the
// results down so that the button, level and lock parts judge the same state. It needs SKILL_DATA
// to be set; the other pointers may be null.
void UI_Equipment_SkillGridItem::Refresh() {
  _BindWidgets();
  if (!m_skillData) return;
  const int32_t nRank = growth_screen::RankOf(m_charInstanceData);
  const int32_t nEnhance = growth_screen::EnhanceOf(m_charInstanceData);
  const int32_t nSkillLevel = m_skillInstanceData ? m_skillInstanceData->SKILL_LEVEL() : 0;
  stUpgradeCost row;
  // Without a cost row the method stops before any redraw, so a new cell keeps the blank texts and
  // the disabled button of its template.
  if (!UpgradeCostManager::HasInstance() ||
      !UpgradeCostManager::Instance()->GetUpgradeCost(m_skillData->UPGRADE_COST(), row)) {
    return;
  }
  // Rank must reach the skill's condition, and the skill level must stay below the hero's enhance.
  // At enhance 5 a level 4 skill may still rise, but a level 5 skill is blocked until the hero
  // reaches 6.
  const bool bRankFailed = nRank < m_skillData->CONDITION_RANK();
  const bool bEnhanceFailed = nSkillLevel >= nEnhance;
  _RefreshCooltime();
  _RefreshIcon();
  _RefreshNameAndDesc();
  _RefreshButton(bRankFailed, bEnhanceFailed, nSkillLevel, row);
  _RefreshLevelAndLock(bRankFailed, nSkillLevel);
}

void UI_Equipment_SkillGridItem::_RefreshCooltime() {
  SetActive(m_cooltimeGameObject, m_bActive);
  if (m_bActive && m_skillData) SetText(m_CooltimeLabel, SecondsText(m_skillData->COOLTIME()));
}

void UI_Equipment_SkillGridItem::_RefreshIcon() {
  if (m_skillData) widget_util::SetIcon(m_SkillIcon.Get(), m_skillData->ICON());
}

// Each sheet goes in under a generated id and not under its template key, so a template named in
// more than one combo list does not share one key. Templates that are unknown or have no sheet are
// passed over.
void UI_Equipment_SkillGridItem::_CalcSheet(const std::vector<std::string>& listTemplateKey, FactorTable& table) {
  const SkillManager* pSkills = SkillTables();
  const StatSheetTable* pSheets = StatSheetTable::HasInstance() ? StatSheetTable::Instance() : nullptr;
  if (!pSkills || !pSheets) return;
  for (const std::string& strKey : listTemplateKey) {
    const SkillTemplate* pTemplate = pSkills->GetSkillTemplate(strKey);
    const BaseStatSheet* pSheet = pTemplate ? pSheets->GetStatSheet(pTemplate->SHEET_NAME()) : nullptr;
    if (pSheet) table.AddSheet(VornaGlobal::GenerateStringID(), pSheet);
  }
}

void UI_Equipment_SkillGridItem::_RefreshNameAndDesc() {
  if (!m_skillData) return;
  SetText(m_SkillNameLabel, growth_screen::Text(m_skillData->NAME()));
  SetText(m_SkillDescLabel, growth_screen::Text(m_skillData->DESC()));
  if (!m_SkillStatLabel) return;
  // A skill with no record is shown with the stats of level 1, although Refresh counts it as level
  // 0 for the cost and the level label.
  const int32_t nLevel = m_skillInstanceData ? m_skillInstanceData->SKILL_LEVEL() : 1;
  FactorTable table;
  _CalcSheet(m_skillData->LIST_COMBO_A(), table);
  _CalcSheet(m_skillData->LIST_COMBO_B(), table);
  _CalcSheet(m_skillData->LIST_COMBO_C(), table);
  // The table type and the level have to be set before StatLine reads the table. The skill level
  // goes in the first argument; the other three stay 0.
  table.FACTOR_TABLE_TYPE(eFactorTableType::SKILL);
  table.SetChange(nLevel, 0, 0, 0);
  std::string strLine = growth_screen::StatLine(table);
  if (m_skillData->BUFF_TIME() > 0) {
    strLine += ", " + growth_screen::Text("BUFF_TIME") + " +" + SecondsText(m_skillData->BUFF_TIME());
  }
  const CharacterTemplateData* pHero = m_charInstanceData ? m_charInstanceData->TEMPLATE_DATA() : nullptr;
  // The placeholder is replaced last, over the whole line including the buff time. Without a hero
  // template it is replaced by nothing.
  strLine = WithHeroName(std::move(strLine), pHero ? growth_screen::Text(pHero->NAME()) : std::string());
  SetText(m_SkillStatLabel, strLine);
}

// Draws the price in every case and then picks one button state. The order is a priority: MAX
// hides every other reason, then come the rank, the hero's enhance and the material. Only the last
// branch, with no reason left, enables the button.
void UI_Equipment_SkillGridItem::_RefreshButton(bool bRankFailed, bool bEnhanceFailed, int32_t nSkillLevel,
                                                const stUpgradeCost& row) {
  const double dNeed = row.GetRequireCount(nSkillLevel, 1);
  // Owning exactly the needed count is enough: 10 needed and 10 owned is not short.
  const bool bShort = dNeed > growth_screen::OwnedCount(row.REQUIRE_ITEM_ID);
  growth_screen::SetColoredText(m_RequireItemCount, VornaGlobal::ConvertVornaNumber(dNeed, 0),
                                bShort ? VornaGlobal::GetFailedColor() : VornaGlobal::GetSuccessColor());
  growth_screen::ShowItemIcon(m_RequireItemIcon, row.REQUIRE_ITEM_ID);
  if (row.IsMax(0, nSkillLevel)) {
    growth_screen::SetButton(m_SkillUpgradeButton, m_ButtonLabel, "MAX", false, VornaGlobal::GetSuccessColor());
  } else if (bRankFailed) {
    growth_screen::SetButton(
        m_SkillUpgradeButton, m_ButtonLabel,
        growth_screen::RankTag(m_skillData->CONDITION_RANK()) + growth_screen::VornaText(eVornaString::RANK_HIGHER),
        false);
  } else if (bEnhanceFailed) {
    // Names the enhance the hero has to reach, which is one above the skill level: a level 5 skill
    // asks for 6.
    growth_screen::SetButton(
        m_SkillUpgradeButton, m_ButtonLabel,
        std::to_string(nSkillLevel + 1) + " " + growth_screen::VornaText(eVornaString::ENHANCE_HIGHER), false);
  } else if (bShort) {
    growth_screen::SetButton(m_SkillUpgradeButton, m_ButtonLabel,
                             growth_screen::VornaText(eVornaString::NOT_ENOUGH_MATERIAL), false);
  } else {
    growth_screen::SetButton(m_SkillUpgradeButton, m_ButtonLabel, growth_screen::VornaText(eVornaString::ENHANCE),
                             true);
  }
}

// Level and lock exclude each other: a failed rank condition hides the level block and shows the
// locks, otherwise the reverse.
void UI_Equipment_SkillGridItem::_RefreshLevelAndLock(bool bRankFailed, int32_t nSkillLevel) {
  SetActive(m_lvGameObject, !bRankFailed);
  if (!bRankFailed) SetText(m_SkillLevelLabel, std::to_string(nSkillLevel));
  for (const auto& hLock : m_arrLockObject) SetActive(hLock, bRankFailed);
}

void UI_Equipment_SkillGridItem::OnClickUpgrade() {
  if (!m_charInstanceData || !m_skillData || !ClientNetworkManager::HasInstance()) return;
  // The answer arrives later, and ClearPage may have destroyed the cell by then. The callback
  // therefore keeps a handle, which gives null for a destroyed cell, and not the bare pointer.
  engine::Handle<UI_Equipment_SkillGridItem> hSelf(this);
  ClientNetworkManager::Instance()->SendSkillLevelUP(
      m_charInstanceData, m_skillData->KEY(), 1,
      [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
        if (UI_Equipment_SkillGridItem* pSelf = hSelf.Get()) pSelf->OnReceivedSkillLevelUP(eType, eResult, body);
      });
}

void UI_Equipment_SkillGridItem::OnReceivedSkillLevelUP(ePacketMessageType /*eType*/, ePacketResult eResult,
                                                        const json::NodePtr& /*body*/) {
  if (UI_Equipment_Page_Skill* pPage = m_ParentHandler) {
    // Runs for a failed answer as well, so the tab shows the current records either way.
    // RefreshGridItem redraws the existing cells and does not rebuild them, so it leaves this cell
    // in place for the effect below.
    pPage->RefreshGridItem();
    if (UI_Equipment_Main* pScreen = pPage->PARENT_HANDLER()) {
      pScreen->RefreshCharacterInfo();
      pScreen->RefreshDetailView();
    }
  }
  if (eResult != ePacketResult::SUCCESS) return;
  growth_screen::PlayEffect(m_prefabLevelUpEffectObject.Get(), m_LevelUpEffectPosition.Get(), kEffectSeconds);
}

// ---- UI_Equipment_Page_Skill ----

engine::GameObject* UI_Equipment_Page_Skill::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pPage = AddChild(parent, szName);
  engine::GameObject* pScroll = AddChild(*pPage, kScroll);
  auto* pScrollRect = pScroll->AddComponent<ui::ScrollRect>();
  engine::GameObject* pGrid = AddChild(*pScroll, "Grid");
  auto* pLayout = pGrid->AddComponent<ui::GridLayoutGroup>();
  pLayout->SetCellSize({1000, 240});
  pLayout->SetSpacing(10);
  pScrollRect->SetContent(pGrid->GetTransform());
  // Added after the scroll and grid children exist, so that _BindWidgets can find them whenever
  // Awake runs.
  pPage->AddComponent<UI_Equipment_Page_Skill>();
  return pPage;
}

void UI_Equipment_Page_Skill::Awake() { _BindWidgets(); }

void UI_Equipment_Page_Skill::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_LayoutGroup) m_LayoutGroup = ui::FindWidget<ui::GridLayoutGroup>(self, kGrid);
  if (!m_ScrollRect) m_ScrollRect = ui::FindWidget<ui::ScrollRect>(self, kScroll);
  if (UIManager::HasInstance()) {
    if (!m_SkillGridItemActive) {
      m_SkillGridItemActive = UIManager::Instance()->GetUIPrefab(UI_Equipment_SkillGridItem::kActiveTemplate);
    }
    if (!m_SkillGridItemPassive) {
      m_SkillGridItemPassive = UIManager::Instance()->GetUIPrefab(UI_Equipment_SkillGridItem::kPassiveTemplate);
    }
  }
}

// Destroys the cells that are still alive and forgets their handles. The handle check covers cells
// already destroyed elsewhere.
void UI_Equipment_Page_Skill::ClearPage() {
  _BindWidgets();
  if (!m_LayoutGroup) return;
  for (const auto& hCell : m_listSkillGridItem) {
    if (UI_Equipment_SkillGridItem* pCell = hCell.Get()) engine::Destroy(pCell->GetGameObject());
  }
  m_listSkillGridItem.clear();
}

// Rebuilds the whole list. Without a hero or a grid the page stays as it is; the old cells are
// cleared only after that check. Active skills are added before passive ones because the order of
// creation is the order in the grid.
void UI_Equipment_Page_Skill::RefreshPage() {
  _BindWidgets();
  if (!m_CharInstanceData || !m_LayoutGroup) return;
  ClearPage();
  const CharacterTemplateData* pHero = m_CharInstanceData->TEMPLATE_DATA();
  if (!pHero) return;
  engine::Transform* pParent = m_LayoutGroup->GetGameObject()->GetTransform();
  _AddSkillList(pHero->LIST_SKILL(), m_SkillGridItemActive.Get(), pParent);
  _AddSkillList(pHero->LIST_PASSIVE(), m_SkillGridItemPassive.Get(), pParent);
  if (ui::ScrollRect* pScroll = m_ScrollRect.Get()) pScroll->SetVerticalNormalizedPosition(1);
}

void UI_Equipment_Page_Skill::_AddSkillList(const std::vector<std::string>& listSkill, const engine::Prefab* pTemplate,
                                            engine::Transform* pParent) {
  const SkillManager* pSkills = SkillTables();
  if (!pSkills || !pTemplate || !pParent) return;
  for (const std::string& strKey : listSkill) {
    const SkillData* pSkill = pSkills->GetSkillData(strKey);
    if (!pSkill) continue;
    engine::GameObject* pObject = engine::Instantiate(*pTemplate, pParent);
    // An instance without the cell component cannot be filled, so it is destroyed again and leaves
    // no empty place in the grid.
    auto* pCell = pObject ? pObject->GetComponent<UI_Equipment_SkillGridItem>() : nullptr;
    if (!pCell) {
      if (pObject) engine::Destroy(pObject);
      continue;
    }
    // Refresh reads these pointers and returns at once without SKILL_DATA, so all four are set
    // before it is called.
    pCell->PARENT_HANDLER(this);
    pCell->CHAR_INSTANCE_DATA(m_CharInstanceData);
    pCell->SKILL_INSTANCE_DATA(SkillRecordOf(m_CharInstanceData, pSkill));
    pCell->SKILL_DATA(pSkill);
    pCell->Refresh();
    m_listSkillGridItem.emplace_back(pCell);
  }
}

// Keeps the cells and the scroll position, unlike RefreshPage, and only hands out new records and
// redraws.
void UI_Equipment_Page_Skill::RefreshGridItem() {
  if (UI_Equipment_Main* pScreen = m_ParentHandler) pScreen->RefreshCharacterInfo();
  const CharacterTemplateData* pHero = m_CharInstanceData ? m_CharInstanceData->TEMPLATE_DATA() : nullptr;
  if (!pHero || !m_LayoutGroup) return;
  _RefreshSkillList(pHero->LIST_SKILL());
  _RefreshSkillList(pHero->LIST_PASSIVE());
}

void UI_Equipment_Page_Skill::_RefreshSkillList(const std::vector<std::string>& listSkill) {
  const SkillManager* pSkills = SkillTables();
  if (!pSkills) return;
  for (const std::string& strKey : listSkill) {
    const SkillData* pSkill = pSkills->GetSkillData(strKey);
    if (!pSkill) continue;
    for (const auto& hCell : m_listSkillGridItem) {
      UI_Equipment_SkillGridItem* pCell = hCell.Get();
      // Cells are matched by the address of their SkillData, so the table must return the same
      // object for a key as it did when the cell was made.
      if (!pCell || pCell->SKILL_DATA() != pSkill) continue;
      pCell->PARENT_HANDLER(this);
      pCell->CHAR_INSTANCE_DATA(m_CharInstanceData);
      // The record is looked up again because the first upgrade of a skill may have created it;
      // the cell would otherwise keep its null pointer and show level 0.
      pCell->SKILL_INSTANCE_DATA(SkillRecordOf(m_CharInstanceData, pSkill));
      pCell->Refresh();
      break;
    }
  }
}
