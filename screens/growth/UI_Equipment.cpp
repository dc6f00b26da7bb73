/*
 * Runs the hero screen: a strip of hero cells, a preset dropdown, tabbed growth pages, and a live
 * preview of the selected hero. Each cell shows a record but hands out a private copy of it, and
 * that copy is what the pages, the info panel and the preview work on. Selecting a cell updates
 * the panels and queues a preview build, which a polling routine carries out one at a time.
 * Rebuilding the cells releases their old copies, so the preview, the selection and the current
 * page must be renewed along with them. The preset in use is a single bit that decides which
 * weapon is worn and counted.
 */
#include "screens/growth/UI_Equipment.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/device/Application.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Find.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "screens/UiModel.h"
#include "screens/growth/GrowthScreenParts.h"
#include "screens/growth/UI_CampaignTeam.h"
#include "screens/growth/UI_EquipmentCharacter.h"
#include "screens/growth/UI_EquipmentCostume.h"
#include "screens/growth/UI_EquipmentDetail.h"
#include "screens/growth/UI_EquipmentSkill.h"
#include "screens/growth/UI_EquipmentSoulStone.h"
#include "screens/growth/UI_EquipmentWeapon.h"
#include "server/ClientNetworkManager.h"
#include "stage/StageInstanceManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetText;

// The hero types the screen has a cell for, in the strip's order.
constexpr std::array<eCharacterType, 13> kCellTypes = {
    eCharacterType::DARK_MAGE,   eCharacterType::RACHEL,       eCharacterType::RAUL,
    eCharacterType::HARACE,      eCharacterType::EMILY,        eCharacterType::JULIA,
    eCharacterType::DINGA,       eCharacterType::GOD_G,        eCharacterType::ZOMBIE_GIRL,
    eCharacterType::DARK_KNIGHT, eCharacterType::DARK_STALKER, eCharacterType::DARK_SAMURAI,
    eCharacterType::DARK_MUMMY};
// Page names, tab texts and m_nCurrentTab share one index, so a new page needs the same place in
// both arrays and a branch in BuildTemplate.
constexpr std::array<const char*, 6> kPageNames = {"Page_Character", "Page_Skill",   "Page_SoulStone",
                                                   "Page_Weapon",    "Page_Costume", "Page_Dragon"};
constexpr std::array<const char*, 6> kTabTexts = {"Hero", "Skill", "Soul", "Weapon", "Costume", "Dragon"};

// The costume has a storage type of its own beside the presets, so changing the preset doesn't
// change it.
ItemInstanceData* CostumeOf(const CharacterInstanceData* pRecord) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && pRecord ? pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eItemStorageType::COSTUME) : nullptr;
}

// The weapon does depend on the preset. Null means there is no record, no item manager, or nothing
// returned for that preset.
ItemInstanceData* WeaponOf(const CharacterInstanceData* pRecord, eItemStorageType ePreset) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems && pRecord ? pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), ePreset) : nullptr;
}

CharacterManager* Characters() { return CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr; }

// The value as a stat row shows it: " %" for a rate, then "s" for a time.
std::string StatValueText(std::string_view strKey, double dValue, int nDecimals, bool bTime) {
  std::string strText = VornaGlobal::ConvertVornaNumber(dValue, nDecimals);
  // The unit is taken from the stat's key, so the name of a new stat decides how its value is
  // shown.
  if (strKey.find("PER") != std::string_view::npos) strText += " %";
  if (bTime && strKey.find("TIME") != std::string_view::npos) strText += "s";
  return strText;
}

// Shared by both kinds of stat row. The handles come in by reference and are filled only while
// empty, so it can run on each refresh.
void BindRowLabels(engine::GameObject& self, engine::Handle<ui::Label>& hName, engine::Handle<ui::Label>& hCurrent,
                   engine::Handle<ui::Label>& hNext) {
  if (!hName) hName = ui::FindWidget<ui::Label>(self, "Label_Name");
  if (!hCurrent) hCurrent = ui::FindWidget<ui::Label>(self, "Label_Current");
  if (!hNext) hNext = ui::FindWidget<ui::Label>(self, "Label_Next");
}

// The label names must stay the same as those BindRowLabels looks up.
engine::GameObject* BuildRow(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pRow = AddChild(parent, szName);
  AddLabel(*pRow, "Label_Name", "");
  AddLabel(*pRow, "Label_Current", "");
  AddLabel(*pRow, "Label_Next", "");
  return pRow;
}

// Null covers both a missing object and an object without the component.
template <class T>
T* ComponentAt(engine::GameObject& root, const std::string& strPath) {
  engine::GameObject* pObject = ui::FindInChildren(root, strPath);
  return pObject ? pObject->GetComponent<T>() : nullptr;
}

engine::Transform* TransformAt(engine::GameObject& root, const char* szPath) {
  engine::GameObject* pObject = ui::FindInChildren(root, szPath);
  return pObject ? pObject->GetTransform() : nullptr;
}

}  // namespace

// One call registers this screen and its character, weapon, skill, soul stone and costume
// templates.
void RegisterEquipmentTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Equipment)),
                                          &UI_Equipment_Main::BuildTemplate);
  RegisterEquipmentCharacterTemplates();
  RegisterEquipmentWeaponTemplates();
  RegisterEquipmentSkillTemplates();
  RegisterEquipmentSoulStoneTemplates();
  RegisterEquipmentCostumeTemplates();
}

// ---- UI_Equipment_CharGridItem ----

