/*
 * Builds and fills two panels for the hero record in m_CharInstanceData: a tabbed stat view, and
 * an offer panel that can buy the hero. Each static Build creates the widget tree and stores the
 * handles that the other methods write through. In the stat view, OnEnable, Refresh and a tab
 * click all end in _RefreshTab, which refreshes the current page; the page finds the live
 * character through its parent view, and the skill block copies that character's numbers with
 * ReadSource and lets SkillStatRows turn them into text. In the offer panel, Refresh and both
 * click handlers read the offer again through OfferOf, and a purchase runs from a confirm box to a
 * server request to OnReceivedCharacterGet.
 */
#include "screens/growth/UI_EquipmentDetail.h"

#include <any>
#include <array>
#include <cstdio>

#include "account/ui/UI_Account.h"
#include "battle/CharacterManager.h"
#include "battle/DarkSpellManager.h"
#include "battle/GameCharacter.h"
#include "battle/SkillInstanceData.h"
#include "core/ContentsConditionManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eVornaString.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTemplateData.h"
#include "data/FactorTable.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"
#include "shop/ui/UI_Package_Shop_Main.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

// Sums into dicStat instead of replacing, so calls can be chained over several skills: tables
// holding 5 and 3 for one stat leave 8. A null skill or one without a record changes nothing,
// which lets callers pass the result of ActiveSkill unchecked. The level is not looked at here;
// callers that care test it first.
void AddSkillStats(const stSkillStatSource::stSkill* pSkill, StatDictionary& dicStat) {
  if (!pSkill || !pSkill->m_bHasRecord) return;
  for (const StatDictionary& table : pSkill->m_listTable) {
    for (const auto& [eStat, dValue] : table) dicStat.Set(eStat, dicStat.Get(eStat) + dValue);
  }
}

// Null both for an index past the list and for an empty slot. The pointer refers into source, so
// it is valid only while source lives and its list is unchanged.
const stSkillStatSource::stSkill* ActiveSkill(const stSkillStatSource& source, size_t nIndex) {
  return nIndex < source.m_listActive.size() && source.m_listActive[nIndex] ? &*source.m_listActive[nIndex] : nullptr;
}

// The index-0 skill exists, has a record and was learned past level 0.
bool FirstSkillLearned(const stSkillStatSource& source) {
  const stSkillStatSource::stSkill* pFirst = ActiveSkill(source, 0);
  return pFirst && pFirst->m_bHasRecord && pFirst->m_nLevel > 0;
}

// Dependency skills need only a record to count; their level is not tested, unlike that of the
// active skills.
void AddDependencies(const stSkillStatSource& source, StatDictionary& dicStat) {
  for (const stSkillStatSource::stSkill& skill : source.m_listDependency) AddSkillStats(&skill, dicStat);
}

// The team table's value of the stat, added to the entry or creating it.
void AddTeamStat(eStatType eStat, const StatDictionary& dicTeam, StatDictionary& dicStat) {
  dicStat.Set(eStat, dicStat.Get(eStat) + dicTeam.Get(eStat));
}

// Only a positive source adds.
void CheckAddStat(eStatType eSource, eStatType eShown, const StatDictionary& dicTeam, StatDictionary& dicStat) {
  const double dValue = dicTeam.Get(eSource);
  if (dValue > 0) dicStat.Set(eShown, dicStat.Get(eShown) + dValue);
}

// Row order is the dictionary's own iteration order. All entries become rows here; the limit on
// how many are shown is applied later by _SetStat.
std::vector<std::pair<std::string, std::string>> RowsOf(const StatDictionary& dicStat) {
  std::vector<std::pair<std::string, std::string>> listRow;
  for (const auto& [eStat, dValue] : dicStat)
    listRow.emplace_back(GetStatTypeName(eStat), AccountStatText(eStat, dValue));
  return listRow;
}

// The row gets its stat type now but no character; the page's RefreshPage supplies that later. The
// handle is appended to listRow so the page can reach the row.
void AddStatRows(engine::GameObject& parent, std::vector<engine::Handle<UI_Account_TeamStat_EventHandler>>& listRow,
                 const char* szName, eStatType eStat) {
  engine::GameObject* pObject = AddChild(parent, szName);
  auto* pRow = pObject->AddComponent<UI_Account_TeamStat_EventHandler>();
  pRow->m_NameLabel = AddLabel(*pObject, "Label_Name", "");
  pRow->m_ValueLabel = AddLabel(*pObject, "Label_Value", "");
  pRow->m_StatType = eStat;
  listRow.emplace_back(pRow);
}

}  // namespace

