/*
 * Builds the pet screen's object tree and drives it: a filterable list of pets on the left, the
 * chosen pet in the centre, and its growth or purchase panel on the right. Choosing a grid item
 * passes its pet info to the main screen, whose Refresh redraws the three parts and, when the
 * shown pet must change, queues a load. A routine that runs while the screen is enabled polls that
 * queue and creates the pet under its place. A missing record means the pet is not owned, and this
 * decides which right panel is visible. The chosen equipment preset is held by the main screen as
 * a single bit and read by the list and the growth panel. Server answers come back through
 * callbacks that hold handles, so a screen closed in the meantime is left alone.
 */
#include "screens/buildings/UI_Pet_Character.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "data/BaseStatSheet.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/ItemInstanceManager.h"
#include "data/StatSheetTable.h"
#include "data/StatType.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "platform/Services.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_TopBar.h"
#include "screens/buildings/UI_Pet_RankUp.h"
#include "screens/growth/GrowthScreenParts.h"
#include "server/ClientNetworkManager.h"
#include "shop/ui/UI_Package_Shop_Main.h"
#include "stage/StageInstanceManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::Localised;
using widget_util::SetActive;
using widget_util::SetText;

constexpr int32_t kPetDisplaySortingOrder = 13;
// Seconds between two looks at the load queue, so a newly chosen pet starts loading up to this
// much later.
constexpr float kPetDisplayPoll = 0.1f;
// How long the page arrow stays disabled after a click, which is also the delay before the grid is
// rebuilt on the other side.
constexpr float kPetArrowLock = 0.2f;
constexpr float kPetEffectSeconds = 2.f;
// Enhancement levels covered by one rank. The bar's range, its scale labels and the base level of
// a rank are all computed from it, so they change together.
constexpr int kPetEnhanceScale = 10;
// MakeGrid picks the grid by the numeric value of eStageUIStatus, so the order here has to follow
// that enum.
constexpr const char* kPetGridPaths[2] = {"Grid_Out", "Grid_In"};

// Amounts are shown without decimals.
std::string PetNumber(double dValue) { return VornaGlobal::ConvertVornaNumber(dValue, 0); }

// Null before the manager exists or for an empty key; callers treat null as "nothing to show".
const CharacterTemplateData* PetTemplateOf(const std::string& strCharKey) {
  return CharacterManager::HasInstance() && !strCharKey.empty() ? CharacterManager::Instance()->GetTemplate(strCharKey)
                                                                : nullptr;
}

// The cost set's awakening row, when it has one.
bool PetAwakeRow(const ConstantUpgradeCost* pCosts, stConstantUpgradeCost& row) {
  // The row is meaningful only when this returns true: a null cost set, a failed lookup or a row
  // whose AWAKE is not 1 all give false.
  return pCosts && pCosts->GetAwakeCost(1, row) && row.AWAKE == 1;
}

void SetPetIcon(const engine::Handle<ui::Image>& hIcon, const std::string& strSprite) {
  widget_util::SetIcon(hIcon.Get(), strSprite);
}

void SetPetColor(const engine::Handle<ui::Image>& hImage, engine::Color color) {
  if (ui::Image* pImage = hImage.Get()) pImage->SetColor(color);
}

// A pooled copy of the effect under the place, returned 2 s later.
void PlayPetEffect(const char* szEffect, engine::GameObject* pPlace) {
  // Effects are decoration: without a place, a pool or a pooled object the call ends quietly and
  // the caller goes on.
  if (!pPlace || !GameObjectPoolManager::HasInstance()) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  engine::GameObject* pEffect = pPool->GetPoolData(szEffect, true);
  if (!pEffect) return;
  pEffect->GetTransform()->SetParent(pPlace->GetTransform(), false);
  pPool->ReleasePoolData(pEffect, kPetEffectSeconds);
}

}  // namespace

void RegisterPetCharacterTemplates() {
  // The template is registered under the enum's name, so that name and the UI type used to open
  // the screen must stay the same.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Pet)),
                                          &UI_Pet_Character_Main::BuildTemplate);
  // The evolution and awakening popups opened from the growth panel get their trees here too, so
  // one call prepares the whole feature.
  RegisterPetRankUpTemplates();
}

namespace pet_screen {

// The player's own record of the pet, or null. Null is how the rest of the screen recognises a pet
// that is not owned, so an empty key or a missing manager looks the same as not owning it.
CharacterInstanceData* FindPet(const std::string& strCharKey) {
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  return pCharacters && !strCharKey.empty() ? pCharacters->GetCharacter(std::string_view(strCharKey)) : nullptr;
}

// Falls back in three steps: the record's rank component, then the template's default rank, then
// 1. A pet not owned whose template starts at rank 3 is therefore drawn as rank 3.
int32_t RankOf(const CharacterInstanceData* pRecord, const CharacterTemplateData* pTemplate) {
  // The cast is unchecked: it relies on the CHARACTER_RANK slot holding a CharacterRankComponent.
  const auto* pRank =
      pRecord ? static_cast<CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK))
              : nullptr;
  if (pRank) return pRank->RANK();
  return pTemplate ? pTemplate->DEFAULT_RANK() : 1;
}

int32_t EnhanceOf(const CharacterInstanceData* pRecord) { return growth_screen::EnhanceOf(pRecord); }

// Null without a template or a cost manager, and possibly for an unknown key, so callers test the
// result before asking it for a step.
const ConstantUpgradeCost* CostsOf(const CharacterTemplateData* pTemplate) {
  return pTemplate && UpgradeCostManager::HasInstance()
             ? UpgradeCostManager::Instance()->GetConstantUpgradeCost(pTemplate->CONSTANT_UPGRADE_COST())
             : nullptr;
}

// The icon depends on the rank, so a pet may change its picture when it evolves. Without an info
// table the name is empty.
std::string PetIcon(const std::string& strCharKey, int32_t nRank) {
  const CharacterInfoTable* pInfo =
      CharacterManager::HasInstance() ? CharacterManager::Instance()->GetCharacterInfoTable(strCharKey) : nullptr;
  return pInfo ? pInfo->GetIconName(nRank) : std::string();
}

}  // namespace pet_screen

// ---- UI_Pet_Character_Stat_Handler ----

void UI_Pet_Character_Stat_Handler::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pRow = AddChild(parent, szName);
  AddLabel(*pRow, kRankLabel, "");
  AddLabel(*pRow, kNameLabel, "");
  AddLabel(*pRow, kCurrentLabel, "");
  AddLabel(*pRow, kNextLabel, "");
  pRow->AddComponent<UI_Pet_Character_Stat_Handler>();
  // Rows start hidden; SetStat shows the ones that FillRows has a stat for.
  pRow->SetActive(false);
}

// Fills only the handles that are still empty, so it can be run again. SetStat relies on this and
// calls it directly when the labels have not been found yet; the other panels here follow the same
// pattern.
void UI_Pet_Character_Stat_Handler::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_RankLabel) m_RankLabel = ui::FindWidget<ui::Label>(self, kRankLabel);
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_CurrentLabel) m_CurrentLabel = ui::FindWidget<ui::Label>(self, kCurrentLabel);
  if (!m_NextLabel) m_NextLabel = ui::FindWidget<ui::Label>(self, kNextLabel);
}

// Draws one stat line. nRequireRank is the rank that opens the stat, bLocked dims the line to half
// opacity, and bValid false means there is no next step, so the right-hand value reads MAX and
// dNext is ignored.
void UI_Pet_Character_Stat_Handler::SetStat(int32_t nRequireRank, eStatType eStat, double dCurrent, double dNext,
                                            bool bValid, bool bLocked) {
  SelfObject()->SetActive(true);
  // The row was built inactive, so its labels may not have been looked up yet.
  if (!m_RankLabel) Awake();
  const float fAlpha = bLocked ? 0.5f : 1.f;
  engine::Color rankColor = VornaGlobal::GetRankColor(nRequireRank);
  // The rank label carries its opacity in the colour, while the other three labels take it through
  // SetAlpha.
  rankColor.a = fAlpha;
  growth_screen::SetColoredText(m_RankLabel, VornaGlobal::ConvertVornaRank(nRequireRank), rankColor);
  const std::string strName(GetStatTypeName(eStat));
  if (ui::Label* pName = m_NameLabel.Get()) {
    pName->SetText(Localised(strName));
    pName->SetAlpha(fAlpha);
  }
  const int nDecimals = VornaGlobal::GetDecimalPoint(eStat);
  // The unit comes from the stat's internal name, not from the localised one: a name with PER
  // anywhere in it gets the percent sign on both the current and the next value.
  const std::string strUnit = strName.find("PER") != std::string::npos ? " %" : "";
  if (ui::Label* pCurrent = m_CurrentLabel.Get()) {
    pCurrent->SetText(VornaGlobal::ConvertVornaNumber(dCurrent, nDecimals) + strUnit);
    pCurrent->SetAlpha(fAlpha);
  }
  if (ui::Label* pNext = m_NextLabel.Get()) {
    pNext->SetText(bValid ? VornaGlobal::ConvertVornaNumber(dNext, nDecimals) + strUnit : std::string("MAX"));
    pNext->SetAlpha(fAlpha);
  }
}