engine::GameObject* UI_Equipment_CharGridItem::Build(engine::GameObject& parent, const char* szName,
                                                     eCharacterType eType) {
  engine::GameObject* pCell = AddChild(parent, szName);
  pCell->AddComponent<ui::Image>();
  pCell->AddComponent<ui::Toggle>();
  AddChild(*pCell, kFrame)->AddComponent<ui::Image>();
  AddChild(*pCell, kIcon)->AddComponent<ui::Image>();
  AddLabel(*pCell, kLevelLabel, "");
  AddLabel(*pCell, kEnhanceLabel, "");
  // The type is the cell's link to its hero: InitInstanceData finds the record by it, and the
  // screen uses it to decide whether the cell is shown.
  pCell->AddComponent<UI_Equipment_CharGridItem>()->m_CharacterType = eType;
  return pCell;
}

void UI_Equipment_CharGridItem::Awake() { _BindWidgets(); }

void UI_Equipment_CharGridItem::_BindWidgets() {
  engine::GameObject& self = *SelfObject();
  if (!m_Icon) m_Icon = ui::FindWidget<ui::Image>(self, kIcon);
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, kLevelLabel);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhanceLabel);
  if (!m_FrameImage) m_FrameImage = ui::FindWidget<ui::Image>(self, kFrame);
  if (!m_Toggle) {
    m_Toggle = self.GetComponent<ui::Toggle>();
    // The listener is added inside the block that first finds the toggle. Since _BindWidgets runs
    // on each refresh, adding it outside would pile up listeners, and one tap would select the
    // hero several times.
    if (ui::Toggle* pToggle = m_Toggle.Get()) {
      pToggle->OnValueChanged().Add(
          engine::Delegate<void(bool)>::Bind(this, &UI_Equipment_CharGridItem::OnValueChange));
    }
  }
}

void UI_Equipment_CharGridItem::OnDestroy() {
  // The registered character was made from a pointer to this cell's copy, so it has to leave the
  // manager before the copy goes away with the cell.
  _UnregisterClone();
  m_CharInstanceData = nullptr;
}

void UI_Equipment_CharGridItem::_UnregisterClone() {
  CharacterManager* pCharacters = Characters();
  // The manager may have dropped the character already, so it is asked before the removal. The
  // pointer is cleared either way.
  if (pCharacters && m_CloneGameCharacter && pCharacters->HasCharacter(m_CloneGameCharacter)) {
    pCharacters->RemoveCharacter(m_CloneGameCharacter);
  }
  m_CloneGameCharacter = nullptr;
}

// Prepares the cell's two records: the one it shows and a copy for the screen to work on. For an
// owned hero the copy is also registered as a game character, so its stats can be worked out
// without touching the user's own record.
void UI_Equipment_CharGridItem::InitInstanceData() {
  _BindWidgets();
  const CharacterInstanceManager* pRecords = SelfManager<CharacterInstanceManager>();
  CharacterInstanceData* pRecord = pRecords ? pRecords->GetCharacter(m_CharacterType) : nullptr;
  if (!pRecord) {
    if (m_CharInstanceData) return;
    CharacterManager* pCharacters = Characters();
    const CharacterTemplateData* pTemplate =
        pCharacters ? pCharacters->GetDarkmageOrDeathTemplate(m_CharacterType) : nullptr;
    if (!pTemplate) return;
    m_pDummyData = CharacterInstanceManager::CreateInstanceData(pTemplate);
    // This mark is what later hides the growth pages, dims the icon and keeps the copy from being
    // registered.
    m_pDummyData->IS_DUMMY(true);
    pRecord = m_pDummyData.get();
  }
  // Must come before the copy is replaced below: the old game character still points at the old
  // copy.
  _UnregisterClone();
  CHAR_INSTANCE_DATA(pRecord);
  m_CloneCharInstanceData = pRecord->CloneData();
  // An unowned hero's copy stops here, so it can be selected and previewed but has no game
  // character behind it.
  if (!m_CloneCharInstanceData || m_CloneCharInstanceData->IS_DUMMY()) return;
  CharacterManager* pCharacters = Characters();
  if (!pCharacters) return;
  CharacterInstanceData* pClone = m_CloneCharInstanceData.get();
  // Registered on the OTHER side and from the copy, so the character belongs to this screen and
  // not to the user's team.
  m_CloneGameCharacter = pCharacters->AddCharacter(pClone, nullptr, pClone->TEMPLATE_KEY(), eTeamType::OTHER, 1, false);
  if (m_CloneGameCharacter) {
    pCharacters->ApplyHaveItem(m_CloneGameCharacter);
    pCharacters->RefreshTeamSkillStat(m_CloneGameCharacter);
    // The weapon comes from the preset the screen has chosen. The parent must therefore be set
    // before this method runs; without one the first preset is used.
    pCharacters->ApplyEquipItem(m_CloneGameCharacter,
                                m_ParentMain ? m_ParentMain->SELECT_STORAGE_TYPE() : eItemStorageType::EQUIP_1);
  }
}

// Draws an unowned hero: no level or enhancement text, and the icon at half opacity.
void UI_Equipment_CharGridItem::_DisableObject() {
  SetText(m_LevelLabel, "");
  SetText(m_EnhanceLabel, "");
  ui::Image* pIcon = m_Icon.Get();
  CharacterManager* pCharacters = Characters();
  const CharacterInfoTable* pInfo = pCharacters && m_CharInstanceData
                                        ? pCharacters->GetCharacterInfoTable(m_CharInstanceData->TEMPLATE_KEY())
                                        : nullptr;
  if (!pIcon || !pInfo) return;
  const std::string strIcon = pInfo->GetIconName(1);
  pIcon->SetSprite(UIManager::HasInstance() && !strIcon.empty() ? UIManager::Instance()->GetIconSprite(strIcon)
                                                                : nullptr);
  pIcon->SetEnabled(pIcon->GetSprite() != nullptr);
  // Only the alpha is changed, so the icon keeps its tint. Refresh puts full white back once the
  // hero is owned.
  engine::Color color = pIcon->GetColor();
  color.a = 0.5f;
  pIcon->SetColor(color);
}