// Works only on the copied source and touches no manager or widget, so the same source gives the
// same sums. The cases differ in which skills must be learned and in what is added on top of the
// skill tables.
std::vector<std::pair<std::string, std::string>> SkillStatRows(const stSkillStatSource& source) {
  StatDictionary dicStat;
  switch (source.m_eType) {
    case eCharacterType::DARK_MAGE:
      // Both texts use the same gauge maximum, once with the consume value and once with the RPS
      // value. No skill is checked for this kind, so the two rows appear even when ReadSource left
      // the gauge numbers at 0.
      return {{"STRING_DARKSPELL_TIME", AccountGaugeTimeText(source.m_dDarkSpellMax, source.m_dDarkSpellConsume)},
              {"STRING_DARKSPELL_RECHARGE_TIME", AccountGaugeTimeText(source.m_dDarkSpellMax, source.m_dDarkSpellRps)}};
    case eCharacterType::DINGA:
      if (!FirstSkillLearned(source)) return {};
      AddSkillStats(ActiveSkill(source, 0), dicStat);
      AddDependencies(source, dicStat);
      if (source.m_oTeamStat) AddTeamStat(eStatType::CONTENT_GAME_SPEED_ADD, *source.m_oTeamStat, dicStat);
      return RowsOf(dicStat);
    case eCharacterType::GOD_G: {
      if (!FirstSkillLearned(source)) return {};
      // The hero's own values go in first because Set overwrites: placed after AddSkillStats they
      // would wipe out what the skills added. With a sheet value of 10, a skill value of -2 and a
      // team value of -1, the row ends at 7.
      dicStat.Set(eStatType::CONTENT_WARP_COOL_TIME, source.m_dWarpCoolTime);
      dicStat.Set(eStatType::CONTENT_WARP_MIN, source.m_dWarpMin);
      dicStat.Set(eStatType::CONTENT_WARP_MAX, source.m_dWarpMax);
      AddSkillStats(ActiveSkill(source, 0), dicStat);
      AddDependencies(source, dicStat);
      if (source.m_oTeamStat) {
        for (const eStatType eStat :
             {eStatType::CONTENT_WARP_COOL_TIME, eStatType::CONTENT_WARP_MIN, eStatType::CONTENT_WARP_MAX})
          AddTeamStat(eStat, *source.m_oTeamStat, dicStat);
      }
      return RowsOf(dicStat);
    }
    case eCharacterType::DARK_SAMURAI: {
      // Each of the two skills is judged alone and there is no early return, so a hero with the
      // first skill at level 0 and the second at level 3 still shows the second skill's stats, and
      // dependencies are added either way.
      for (size_t n = 0; n < 2; ++n) {
        const stSkillStatSource::stSkill* pSkill = ActiveSkill(source, n);
        if (pSkill && pSkill->m_bHasRecord && pSkill->m_nLevel > 0) AddSkillStats(pSkill, dicStat);
      }
      AddDependencies(source, dicStat);
      if (source.m_oTeamStat) {
        // Left is the stat read from the team table, right the row it is added to, so a
        // skill-specific bonus joins the general stat instead of getting its own row. If the
        // skills give ATTACK_PER 10 and the team table holds DSMR_S_2_ATTACK_PER 5, the block
        // shows ATTACK_PER 15. The last pair maps a stat to itself.
        static constexpr std::array<std::pair<eStatType, eStatType>, 5> kSamuraiPairs{{
            {eStatType::DSMR_S_2_ATTACK_PER, eStatType::ATTACK_PER},
            {eStatType::DSMR_S_2_CRITICAL_DAMAGE_PER, eStatType::CRITICAL_DAMAGE_PER},
            {eStatType::DSMR_S_2_CRITICAL_RATE_PER, eStatType::CRITICAL_RATE_PER},
            {eStatType::DSMR_S_1_MONSTER_DECREASE_HP_PER, eStatType::MONSTER_DECREASE_HP_PER},
            {eStatType::MONSTER_DECREASE_EVADE_PER, eStatType::MONSTER_DECREASE_EVADE_PER},
        }};
        for (const auto& [eSource, eShown] : kSamuraiPairs) CheckAddStat(eSource, eShown, *source.m_oTeamStat, dicStat);
      }
      return RowsOf(dicStat);
    }
    default:
      break;
  }
  // The range test depends on the numeric values of eCharacterType, so inserting or reordering
  // enumerators changes which kinds get rows. A value of 1 that reaches this point also returns
  // empty. The remaining kinds show the first skill plus dependencies, without team stats.
  const auto nType = static_cast<int32_t>(source.m_eType);
  // Kinds 0, 14 and those past 15 show nothing.
  if (nType < 2 || nType > 15 || source.m_eType == eCharacterType::TOLVANE) return {};
  if (!FirstSkillLearned(source)) return {};
  AddSkillStats(ActiveSkill(source, 0), dicStat);
  AddDependencies(source, dicStat);
  return RowsOf(dicStat);
}