// Shows the sheet's stats at the current enhancement beside those one level higher. Both readings
// use nRank, and nShownRank is used only to decide which stats are still locked. At enhancement 7
// and rank 2 it compares level 7 with level 8, both at rank 2.
void UI_Pet_Character_Stat_Handler::FillRows(const std::vector<engine::Handle<UI_Pet_Character_Stat_Handler>>& listRow,
                                             const std::string& strSheet, int32_t nEnhance, int32_t nRank,
                                             int32_t nShownRank, bool bValid) {
  // Hide everything first: the new sheet may have fewer stats than the previous pet's, and without
  // this the old lines would stay visible. It also leaves the block empty when there is no sheet.
  for (const auto& hRow : listRow) {
    if (UI_Pet_Character_Stat_Handler* pRow = hRow.Get()) pRow->SelfObject()->SetActive(false);
  }
  const BaseStatSheet* pSheet =
      strSheet.empty() || !StatSheetTable::HasInstance() ? nullptr : StatSheetTable::Instance()->GetStatSheet(strSheet);
  if (!pSheet) return;
  const StatSheetEnumerator current = pSheet->GetTeamStatEnumerator(0, nEnhance, nRank, 0, eFactorTableType::NORMAL);
  const StatSheetEnumerator next = pSheet->GetTeamStatEnumerator(0, nEnhance + 1, nRank, 0, eFactorTableType::NORMAL);
  auto itNext = next.begin();
  size_t nRow = 0;
  // The two readings are walked side by side and the loop stops at the shortest of current, next
  // and the rows. Stats beyond the last row are not shown.
  for (auto itCurrent = current.begin();
       !(itCurrent == current.end()) && !(itNext == next.end()) && nRow < listRow.size();
       ++itCurrent, ++itNext, ++nRow) {
    const auto [eStat, dCurrent] = *itCurrent;
    // Paired by position only: the type from the next reading is not compared, so both
    // enumerations must give the stats in the same order.
    const double dNext = (*itNext).second;
    const int32_t nRequire = pSheet->GetStatRequireRank(eStat);
    if (UI_Pet_Character_Stat_Handler* pRow = listRow[nRow].Get()) {
      // Locked while the rank is below the stat's own: at rank 2 a stat requiring rank 3 is
      // dimmed, and at rank 3 it is not.
      pRow->SetStat(nRequire, eStat, dCurrent, dNext, bValid, nShownRank < nRequire);
    }
  }
}

// ---- UI_Pet_Character_Left_GridItem ----

UI_Pet_Character_Left_GridItem* UI_Pet_Character_Left_GridItem::Build(engine::GameObject& parent) {
  engine::GameObject* pItem = AddButton(parent, "GridItem", "Label", "");
  AddImage(*pItem, kFrameLine);
  AddImage(*pItem, kAwakeFrameLine);
  AddImage(*pItem, kIcon);
  AddImage(*pItem, kNotHave);
  AddImage(*pItem, kEquip);
  AddImage(*pItem, kSelect);
  AddLabel(*pItem, kEnhanceLabel, "");
  auto* pGridItem = pItem->AddComponent<UI_Pet_Character_Left_GridItem>();
  // The item handles its own click and forwards it to the list, which owns the selection.
  if (auto* pButton = pItem->GetComponent<ui::Button>())
    pButton->OnClick().Add(engine::Action::Bind(pGridItem, &UI_Pet_Character_Left_GridItem::OnClickSelect));
  return pGridItem;
}

void UI_Pet_Character_Left_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_Icon) m_Icon = ui::FindWidget<ui::Image>(self, kIcon);
  if (!m_NotHaveObject) m_NotHaveObject = ui::FindInChildren(self, kNotHave);
  if (!m_SelectObject) m_SelectObject = ui::FindInChildren(self, kSelect);
  if (!m_EquipObject) m_EquipObject = ui::FindInChildren(self, kEquip);
  if (!m_FrameLine) m_FrameLine = ui::FindWidget<ui::Image>(self, kFrameLine);
  if (!m_AwakeFrameLine) m_AwakeFrameLine = ui::FindWidget<ui::Image>(self, kAwakeFrameLine);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhanceLabel);
}

// The flag is kept as well as shown, because Refresh applies it again when the item is redrawn.
void UI_Pet_Character_Left_GridItem::SELECTED(bool bSelected) {
  m_bSelected = bSelected;
  SetActive(m_SelectObject, bSelected);
}

// Redraws the item from the client's current record, so the same item can go from not owned to
// owned, or change rank, without being rebuilt.
void UI_Pet_Character_Left_GridItem::Refresh() {
  if (!m_Icon) Awake();
  const CharacterTemplateData* pTemplate = PetTemplateOf(m_PetItemInfo.PET_CHAR_TKEY);
  const CharacterInstanceData* pRecord = pet_screen::FindPet(m_PetItemInfo.PET_CHAR_TKEY);
  const int32_t nRank = pet_screen::RankOf(pRecord, pTemplate);
  const int32_t nEnhance = pet_screen::EnhanceOf(pRecord);
  const UI_Pet_Character_Left_Handler* pList = m_Parent.Get();
  const UI_Pet_Character_Main* pScreen = nullptr;
  // The preset belongs to the main screen, which is reached through the list's parents. If it is
  // not found, EQUIP_1 is assumed.
  if (pList) pScreen = pList->GetGameObject()->GetComponentInParent<UI_Pet_Character_Main>();
  const auto nPreset = static_cast<uint32_t>(pScreen ? pScreen->STORAGE_TYPE() : eItemStorageType::EQUIP_1);
  // The record's storage type is a bit mask with one bit per preset. With preset 4, a pet whose
  // mask is 5 (4 + 1) counts as equipped and one whose mask is 3 (2 + 1) does not.
  const bool bEquipped = pRecord && (static_cast<uint32_t>(pRecord->STORAGE_TYPE()) & nPreset) == nPreset;
  stConstantUpgradeCost awake;
  // Awakened is derived, not stored: the pet must be owned, its cost set must have an awakening
  // row, and both rank and enhancement must have reached that row.
  const bool bAwakened =
      pRecord && PetAwakeRow(pet_screen::CostsOf(pTemplate), awake) && nRank >= awake.RANK && nEnhance >= awake.ENHANCE;
  SetPetIcon(m_Icon, pet_screen::PetIcon(m_PetItemInfo.PET_CHAR_TKEY, nRank));
  SetActive(m_EquipObject, bEquipped);
  SetActive(m_NotHaveObject, pRecord == nullptr);
  SetActive(m_SelectObject, m_bSelected);
  SetPetColor(m_FrameLine, VornaGlobal::GetRankColor(nRank));
  SetPetColor(m_AwakeFrameLine, VornaGlobal::GetRankColor(nRank));
  // The awakening frame is coloured for every pet but drawn only for awakened ones.
  if (ui::Image* pAwake = m_AwakeFrameLine.Get()) pAwake->SetEnabled(bAwakened);
  SetText(m_EnhanceLabel, "+" + std::to_string(nEnhance));
}

void UI_Pet_Character_Left_GridItem::OnClickSelect() {
  if (UI_Pet_Character_Left_Handler* pList = m_Parent.Get()) pList->SelectGridItem(this);
}

// ---- UI_Pet_Character_Left_Handler ----