void UI_Equipment_CharGridItem::Refresh() {
  _BindWidgets();
  // A cell whose InitInstanceData hasn't set a record yet is left as built.
  const CharacterInstanceData* pRecord = m_CharInstanceData;
  if (!pRecord) return;
  if (pRecord->IS_DUMMY()) {
    _DisableObject();
    return;
  }
  const int32_t nRank = growth_screen::RankOf(pRecord);
  if (ui::Image* pIcon = m_Icon.Get()) {
    CharacterManager* pCharacters = Characters();
    const ItemInstanceData* pCostume = CostumeOf(pRecord);
    const std::string strIcon = pCharacters ? pCharacters->GetCharacterIcon(pRecord, nRank, pCostume) : std::string();
    const std::shared_ptr<ui::Sprite>& pCurrent = pIcon->GetSprite();
    // The sprite is fetched again only when its name differs, so refreshing the strip is cheap.
    // The name is worked out from the rank and the costume, so a change in either can bring a new
    // icon.
    if (!pCurrent || pCurrent->m_strName != strIcon) {
      pIcon->SetSprite(UIManager::HasInstance() && !strIcon.empty() ? UIManager::Instance()->GetIconSprite(strIcon)
                                                                    : nullptr);
    }
    pIcon->SetEnabled(pIcon->GetSprite() != nullptr);
    // Undoes the half opacity left from the time when the hero wasn't owned.
    pIcon->SetColor({1, 1, 1, 1});
  }
  const UserData* pSelf = SelfUser();
  // The dark mage's level comes from the user's data. The hero's record is used for other heroes,
  // or when there is no user.
  const int32_t nLevel = m_CharacterType == eCharacterType::DARK_MAGE && pSelf ? pSelf->GetDarkMageLevel()
                                                                               : growth_screen::LevelOf(pRecord);
  SetText(m_LevelLabel, std::to_string(nLevel));
  SetText(m_EnhanceLabel, "+" + std::to_string(growth_screen::EnhanceOf(pRecord)));
  if (ui::Image* pFrame = m_FrameImage.Get()) pFrame->SetColor(VornaGlobal::GetRankColor(nRank));
}

void UI_Equipment_CharGridItem::ToggleSelect() {
  _BindWidgets();
  // Set without notifying, because the screen has already called OnValueChange itself. A
  // notification would run the selection a second time.
  if (ui::Toggle* pToggle = m_Toggle.Get()) pToggle->SetIsOnWithoutNotify(true);
}

void UI_Equipment_CharGridItem::OnValueChange(bool bOn) {
  Refresh();
  // A cell being switched off is redrawn but selects nothing. The screen receives the copy, not
  // the user's record.
  if (bOn && m_ParentMain) m_ParentMain->Select(m_CloneCharInstanceData.get());
}

// ---- stat rows ----

engine::GameObject* UI_Stat_EnhanceRankUP_EventHandler::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pRow = BuildRow(parent, szName);
  pRow->AddComponent<UI_Stat_EnhanceRankUP_EventHandler>();
  return pRow;
}

void UI_Stat_EnhanceRankUP_EventHandler::Awake() { _BindWidgets(); }

void UI_Stat_EnhanceRankUP_EventHandler::_BindWidgets() {
  BindRowLabels(*SelfObject(), m_NameLabel, m_CurrentLabel, m_NextLabel);
}

// Shows a stat before and after a growth step. When bValid is false there is no next value, and
// the last column reads "MAX".
void UI_Stat_EnhanceRankUP_EventHandler::Refresh(eCalcStatType eType, double dCurrent, double dNext, int, bool bValid) {
  _BindWidgets();
  const std::string_view strKey = GetCalcStatTypeName(eType);
  SetText(m_NameLabel, growth_screen::Text(std::string(strKey)));
  const int nDecimals = VornaGlobal::GetDecimalPoint(eType);
  SetText(m_CurrentLabel, StatValueText(strKey, dCurrent, nDecimals, true));
  SetText(m_NextLabel, bValid ? StatValueText(strKey, dNext, nDecimals, true) : "MAX");
}

engine::GameObject* UI_Stat_EventHandler::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pRow = BuildRow(parent, szName);
  pRow->AddComponent<UI_Stat_EventHandler>();
  return pRow;
}

void UI_Stat_EventHandler::Awake() { _BindWidgets(); }

void UI_Stat_EventHandler::_BindWidgets() { BindRowLabels(*SelfObject(), m_NameLabel, m_CurrentLabel, m_NextLabel); }

void UI_Stat_EventHandler::Refresh(eStatType eType, double dCurrent, double dNext, bool bValid) {
  _BindWidgets();
  // A row that was hidden earlier comes back as soon as it is given a stat.
  if (!SelfObject()->ActiveSelf()) SelfObject()->SetActive(true);
  const std::string_view strKey = GetStatTypeName(eType);
  SetText(m_NameLabel, growth_screen::Text(std::string(strKey)));
  const int nDecimals = VornaGlobal::GetDecimalPoint(eType);
  // The last argument is false here, so time stats get no "s", unlike in the enhance and rank rows
  // above.
  SetText(m_CurrentLabel, StatValueText(strKey, dCurrent, nDecimals, false));
  SetText(m_NextLabel, bValid ? StatValueText(strKey, dNext, nDecimals, false) : "MAX");
}

// ---- UI_Equipment_Main ----