// ---- UI_Equipment_DetailView_SkillStat ----

stSkillStatSource UI_Equipment_DetailView_SkillStat::ReadSource(GameCharacter& character) {
  // Gathers everything by value, so the result stays usable after the character or the managers
  // change. Parts that cannot be read keep the struct's defaults: zeros, an empty list or an
  // absent optional.
  stSkillStatSource source;
  const CharacterTemplateData* pTemplate = character.CHARACTER_TEMPLATE();
  source.m_eType = pTemplate ? pTemplate->CHARACTER_TYPE() : eCharacterType::NONE;
  // Turns one skill into its copy. A skill without a record gets level 0, which makes the learned
  // checks fail for it, and null factor tables are left out of the list.
  const auto read = [](const GameCharacterSkillData& skill) {
    stSkillStatSource::stSkill out;
    out.m_bHasRecord = skill.m_SkillInstanceData != nullptr;
    out.m_nLevel = skill.m_SkillInstanceData ? skill.m_SkillInstanceData->SKILL_LEVEL() : 0;
    for (const auto& [strKey, pTable] : skill.DIC_TEMPLATE_FACTOR_TABLE()) {
      if (pTable) out.m_listTable.push_back(pTable->DIC_DATA());
    }
    return out;
  };
  // A missing skill still pushes an empty slot. Skipping it would move the second skill to index
  // 0, and the checks on the first skill would then test the wrong one.
  for (int32_t n = 0; n < 2; ++n) {
    const GameCharacterSkillData* pSkill = character.GetSkillByIndex(n);
    source.m_listActive.push_back(pSkill ? std::optional(read(*pSkill)) : std::nullopt);
  }
  for (const GameCharacterSkillData& skill : character.LIST_DEPENDENCY_SKILL())
    source.m_listDependency.push_back(read(skill));
  const CharacterFactorTable& table = character.CHARACTER_FACTOR();
  // Without a factor table the three warp values stay 0, and the skill and team amounts are then
  // added to 0.
  if (table.CHAR_FACTOR_TABLE()) {
    source.m_dWarpCoolTime = table.GetCharacterFactorData(eStatType::CONTENT_WARP_COOL_TIME);
    source.m_dWarpMin = table.GetCharacterFactorData(eStatType::CONTENT_WARP_MIN);
    source.m_dWarpMax = table.GetCharacterFactorData(eStatType::CONTENT_WARP_MAX);
  }
  // The manager is optional here: without it, or without a table for TEAM_1, m_oTeamStat stays
  // absent and SkillStatRows skips the team additions.
  if (CharacterManager::HasInstance()) {
    if (const FactorTable* pTeam = CharacterManager::Instance()->GetTeamStat(eTeamType::TEAM_1))
      source.m_oTeamStat = pTeam->DIC_DATA();
  }
  // The gauge numbers come from the manager, not from the character passed in, and are read only
  // while the manager has a dark mage character.
  if (DarkSpellManager::HasInstance() && DarkSpellManager::Instance()->DARK_MAGE_CHARACTER()) {
    DarkSpellManager* pSpell = DarkSpellManager::Instance();
    source.m_dDarkSpellMax = pSpell->DARKSPELL_MAX();
    source.m_dDarkSpellConsume = pSpell->DARKSPELL_CONSUME();
    source.m_dDarkSpellRps = pSpell->DARKSPELL_RPS();
  }
  return source;
}