void UI_Pet_Character_Left_Handler::Build(engine::GameObject& parent) {
  engine::GameObject* pLeft = AddChild(parent, UI_Pet_Character_Main::kLeft);
  engine::GameObject* pGrades = AddChild(*pLeft, "Grades");
  // Button 0 stands for all grades; the others are labelled with their own number, which is the
  // value compared with a pet's TAB_TYPE.
  for (int i = 0; i < kGradeCount; ++i) {
    const std::string strName = "Btn_Grade_" + std::to_string(i);
    engine::GameObject* pGrade = AddButton(*pGrades, strName.c_str(), "Label", i == 0 ? "All" : "");
    if (i > 0) pGrade->GetComponentInChildren<ui::Label>(true)->SetText(std::to_string(i));
    // The two markers start hidden; Refresh shows those of the stored grade.
    AddImage(*pGrade, "In")->SetActive(false);
    AddImage(*pGrade, "Out")->SetActive(false);
  }
  engine::GameObject* pSort = AddButton(*pLeft, kSortButton, "Label", "Sort");
  AddLabel(*pSort, "Asc", "^");
  AddLabel(*pSort, "Desc", "v");
  engine::GameObject* pArrow = AddButton(*pLeft, kArrowButton, "Label", "");
  AddLabel(*pArrow, "Arrow_Left", "<");
  AddLabel(*pArrow, "Arrow_Right", ">");
  // Both grids exist from the start, but MakeGrid fills just the one belonging to the current
  // status.
  for (const char* szGrid : kPetGridPaths)
    AddChild(*pLeft, szGrid)->AddComponent<ui::GridLayoutGroup>()->SetCellSize({150, 150});
  // The animator is added before the list component, which looks it up in its Awake.
  pLeft->AddComponent<ui::Animator>();
  auto* pList = pLeft->AddComponent<UI_Pet_Character_Left_Handler>();
  BindButton(*pLeft, kSortButton, pList, &UI_Pet_Character_Left_Handler::OnClickSort);
  BindButton(*pLeft, kArrowButton, pList, &UI_Pet_Character_Left_Handler::OnClickOutPage);
}

void UI_Pet_Character_Left_Handler::Awake() {
  engine::GameObject& self = *SelfObject();
  for (int i = 0; i < 2; ++i) {
    if (!m_arrGridLayoutTransform[i]) m_arrGridLayoutTransform[i] = ui::FindInChildren(self, kPetGridPaths[i]);
  }
  for (int i = 0; i < kGradeCount; ++i) {
    const std::string strGrade = "Grades/Btn_Grade_" + std::to_string(i);
    if (!m_arrInGradeObject[i]) m_arrInGradeObject[i] = ui::FindInChildren(self, strGrade + "/In");
    if (!m_arrOutSelectObject[i]) m_arrOutSelectObject[i] = ui::FindInChildren(self, strGrade + "/Out");
  }
  if (!m_AscObject) m_AscObject = ui::FindInChildren(self, kAscObject);
  if (!m_DescObject) m_DescObject = ui::FindInChildren(self, kDescObject);
  if (!m_ArrowButton) m_ArrowButton = ui::FindWidget<ui::Button>(self, kArrowButton);
  if (!m_LeftArrow) m_LeftArrow = ui::FindInChildren(self, kLeftArrow);
  if (!m_RightArrow) m_RightArrow = ui::FindInChildren(self, kRightArrow);
  if (!m_Animator) m_Animator = self.GetComponent<ui::Animator>();
  // Awake is also called by MakeGrid and Refresh when their lookups are empty. Without this flag a
  // second run would add a second listener, and one click on a grade would be handled twice.
  if (!m_bGradeBound) {
    m_bGradeBound = true;
    // The buttons hold a handle rather than a bare pointer, so a click arriving after the list is
    // destroyed does nothing.
    engine::Handle<UI_Pet_Character_Left_Handler> hSelf(this);
    for (int i = 0; i < kGradeCount; ++i) {
      if (auto* pButton = ui::FindWidget<ui::Button>(self, "Grades/Btn_Grade_" + std::to_string(i))) {
        pButton->OnClick().Add(engine::Action([hSelf, i] {
          if (UI_Pet_Character_Left_Handler* pList = hSelf.Get()) pList->OnClickGrade(i);
        }));
      }
    }
  }
}

// The status outlives a disable, so it is sent to the animator again to make the layout agree with
// m_eStatus.
void UI_Pet_Character_Left_Handler::OnEnable() {
  if (ui::Animator* pAnimator = m_Animator.Get()) pAnimator->SetInteger("Status", static_cast<int>(m_eStatus));
}

// 1 sorts the highest enhancement first and is the default; 0 sorts the lowest first. Any other
// stored number reads as 1.
int32_t UI_Pet_Character_Left_Handler::PET_ENHANCED_MODE() {
  device::IPreferences& prefs = platform::Services::Prefs();
  return prefs.GetInt(kEnhancedModeKey, 1) == 0 ? 0 : 1;
}

void UI_Pet_Character_Left_Handler::PET_ENHANCED_MODE(int32_t nMode) {
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetInt(kEnhancedModeKey, nMode == 0 ? 0 : 1);
  // Saved at once, so the choice survives even if the game ends abruptly.
  prefs.Save();
}

// A stored index outside 0 to kGradeCount - 1 reads as 0, the all-grades filter. This keeps an old
// preference from selecting a tab that does not exist.
int32_t UI_Pet_Character_Left_Handler::SELECT_GRADE_INDEX() {
  const int32_t nIndex = platform::Services::Prefs().GetInt(kGradeIndexKey, 0);
  return nIndex >= 0 && nIndex < kGradeCount ? nIndex : 0;
}

void UI_Pet_Character_Left_Handler::SELECT_GRADE_INDEX(int32_t nIndex) {
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.SetInt(kGradeIndexKey, nIndex >= 0 && nIndex < kGradeCount ? nIndex : 0);
  prefs.Save();
}

// Gives the pets of the chosen grade, owned ones before the rest. The result is empty without a
// template manager or when no pet passes the filters.
std::vector<stPetItemInfo> UI_Pet_Character_Left_Handler::_GetPetList() const {
  std::vector<stPetItemInfo> listOwned;
  std::vector<stPetItemInfo> listNotOwned;
  if (!PetTemplateManager::HasInstance()) return listOwned;
  const int32_t nGrade = SELECT_GRADE_INDEX();
  for (const auto& [strKey, pet] : PetTemplateManager::Instance()->DIC_PET_ITEM_INFO()) {
    const bool bOwned = CharacterManager::HasInstance() &&
                        CharacterManager::Instance()->GetGameCharacter(std::string_view(pet.PET_CHAR_TKEY)) != nullptr;
    // A hidden pet is listed only for a player who already has it.
    if (pet.HIDE == ePetHideOption::ON && !bOwned) continue;
    // Grade 0 lets everything through; any other grade must equal the pet's TAB_TYPE.
    if (nGrade != 0 && pet.TAB_TYPE != nGrade) continue;
    (bOwned ? listOwned : listNotOwned).push_back(pet);
  }
  // Only owned pets are sorted, and only in the OUT status; in the IN status they keep the
  // template manager's order.
  if (!listOwned.empty() && m_eStatus == eStageUIStatus::OUT) {
    const bool bDescending = PET_ENHANCED_MODE() == 1;
    // The stable sort keeps pets of equal enhancement in their former order, so they do not swap
    // places between rebuilds. Levels 5, 12, 5 sorted descending become 12, 5, 5 with the two
    // fives as they were.
    std::stable_sort(listOwned.begin(), listOwned.end(), [bDescending](const stPetItemInfo& a, const stPetItemInfo& b) {
      const int32_t nA = pet_screen::EnhanceOf(pet_screen::FindPet(a.PET_CHAR_TKEY));
      const int32_t nB = pet_screen::EnhanceOf(pet_screen::FindPet(b.PET_CHAR_TKEY));
      // Both comparisons must stay strict: with >= or <= two equal pets would each come before the
      // other, which breaks the ordering std::stable_sort requires.
      return bDescending ? nA > nB : nA < nB;
    });
  }
  listOwned.insert(listOwned.end(), listNotOwned.begin(), listNotOwned.end());
  return listOwned;
}

// Rebuilds the grid from scratch and then restores the selection by pet key, because the old items
// no longer exist.
void UI_Pet_Character_Left_Handler::MakeGrid() {
  if (!m_arrGridLayoutTransform[0]) Awake();
  // The old items are followed through the list, not through the grid, so after a status change
  // those in the other grid are removed too.
  for (const auto& hItem : m_listGridItem) {
    if (UI_Pet_Character_Left_GridItem* pItem = hItem.Get()) engine::Destroy(pItem->GetGameObject());
  }
  m_listGridItem.clear();
  engine::GameObject* pGrid = m_arrGridLayoutTransform[static_cast<int>(m_eStatus)].Get();
  if (!pGrid) return;
  for (const stPetItemInfo& pet : _GetPetList()) {
    UI_Pet_Character_Left_GridItem* pItem = UI_Pet_Character_Left_GridItem::Build(*pGrid);
    pItem->PARENT(this);
    pItem->PET_ITEM_INFO(pet);
    m_listGridItem.emplace_back(pItem);
  }
  // With no pet in the chosen grade nothing is selected, and the previously remembered key stays
  // for the next rebuild.
  if (m_listGridItem.empty()) return;
  // The first pet is the fallback when nothing was chosen yet or when the remembered pet is
  // filtered out. In the second case SelectGridItem then replaces the remembered key.
  UI_Pet_Character_Left_GridItem* pSelect = m_listGridItem.front().Get();
  for (const auto& hItem : m_listGridItem) {
    UI_Pet_Character_Left_GridItem* pItem = hItem.Get();
    if (pItem && !m_strSelectCharTKey.empty() && pItem->PET_ITEM_INFO().PET_CHAR_TKEY == m_strSelectCharTKey) {
      pSelect = pItem;
      break;
    }
  }
  SelectGridItem(pSelect);
}