void UI_Equipment_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Heroes");
  AddChild(root, kSymbol)->AddComponent<ui::Image>();
  AddChild(root, kHeroStand);
  AddChild(root, kDarkMageStand);
  engine::GameObject* pHave = AddChild(root, kHave);
  UI_Equipment_Character_Info::Build(*pHave);
  UI_Equipment_NotHaveCharacter::Build(*AddLabel(root, kNotHave, "Not owned yet")->GetGameObject(), kNotHaveView);
  engine::GameObject* pDropdown = AddChild(root, kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  auto* pDrop = pDropdown->AddComponent<TMP_VornaDropDown>();
  pDrop->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  // The pattern for the dropdown's option rows, with a rename button inside. It is switched off
  // below so that the pattern itself isn't seen.
  engine::GameObject* pRow = AddChild(*pDropdown, "Template");
  pRow->AddComponent<ui::Image>();
  pRow->AddComponent<ui::Toggle>();
  AddLabel(*pRow, "Label", "");
  engine::GameObject* pRename = AddButton(*pRow, UI_Preset_Button_Handler::kName, "Label", "Rename");
  auto* pRenameHandler = pRename->AddComponent<UI_Preset_Button_Handler>();
  template_build::BindButton(*pRow, UI_Preset_Button_Handler::kName, pRenameHandler,
                             &UI_Preset_Button_Handler::OnClickPresetNameChange);
  pRow->SetActive(false);
  engine::GameObject* pCells = AddChild(root, kCellsIn);
  for (const eCharacterType eType : kCellTypes) {
    // The cell's name carries the number of its hero type, so it stays the same if the strip is
    // reordered.
    const std::string strName = "Cell_" + std::to_string(static_cast<int32_t>(eType));
    UI_Equipment_CharGridItem::Build(*pCells, strName.c_str(), eType);
  }
  AddChild(root, kCellsOut);
  AddButton(root, kArrowButton, "Label", "<>");
  engine::GameObject* pTabs = AddChild(root, kTabs);
  engine::GameObject* pPages = AddChild(root, kPages);
  for (size_t n = 0; n < kPageNames.size(); ++n) {
    const std::string strTab = "Btn_Tab_" + std::to_string(n);
    engine::GameObject* pTab = AddChild(*pTabs, strTab.c_str());
    pTab->AddComponent<ui::Image>();
    pTab->AddComponent<ui::Button>();
    // Each tab has two labels with the same text. _RefreshTab shows "On" for the current tab and
    // "Off" for the others.
    AddLabel(*pTab, "On", kTabTexts[n]);
    AddLabel(*pTab, "Off", kTabTexts[n]);
    // The branches follow the order of kPageNames, since a tab click passes this same index on to
    // the page.
    if (n == 0) {
      UI_Equipment_Page_Character::Build(*pPages, kPageNames[n]);
    } else if (n == 1) {
      UI_Equipment_Page_Skill::Build(*pPages, kPageNames[n]);
    } else if (n == 2) {
      UI_Equipment_Page_SoulStone::Build(*pPages, kPageNames[n]);
    } else if (n == 3) {
      UI_Equipment_Page_Weapon::Build(*pPages, kPageNames[n]);
    } else if (n == 4) {
      UI_Equipment_Page_Costume::Build(*pPages, kPageNames[n]);
    } else {
      AddChild(*pPages, kPageNames[n])->AddComponent<UI_Equipment_Page_Dragon>();
    }
  }
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<ui::Animator>();
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Equipment_Main>();
  template_build::BindButton(root, kArrowButton, pMain, &UI_Equipment_Main::OnClickArrow);
  template_build::BindButton(root, kExitButton, pMain, &UI_Equipment_Main::OnClickExit);
  AddButton(root, kDetailButton, "Label", "Details");
  template_build::BindButton(root, kDetailButton, pMain, &UI_Equipment_Main::OnClickDetailView);
  UI_Equipment_DetailView::Build(root, kDetailView);
}

// Finds the parts of the tree and hooks up the tabs and the dropdown. The arrays and handles are
// filled only while empty, so what is already set stays.
void UI_Equipment_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (m_arrCharGridItem.empty()) {
    std::vector<UI_Equipment_CharGridItem*> listCell;
    self.GetComponentsInChildren(listCell, true);
    for (UI_Equipment_CharGridItem* pCell : listCell) m_arrCharGridItem.emplace_back(pCell);
  }
  if (m_arrPage.empty()) {
    // A missing page is kept as a null entry, so the index in this array still matches the tab
    // number.
    for (const char* szPage : kPageNames) m_arrPage.emplace_back(ComponentAt<UI_Equipment_BasePage>(self, szPage));
  }
  // The tab labels and the click listeners are set up together under the empty test, so a tab
  // never gets two listeners.
  if (engine::GameObject* pTabs = ui::FindInChildren(self, kTabs); pTabs && m_arrTabOn.empty()) {
    for (size_t n = 0; n < kPageNames.size(); ++n) {
      engine::GameObject* pTab = ui::FindInChildren(*pTabs, "Btn_Tab_" + std::to_string(n));
      m_arrTabOn.emplace_back(pTab ? ui::FindInChildren(*pTab, "On") : nullptr);
      m_arrTabOff.emplace_back(pTab ? ui::FindInChildren(*pTab, "Off") : nullptr);
      if (auto* pButton = pTab ? pTab->GetComponent<ui::Button>() : nullptr) {
        engine::Handle<UI_Equipment_Main> hSelf(this);
        // n is captured by value, so each button keeps its own tab number after the loop. The
        // handle makes a late click harmless once the screen is gone.
        pButton->OnClick().Add(engine::Action([hSelf, n] {
          if (UI_Equipment_Main* pSelf = hSelf.Get()) pSelf->OnClickRightTabButton(static_cast<int>(n));
        }));
      }
    }
  }
  // A hero not owned yet shows neither its info nor the growth tabs.
  if (m_arrHave.empty()) {
    for (const char* szHave : {kHave, kTabs, kPages}) m_arrHave.emplace_back(ui::FindInChildren(self, szHave));
  }
  if (m_arrNotHave.empty()) m_arrNotHave.emplace_back(ui::FindInChildren(self, kNotHave));
  if (!m_CellsIn) m_CellsIn = TransformAt(self, kCellsIn);
  if (!m_CellsOut) m_CellsOut = TransformAt(self, kCellsOut);
  if (!m_HeroStand) m_HeroStand = TransformAt(self, kHeroStand);
  if (!m_DarkMageStand) m_DarkMageStand = TransformAt(self, kDarkMageStand);
  if (!m_ArrowButton) m_ArrowButton = ui::FindWidget<ui::Button>(self, kArrowButton);
  if (!m_SymbolImage) m_SymbolImage = ui::FindWidget<ui::Image>(self, kSymbol);
  if (!m_Animator) m_Animator = self.GetComponent<ui::Animator>();
  if (!m_CharacterInfo) m_CharacterInfo = self.GetComponentInChildren<UI_Equipment_Character_Info>(true);
  if (!m_DetailView) m_DetailView = ComponentAt<UI_Equipment_SelectionView>(self, kDetailView);
  if (!m_NotHaveView) m_NotHaveView = ComponentAt<UI_Equipment_SelectionView>(self, kNotHaveView);
  if (!m_PresetDropdown) {
    m_PresetDropdown = ui::FindWidget<ui::Dropdown>(self, kPresetDropdown);
    if (ui::Dropdown* pDropdown = m_PresetDropdown.Get()) {
      if (engine::GameObject* pRow = ui::FindInChildren(*pDropdown->GetGameObject(), "Template")) {
        // The rename button is given the screen here, on the pattern row, so that a renamed preset
        // can refresh this dropdown.
        if (auto* pRename = pRow->GetComponentInChildren<UI_Preset_Button_Handler>(true)) pRename->m_ParentMain = this;
      }
      // Added in the block that first finds the dropdown, so a change of preset is reported once.
      pDropdown->OnValueChanged().Add(
          engine::Delegate<void(int)>::Bind(this, &UI_Equipment_Main::OnValueChangedPreset));
    }
  }
}