// Clears before writing because the number of rows varies by hero: going from five rows to two
// would otherwise leave three old ones on screen. With no character set it returns before
// clearing, so the previous text stays.
void UI_Equipment_DetailView_SkillStat::Refresh() {
  if (!m_gameCharacter) return;
  _ClearStat();
  const std::vector<std::pair<std::string, std::string>> listRow = SkillStatRows(ReadSource(*m_gameCharacter));
  for (size_t n = 0; n < listRow.size(); ++n) _SetStat(n, listRow[n].first, listRow[n].second);
}

void UI_Equipment_DetailView_SkillStat::_ClearStat() {
  for (const auto& hLabel : m_arrStatName) SetText(hLabel, "");
  for (const auto& hLabel : m_arrStatValue) SetText(hLabel, "");
}

// The name is a string-table key and is localised here, while the value is finished text and is
// written as it is. Rows beyond the labels are dropped silently: with the six rows made by Build,
// a row at index 6 is ignored. A row is written only if both of its labels are there, so a name
// never appears without its value.
void UI_Equipment_DetailView_SkillStat::_SetStat(size_t nIndex, const std::string& strNameKey,
                                                 const std::string& strValue) {
  if (nIndex >= m_arrStatName.size() || nIndex >= m_arrStatValue.size()) return;
  if (!m_arrStatName[nIndex] || !m_arrStatValue[nIndex]) return;
  SetText(m_arrStatName[nIndex], Localised(strNameKey));
  SetText(m_arrStatValue[nIndex], strValue);
}

// ---- Pages ----

GameCharacter* UI_Equipment_DetailView_BasePage::_LiveCharacter() const {
  // Goes from page to view to record to live character on each call, so a newly selected hero is
  // picked up at the next refresh without the page storing it. It needs PARENT_HANDLER to have
  // been set; otherwise the result is null.
  const UI_Equipment_DetailView* pView = m_ParentHandler.Get();
  const CharacterInstanceData* pRecord = pView ? pView->CHAR_INSTANCE_DATA() : nullptr;
  if (!pRecord || !CharacterManager::HasInstance()) return nullptr;
  return CharacterManager::Instance()->GetGameCharacter(pRecord);
}

// Without a live character the page keeps what it showed before.
void UI_Equipment_DetailView_CharacterPage::RefreshPage() {
  GameCharacter* pCharacter = _LiveCharacter();
  if (!pCharacter) return;
  for (const auto& hRow : m_arrStat) {
    if (UI_Account_TeamStat_EventHandler* pRow = hRow.Get()) pRow->GAME_CHARACTER(pCharacter);
  }
  // The character has to be set before Refresh, which returns at once when it has none.
  if (UI_Equipment_DetailView_SkillStat* pSkill = m_SkillStat.Get()) {
    pSkill->GAME_CHARACTER(pCharacter);
    pSkill->Refresh();
  }
}

// Hands the live character to both kinds of row; each row already has its own stat type from
// Build.
void UI_Equipment_DetailView_ContentsPage::RefreshPage() {
  GameCharacter* pCharacter = _LiveCharacter();
  if (!pCharacter) return;
  for (const auto& hRow : m_arrStat) {
    if (UI_Account_TeamStat_EventHandler* pRow = hRow.Get()) pRow->GAME_CHARACTER(pCharacter);
  }
  for (const auto& hRow : m_arrCalcStat) {
    if (UI_Account_CalcStat_EventHandler* pRow = hRow.Get()) pRow->GAME_CHARACTER(pCharacter);
  }
}

// ---- UI_Equipment_DetailView ----