// The single place where the selection changes, for clicks and rebuilds alike. It clears the mark
// on the other items, so exactly one stays marked.
void UI_Pet_Character_Left_Handler::SelectGridItem(UI_Pet_Character_Left_GridItem* pSelect) {
  if (!pSelect) return;
  for (const auto& hItem : m_listGridItem) {
    if (UI_Pet_Character_Left_GridItem* pItem = hItem.Get()) pItem->SELECTED(pItem == pSelect);
  }
  // The key is remembered rather than the item, since MakeGrid destroys the items each time.
  m_strSelectCharTKey = pSelect->PET_ITEM_INFO().PET_CHAR_TKEY;
  if (UI_Pet_Character_Main* pScreen = m_Parent.Get()) pScreen->SELECT_PET_ITEM_INFO(pSelect->PET_ITEM_INFO());
}

// Redraws what is already there: items, grade markers and arrows. It neither adds nor reorders
// items; callers that change the filter or the order follow it with MakeGrid.
void UI_Pet_Character_Left_Handler::Refresh() {
  if (!m_AscObject) Awake();
  for (const auto& hItem : m_listGridItem) {
    if (UI_Pet_Character_Left_GridItem* pItem = hItem.Get()) pItem->Refresh();
  }
  const int32_t nGrade = SELECT_GRADE_INDEX();
  for (int i = 0; i < kGradeCount; ++i) {
    SetActive(m_arrInGradeObject[i], i == nGrade);
    SetActive(m_arrOutSelectObject[i], i == nGrade);
  }
  const bool bDescending = PET_ENHANCED_MODE() == 1;
  SetActive(m_DescObject, bDescending);
  SetActive(m_AscObject, !bDescending);
  // The arrow shows which way the next click moves the page: left while OUT, right while IN.
  const bool bOut = m_eStatus == eStageUIStatus::OUT;
  SetActive(m_LeftArrow, bOut);
  SetActive(m_RightArrow, !bOut);
}

void UI_Pet_Character_Left_Handler::OnClickGrade(int nIndex) {
  // Stored first, because both Refresh and MakeGrid read the grade back from the preferences.
  SELECT_GRADE_INDEX(nIndex);
  Refresh();
  MakeGrid();
}

void UI_Pet_Character_Left_Handler::OnClickSort() {
  PET_ENHANCED_MODE(PET_ENHANCED_MODE() == 1 ? 0 : 1);
  Refresh();
  MakeGrid();
}

// Flips the status and starts the animation at once, but leaves the grid to the routine, which
// fills the new side after the arrow lock.
void UI_Pet_Character_Left_Handler::OnClickOutPage() {
  m_eStatus = m_eStatus == eStageUIStatus::OUT ? eStageUIStatus::IN : eStageUIStatus::OUT;
  if (ui::Animator* pAnimator = m_Animator.Get()) pAnimator->SetInteger("Status", static_cast<int>(m_eStatus));
  _RefreshActive();
}

void UI_Pet_Character_Left_Handler::_RefreshActive() { StartRoutine(_ActiveCoroutine()); }

// Keeps the arrow disabled until the wait is over, so a quick second click cannot flip the status
// before the grid has caught up with the first.
engine::Routine UI_Pet_Character_Left_Handler::_ActiveCoroutine() {
  if (ui::Button* pArrow = m_ArrowButton.Get()) pArrow->SetInteractable(false);
  co_await engine::WaitRealSeconds{kPetArrowLock};
  // Looked up again through the handle, since the button may have been destroyed during the wait.
  if (ui::Button* pArrow = m_ArrowButton.Get()) pArrow->SetInteractable(true);
  Refresh();
  MakeGrid();
}

// ---- UI_Pet_Character_Center_Handler ----

void UI_Pet_Character_Center_Handler::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_RankLabel) m_RankLabel = ui::FindWidget<ui::Label>(self, kRankLabel);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhanceLabel);
}

// Accepts a null record: the name is then emptied, while rank and enhancement show whatever the
// helpers give for null.
void UI_Pet_Character_Center_Handler::Refresh(const CharacterInstanceData* pRecord) {
  if (!m_NameLabel) Awake();
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  SetText(m_NameLabel, pTemplate ? Localised(pTemplate->NAME()) : std::string());
  const int32_t nRank = growth_screen::RankOf(pRecord);
  growth_screen::SetColoredText(m_RankLabel, VornaGlobal::ConvertVornaRank(nRank), VornaGlobal::GetRankColor(nRank));
  SetText(m_EnhanceLabel, "+" + std::to_string(pet_screen::EnhanceOf(pRecord)));
}

// ---- UI_Pet_Character_Right_Have ----

void UI_Pet_Character_Right_Have::Build(engine::GameObject& parent) {
  engine::GameObject* pHave = AddChild(parent, UI_Pet_Character_Right_Handler::kHave);
  AddLabel(*pHave, kEnhanceLabel, "+0");
  engine::GameObject* pEnhance = AddChild(*pHave, "Enhance");
  AddImage(*pEnhance, "Image_Bar")->GetComponent<ui::Image>()->SetFillAmount(0);
  // The upper bound is included: ten steps need eleven labels, one for each end of the bar and the
  // marks between.
  for (int i = 0; i <= kPetEnhanceScale; ++i) {
    const std::string strName = "Label_Scale_" + std::to_string(i);
    AddLabel(*pEnhance, strName.c_str(), "");
  }
  engine::GameObject* pPetItem = AddChild(*pHave, "PetItem");
  AddImage(*pPetItem, "Image_Icon");
  AddImage(*pPetItem, "Image_Bar")->GetComponent<ui::Image>()->SetFillAmount(0);
  AddLabel(*pPetItem, "Label_Count", "");
  AddImage(*pPetItem, "Enough")->SetActive(false);
  AddImage(*pHave, kCostIcon);
  AddLabel(*pHave, kCostLabel, "");
  AddLabel(*pHave, kMaterialLabel, "");
  AddButton(*pHave, kEnhanceButton, "Label", "Enhance");
  AddButton(*pHave, kEquipButton, "Label", "Equip");
  engine::GameObject* pRankUp = AddChild(*pHave, kRankUpObject);
  AddButton(*pRankUp, "Btn_RankUp", "Label", "Evolve");
  engine::GameObject* pWakeUp = AddChild(*pHave, kWakeUpObject);
  AddButton(*pWakeUp, "Btn_WakeUp", "Label", "Awaken");
  // The evolve and awaken buttons take turns. The evolve one is visible first, and _RefreshEnhance
  // switches between them.
  pWakeUp->SetActive(false);
  AddChild(*pHave, kEffectPlace);
  engine::GameObject* pStats = AddChild(*pHave, "HaveStats");
  for (int i = 0; i < kStatRows; ++i)
    UI_Pet_Character_Stat_Handler::Build(*pStats, ("Stat_" + std::to_string(i)).c_str());
  engine::GameObject* pEquipStats = AddChild(*pHave, "EquipStats");
  for (int i = 0; i < kStatRows; ++i)
    UI_Pet_Character_Stat_Handler::Build(*pEquipStats, ("Stat_" + std::to_string(i)).c_str());
  auto* pPanel = pHave->AddComponent<UI_Pet_Character_Right_Have>();
  BindButton(*pHave, kEnhanceButton, pPanel, &UI_Pet_Character_Right_Have::OnClickEnhance);
  BindButton(*pHave, kEquipButton, pPanel, &UI_Pet_Character_Right_Have::OnClickEquip);
  BindButton(*pHave, kRankUpButton, pPanel, &UI_Pet_Character_Right_Have::OnClickRankUp);
  BindButton(*pHave, kWakeUpButton, pPanel, &UI_Pet_Character_Right_Have::OnClickWakeUp);
}