void UI_Equipment_Main::OnEnable() {
  // The preset is settled first, because the cells ask for it when they equip their copies further
  // down.
  RefreshPresetDropDown(true);
  for (const auto& hPage : m_arrPage) {
    // Pages are switched off before the first one is chosen, so the current page goes through a
    // real change from off to on.
    if (UI_Equipment_BasePage* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
  _SetAnimatorStatus();
  _SetCharacterGridItem();
  m_nCurrentTab = 0;
  _RefreshTab();
  _RefreshPage(true);
  // Started on each enable because OnDisable stops it. It waits before its first look, and the
  // selection made above is already in the queue by then.
  StartRoutine(_NewCharacterUpdate());
  _RefreshNotHaveView();
  if (UI_Equipment_SelectionView* pDetail = m_DetailView.Get()) pDetail->GetGameObject()->SetActive(false);
  // The flag keeps a second enable from registering the callback twice, which would rebuild the
  // strip twice for one packet.
  if (ClientNetworkManager::HasInstance() && !m_bListening) {
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(
        OnPacketComplete::Bind(this, &UI_Equipment_Main::_RefreshCB));
    m_bListening = true;
  }
}

void UI_Equipment_Main::OnDisable() {
  // The routine stops before the queue is emptied and the preview destroyed, so no build can
  // finish into a closed screen. The queue must go because its entries point at copies owned by
  // the cells.
  StopAllRoutines();
  m_listCharacterLoad.clear();
  _DestroyPreview();
  if (ClientNetworkManager::HasInstance() && m_bListening) {
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(
        OnPacketComplete::Bind(this, &UI_Equipment_Main::_RefreshCB));
  }
  m_bListening = false;
}

void UI_Equipment_Main::_SetAnimatorStatus() {
  if (ui::Animator* pAnimator = m_Animator.Get()) pAnimator->SetInteger("Status", m_nCharacterUIStatus);
}

void UI_Equipment_Main::_DestroyPreview() {
  if (Observer_Component* pPreview = m_CurrentCharacterObserver.Get()) {
    // The preview leaves the observer manager before its object is destroyed, so the manager isn't
    // left holding a dead entry.
    if (ObserverManager::HasInstance()) ObserverManager::Instance()->RemoveObserver(pPreview, false);
    engine::Destroy(pPreview->GetGameObject());
  }
  m_CurrentCharacterObserver.Reset();
}

// Rebuilds the strip: decides which cells show, gives each a fresh copy, restores the selection
// and puts the cells in the holder for the current layout. It releases the copies in use before,
// so callers take down the old preview first and refresh the page afterwards.
void UI_Equipment_Main::_SetCharacterGridItem() {
  std::vector<std::string> listShown;
  if (ObserverManager::HasInstance()) {
    if (const auto* pGroup = ObserverManager::Instance()->GetDefaultGroupList()) {
      for (const stCharacterPrefabData& entry : *pGroup) listShown.push_back(entry.CHARACTER_TEMPLATE);
    }
  }
  CharacterManager* pCharacters = Characters();
  // A cell is shown only if some entry of the default group has a template of its hero type.
  // Without an observer manager the list is empty and the strip shows nothing.
  const auto IsShown = [&](eCharacterType eType) {
    for (const std::string& strKey : listShown) {
      const CharacterTemplateData* pTemplate = pCharacters ? pCharacters->GetTemplate(strKey) : nullptr;
      if (pTemplate && pTemplate->CHARACTER_TYPE() == eType) return true;
    }
    return false;
  };
  // The key is read before the cells replace their copies, the selection among them.
  const std::string strSelected = m_CharInstanceData ? m_CharInstanceData->TEMPLATE_KEY() : std::string();
  const bool bHadSelection = m_CharInstanceData != nullptr;
  // Cleared now because InitInstanceData below may release the copy it points to.
  m_CharInstanceData = nullptr;
  bool bSelected = false;
  for (size_t n = 0; n < m_arrCharGridItem.size(); ++n) {
    UI_Equipment_CharGridItem* pCell = m_arrCharGridItem[n].Get();
    if (!pCell) continue;
    const bool bActive = IsShown(pCell->CHARACTER_TYPE());
    pCell->GetGameObject()->SetActive(bActive);
    if (!bActive) continue;
    // Set before InitInstanceData, which asks the parent for the chosen preset.
    pCell->PARENT_MAIN(this);
    pCell->InitInstanceData();
    const CharacterInstanceData* pRecord = pCell->CHAR_INSTANCE_DATA();
    // With an earlier selection the cell with the same template key is taken; otherwise the first
    // shown cell is. If the earlier hero is no longer shown, nothing is selected.
    const bool bMatch = bHadSelection ? pRecord && pRecord->TEMPLATE_KEY() == strSelected : !bSelected;
    if (bMatch && !bSelected) {
      bSelected = true;
      // Points the selection at the new copy before Select runs. Select then sees the same hero
      // and starts a preview only if none is standing.
      if (bHadSelection) m_CharInstanceData = pCell->CLONE_CHAR_INSTANCE_DATA();
      pCell->OnValueChange(true);
      pCell->ToggleSelect();
    }
  }
  engine::Transform* pParent = m_nCharacterUIStatus == kStatusIn ? m_CellsIn.Get() : m_CellsOut.Get();
  for (const auto& hCell : m_arrCharGridItem) {
    // Hidden cells are moved as well, so the strip stays together in one holder.
    UI_Equipment_CharGridItem* pCell = hCell.Get();
    if (pCell && pParent) pCell->GetTransform()->SetParent(pParent, false);
  }
}

// Makes a hero the current one and updates what depends on it. The panels change at once, while
// the model is only queued here.
void UI_Equipment_Main::Select(CharacterInstanceData* pRecord) {
  if (!pRecord) return;
  // Tapping the selected hero again is a light refresh: its page isn't refilled and its model
  // isn't rebuilt, unless the preview is missing.
  const bool bRefreshPage = pRecord != m_CharInstanceData || !m_CurrentCharacterObserver;
  m_CharInstanceData = pRecord;
  const bool bDummy = pRecord->IS_DUMMY();
  // An unowned hero swaps the info, tabs and pages for the "not owned" part.
  for (const auto& hObject : m_arrHave) growth_screen::SetActive(hObject, !bDummy);
  for (const auto& hObject : m_arrNotHave) growth_screen::SetActive(hObject, bDummy);
  if (bDummy) {
    _RefreshNotHaveView();
  } else {
    _RefreshTab();
    _RefreshPage(bRefreshPage);
    RefreshCharacterInfo();
  }
  if (ui::Image* pSymbol = m_SymbolImage.Get()) {
    const CharacterTemplateData* pTemplate = pRecord->TEMPLATE_DATA();
    const std::string strSymbol = pTemplate ? pTemplate->SYMBOL() : std::string();
    pSymbol->SetSprite(UIManager::HasInstance() && !strSymbol.empty() ? UIManager::Instance()->GetIconSprite(strSymbol)
                                                                      : nullptr);
    pSymbol->SetEnabled(pSymbol->GetSprite() != nullptr);
  }
  if (bRefreshPage) {
    // The queue is replaced, not extended. If heroes A, B and C are tapped between two polls, only
    // C is built.
    m_listCharacterLoad.clear();
    m_listCharacterLoad.push_back({pRecord, GetCurrentPosition()});
  }
}

engine::Transform* UI_Equipment_Main::GetCurrentPosition() const {
  // The dark mage has a stand of its own. The answer follows the current selection, so
  // m_CharInstanceData must be set before this is called.
  return growth_screen::TypeOf(m_CharInstanceData) == eCharacterType::DARK_MAGE ? m_DarkMageStand.Get()
                                                                                : m_HeroStand.Get();
}

void UI_Equipment_Main::RefreshCharacterInfo() {
  // The whole strip is redrawn, not just the selected cell, so levels, ranks and icons follow a
  // change to any hero.
  for (const auto& hCell : m_arrCharGridItem) {
    if (UI_Equipment_CharGridItem* pCell = hCell.Get()) pCell->Refresh();
  }
  if (UI_Equipment_Character_Info* pInfo = m_CharacterInfo.Get()) {
    pInfo->CHAR_INSTANCE_DATA(m_CharInstanceData);
    pInfo->Refresh();
  }
}

void UI_Equipment_Main::RefreshDetailView() {
  UI_Equipment_SelectionView* pDetail = m_DetailView.Get();
  // Only a panel that is already open is refilled, through the same path as the button. A closed
  // one isn't opened by a refresh.
  if (pDetail && pDetail->GetGameObject()->ActiveSelf()) OnClickDetailView();
}

void UI_Equipment_Main::OnClickDetailView() {
  UI_Equipment_SelectionView* pDetail = m_DetailView.Get();
  if (!pDetail) return;
  // The hero is set before the panel is switched on, so it never appears with the previous one.
  pDetail->CHAR_INSTANCE_DATA(m_CharInstanceData);
  pDetail->GetGameObject()->SetActive(true);
  pDetail->Refresh();
}

void UI_Equipment_Main::_RefreshNotHaveView() {
  if (UI_Equipment_SelectionView* pView = m_NotHaveView.Get()) {
    pView->CHAR_INSTANCE_DATA(m_CharInstanceData);
    pView->Refresh();
  }
}

void UI_Equipment_Main::_RefreshTab() {
  for (size_t n = 0; n < m_arrTabOn.size(); ++n) {
    growth_screen::SetActive(m_arrTabOn[n], static_cast<int>(n) == m_nCurrentTab);
  }
  for (size_t n = 0; n < m_arrTabOff.size(); ++n) {
    growth_screen::SetActive(m_arrTabOff[n], static_cast<int>(n) != m_nCurrentTab);
  }
}

// Shows the current tab's page and hides the rest. With true it also hands the hero to the current
// page and clears the others; with false just the visibility changes.
void UI_Equipment_Main::_RefreshPage(bool bRefreshPage) {
  for (size_t n = 0; n < m_arrPage.size(); ++n) {
    UI_Equipment_BasePage* pPage = m_arrPage[n].Get();
    if (!pPage) continue;
    const bool bCurrent = static_cast<int>(n) == m_nCurrentTab;
    pPage->GetGameObject()->SetActive(bCurrent);
    if (!bRefreshPage) continue;
    if (bCurrent) {
      // The page needs its screen and its hero before RefreshPage fills it.
      pPage->PARENT_HANDLER(this);
      pPage->SetCharacterInstanceData(m_CharInstanceData);
      pPage->RefreshPage();
    } else {
      // Hidden pages let go of their content, which matters because the copy they were given may
      // be released later.
      pPage->ClearPage();
    }
  }
}

void UI_Equipment_Main::OnClickRightTabButton(int nIndex) {
  m_nCurrentTab = nIndex;
  _RefreshTab();
  // The page being opened was cleared while hidden, so it has to be filled again.
  _RefreshPage(true);
}

// Rereads the preset names. With true it also takes over the campaign team's preset, as when the
// screen opens; the rename popup passes false, so the player's choice stays.
void UI_Equipment_Main::RefreshPresetDropDown(bool bStageStorage) {
  ui::Dropdown* pDropdown = m_PresetDropdown.Get();
  if (!pDropdown) return;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  std::vector<std::string> listName;
  if (pItems) {
    listName = pItems->GetItemStorageNameList();
  } else {
    // Without an item manager ten numbered names are used, so each of the ten presets still has a
    // row.
    for (int n = 1; n <= 10; ++n) listName.push_back("PRESET_" + std::to_string(n));
  }
  const int nShown = pDropdown->Value();
  const bool bOpen = pDropdown->IsShown();
  pDropdown->ClearOptions();
  pDropdown->AddOptions(listName);
  // The index noted above is put back after the options are replaced. Doing so silently keeps
  // OnValueChangedPreset from running for a mere change of names.
  pDropdown->SetValueWithoutNotify(nShown);
  pDropdown->RefreshShownValue();
  if (bOpen) {
    // An open list still shows rows made from the old names, so it is closed and opened again to
    // build new ones.
    pDropdown->Hide();
    pDropdown->Show();
  }
  if (!bStageStorage) return;
  // Without a campaign team the first preset is shown and used, never a preset of 0.
  const StageInstanceManager* pStages = SelfManager<StageInstanceManager>();
  const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
  const TeamInstanceData* pTeam =
      pStages && pTeams
          ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStages->CAMPAIGN_TEAM_INSTANCE_TYPE()))
          : nullptr;
  const auto nPreset = static_cast<uint32_t>(pTeam ? pTeam->SELECT_EQUIP_INSTANCE_TYPE() : eItemStorageType::EQUIP_1);
  // Finds the position of the highest set bit. For preset 8 the shifts give 4, 2, 1 and then 0, so
  // the index stops at 3. A value of 0 stays at index 0, and the limit of 9 keeps larger values on
  // the tenth preset.
  int nIndex = 0;
  while (nIndex < 9 && (nPreset >> (nIndex + 1)) != 0) ++nIndex;
  // Rebuilt from the index, so the stored preset is a single bit and agrees with the row shown. A
  // value of 6 gives index 2 and preset 4.
  m_StorageType = static_cast<eItemStorageType>(1u << nIndex);
  pDropdown->SetValueWithoutNotify(nIndex);
}