void UI_Equipment_DetailView::Build(engine::GameObject& parent, const char* szName) {
  // Tabs, their On and Off marks, and pages are matched purely by position in their lists, so the
  // order in which they are added below must stay the same for all of them.
  engine::GameObject* pRoot = AddChild(parent, szName);
  pRoot->AddComponent<ui::Image>();
  template_build::AddImage(*pRoot, "Panel");
  auto* pView = pRoot->AddComponent<UI_Equipment_DetailView>();
  pView->m_TitleLabel = AddLabel(*pRoot, kTitleLabel, "");
  static constexpr const char* kDetailTabText[2] = {"Hero", "Contents"};
  for (int n = 0; n < 2; ++n) {
    const std::string strName = kTabButton + std::to_string(n);
    engine::GameObject* pTab = AddButton(*pRoot, strName.c_str(), "Label", kDetailTabText[n]);
    // The click handler holds a handle, not the raw pointer, so a click that arrives after the
    // view is gone does nothing. n is captured by value, giving each button its own index.
    engine::Handle<UI_Equipment_DetailView> hView(pView);
    pTab->GetComponent<ui::Button>()->OnClick().Add(engine::Action([hView, n] {
      if (UI_Equipment_DetailView* pSelf = hView.Get()) pSelf->OnClickTabIndex(n);
    }));
    pView->m_arrTabOn.emplace_back(AddChild(*pTab, "On"));
    pView->m_arrTabOff.emplace_back(AddChild(*pTab, "Off"));
  }

  engine::GameObject* pHero = AddChild(*pRoot, "Page_0");
  auto* pHeroPage = pHero->AddComponent<UI_Equipment_DetailView_CharacterPage>();
  static constexpr std::pair<const char*, eStatType> kHeroRows[] = {
      {"Row_Attack", eStatType::ATTACK_PER},
      {"Row_HP", eStatType::HP_PER},
      {"Row_CriticalRate", eStatType::CRITICAL_RATE_PER},
      {"Row_CriticalDamage", eStatType::CRITICAL_DAMAGE_PER}};
  for (const auto& [szRow, eStat] : kHeroRows) AddStatRows(*pHero, pHeroPage->m_arrStat, szRow, eStat);
  engine::GameObject* pSkill = AddChild(*pHero, "SkillStat");
  auto* pSkillStat = pSkill->AddComponent<UI_Equipment_DetailView_SkillStat>();
  // Creates kSkillRows name and value labels in step, so index n in both lists belongs to the same
  // row. This count is the upper limit on the skill stats that can be shown.
  for (int n = 0; n < kSkillRows; ++n) {
    engine::GameObject* pRow = AddChild(*pSkill, ("Row_" + std::to_string(n)).c_str());
    pSkillStat->m_arrStatName.emplace_back(AddLabel(*pRow, "Label_Name", ""));
    pSkillStat->m_arrStatValue.emplace_back(AddLabel(*pRow, "Label_Value", ""));
  }
  pHeroPage->m_SkillStat = pSkillStat;
  // Pushed first, so this page answers to tab 0; the contents page below becomes index 1.
  pView->m_arrPage.emplace_back(pHeroPage);

  engine::GameObject* pContents = AddChild(*pRoot, "Page_1");
  auto* pContentsPage = pContents->AddComponent<UI_Equipment_DetailView_ContentsPage>();
  static constexpr std::pair<const char*, eStatType> kContentsRows[] = {{"Row_TeamAttack", eStatType::TEAM_ATTACK_PER},
                                                                        {"Row_TeamHP", eStatType::TEAM_HP_PER}};
  for (const auto& [szRow, eStat] : kContentsRows) AddStatRows(*pContents, pContentsPage->m_arrStat, szRow, eStat);
  static constexpr std::pair<const char*, eCalcStatType> kCalcRows[] = {{"Row_Combat", eCalcStatType::COMBAT},
                                                                        {"Row_DPS", eCalcStatType::DPS}};
  // These rows use a different component and a different stat enum from the team stat rows, hence
  // their own list and no use of AddStatRows.
  for (const auto& [szRow, eStat] : kCalcRows) {
    engine::GameObject* pObject = AddChild(*pContents, szRow);
    auto* pRow = pObject->AddComponent<UI_Account_CalcStat_EventHandler>();
    pRow->m_NameLabel = AddLabel(*pObject, "Label_Name", "");
    pRow->m_ValueLabel = AddLabel(*pObject, "Label_Value", "");
    pRow->m_StatType = eStat;
    pContentsPage->m_arrCalcStat.emplace_back(pRow);
  }
  pView->m_arrPage.emplace_back(pContentsPage);

  AddButton(*pRoot, kExitButton, "Label", "X");
  template_build::BindButton(*pRoot, kExitButton, pView, &UI_Equipment_DetailView::OnClickExit);
  // The view starts hidden, and OnClickExit returns it to this state.
  pRoot->SetActive(false);
}