void UI_Pet_Character_Right_Have::Awake() {
  engine::GameObject& self = *SelfObject();
  // These lists are appended to, unlike the single handles below, so the emptiness test is what
  // stops a second run from doubling the rows.
  if (m_arrHaveStatHandler.empty()) {
    for (const char* szBlock : {"HaveStats", "EquipStats"}) {
      // The first letter tells the two blocks apart: H selects the owning stats, and otherwise the
      // equip stats are filled. Renaming a block means revisiting this test.
      auto& listRow = szBlock[0] == 'H' ? m_arrHaveStatHandler : m_arrEquipStatHandler;
      for (int i = 0; i < kStatRows; ++i) {
        engine::GameObject* pRow = ui::FindInChildren(self, std::string(szBlock) + "/Stat_" + std::to_string(i));
        // A missing row still takes its slot as an empty handle, which keeps the index equal to
        // the row's number.
        listRow.emplace_back(pRow ? pRow->GetComponent<UI_Pet_Character_Stat_Handler>() : nullptr);
      }
    }
    for (int i = 0; i <= kPetEnhanceScale; ++i)
      m_arrEnhanceNumberLabel.emplace_back(ui::FindWidget<ui::Label>(self, "Enhance/Label_Scale_" + std::to_string(i)));
  }
  if (!m_MaterialLabel) m_MaterialLabel = ui::FindWidget<ui::Label>(self, kMaterialLabel);
  if (!m_PetItemIcon) m_PetItemIcon = ui::FindWidget<ui::Image>(self, kPetItemIcon);
  if (!m_PetItemLabel) m_PetItemLabel = ui::FindWidget<ui::Label>(self, kPetItemLabel);
  if (!m_PetItemBar) m_PetItemBar = ui::FindWidget<ui::Image>(self, kPetItemBar);
  if (!m_PetItemEnough) m_PetItemEnough = ui::FindInChildren(self, kPetItemEnough);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhanceLabel);
  if (!m_EnhanceBar) m_EnhanceBar = ui::FindWidget<ui::Image>(self, kEnhanceBar);
  if (!m_CostLabel) m_CostLabel = ui::FindWidget<ui::Label>(self, kCostLabel);
  if (!m_CostIcon) m_CostIcon = ui::FindWidget<ui::Image>(self, kCostIcon);
  if (!m_EnhanceButton) m_EnhanceButton = ui::FindWidget<ui::Button>(self, kEnhanceButton);
  if (!m_EnhanceButtonLabel) m_EnhanceButtonLabel = ui::FindWidget<ui::Label>(self, kEnhanceButtonLabel);
  if (!m_EquipButton) m_EquipButton = ui::FindWidget<ui::Button>(self, kEquipButton);
  if (!m_EffectPlace) m_EffectPlace = ui::FindInChildren(self, kEffectPlace);
  if (!m_RankUpObject) m_RankUpObject = ui::FindInChildren(self, kRankUpObject);
  if (!m_RankUpButton) m_RankUpButton = ui::FindWidget<ui::Button>(self, kRankUpButton);
  if (!m_WakeUpObject) m_WakeUpObject = ui::FindInChildren(self, kWakeUpObject);
}

// Draws the growth panel for an owned pet. The price part goes first, then the two stat blocks:
// one for owning the pet and one for equipping it, each from its own stat sheet.
void UI_Pet_Character_Right_Have::Refresh(CharacterInstanceData* pRecord) {
  if (!m_EnhanceLabel) Awake();
  // The click handlers act on this pointer, so it is updated even when the record is null; they
  // then refuse to send anything.
  m_pRecord = pRecord;
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  if (!pTemplate) return;
  _RefreshEnhance(*pTemplate);
  const int32_t nEnhance = pet_screen::EnhanceOf(pRecord);
  const int32_t nRank = pet_screen::RankOf(pRecord, pTemplate);
  const ConstantUpgradeCost* pCosts = pet_screen::CostsOf(pTemplate);
  stConstantUpgradeCost next;
  // No further step means the pet is at its maximum, and the stat rows show MAX instead of a next
  // value.
  const bool bValid = pCosts && pCosts->GetNextUpgradeCost(nEnhance, nRank, next);
  // The pet's real rank is passed both for the values and for the locks, so stats of higher ranks
  // appear dimmed.
  UI_Pet_Character_Stat_Handler::FillRows(m_arrHaveStatHandler, pTemplate->SHEET_NAME(), nEnhance, nRank, nRank,
                                          bValid);
  UI_Pet_Character_Stat_Handler::FillRows(m_arrEquipStatHandler, pTemplate->EQUIP_SHEET_NAME(), nEnhance, nRank, nRank,
                                          bValid);
}

// Works out what the next enhancement costs and whether a rank-up or an awakening has to come
// first, then sets the labels, bars and buttons to match.
void UI_Pet_Character_Right_Have::_RefreshEnhance(const CharacterTemplateData& petTemplate) {
  const int32_t nEnhance = pet_screen::EnhanceOf(m_pRecord);
  const int32_t nRank = pet_screen::RankOf(m_pRecord, &petTemplate);
  SetText(m_EnhanceLabel, "+" + std::to_string(nEnhance));
  const ConstantUpgradeCost* pCosts = pet_screen::CostsOf(&petTemplate);
  // Without a cost set only the level label has been redrawn; the rest keeps its last state.
  if (!pCosts) return;
  stConstantUpgradeCost step;
  bool bHasStep = pCosts->GetNextUpgradeCost(nEnhance, nRank, step);
  bool bRankUp = false;
  bool bAwake = false;
  // A step whose rank differs from the pet's cannot be bought as a plain enhancement: the pet has
  // to evolve first, or awaken if the step is marked AWAKE.
  if (bHasStep && step.RANK != nRank) {
    bRankUp = true;
    bAwake = step.AWAKE == 1;
    // The price is then read as if the pet were one rank higher, so the player sees what the next
    // level will cost after evolving. At enhancement 10 and rank 2 with a step of rank 3, the
    // second lookup uses 10 and 3. The awakening mark had to be read before, since this call
    // overwrites the step.
    bHasStep = pCosts->GetNextUpgradeCost(nEnhance, nRank + 1, step);
  }
  // The level at which the current rank's bar begins. With default rank 1, a pet of rank 3 starts
  // at (3 - 1) * 10 = 20, its labels run from 20 to 30, and enhancement 24 fills (24 - 20) / 10 =
  // 0.4 of the bar.
  const int32_t nBase = (nRank - petTemplate.DEFAULT_RANK()) * kPetEnhanceScale;
  for (size_t i = 0; i < m_arrEnhanceNumberLabel.size(); ++i)
    SetText(m_arrEnhanceNumberLabel[i], std::to_string(nBase + static_cast<int32_t>(i)));
  if (ui::Image* pBar = m_EnhanceBar.Get())
    pBar->SetFillAmount(static_cast<float>(nEnhance - nBase) / static_cast<float>(kPetEnhanceScale));
  const double dMaterial = bHasStep ? growth_screen::OwnedCount(step.REQUIRE_ITEM_ID) : 0;
  const double dSecond = bHasStep ? growth_screen::OwnedCount(step.REQUIRE_ITEM_ID_2) : 0;
  SetText(m_MaterialLabel, PetNumber(dMaterial));
  if (bHasStep) {
    growth_screen::ShowItemIcon(m_CostIcon, step.REQUIRE_ITEM_ID);
    // The price turns to the failure colour when the first material is short. The second material
    // has no part in this colour, only in whether the button works.
    growth_screen::SetColoredText(
        m_CostLabel, PetNumber(step.REQUIRE_ITEM_COUNT),
        dMaterial < step.REQUIRE_ITEM_COUNT ? VornaGlobal::GetFailedColor() : engine::Color{1, 1, 1, 1});
    // While a rank is missing, the button is disabled and names the rank to reach, whatever the
    // player owns.
    if (bRankUp) {
      growth_screen::SetButton(m_EnhanceButton, m_EnhanceButtonLabel,
                               growth_screen::RankTag(nRank + 1) + Localised("RANK_HIGHER"), false,
                               VornaGlobal::GetFailedColor());
    } else {
      // Both materials must suffice; having enough of one leaves the button disabled with the
      // shortage text.
      const bool bPayable = dMaterial >= step.REQUIRE_ITEM_COUNT && dSecond >= step.REQUIRE_ITEM_COUNT_2;
      growth_screen::SetButton(m_EnhanceButton, m_EnhanceButtonLabel,
                               Localised(bPayable ? "ENHANCE" : "NOT_ENOUGH_MATERIAL"), bPayable,
                               bPayable ? engine::Color{1, 1, 1, 1} : VornaGlobal::GetFailedColor());
    }
  } else {
    // At the maximum there is no price to show, so the icon and the number are cleared and the
    // disabled button reads MAX.
    widget_util::SetIcon(m_CostIcon.Get(), "");
    SetText(m_CostLabel, "");
    growth_screen::SetButton(m_EnhanceButton, m_EnhanceButtonLabel, "MAX", false, engine::Color{1, 1, 1, 1});
  }
  // Exactly one of the two is visible, and the evolve object is the default when no rank step is
  // due.
  SetActive(m_RankUpObject, !bAwake);
  SetActive(m_WakeUpObject, bAwake);
  stConstantUpgradeCost awake;
  // Past the awakening row in both rank and enhancement, the evolve button can no longer be
  // pressed.
  const bool bPastAwake = PetAwakeRow(pCosts, awake) && nEnhance >= awake.ENHANCE && nRank >= awake.RANK;
  if (ui::Button* pRankUp = m_RankUpButton.Get()) pRankUp->SetInteractable(!bPastAwake);
  const auto nPreset = static_cast<uint32_t>(m_Parent ? m_Parent->STORAGE_TYPE() : eItemStorageType::EQUIP_1);
  // Tests the chosen preset's bit, as the grid items do; a pet already equipped in this preset
  // cannot be equipped there again.
  const bool bHolds = m_pRecord && (static_cast<uint32_t>(m_pRecord->STORAGE_TYPE()) & nPreset) == nPreset;
  if (ui::Button* pEquip = m_EquipButton.Get()) pEquip->SetInteractable(!bHolds);
  // The pet's template key is also the id of its own item, so the same key gives the owned count
  // and the icon.
  const double dOwned = growth_screen::OwnedCount(petTemplate.KEY());
  const BaseItemTemplate* pPetItem = growth_screen::ItemTemplateOf(petTemplate.KEY());
  widget_util::SetIcon(m_PetItemIcon.Get(), pPetItem ? pPetItem->ICON_NAME() : std::string());
  SetText(m_PetItemLabel, PetNumber(dOwned) + "/" + PetNumber(step.REQUIRE_ITEM_COUNT_2));
  SetActive(m_PetItemEnough, dOwned >= step.REQUIRE_ITEM_COUNT_2);
  // A zero need or nothing owned gives an empty bar and avoids dividing by zero. Owning 5 of 20
  // fills 0.25, and owning 30 of 20 is capped at 1.
  const double dFill =
      dOwned <= 0 || step.REQUIRE_ITEM_COUNT_2 <= 0 ? 0 : std::clamp(dOwned / step.REQUIRE_ITEM_COUNT_2, 0.0, 1.0);
  if (ui::Image* pBar = m_PetItemBar.Get()) pBar->SetFillAmount(static_cast<float>(dFill));
}