void UI_Equipment_Main::OnValueChangedPreset(int nIndex) {
  if (nIndex < 0 || nIndex > 9) return;
  // Index 0 is preset 1, index 2 is preset 4 and index 9 is preset 512. The range test above keeps
  // the shift within ten bits.
  m_StorageType = static_cast<eItemStorageType>(1 << nIndex);
  _RefreshPage(true);
  Observer_Component* pPreview = m_CurrentCharacterObserver.Get();
  // With no preview yet, the weapon and stats can wait: _CreateCharacter reads the chosen preset
  // when the model is done.
  if (!pPreview) return;
  const CharacterInstanceData* pRecord = m_CharInstanceData;
  pPreview->EquipItemRefresh(WeaponOf(pRecord, m_StorageType));
  if (CharacterManager* pCharacters = Characters(); pCharacters && pRecord) {
    // The stats are brought up to the new preset before the detail and info panels below read
    // them.
    pCharacters->ApplyEquipItem(pRecord, m_StorageType);
  }
  RefreshDetailView();
  RefreshCharacterInfo();
}

void UI_Equipment_Main::OnClickArrow() {
  // The status flips at once so the animation can start. The cells change holder later, in the
  // routine.
  m_nCharacterUIStatus = m_nCharacterUIStatus == kStatusIn ? kStatusOut : kStatusIn;
  _SetAnimatorStatus();
  RefreshActive();
}