// Build does not give the pages their parent, so it is set here before _RefreshTab makes the
// current page look for its character. m_nCurrentTab is not reset, so the view reopens on the tab
// last chosen.
void UI_Equipment_DetailView::OnEnable() {
  for (const auto& hPage : m_arrPage) {
    if (UI_Equipment_DetailView_BasePage* pPage = hPage.Get()) pPage->PARENT_HANDLER(this);
  }
  _RefreshTab();
}

// Compares each position with m_nCurrentTab. For tab 1, On[1], Off[0] and Page_1 are shown while
// On[0], Off[1] and Page_0 are hidden. Only the current page is refreshed; a hidden one catches up
// when its tab is chosen.
void UI_Equipment_DetailView::_RefreshTab() {
  for (size_t n = 0; n < m_arrTabOn.size(); ++n) SetActive(m_arrTabOn[n], static_cast<int>(n) == m_nCurrentTab);
  for (size_t n = 0; n < m_arrTabOff.size(); ++n) SetActive(m_arrTabOff[n], static_cast<int>(n) != m_nCurrentTab);
  for (size_t n = 0; n < m_arrPage.size(); ++n) {
    UI_Equipment_DetailView_BasePage* pPage = m_arrPage[n].Get();
    if (!pPage) continue;
    const bool bCurrent = static_cast<int>(n) == m_nCurrentTab;
    pPage->SelfObject()->SetActive(bCurrent);
    if (bCurrent) {
      // Set again here because Refresh can reach this point without OnEnable having run, and
      // RefreshPage finds no character without a parent.
      pPage->PARENT_HANDLER(this);
      pPage->RefreshPage();
    }
  }
}

// Also refreshes when the current tab is clicked again. An index that matches no page would hide
// them all; the buttons made by Build pass only 0 and 1.
void UI_Equipment_DetailView::OnClickTabIndex(int nIndex) {
  m_nCurrentTab = nIndex;
  _RefreshTab();
}

// The tab is refreshed before the template is checked, so the pages update even when the title
// cannot. In that case the title keeps its earlier text.
void UI_Equipment_DetailView::Refresh() {
  _RefreshTab();
  const CharacterTemplateData* pTemplate = m_CharInstanceData ? m_CharInstanceData->TEMPLATE_DATA() : nullptr;
  if (!m_TitleLabel || !pTemplate) return;
  SetText(m_TitleLabel, Localised(pTemplate->NAME()) + " " +
                            Localised(std::string(ToString(eVornaString::STRING_ITEM_AND_SKILL_EFFECT))));
}

void UI_Equipment_DetailView::OnClickExit() { SelfObject()->SetActive(false); }

// ---- UI_Equipment_NotHaveCharacter ----

namespace {

constexpr engine::Color kNotHavePriceShort{1.f, 0.f, 0.f, 1.f};
constexpr engine::Color kNotHavePriceOk{1.f, 1.f, 1.f, 1.f};

// A copy of what the condition data says about getting a hero. Empty strings carry meaning: no
// m_strPackage hides the package button, and no m_strItem means the hero cannot be bought
// directly, whatever m_dPrice holds.
struct stNotHaveOffer {
  std::string m_strDesc;
  std::string m_strPackage;
  std::string m_strItem;
  double m_dPrice = 0;
};

// A missing manager or condition gives an offer with empty strings and price 0, so callers test
// the fields and never a null pointer. The values in the return list follow the field order of
// stNotHaveOffer; reordering the struct would mix up the strings without a compile error.
stNotHaveOffer OfferOf(const std::string& strTemplateKey) {
  const ContentsConditionData* pCondition =
      ContentsConditionManager::HasInstance()
          ? ContentsConditionManager::Instance()->ContentsCharacterGetData(strTemplateKey)
          : nullptr;
  if (!pCondition) return {};
  return {pCondition->DESC(), pCondition->LINK_PACKAGE_NAME(), pCondition->PURCHASE_ITEM_TKEY(),
          pCondition->PURCHASE_ITEM_COUNT()};
}

// An empty key yields null without asking the manager, which is the usual case for a hero that has
// no purchase item.
const BaseItemTemplate* NotHaveItem(const std::string& strKey) {
  return ItemTemplateManager::HasInstance() && !strKey.empty()
             ? ItemTemplateManager::Instance()->GetItemTemplate(strKey)
             : nullptr;
}

}  // namespace