// Sends the request without checking the price itself; the button's enabled state, set by
// _RefreshEnhance, is what holds back an enhancement that cannot be paid.
void UI_Pet_Character_Right_Have::OnClickEnhance() {
  if (!m_pRecord || !ClientNetworkManager::HasInstance()) return;
  // The answer comes later, when the panel may be gone, so the callback goes through a handle and
  // stops if the panel or its screen has been destroyed.
  engine::Handle<UI_Pet_Character_Right_Have> hSelf(this);
  ClientNetworkManager::Instance()->SendDeathEnhanceAndRankUp(
      m_pRecord, [hSelf](ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
        UI_Pet_Character_Right_Have* pSelf = hSelf.Get();
        UI_Pet_Character_Main* pScreen = pSelf ? pSelf->m_Parent.Get() : nullptr;
        if (!pScreen) return;
        // Redrawn on failure too, so the screen shows the client's current figures. The false
        // avoids forcing a reload of the displayed pet.
        pScreen->Refresh(false);
        // The effects are for a successful enhancement only: one plays on the panel, the other at
        // the pet's place.
        if (eResult != ePacketResult::SUCCESS) return;
        PlayPetEffect(kReinforceEffect, pSelf->m_EffectPlace.Get());
        pScreen->RunReinforceEffect();
      });
}

// Equips the pet in the preset chosen on the screen; the preset is sent as its bit value, not as
// its dropdown position.
void UI_Pet_Character_Right_Have::OnClickEquip() {
  UI_Pet_Character_Main* pScreen = m_Parent.Get();
  if (!m_pRecord || !pScreen || !ClientNetworkManager::HasInstance()) return;
  engine::Handle<UI_Pet_Character_Main> hScreen(pScreen);
  ClientNetworkManager::Instance()->SendPetEquip(m_pRecord, static_cast<int32_t>(pScreen->STORAGE_TYPE()),
                                                 [hScreen](ePacketMessageType, ePacketResult, const json::NodePtr&) {
                                                   // The result is not inspected: the equip marks are
                                                   // redrawn from the records whether the request
                                                   // succeeded or not.
                                                   if (UI_Pet_Character_Main* pMain = hScreen.Get())
                                                     pMain->Refresh(false);
                                                 });
}

// Shared by the evolve and awaken buttons: both popups are reached as a UI_Pet_StepPopup, so only
// the UI type differs.
void UI_Pet_Character_Right_Have::_OpenPopup(eUIType eType) {
  if (!m_pRecord || !UIManager::HasInstance()) return;
  engine::Handle<UI_Pet_Character_Main> hScreen = m_Parent;
  // The popup may be made on a later frame: the record is found again by its id then.
  const int64_t lUniqueID = m_pRecord->UNIQUE_ID();
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [hScreen, lUniqueID](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pPopup = pMade ? pMade->GetComponent<UI_Pet_StepPopup>() : nullptr;
        const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
        if (!pPopup || !pCharacters) return;
        // The screen and the record must be set before Refresh, which draws the popup from them.
        pPopup->PARENT_HANDLER(hScreen.Get());
        pPopup->CHAR_INSTANCE_DATA(pCharacters->GetCharacter(lUniqueID));
        pPopup->Refresh();
      },
      false);
}

void UI_Pet_Character_Right_Have::OnClickRankUp() { _OpenPopup(eUIType::Pf_Ui_Pet_Evolution_Popup); }

void UI_Pet_Character_Right_Have::OnClickWakeUp() { _OpenPopup(eUIType::Pf_Ui_Pet_WakeUp_Popup); }

// ---- UI_Pet_Character_Right_NotHave ----

void UI_Pet_Character_Right_NotHave::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, kNameLabel);
  if (!m_NickNameLabel) m_NickNameLabel = ui::FindWidget<ui::Label>(self, kNickNameLabel);
  if (!m_Desc1Label) m_Desc1Label = ui::FindWidget<ui::Label>(self, kDesc1Label);
  if (!m_Desc2Label) m_Desc2Label = ui::FindWidget<ui::Label>(self, kDesc2Label);
  if (!m_Symbol) m_Symbol = ui::FindWidget<ui::Image>(self, kSymbol);
  if (!m_BuyObject) m_BuyObject = ui::FindInChildren(self, kBuyObject);
}

// Draws the panel for a pet the player does not have, from its template alone since there is no
// record.
void UI_Pet_Character_Right_NotHave::Refresh(const stPetItemInfo& pet) {
  if (!m_NameLabel) Awake();
  const bool bInfo = CharacterManager::HasInstance() &&
                     CharacterManager::Instance()->GetCharacterInfoTable(pet.PET_CHAR_TKEY) != nullptr;
  const CharacterTemplateData* pTemplate = PetTemplateOf(pet.PET_CHAR_TKEY);
  // Without an info table for the key, the panel keeps what it showed before.
  if (!bInfo) return;
  if (pTemplate) {
    SetText(m_NameLabel, Localised(pTemplate->NAME()));
    SetText(m_NickNameLabel, Localised(pTemplate->NICK_NAME()));
    SetText(m_Desc1Label, Localised(pTemplate->DESC_1()));
    SetText(m_Desc2Label, Localised(pTemplate->DESC_2()));
  }
  widget_util::SetIcon(m_Symbol.Get(), pTemplate ? pTemplate->SYMBOL() : std::string());
  // Only pets of the NORMAL type offer the package button.
  SetActive(m_BuyObject, pet.PET_TYPE == ePetType::NORMAL);
}

void UI_Pet_Character_Right_NotHave::OnClickPackageBuy() {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_1, eUIType::Pf_Ui_Event_Shop,
      [](eUIType, eUIType, engine::GameObject* pMade) {
        // The package can be chosen only once the shop exists, so this happens in the callback; a
        // failed creation is ignored.
        if (auto* pShop = pMade ? pMade->GetComponent<UI_Package_Shop_Main>() : nullptr)
          pShop->SelectPackage(PACKAGE_NAME);
      },
      false);
}

// ---- UI_Pet_Character_Right_Handler ----