void UI_Equipment_Main::RefreshActive() { StartRoutine(_ActiveCoroutine()); }

engine::Routine UI_Equipment_Main::_ActiveCoroutine() {
  // The arrow is locked until the rebuild is over, so a second click can't start another one in
  // the middle.
  if (ui::Button* pArrow = m_ArrowButton.Get()) pArrow->SetInteractable(false);
  // The wait is in real seconds, so it also ends while the game's time is stopped.
  co_await engine::WaitRealSeconds{kArrowLock};
  // The rebuild replaces every copy, the one the preview and the page hold among them: both are
  // built again for the selected hero's new copy.
  _DestroyPreview();
  // With the preview gone, the selection made in here queues a new build for the new copy.
  _SetCharacterGridItem();
  _RefreshPage(true);
  RefreshCharacterInfo();
  if (ui::Button* pArrow = m_ArrowButton.Get()) pArrow->SetInteractable(true);
}

// Polls the queue until OnDisable stops it. It waits for each build to end before taking the next,
// so two models are never loaded at once from here.
engine::Routine UI_Equipment_Main::_NewCharacterUpdate() {
  while (true) {
    co_await engine::WaitRealSeconds{kPreviewPoll};
    if (m_listCharacterLoad.empty()) continue;
    // Copied out before the erase, which would leave a reference to the front entry dangling.
    stEquipmentCharacterLoad load = m_listCharacterLoad.front();
    m_listCharacterLoad.erase(m_listCharacterLoad.begin());
    co_await _CreateCharacter(load.CHAR_INSTANCE_DATA, load.PARENT_TRANSFORM);
  }
}