// BindButton gets paths relative to pRoot, such as "Package/Btn_Package", so the object names used
// here must agree with the path constants, and each button is created before it is bound.
void UI_Equipment_NotHaveCharacter::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pRoot = AddChild(parent, szName);
  auto* pView = pRoot->AddComponent<UI_Equipment_NotHaveCharacter>();
  pView->m_NameLabel = AddLabel(*pRoot, "Label_Name", "");
  pView->m_SymbolImage = template_build::AddImage(*pRoot, "Image_Symbol")->GetComponent<ui::Image>();
  pView->m_HowToGetLabel = AddLabel(*pRoot, "Label_HowToGet", "");
  engine::GameObject* pInfo = AddChild(*pRoot, "Info");
  pView->m_InfoNameLabel = AddLabel(*pInfo, "Label_Name", "");
  pView->m_InfoNickNameLabel = AddLabel(*pInfo, "Label_NickName", "");
  pView->m_InfoDesc1Label = AddLabel(*pInfo, "Label_Desc_1", "");
  pView->m_InfoDesc2Label = AddLabel(*pInfo, "Label_Desc_2", "");
  engine::GameObject* pPackage = AddChild(*pRoot, kPackageObject);
  pView->m_PackageObject = pPackage;
  AddButton(*pPackage, "Btn_Package", "Label", "Package");
  template_build::BindButton(*pRoot, kPackageButton, pView, &UI_Equipment_NotHaveCharacter::OnClickBuy);
  engine::GameObject* pPurchase = AddChild(*pRoot, kPurchaseObject);
  pView->m_PurchaseObject = pPurchase;
  engine::GameObject* pButton = AddButton(*pPurchase, "Btn_Purchase", "Label", "Recruit");
  pView->m_PurchaseButton = pButton->GetComponent<ui::Button>();
  pView->m_PriceIcon = template_build::AddImage(*pButton, "Image_Price")->GetComponent<ui::Image>();
  pView->m_PriceLabel = AddLabel(*pButton, "Label_Price", "");
  template_build::BindButton(*pRoot, kPurchaseButton, pView, &UI_Equipment_NotHaveCharacter::OnClickPurchaseBuy);
}

// A cash item shows all its digits, so 1234567 reads "1234567"; other items go through
// ConvertVornaNumber. An unknown or empty key counts as not cash and gets the compact form.
std::string UI_Equipment_NotHaveCharacter::PriceText(const std::string& strItemKey, double dPrice) {
  const BaseItemTemplate* pItem = NotHaveItem(strItemKey);
  if (pItem && pItem->ITEM_TYPE() == eItemType::ITEM_TYPE_CASH) {
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%.0f", dPrice);
    return szText;
  }
  return VornaGlobal::ConvertVornaNumber(dPrice, 0);
}

// Without a record or template nothing is touched and the panel keeps its earlier content.
void UI_Equipment_NotHaveCharacter::Refresh() {
  const CharacterTemplateData* pTemplate = m_CharInstanceData ? m_CharInstanceData->TEMPLATE_DATA() : nullptr;
  if (!pTemplate) return;
  const stNotHaveOffer offer = OfferOf(m_CharInstanceData->TEMPLATE_KEY());
  SetText(m_NameLabel, Localised(pTemplate->NAME()));
  SetText(m_InfoNameLabel, Localised(pTemplate->NAME()));
  SetText(m_InfoNickNameLabel, Localised(pTemplate->NICK_NAME()));
  SetText(m_InfoDesc1Label, Localised(pTemplate->DESC_1()));
  SetText(m_InfoDesc2Label, Localised(pTemplate->DESC_2()));
  SetText(m_HowToGetLabel, offer.m_strDesc.empty() ? std::string() : Localised(offer.m_strDesc));
  widget_util::SetIcon(m_SymbolImage.Get(), pTemplate->COLOR_SYMBOL());
  SetActive(m_PackageObject, !offer.m_strPackage.empty());
  // Leaving early is enough here: the price icon, label and button sit under the purchase object,
  // so their old values are hidden with it.
  if (offer.m_strItem.empty()) {
    SetActive(m_PurchaseObject, false);
    return;
  }
  SetActive(m_PurchaseObject, true);
  const BaseItemTemplate* pItem = NotHaveItem(offer.m_strItem);
  widget_util::SetIcon(m_PriceIcon.Get(), pItem ? pItem->ICON_NAME() : std::string());
  const auto* pItems = SelfManager<ItemInstanceManager>();
  // A price equal to the amount owned is affordable: with 100 owned, a price of 100 enables the
  // button and 101 turns the label red and disables it. Without an item manager the hero counts as
  // not affordable.
  const bool bAfford = pItems && offer.m_dPrice <= pItems->GetItemCount(offer.m_strItem);
  if (ui::Label* pPrice = m_PriceLabel.Get()) {
    pPrice->SetText(PriceText(offer.m_strItem, offer.m_dPrice));
    pPrice->SetColor(bAfford ? kNotHavePriceOk : kNotHavePriceShort);
  }
  if (ui::Button* pButton = m_PurchaseButton.Get()) pButton->SetInteractable(bAfford);
}