void UI_Pet_Character_Right_Handler::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_HaveHandler) {
    if (engine::GameObject* pHave = ui::FindInChildren(self, kHave))
      m_HaveHandler = pHave->GetComponent<UI_Pet_Character_Right_Have>();
  }
  if (!m_NotHaveHandler) {
    if (engine::GameObject* pNotHave = ui::FindInChildren(self, kNotHave))
      m_NotHaveHandler = pNotHave->GetComponent<UI_Pet_Character_Right_NotHave>();
  }
}

// Passes the screen on to the growth panel, which needs it for the preset and for redraws. It runs
// the lookup itself, so it also works before this component's own Awake.
void UI_Pet_Character_Right_Handler::PARENT_HANDLER(UI_Pet_Character_Main* pParent) {
  if (!m_HaveHandler) Awake();
  if (UI_Pet_Character_Right_Have* pHave = m_HaveHandler.Get()) pHave->PARENT_HANDLER(pParent);
}

// The record alone decides which panel is visible: the growth panel when there is one, the
// purchase panel otherwise. Only the visible one is redrawn.
void UI_Pet_Character_Right_Handler::Refresh(CharacterInstanceData* pRecord, const stPetItemInfo& pet) {
  if (!m_HaveHandler) Awake();
  SetActive(engine::Handle<engine::GameObject>(m_HaveHandler ? m_HaveHandler->GetGameObject() : nullptr),
            pRecord != nullptr);
  SetActive(engine::Handle<engine::GameObject>(m_NotHaveHandler ? m_NotHaveHandler->GetGameObject() : nullptr),
            pRecord == nullptr);
  if (pRecord) {
    if (UI_Pet_Character_Right_Have* pHave = m_HaveHandler.Get()) pHave->Refresh(pRecord);
  } else if (UI_Pet_Character_Right_NotHave* pNotHave = m_NotHaveHandler.Get()) {
    pNotHave->Refresh(pet);
  }
}

// ---- UI_Pet_Character_Right_GridItem ----

void UI_Pet_Character_Right_GridItem::RefreshGrid(const CharacterInstanceData* pRecord) {
  // Computes how much of the first material the next step needs and how much is owned. The need is
  // 0 without a cost set or a further step.
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  const ConstantUpgradeCost* pCosts = pet_screen::CostsOf(pTemplate);
  stConstantUpgradeCost next;
  m_dNeed =
      pCosts && pCosts->GetNextUpgradeCost(pet_screen::EnhanceOf(pRecord), pet_screen::RankOf(pRecord, pTemplate), next)
          ? next.REQUIRE_ITEM_COUNT
          : 0;
  m_dOwned = growth_screen::OwnedCount(next.REQUIRE_ITEM_ID);
}

// ---- UI_Pet_Character_Main ----

void UI_Pet_Character_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Pets");
  UI_Pet_Character_Left_Handler::Build(root);
  engine::GameObject* pCenter = AddChild(root, kCenter);
  AddLabel(*pCenter, UI_Pet_Character_Center_Handler::kNameLabel, "");
  AddLabel(*pCenter, UI_Pet_Character_Center_Handler::kRankLabel, "");
  AddLabel(*pCenter, UI_Pet_Character_Center_Handler::kEnhanceLabel, "");
  pCenter->AddComponent<UI_Pet_Character_Center_Handler>();
  AddChild(root, kPetPosition);
  engine::GameObject* pRight = AddChild(root, kRight);
  UI_Pet_Character_Right_Have::Build(*pRight);
  engine::GameObject* pNotHave = AddChild(*pRight, UI_Pet_Character_Right_Handler::kNotHave);
  AddLabel(*pNotHave, UI_Pet_Character_Right_NotHave::kNameLabel, "");
  AddLabel(*pNotHave, UI_Pet_Character_Right_NotHave::kAcquisitionLabel, "");
  AddLabel(*pNotHave, UI_Pet_Character_Right_NotHave::kNickNameLabel, "");
  AddLabel(*pNotHave, UI_Pet_Character_Right_NotHave::kDesc1Label, "");
  AddLabel(*pNotHave, UI_Pet_Character_Right_NotHave::kDesc2Label, "");
  AddImage(*pNotHave, UI_Pet_Character_Right_NotHave::kSymbol);
  AddButton(*pNotHave, UI_Pet_Character_Right_NotHave::kBuyObject, "Label", "Package");
  auto* pNotHavePanel = pNotHave->AddComponent<UI_Pet_Character_Right_NotHave>();
  BindButton(*pNotHave, UI_Pet_Character_Right_NotHave::kBuyObject, pNotHavePanel,
             &UI_Pet_Character_Right_NotHave::OnClickPackageBuy);
  // Hidden until the right handler's Refresh finds that the chosen pet is not owned.
  pNotHave->SetActive(false);
  pRight->AddComponent<UI_Pet_Character_Right_Handler>();
  engine::GameObject* pDropdown = AddChild(root, kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  auto* pDrop = pDropdown->AddComponent<TMP_VornaDropDown>();
  pDrop->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_TopMenu_ExitRequest>()->CONTENTS_TYPE("PET");
  // Added after the parts, so the children its Awake searches for by path already exist.
  auto* pMain = root.AddComponent<UI_Pet_Character_Main>();
  BindButton(root, kExitButton, pMain, &UI_Pet_Character_Main::OnClickExit);
}

void UI_Pet_Character_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_LeftHandler) {
    if (engine::GameObject* pLeft = ui::FindInChildren(self, kLeft))
      m_LeftHandler = pLeft->GetComponent<UI_Pet_Character_Left_Handler>();
  }
  if (!m_CenterHandler) {
    if (engine::GameObject* pCenter = ui::FindInChildren(self, kCenter))
      m_CenterHandler = pCenter->GetComponent<UI_Pet_Character_Center_Handler>();
  }
  if (!m_RightHandler) {
    if (engine::GameObject* pRight = ui::FindInChildren(self, kRight))
      m_RightHandler = pRight->GetComponent<UI_Pet_Character_Right_Handler>();
  }
  if (!m_PetPosition) {
    if (engine::GameObject* pPosition = ui::FindInChildren(self, kPetPosition))
      m_PetPosition = pPosition->GetTransform();
  }
  // The listener is added inside the lookup's guard, so running Awake again while the dropdown is
  // known does not bind it twice.
  if (!m_PresetDropDown) {
    m_PresetDropDown = ui::FindWidget<ui::Dropdown>(self, kPresetDropdown);
    if (ui::Dropdown* pDropdown = m_PresetDropDown.Get())
      pDropdown->OnValueChanged().Add(
          engine::Delegate<void(int)>::Bind(this, &UI_Pet_Character_Main::OnValueChangedPreset));
  }
  // The parts learn their screen only here; until then a selection in the list is not passed on
  // and the growth panel cannot refresh the screen.
  if (UI_Pet_Character_Left_Handler* pLeft = m_LeftHandler.Get()) pLeft->PARENT_HANDLER(this);
  if (UI_Pet_Character_Right_Handler* pRight = m_RightHandler.Get()) pRight->PARENT_HANDLER(this);
}

// The order matters: the grid comes first so that a pet is selected, and the preset step last
// because it ends with a Refresh that draws that selection under the right preset.
void UI_Pet_Character_Main::OnEnable() {
  m_DisplayRoutine = StartRoutine(_NewCharacterUpdate());
  if (UI_Pet_Character_Left_Handler* pLeft = m_LeftHandler.Get()) pLeft->MakeGrid();
  RefreshPresetDropDown(true);
}

// Stops the polling and drops a load that has not begun; OnEnable starts both anew. The displayed
// pet itself is not removed here.
void UI_Pet_Character_Main::OnDisable() {
  StopRoutine(m_DisplayRoutine);
  m_listCharacterLoad.clear();
}

Observer_Component* UI_Pet_Character_Main::DISPLAYED_PET() const { return m_DisplayPet.Get(); }