// Builds the preview for one copy: removes the old model, loads the new one, checks that it is
// still wanted, then places and dresses it.
engine::Routine UI_Equipment_Main::_CreateCharacter(CharacterInstanceData* pRecord,
                                                    engine::Handle<engine::Transform> hPosition) {
  if (!pRecord) co_return;
  // Done before the load starts, so the previous hero doesn't stand there during the wait.
  _DestroyPreview();
  if (!ObserverManager::HasInstance()) co_return;
  std::shared_ptr<stCharacterLoadData> pLoad = ObserverManager::Instance()->CreateCharacter(pRecord, "");
  if (!pLoad) co_return;
  while (!pLoad->IsDone()) co_await engine::NextFrame{};
  // The player picked another hero meanwhile: this build is stale.
  if (pLoad->charData != m_CharInstanceData || pRecord != m_CharInstanceData) co_return;
  CharacterManager* pCharacters = Characters();
  // This is the character the cell registered for the same copy. It is null for an unowned hero,
  // whose model is still shown.
  GameCharacter* pCharacter = pCharacters ? pCharacters->GetGameCharacter(pRecord) : nullptr;
  Observer_Component* pPreview =
      pLoad->GetCharacterInstance(eTeamType::OTHER, true, pCharacter, eAIType::COMBAT_TOOL_AI);
  if (!pPreview) co_return;
  m_CurrentCharacterObserver = pPreview;
  engine::GameObject* pObject = pPreview->GetGameObject();
  ui_model::PlaceInUi(*pObject, hPosition.Get(), kPreviewSortingOrder);
  ui_model::Loop(*pObject, "Idle");
  pPreview->LookRefresh(CostumeOf(pRecord));
  // The preset is read now and not when the build was queued, so a change made during the load is
  // respected.
  pPreview->EquipItemRefresh(WeaponOf(pRecord, m_StorageType));
  if (pCharacters) pCharacters->ApplyEquipItem(pRecord, m_StorageType);
  RefreshDetailView();
  RefreshCharacterInfo();
  // The page is filled once more now that the preview stands and the stats include the equipped
  // items.
  _RefreshPage(true);
}

void UI_Equipment_Main::_RefreshCB(ePacketMessageType eType, ePacketResult, const json::NodePtr&) {
  // The callback hears other packets too. Just a gained hero changes which cells are owned, so the
  // rest are ignored.
  if (eType != ePacketMessageType::CHARACTER_GET) return;
  // The preview goes before the cells renew their copies. Its absence also makes the selection
  // below queue a new build.
  _DestroyPreview();
  for (const auto& hPage : m_arrPage) {
    if (UI_Equipment_BasePage* pPage = hPage.Get()) pPage->GetGameObject()->SetActive(false);
  }
  _SetCharacterGridItem();
  // The screen returns to its first tab, as it does when opened. The selected hero is kept by its
  // key.
  m_nCurrentTab = 0;
  _RefreshTab();
  _RefreshPage(true);
  RefreshCharacterInfo();
  _RefreshNotHaveView();
}

void UI_Equipment_Main::OnClickExit() {
  // Closed first, so that the stack count read below is taken without this screen.
  growth_screen::CloseScreen(SelfObject());
  // Opening hid the screens under it on its canvas (the stage); they come back once no stacked
  // screen is left.
  if (UIManager::HasInstance() && UIManager::Instance()->GetStackCount() == 0) UIManager::Instance()->RootUIEnable();
}

// Offers a claim link after an evolution. The box opens for a hero of rank 3 or more that isn't an
// NFT character already, is not the dark mage and has a registered game character.
void UI_Equipment_Main::ShowMessageEvolveSuccess(const CharacterInstanceData* pRecord) {
  CharacterManager* pCharacters = Characters();
  const GameCharacter* pCharacter = pCharacters && pRecord ? pCharacters->GetGameCharacter(pRecord) : nullptr;
  if (!pCharacter || growth_screen::RankOf(pRecord) < 3 || pCharacter->IsNftCharacter() ||
      growth_screen::TypeOf(pRecord) == eCharacterType::DARK_MAGE || !UIManager::HasInstance()) {
    return;
  }
  const std::string strAddress = growth_screen::Text(kClaimAddressKey);
  // A text equal to its own key counts as no address, so the box isn't offered with a link that
  // leads nowhere.
  if (strAddress.empty() || strAddress == kClaimAddressKey) return;
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_SUCCESS, "STRING_ASK_CLAIM_NFT", eMessageBoxType::OK_CANCEL,
      [strAddress] { device::Application::OpenURL(strAddress); }, [] {}, eUIType::Pf_Ui_Priority_2,
      "STRING_BUTTON_CLAIM", "STRING_BUTTON_CLOSE");
}