void UI_Equipment_NotHaveCharacter::OnClickPurchaseBuy() {
  const CharacterTemplateData* pTemplate = m_CharInstanceData ? m_CharInstanceData->TEMPLATE_DATA() : nullptr;
  if (!m_CharInstanceData) return;
  // The key is copied because the box is answered later: the request then names the hero the text
  // described, even if another one has been selected meanwhile.
  const std::string strKey = m_CharInstanceData->TEMPLATE_KEY();
  const stNotHaveOffer offer = OfferOf(strKey);
  const BaseItemTemplate* pItem = NotHaveItem(offer.m_strItem);
  char szPrice[64];
  // Prints the price in full digits for any item, so the confirm text can show more digits than
  // the compact price on the button.
  std::snprintf(szPrice, sizeof(szPrice), "%.0f", offer.m_dPrice);
  const std::string strText =
      widget_util::FormatText(Localised(std::string(ToString(eVornaString::STRING_BUY_CHARACTER))),
                              {pTemplate ? Localised(pTemplate->NAME()) : std::string(),
                               pItem ? Localised(pItem->ITEM_NAME()) : std::string(), szPrice});
  // Both callbacks can run after the panel is gone. Confirming still sends the request, since only
  // the reply handler needs the panel; if the handle is empty by then, the reply is dropped.
  engine::Handle<UI_Equipment_NotHaveCharacter> hSelf(this);
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_BUY, strText, eMessageBoxType::OK_CANCEL,
      [hSelf, strKey] {
        ClientNetworkManager::Instance()->SendCharacterGet(
            strKey, [hSelf](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& answer) {
              if (UI_Equipment_NotHaveCharacter* pSelf = hSelf.Get())
                pSelf->OnReceivedCharacterGet(eType, eResult, answer);
            });
      },
      nullptr, eUIType::Pf_Ui_Priority_2);
}

// Any result other than SUCCESS ends here with no change to the panel. On success the template key
// is taken from the answer, not from the request, and stored for GET_TEMPLATE.
void UI_Equipment_NotHaveCharacter::OnReceivedCharacterGet(ePacketMessageType, ePacketResult eResult,
                                                           const json::NodePtr& answer) {
  if (eResult != ePacketResult::SUCCESS) return;
  m_strGetTemplate = VornaGlobal::GetString(answer, GetPacketBodyTypeName(ePacketBodyType::SERVER_STRING_DATA_1));
  // std::any keeps the exact type, so whoever reads these arguments must cast to std::string and
  // bool, in this order. The string is copied into the argument and does not depend on this panel
  // living on.
  UIManager::Instance()->AddMakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Character_Get,
                                   {std::any(m_strGetTemplate), std::any(false)});
}

// Reads the offer anew at the click and does nothing without a package name. The name is captured
// by value because the shop is selected in a callback that receives the made object; if that
// object is null or lacks the shop component, no package is selected.
void UI_Equipment_NotHaveCharacter::OnClickBuy() {
  const std::string strPackage = m_CharInstanceData ? OfferOf(m_CharInstanceData->TEMPLATE_KEY()).m_strPackage : "";
  if (strPackage.empty()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Event_Shop,
      [strPackage](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pShop = pMade ? pMade->GetComponent<UI_Package_Shop_Main>() : nullptr;
        if (pShop && !strPackage.empty()) pShop->SelectPackage(strPackage);
      },
      false);
}