// Redraws the three parts for the selected pet and, if needed, queues a new model of it. With true
// the model is remade even if the same pet is already displayed.
void UI_Pet_Character_Main::Refresh(bool bCharacterRefreshForce) {
  const std::string& strKey = m_SelectPetItemInfo.PET_CHAR_TKEY;
  CharacterInstanceData* pRecord = pet_screen::FindPet(strKey);
  const CharacterTemplateData* pTemplate = PetTemplateOf(strKey);
  if (UI_Pet_Character_Left_Handler* pLeft = m_LeftHandler.Get()) pLeft->Refresh();
  if (UI_Pet_Character_Right_Handler* pRight = m_RightHandler.Get()) pRight->Refresh(pRecord, m_SelectPetItemInfo);
  if (UI_Pet_Character_Center_Handler* pCenter = m_CenterHandler.Get()) {
    // The centre shows the name, rank and level of an owned pet, so it is hidden when there is no
    // record.
    pCenter->GetGameObject()->SetActive(pRecord != nullptr);
    if (pRecord) pCenter->Refresh(pRecord);
  }
  // Remade when the template changed, when no pet is displayed yet, or when forced. Otherwise the
  // existing model stays, so enhancing or changing the preset does not reload it.
  const bool bRemake = pTemplate && (pTemplate != m_pDisplayTemplate || !m_DisplayPet.Get() || bCharacterRefreshForce);
  m_pDisplayTemplate = pTemplate;
  if (!bRemake) return;
  if (!pRecord) {
    // A pet not owned still needs a record to be displayed, so a temporary one is made.
    // m_listPreviewRecord owns it while the queue and the loading routine hold bare pointers, so
    // it must outlive both.
    m_listPreviewRecord.push_back(CharacterInstanceManager::CreateInstanceData(pTemplate));
    pRecord = m_listPreviewRecord.back().get();
    if (pRecord) {
      if (auto* pRank =
              static_cast<CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK)))
        pRank->RANK(pTemplate->DEFAULT_RANK());
    }
  }
  // Only the latest choice matters, so a waiting load is replaced. If A is loading and the player
  // picks B and then C, B is dropped and C follows A. The queue therefore never holds more than
  // one entry.
  m_listCharacterLoad.clear();
  m_listCharacterLoad.push_back({pRecord, m_PetPosition});
  ++m_nRemakeCount;
}

// Refills the preset names. With true it also takes the preset from the campaign team and redraws
// the screen; with false the chosen preset is left as it was.
void UI_Pet_Character_Main::RefreshPresetDropDown(bool bStageStorage) {
  ui::Dropdown* pDropdown = m_PresetDropDown.Get();
  if (!pDropdown) return;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  pDropdown->ClearOptions();
  pDropdown->AddOptions(pItems ? pItems->GetItemStorageNameList() : std::vector<std::string>());
  // An open list is rebuilt with the new names.
  if (pDropdown->IsShown()) {
    pDropdown->Hide();
    pDropdown->Show();
  }
  if (!bStageStorage) return;
  const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam =
      pStages && pTeams
          ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStages->CAMPAIGN_TEAM_INSTANCE_TYPE()))
          : nullptr;
  // Without a stage manager, a team manager or a team, the first preset is used.
  const auto nPreset = static_cast<uint32_t>(pTeam ? pTeam->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1);
  // Turns the preset's bit into a dropdown position by finding the highest set bit, limited to 9.
  // Preset 4 gives 4 >> 1 = 2, 4 >> 2 = 1, 4 >> 3 = 0, so the position is 2; a value of 0 gives
  // position 0.
  int nIndex = 0;
  while (nIndex < 9 && (nPreset >> (nIndex + 1)) != 0) ++nIndex;
  // Rebuilt from the position, so the stored type is always a single bit even if the team's value
  // had several.
  m_eStorageType = static_cast<eItemStorageType>(1u << nIndex);
  // Set without notifying, since the change listener would call Refresh as well and the screen
  // would be drawn twice.
  pDropdown->SetValueWithoutNotify(nIndex);
  pDropdown->RefreshShownValue();
  Refresh(false);
}

void UI_Pet_Character_Main::OnValueChangedPreset(int nIndex) {
  // The dropdown covers ten presets, positions 0 to 9; anything else is ignored. Position 3
  // selects the type 1 << 3 = 8.
  if (nIndex < 0 || nIndex > 9) return;
  m_eStorageType = static_cast<eItemStorageType>(1u << nIndex);
  Refresh(false);
}

void UI_Pet_Character_Main::RunReinforceEffect() {
  engine::Transform* pPosition = m_PetPosition.Get();
  // A missing place gives null, which PlayPetEffect ignores.
  PlayPetEffect(kReinforcementEffect, pPosition ? pPosition->GetGameObject() : nullptr);
}

void UI_Pet_Character_Main::OnClickExit() {
  if (!UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  // On the screen stack while the top bar is there (see UI_TopMenu_ExitRequest); either way the
  // screens its opening hid on its canvas (the stage) come back once no stacked screen is left.
  if (UI_Top_Wealth_EventHandler::Instance() && pUI->GetStackCount() > 0) {
    pUI->CloseForceStackUI();
  } else {
    growth_screen::CloseScreen(SelfObject());
  }
  // The count is read again after closing, because the close above may have changed it.
  if (pUI->GetStackCount() == 0) pUI->RootUIEnable();
}

void UI_Pet_Character_Main::_DestroyPet() {
  if (Observer_Component* pPet = m_DisplayPet.Get()) {
    // The observer manager has to forget the pet before its object is destroyed, or it would be
    // left with an entry for a destroyed pet.
    if (ObserverManager::HasInstance()) ObserverManager::Instance()->RemoveObserver(pPet, false);
    engine::Destroy(pPet->GetGameObject());
  }
  // An empty handle tells Refresh that nothing is displayed, so the next call queues a load.
  m_DisplayPet.Reset();
}

// Handles one load at a time for as long as the screen is enabled. It has no end of its own;
// OnDisable stops it.
engine::Routine UI_Pet_Character_Main::_NewCharacterUpdate() {
  while (true) {
    if (!m_listCharacterLoad.empty()) {
      // Copied and removed before the wait: Refresh may clear and refill the queue while the pet
      // loads, which would invalidate a reference and could make a later erase drop the newer
      // entry.
      stPetLoad load = m_listCharacterLoad.front();
      m_listCharacterLoad.erase(m_listCharacterLoad.begin());
      co_await _CreateCharacter(load);
    }
    co_await engine::WaitRealSeconds{kPetDisplayPoll};
  }
}

// Replaces the displayed pet. The load is taken by value because the routine is suspended while
// the assets arrive, and a reference into the caller's data might not last that long.
engine::Routine UI_Pet_Character_Main::_CreateCharacter(stPetLoad load) {
  CharacterInstanceData* pRecord = load.CHAR_INSTANCE_DATA;
  // The old pet goes first, so the place is empty during loading and stays empty if the load
  // fails.
  _DestroyPet();
  if (!pRecord || !ObserverManager::HasInstance()) co_return;
  std::shared_ptr<stCharacterLoadData> pLoad = ObserverManager::Instance()->CreateCharacter(pRecord, "");
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  // The pet is made for display, outside the player's team, with the combat tool behaviour.
  Observer_Component* pPet = pLoad->GetCharacterInstance(eTeamType::OTHER, false, nullptr, eAIType::COMBAT_TOOL_AI);
  if (!pPet) co_return;
  m_DisplayPet = pPet;
  engine::GameObject* pObject = pPet->GetGameObject();
  // The place may have been destroyed during the load, so its handle is checked again.
  if (engine::Transform* pPlace = load.PARENT_TRANSFORM.Get()) pObject->GetTransform()->SetParent(pPlace, false);
  std::vector<render::Renderer*> listRenderer;
  // Inactive children are included, so parts shown later have the right drawing order too.
  pObject->GetComponentsInChildren(listRenderer, true);
  for (render::Renderer* pRenderer : listRenderer) {
    pRenderer->SetSortingLayerName("Default");
    pRenderer->SetSortingOrder(kPetDisplaySortingOrder);
  }
  pObject->SetLayer(engine::GameObject::NameToLayer("UI"));
  // A pet without a skeleton is still displayed, just without the looping idle animation.
  if (auto* pSkeleton = pObject->GetComponentInChildren<anim::SkeletonAnimation>(true)) {
    pSkeleton->SetLoop(true);
    pSkeleton->SetAnimationName("Idle");
  }
  // Set after the parent, so that zero means the origin of the pet's place.
  pObject->GetTransform()->SetLocalPosition({0, 0, 0});
  // Earlier previews are released only now that the new pet stands and the former one, which used
  // its own record, has been destroyed.
  _ReleasePreviewRecords(pRecord);
}

// Frees the temporary records except the two still in use: the one just displayed and the one
// waiting in the queue. If A is displayed and C is queued, the record made for the skipped B is
// destroyed.
void UI_Pet_Character_Main::_ReleasePreviewRecords(const CharacterInstanceData* pShown) {
  // Looking at the front is enough, since Refresh empties the queue before adding an entry.
  const CharacterInstanceData* pQueued =
      m_listCharacterLoad.empty() ? nullptr : m_listCharacterLoad.front().CHAR_INSTANCE_DATA;
  std::erase_if(m_listPreviewRecord, [pShown, pQueued](const std::unique_ptr<CharacterInstanceData>& pRecord) {
    return pRecord.get() != pShown && pRecord.get() != pQueued;
  });
}
