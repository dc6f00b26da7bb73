/*
 * Lets the player edit teams on copies and sends the copies on save. Choosing a kind finds or
 * makes its copy and hands the same pointer to the member list and the candidate grid, so both
 * work on one team. A click in a cell goes to the grid, which changes the copy and asks the main
 * screen to redraw the member list; a preset choice travels the other way, from the list through
 * the main screen to the cells. The main screen owns the copies and the panels only borrow them,
 * so OnClickExit clears the borrowed pointers before it frees the copies.
 */
#include "screens/growth/UI_TeamSetting.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

// The cast is unchecked: the caller must name the component class that belongs to eType. A null
// record and a record without the component both give null, so one test covers both.
template <class TComponent>
TComponent* ComponentOf(const CharacterInstanceData* pRecord, eInstanceComponentType eType) {
  return pRecord ? static_cast<TComponent*>(pRecord->GetComponent(eType)) : nullptr;
}

// nMissing is left to the caller because the views differ: a deck slot falls back to rank and
// level 1, a candidate cell to 0.
int32_t RankOf(const CharacterInstanceData* pRecord, int32_t nMissing) {
  const auto* pRank = ComponentOf<CharacterRankComponent>(pRecord, eInstanceComponentType::CHARACTER_RANK);
  return pRank ? pRank->RANK() : nMissing;
}
int32_t LevelOf(const CharacterInstanceData* pRecord, int32_t nMissing) {
  const auto* pLevel = ComponentOf<CharacterLevelComponent>(pRecord, eInstanceComponentType::CHARACTER_LEVEL);
  return pLevel ? pLevel->LEVEL() : nMissing;
}
int32_t EnhanceOf(const CharacterInstanceData* pRecord) {
  const auto* pEnhance = ComponentOf<CharacterEnhanceComponent>(pRecord, eInstanceComponentType::CHARACTER_ENHANCE);
  return pEnhance ? pEnhance->ENHANCE() : 0;
}
// NONE stands for a null record and for one without a template, so records without a template
// count as one type in RefreshTeamCheck.
eCharacterType TypeOf(const CharacterInstanceData* pRecord) {
  const CharacterTemplateData* pTemplate = pRecord ? pRecord->TEMPLATE_DATA() : nullptr;
  return pTemplate ? pTemplate->CHARACTER_TYPE() : eCharacterType::NONE;
}

// The player's own look of the hero: its worn costume, else its rank's picture.
std::string OwnIconName(const CharacterInstanceData* pRecord, int32_t nRank) {
  if (!pRecord || !CharacterManager::HasInstance()) return {};
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const ItemInstanceData* pCostume =
      pItems ? pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eItemStorageType::COSTUME) : nullptr;
  return CharacterManager::Instance()->GetCharacterIcon(pRecord, nRank, pCostume);
}

using widget_util::IconSprite;
using widget_util::SetActive;
using widget_util::SetText;

// Skips the sprite lookup when the icon already shows the wanted name. The enabled flag is set in
// either case from the sprite now in place, so a name that yields no sprite hides the image.
void SetHeroIcon(ui::Image* pIcon, const std::string& strName) {
  if (!pIcon) return;
  const std::shared_ptr<ui::Sprite>& pCurrent = pIcon->GetSprite();
  if (!pCurrent || pCurrent->m_strName != strName) pIcon->SetSprite(IconSprite(strName));
  pIcon->SetEnabled(pIcon->GetSprite() != nullptr);
}

// The rest HP of the hero in the run; a hero without an entry is at full HP.
double RestHPOf(const stBattleSoulRestHP& run, const CharacterInstanceData* pRecord, bool* pHasEntry = nullptr) {
  // A null record takes the end iterator and so reads as 1.0 with no entry. Entries are keyed by
  // the hero's template, not by its unique id.
  const auto it = pRecord ? run.m_dicRestHP.find(pRecord->TEMPLATE_KEY()) : run.m_dicRestHP.end();
  if (pHasEntry) *pHasEntry = it != run.m_dicRestHP.end();
  return it != run.m_dicRestHP.end() ? it->second : 1.0;
}

// The fill is a child image of its own, so its amount can change without touching the bar behind
// it. The Awake methods search for it by this fixed name, so a slot or cell should hold just one
// bar.
engine::GameObject* AddBar(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pBar = AddChild(parent, szName);
  pBar->AddComponent<ui::Image>();
  AddChild(*pBar, "Image_Fill")->AddComponent<ui::Image>();
  return pBar;
}

// The groups and tab looks of the team kinds; the campaign has its own three tabs.
const char* GroupOf(int32_t nKind) {
  // Kind 503 gives the raid group, and 600 shares the wraith group with 100 to 115. RefreshToggle
  // handles 0 to 2 before it asks here, and takes null as a sign to leave the groups as they are.
  if (nKind >= 500 && nKind <= 504) return UI_TeamSetting_Main::kRaidGroup;
  if (nKind == 1000) return UI_TeamSetting_Main::kArenaGroup;
  if ((nKind >= 100 && nKind <= 115) || nKind == 600) return UI_TeamSetting_Main::kWraithGroup;
  if (nKind == 700) return UI_TeamSetting_Main::kDailyDungeonGroup;
  if (nKind == 400) return UI_TeamSetting_Main::kBattleSoulGroup;
  return nullptr;
}

// The hero types a candidate cell is made for, in the grid's order.
constexpr std::array<eCharacterType, 6> kCandidateTypes = {eCharacterType::RACHEL, eCharacterType::RAUL,
                                                           eCharacterType::HARACE, eCharacterType::EMILY,
                                                           eCharacterType::JULIA,  eCharacterType::DINGA};

}  // namespace

void RegisterTeamSettingTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_TeamSetting)),
                                          &UI_TeamSetting_Main::BuildTemplate);
}

// ---- UI_Team_DeathKnight_EventHandler ----

engine::GameObject* UI_Team_DeathKnight_EventHandler::Build(engine::GameObject& parent, const char* szName,
                                                            eIconType eType) {
  // The child names are the ones Awake searches for, so a child renamed only here leaves its
  // handle empty. The filled and the empty look are siblings, and Refresh shows one of them.
  engine::GameObject* pSlot = AddChild(parent, szName);
  pSlot->AddComponent<ui::Image>();
  engine::GameObject* pValid = AddChild(*pSlot, kValidObject);
  AddChild(*pValid, "Image_BackGlow")->AddComponent<ui::Image>();
  AddChild(*pValid, "Image_Icon")->AddComponent<ui::Image>();
  AddLabel(*pValid, "Label_Level", "");
  AddLabel(*pValid, "Label_Enhance", "");
  AddBar(*pValid, "HPBar");
  AddLabel(*pSlot, kInvalidObject, "+");
  pSlot->AddComponent<UI_Team_DeathKnight_EventHandler>()->m_IconType = eType;
  return pSlot;
}

// Only handles that are still empty are looked up, so a widget assigned beforehand is kept.
void UI_Team_DeathKnight_EventHandler::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_ValidObject) m_ValidObject = ui::FindInChildren(self, kValidObject);
  if (!m_InvalidObject) m_InvalidObject = ui::FindInChildren(self, kInvalidObject);
  if (!m_CharacterIcon) m_CharacterIcon = ui::FindWidget<ui::Image>(self, "Image_Icon");
  if (!m_CharacterBackGlow) m_CharacterBackGlow = ui::FindWidget<ui::Image>(self, "Image_BackGlow");
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, "Label_Level");
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, "Label_Enhance");
  if (!m_HPBarObject) m_HPBarObject = ui::FindInChildren(self, "HPBar");
  if (!m_HPFillImage) m_HPFillImage = ui::FindWidget<ui::Image>(self, "Image_Fill");
}

void UI_Team_DeathKnight_EventHandler::Refresh() {
  const bool bCharacter = m_charInstanceData != nullptr;
  SetActive(m_ValidObject, bCharacter);
  SetActive(m_InvalidObject, !bCharacter);
  if (!bCharacter) return;
  _RefreshIcon();
  _RefreshHPBar();
}

// Also runs for the dark mage slot, which inherits it. Nothing is drawn without the player's user
// data, because the dark mage's level comes from there and not from the record's level component.
void UI_Team_DeathKnight_EventHandler::_RefreshIcon() {
  const CharacterInstanceData* pRecord = m_charInstanceData;
  const UserData* pSelf = SelfUser();
  if (!pRecord || !pSelf) return;
  const int32_t nRank = RankOf(pRecord, 1);
  const int32_t nLevel = TypeOf(pRecord) == eCharacterType::DARK_MAGE ? pSelf->GetDarkMageLevel() : LevelOf(pRecord, 1);
  std::string strIcon;
  // The slot's class decides before m_IconType does, so the dark mage shows the player's own look
  // whatever icon type is set. An arena slot uses the costume key stored on the slot in place of
  // the player's equipment.
  const bool bDarkMageSlot = dynamic_cast<const UI_Team_DarkMage_EventHandler*>(this) != nullptr;
  if (bDarkMageSlot || m_IconType == eIconType::NORMAL) {
    strIcon = OwnIconName(pRecord, nRank);
  } else if (m_IconType == eIconType::ARENA && CharacterManager::HasInstance()) {
    strIcon = CharacterManager::Instance()->GetCharacterIcon(pRecord, nRank, m_strCostumeKey);
  }
  SetHeroIcon(m_CharacterIcon.Get(), strIcon);
  SetText(m_LevelLabel, std::to_string(nLevel));
  SetText(m_EnhanceLabel, "+" + std::to_string(EnhanceOf(pRecord)));
  if (ui::Image* pGlow = m_CharacterBackGlow.Get()) pGlow->SetColor(VornaGlobal::GetRankColor(nRank));
}

void UI_Team_DeathKnight_EventHandler::_RefreshHPBar() {
  engine::GameObject* pBar = m_HPBarObject.Get();
  if (!pBar) return;
  // -1 means that there is no rest HP to show and hides the bar, while 0 is a real value and shows
  // an empty one. The exact comparison works because the member list writes -1.0f itself. A rest
  // HP of 0.25 fills a quarter.
  pBar->SetActive(m_fRestHP != -1);
  if (m_fRestHP == -1) return;
  if (ui::Image* pFill = m_HPFillImage.Get()) pFill->SetFillAmount(m_fRestHP);
}

// ---- UI_Team_DarkMage_EventHandler ----

engine::GameObject* UI_Team_DarkMage_EventHandler::Build(engine::GameObject& parent, const char* szName) {
  engine::GameObject* pSlot = AddChild(parent, szName);
  pSlot->AddComponent<ui::Image>();
  engine::GameObject* pValid = AddChild(*pSlot, kValidObject);
  AddChild(*pValid, "Image_BackGlow")->AddComponent<ui::Image>();
  AddChild(*pValid, "Image_Icon")->AddComponent<ui::Image>();
  AddLabel(*pValid, "Label_Level", "");
  AddLabel(*pValid, "Label_Enhance", "");
  pSlot->AddComponent<UI_Team_DarkMage_EventHandler>();
  return pSlot;
}

// This slot's tree has no empty look and no HP bar, so only the icon part is drawn. With no record
// _RefreshIcon returns at once and the slot keeps what it showed last.
void UI_Team_DarkMage_EventHandler::Refresh() { _RefreshIcon(); }

// ---- UI_TeamSetting_MyCharacters_GridItem ----

engine::GameObject* UI_TeamSetting_MyCharacters_GridItem::Build(engine::GameObject& parent, const char* szName,
                                                                eCharacterType eType) {
  engine::GameObject* pCell = AddChild(parent, szName);
  pCell->AddComponent<ui::Image>();
  pCell->AddComponent<ui::Button>();
  engine::GameObject* pOwned = AddChild(*pCell, kOwned);
  AddChild(*pOwned, "Image_Rank")->AddComponent<ui::Image>();
  AddChild(*pOwned, "Image_Icon")->AddComponent<ui::Image>();
  AddChild(*pOwned, "Image_Weapon")->AddComponent<ui::Image>();
  AddLabel(*pOwned, "Label_Level", "");
  AddLabel(*pOwned, "Label_Enhance", "");
  AddBar(*pOwned, kHPBar);
  AddLabel(*pOwned, kCheck, "V");
  AddLabel(*pCell, kNotOwned, "?");
  auto* pItem = pCell->AddComponent<UI_TeamSetting_MyCharacters_GridItem>();
  pItem->CHARACTER_TYPE(eType);
  if (auto* pButton = pCell->GetComponent<ui::Button>())
    pButton->OnClick().Add(engine::Action::Bind(pItem, &UI_TeamSetting_MyCharacters_GridItem::OnClickCheck));
  return pCell;
}

void UI_TeamSetting_MyCharacters_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_CharacterIcon) m_CharacterIcon = ui::FindWidget<ui::Image>(self, kIcon);
  if (!m_WeaponIcon) m_WeaponIcon = ui::FindWidget<ui::Image>(self, kWeaponIcon);
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, kLevelLabel);
  if (!m_EnhanceLabel) m_EnhanceLabel = ui::FindWidget<ui::Label>(self, kEnhanceLabel);
  if (!m_RankLine) m_RankLine = ui::FindWidget<ui::Image>(self, kRankLine);
  if (!m_CheckObject) m_CheckObject = ui::FindInChildren(self, kCheck);
  if (!m_HPBarObject) m_HPBarObject = ui::FindInChildren(self, kHPBar);
  if (!m_HPFillImage) m_HPFillImage = ui::FindWidget<ui::Image>(self, "Image_Fill");
  if (!m_OwnedObject) m_OwnedObject = ui::FindInChildren(self, kOwned);
  if (!m_NotOwnedObject) m_NotOwnedObject = ui::FindInChildren(self, kNotOwned);
}

void UI_TeamSetting_MyCharacters_GridItem::Refresh() {
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  const CharacterInstanceData* pHero = pCharacters ? pCharacters->GetCharacter(m_CharacterType) : nullptr;
  // The whole cell is hidden for a hero the player lacks. The grid calls Refresh without looking
  // at the active flag, so a hidden cell comes back once the hero is owned.
  SelfObject()->SetActive(pHero != nullptr);
  SetActive(m_OwnedObject, pHero != nullptr);
  SetActive(m_NotOwnedObject, pHero == nullptr);
  if (!pHero) {
    SetActive(m_HPBarObject, false);
    return;
  }
  const int32_t nRank = RankOf(pHero, 0);
  SetHeroIcon(m_CharacterIcon.Get(), OwnIconName(pHero, nRank));
  SetText(m_LevelLabel, std::to_string(LevelOf(pHero, 0)));
  SetText(m_EnhanceLabel, "+" + std::to_string(EnhanceOf(pHero)));
  if (ui::Image* pRank = m_RankLine.Get()) pRank->SetColor(VornaGlobal::GetRankColor(nRank));

  // The weapon is looked up for the preset chosen in the edited team, so the same hero can show
  // another weapon after a preset change. This is why ChangePreset refreshes the cells.
  const TeamInstanceData* pTeam = m_ParentHandler ? m_ParentHandler->TEAM_INSTANCE_DATA() : nullptr;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const ItemInstanceData* pWeapon =
      pTeam && pItems ? pItems->GetEquipWeapon(pHero->UNIQUE_ID(), pTeam->SELECT_EQUIP_INSTANCE_TYPE()) : nullptr;
  const BaseItemTemplate* pWeaponTemplate = pWeapon ? pWeapon->ITEM_TEMPLATE() : nullptr;
  SetHeroIcon(m_WeaponIcon.Get(), pWeaponTemplate ? pWeaponTemplate->ICON_NAME() : std::string());

  // The run is reached through the grid and the main screen. No run hides the bar; with a run, a
  // hero without an entry gets a full bar.
  const UI_TeamSetting_Main* pMain = m_ParentHandler ? m_ParentHandler->PARENT_HANDLER() : nullptr;
  const stBattleSoulRestHP* pRun = pMain ? pMain->BATTLE_SOUL_INSTANCE_DATA().get() : nullptr;
  SetActive(m_HPBarObject, pRun != nullptr);
  if (pRun) {
    if (ui::Image* pFill = m_HPFillImage.Get()) pFill->SetFillAmount(static_cast<float>(RestHPOf(*pRun, pHero)));
  }
}

void UI_TeamSetting_MyCharacters_GridItem::RefreshCheckObject(bool bShow) { SetActive(m_CheckObject, bShow); }

// Asks the grid to toggle the hero and sets the tick from the answer, where true means that the
// hero has just joined. The hero is looked up again by type, so the click works on the current
// record.
void UI_TeamSetting_MyCharacters_GridItem::OnClickCheck() {
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  const CharacterInstanceData* pHero = pCharacters ? pCharacters->GetCharacter(m_CharacterType) : nullptr;
  if (!pHero || !m_ParentHandler) return;
  const UI_TeamSetting_Main* pMain = m_ParentHandler->PARENT_HANDLER();
  if (const stBattleSoulRestHP* pRun = pMain ? pMain->BATTLE_SOUL_INSTANCE_DATA().get() : nullptr) {
    SetActive(m_HPBarObject, true);
    bool bEntry = false;
    // A fallen hero can neither join nor leave the run's team.
    if (RestHPOf(*pRun, pHero, &bEntry) == 0 && bEntry) return;
  }
  RefreshCheckObject(m_ParentHandler->CheckCharacter(m_CharacterType));
}

// ---- UI_TeamSetting_JoinCharacters ----

void UI_TeamSetting_JoinCharacters::Awake() {
  engine::GameObject& self = *SelfObject();
  // Slot names count from 1 and the list from 0, so Slot_1 becomes entry 0. A slot that is not
  // found is left out, and those after it move up one place.
  if (m_arrSlot.empty()) {
    for (int n = 0; n < kSlotCount; ++n) {
      engine::GameObject* pSlot = ui::FindInChildren(self, "Slot_" + std::to_string(n + 1));
      if (auto* pHandler = pSlot ? pSlot->GetComponent<UI_Team_DeathKnight_EventHandler>() : nullptr)
        m_arrSlot.emplace_back(pHandler);
    }
  }
  if (!m_DarkMageSlot) {
    engine::GameObject* pSlot = ui::FindInChildren(self, "Slot_DarkMage");
    m_DarkMageSlot = pSlot ? pSlot->GetComponent<UI_Team_DarkMage_EventHandler>() : nullptr;
  }
  if (!m_CountLabel) m_CountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
  if (!m_PresetDropdown) m_PresetDropdown = ui::FindWidget<ui::Dropdown>(self, kPresetDropdown);
  if (ui::Dropdown* pDropdown = m_PresetDropdown.Get()) {
    pDropdown->OnValueChanged().Add(
        engine::Delegate<void(int)>::Bind(this, &UI_TeamSetting_JoinCharacters::OnValueChangedPreset));
  }
}

void UI_TeamSetting_JoinCharacters::Refresh() {
  if (!m_TeamInstanceData) return;
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  std::vector<CharacterInstanceData*> listMember = m_TeamInstanceData->GetCharacterList(pCharacters);
  // Higher priority comes first, and the stable sort keeps the team's order for equal values:
  // priorities 1, 3, 3 become 3, 3, 1 with the two 3s in their old order. Only this local list is
  // sorted, not the team. The comparison reads both records untested, so the list must hold no
  // null.
  std::stable_sort(listMember.begin(), listMember.end(),
                   [](const CharacterInstanceData* a, const CharacterInstanceData* b) {
                     const int32_t nA = a->TEMPLATE_DATA() ? a->TEMPLATE_DATA()->PRIORITY() : 0;
                     const int32_t nB = b->TEMPLATE_DATA() ? b->TEMPLATE_DATA()->PRIORITY() : 0;
                     return nA > nB;
                   });
  const stBattleSoulRestHP* pRun = m_ParentHandler ? m_ParentHandler->BATTLE_SOUL_INSTANCE_DATA().get() : nullptr;
  for (size_t n = 0; n < m_arrSlot.size(); ++n) {
    UI_Team_DeathKnight_EventHandler* pSlot = m_arrSlot[n].Get();
    if (!pSlot) continue;
    // Slots past the end of the list get a null record, which their Refresh draws as the empty
    // look: with 2 members, the third slot onward is emptied.
    CharacterInstanceData* pMember = n < listMember.size() ? listMember[n] : nullptr;
    pSlot->REST_HP(pMember && pRun ? static_cast<float>(RestHPOf(*pRun, pMember)) : -1.0f);
    pSlot->CHAR_INSTANCE_DATA(pMember);
  }
  if (UI_Team_DarkMage_EventHandler* pDarkMage = m_DarkMageSlot.Get()) {
    pDarkMage->CHAR_INSTANCE_DATA(pCharacters ? pCharacters->GetCharacter(eCharacterType::DARK_MAGE) : nullptr);
  }
  // Counts the members in the list, not the filled slots, against the limit of this team kind: 3
  // members with a limit of 5 read 3/5.
  SetText(m_CountLabel, std::to_string(listMember.size()) + "/" +
                            std::to_string(GetTeamMaxCharacter(m_TeamInstanceData->TEAM_INSTANCE_TYPE())));
  _RefreshDropDown();
}

void UI_TeamSetting_JoinCharacters::_RefreshDropDown() {
  ui::Dropdown* pDropdown = m_PresetDropdown.Get();
  if (!pDropdown || !m_TeamInstanceData) return;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  std::vector<std::string> listName;
  // Without an item manager ten numbered names fill the list, one for each index that
  // OnValueChangedPreset accepts.
  if (pItems) {
    listName = pItems->GetItemStorageNameList();
  } else {
    for (int n = 1; n <= 10; ++n) listName.push_back("PRESET_" + std::to_string(n));
  }
  // The shown index is saved before the options are cleared and put back without an event, so
  // refilling the list does not count as a change and SetValue below compares with what was shown.
  const int nShown = pDropdown->Value();
  pDropdown->ClearOptions();
  pDropdown->AddOptions(listName);
  pDropdown->SetValueWithoutNotify(nShown);
  // The loop finds the position of the highest set bit. For 4, the shifts by 1, 2 and 3 give 2, 1
  // and 0, so the index is 2; 0 and 1 both give 0. The limit of 31 keeps the shift below 32, which
  // would be undefined for a 32-bit value.
  const auto nPreset = static_cast<uint32_t>(m_TeamInstanceData->SELECT_EQUIP_INSTANCE_TYPE());
  int nIndex = 0;
  while (nIndex < 31 && (nPreset >> (nIndex + 1)) != 0) ++nIndex;
  // A value other than the one shown before raises the change event, as a player's choice would.
  pDropdown->SetValue(nIndex);
}

void UI_TeamSetting_JoinCharacters::OnValueChangedPreset(int nIndex) {
  if (!m_TeamInstanceData || nIndex < 0 || nIndex > 9) return;
  // The reverse of the bit search in _RefreshDropDown: index 2 stores 1u << 2, which is 4. The
  // range test above keeps the shift between 0 and 9.
  m_TeamInstanceData->SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(1u << nIndex));
  if (m_ParentHandler) m_ParentHandler->ChangePreset();
}

// ---- UI_TeamSetting_MyCharacters ----

void UI_TeamSetting_MyCharacters::Awake() {
  if (m_arrGridItem.empty()) {
    std::vector<UI_TeamSetting_MyCharacters_GridItem*> listItem;
    SelfObject()->GetComponentsInChildren(listItem, true);
    for (UI_TeamSetting_MyCharacters_GridItem* pItem : listItem) m_arrGridItem.emplace_back(pItem);
  }
}

void UI_TeamSetting_MyCharacters::OnEnable() {
  // Cells reach the team and the main screen only through this link; without it a click does
  // nothing and no weapon or run is found.
  for (const auto& hItem : m_arrGridItem) {
    if (UI_TeamSetting_MyCharacters_GridItem* pItem = hItem.Get()) pItem->PARENT_HANDLER(this);
  }
}

void UI_TeamSetting_MyCharacters::OnDisable() {
  // The setter redraws the cells with no team before the link to the main screen is cut. The main
  // screen's OnEnable sets that link again.
  TEAM_INSTANCE_DATA(nullptr);
  m_ParentHandler = nullptr;
}

// Redraws the cells but not their ticks; those need RefreshTeamCheck, which the main screen calls
// after handing over a team.
void UI_TeamSetting_MyCharacters::TEAM_INSTANCE_DATA(TeamInstanceData* pTeam) {
  m_TeamInstanceData = pTeam;
  ChangePreset();
}

void UI_TeamSetting_MyCharacters::ChangePreset() {
  for (const auto& hItem : m_arrGridItem) {
    if (UI_TeamSetting_MyCharacters_GridItem* pItem = hItem.Get()) pItem->Refresh();
  }
}

// Sets the ticks from the team and tidies the team on the way: an id without a record goes, and so
// does a second hero of a type already seen. For ids A, B, C of types RACHEL, RACHEL, RAUL, B is
// removed and A keeps the tick.
void UI_TeamSetting_MyCharacters::RefreshTeamCheck() {
  if (!m_TeamInstanceData) return;
  for (const auto& hItem : m_arrGridItem) {
    if (UI_TeamSetting_MyCharacters_GridItem* pItem = hItem.Get()) pItem->RefreshCheckObject(false);
  }
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  std::vector<int64_t> listRemove;
  std::vector<eCharacterType> listSeen;
  for (const int64_t lID : m_TeamInstanceData->LIST_CHARACTER()) {
    const CharacterInstanceData* pRecord = pCharacters ? pCharacters->GetCharacter(lID) : nullptr;
    const eCharacterType eType = TypeOf(pRecord);
    if (!pRecord || std::find(listSeen.begin(), listSeen.end(), eType) != listSeen.end()) {
      listRemove.push_back(lID);
      continue;
    }
    listSeen.push_back(eType);
    for (const auto& hItem : m_arrGridItem) {
      UI_TeamSetting_MyCharacters_GridItem* pItem = hItem.Get();
      if (pItem && pItem->CHARACTER_TYPE() == eType) {
        pItem->RefreshCheckObject(true);
        break;
      }
    }
  }
  // Removal waits until the walk over the team's ids has ended, so the list does not change under
  // the loop.
  for (const int64_t lID : listRemove) m_TeamInstanceData->RemoveCharacter(lID);
}

// Toggles the hero in the team copy and returns whether it joined. False covers a removal as well
// as a refusal: no team or hero, a full team, or a member of the same type. The member list is
// redrawn only when the team changed.
bool UI_TeamSetting_MyCharacters::CheckCharacter(eCharacterType eType) {
  const CharacterInstanceManager* pCharacters = SelfManager<CharacterInstanceManager>();
  const CharacterInstanceData* pHero = pCharacters ? pCharacters->GetCharacter(eType) : nullptr;
  if (!m_TeamInstanceData || !pHero) return false;
  const auto refresh = [this] {
    if (m_ParentHandler) m_ParentHandler->RefreshTeamDeck();
  };
  if (m_TeamInstanceData->HasCharacter(pHero->UNIQUE_ID())) {
    m_TeamInstanceData->RemoveCharacter(pHero->UNIQUE_ID());
    refresh();
    return false;
  }
  // Comes after the removal branch, so a full team can still give up a member.
  if (m_TeamInstanceData->IS_MAX()) return false;
  for (const CharacterInstanceData* pMember : m_TeamInstanceData->GetCharacterList(pCharacters)) {
    if (TypeOf(pMember) == eType) return false;
  }
  m_TeamInstanceData->AddCharacter(pHero->UNIQUE_ID());
  refresh();
  return true;
}

// ---- UI_TeamSetting_Main ----

void UI_TeamSetting_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Team");
  engine::GameObject* pCampaign = AddChild(root, kCampaignGroup);
  // n counts from 1 for the text and the tab array from 0, so the first tab reads Team 1. The On
  // and Off labels carry the same text, and RefreshToggle shows one of them.
  for (int n = 1; n <= 3; ++n) {
    engine::GameObject* pTab = AddChild(*pCampaign, kCampaignTabs[n - 1]);
    pTab->AddComponent<ui::Image>();
    pTab->AddComponent<ui::Button>();
    const std::string strText = "Team " + std::to_string(n);
    AddLabel(*pTab, "On", strText.c_str());
    AddLabel(*pTab, "Off", strText.c_str());
  }
  AddLabel(root, kRaidGroup, "Raid team");
  AddLabel(root, kArenaGroup, "Arena team");
  AddLabel(root, kWraithGroup, "Wraith team");
  AddLabel(root, kDailyDungeonGroup, "Dungeon team");
  AddLabel(root, kBattleSoulGroup, "Battle soul team");

  engine::GameObject* pJoin = AddChild(root, "JoinCharacters");
  // These names must match the ones that UI_TeamSetting_JoinCharacters::Awake searches for, and so
  // must Slot_DarkMage below.
  for (int n = 1; n <= UI_TeamSetting_JoinCharacters::kSlotCount; ++n) {
    const std::string strName = "Slot_" + std::to_string(n);
    UI_Team_DeathKnight_EventHandler::Build(*pJoin, strName.c_str(), eIconType::NORMAL);
  }
  UI_Team_DarkMage_EventHandler::Build(*pJoin, "Slot_DarkMage");
  AddLabel(*pJoin, UI_TeamSetting_JoinCharacters::kCountLabel, "");
  engine::GameObject* pDropdown = AddChild(*pJoin, UI_TeamSetting_JoinCharacters::kPresetDropdown);
  pDropdown->AddComponent<ui::Image>();
  auto* pDrop = pDropdown->AddComponent<ui::Dropdown>();
  pDrop->SetCaptionLabel(AddLabel(*pDropdown, "Label", ""));
  pJoin->AddComponent<UI_TeamSetting_JoinCharacters>();

  engine::GameObject* pMine = AddChild(root, "MyCharacters");
  for (const eCharacterType eType : kCandidateTypes) {
    const std::string strName = "Cell_" + std::to_string(static_cast<int32_t>(eType));
    UI_TeamSetting_MyCharacters_GridItem::Build(*pMine, strName.c_str(), eType);
  }
  pMine->AddComponent<UI_TeamSetting_MyCharacters>();

  AddButton(root, kSaveButton, "Label", "Save");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  // The bindings below need this component's pointer and the buttons' names, so both the component
  // and the buttons are added first.
  auto* pMain = root.AddComponent<UI_TeamSetting_Main>();
  template_build::BindButton(root, kCampaignTabs[0], pMain, &UI_TeamSetting_Main::OnChangeCampaignTab1);
  template_build::BindButton(root, kCampaignTabs[1], pMain, &UI_TeamSetting_Main::OnChangeCampaignTab2);
  template_build::BindButton(root, kCampaignTabs[2], pMain, &UI_TeamSetting_Main::OnChangeCampaignTab3);
  template_build::BindButton(root, kSaveButton, pMain, &UI_TeamSetting_Main::OnClickSave);
  template_build::BindButton(root, kExitButton, pMain, &UI_TeamSetting_Main::OnClickExit);
}

void UI_TeamSetting_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_JoinCharacters) {
    engine::GameObject* pJoin = ui::FindInChildren(self, "JoinCharacters");
    m_JoinCharacters = pJoin ? pJoin->GetComponent<UI_TeamSetting_JoinCharacters>() : nullptr;
  }
  if (!m_MyCharacters) {
    engine::GameObject* pMine = ui::FindInChildren(self, "MyCharacters");
    m_MyCharacters = pMine ? pMine->GetComponent<UI_TeamSetting_MyCharacters>() : nullptr;
  }
}

void UI_TeamSetting_Main::OnEnable() {
  if (UI_TeamSetting_JoinCharacters* pJoin = m_JoinCharacters.Get()) pJoin->PARENT_HANDLER(this);
  if (UI_TeamSetting_MyCharacters* pMine = m_MyCharacters.Get()) pMine->PARENT_HANDLER(this);
}

TeamInstanceData* UI_TeamSetting_Main::_GetCloneData(eTeamInstanceType eType) const {
  // There is at most one copy per kind, since a new one is made only when this search finds none.
  // The returned pointer is borrowed and ends with its entry in m_listTeamCloneData.
  for (const auto& pCopy : m_listTeamCloneData) {
    if (pCopy->TEAM_INSTANCE_TYPE() == eType) return pCopy.get();
  }
  return nullptr;
}

// Returning to a kind opened before reuses its copy, so edits under one tab survive a visit to
// another. The first visit clones the stored team, or creates a new one when none is stored for
// this kind.
void UI_TeamSetting_Main::TEAM_INSTANCE_TYPE(eTeamInstanceType eType) {
  m_TeamInstanceType = eType;
  TeamInstanceData* pCopy = _GetCloneData(eType);
  std::unique_ptr<TeamInstanceData> pNew;
  if (!pCopy) {
    const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
    if (TeamInstanceData* pStored = pTeams ? pTeams->GetInstanceData(eType) : nullptr) {
      pNew = TeamInstanceManager::CreateInstanceData(pStored->UNIQUE_ID(), eType);
      // Cloning marks the source as well, though the stored team itself did not change.
      const bool bStoredModified = pStored->MODIFIER();
      pStored->CloneData(pNew.get());
      pStored->MODIFIER(bStoredModified);
    } else {
      pNew = TeamInstanceManager::CreateInstanceData(eType);
    }
    // Cleared after the clone step, so a fresh copy starts as unmodified whatever creating and
    // filling it did to the flag.
    pNew->MODIFIER(false);
    pCopy = pNew.get();
  }
  m_TeamInstanceData = pCopy;
  UI_TeamSetting_JoinCharacters* pJoin = m_JoinCharacters.Get();
  UI_TeamSetting_MyCharacters* pMine = m_MyCharacters.Get();
  // The order matters: both panels get the pointer first, then RefreshTeamCheck may remove stale
  // or duplicate members, and only then does the member list draw, so its slots and count match
  // the tidied team.
  if (pJoin) pJoin->TEAM_INSTANCE_DATA(pCopy);
  if (pMine) pMine->TEAM_INSTANCE_DATA(pCopy);
  if (pMine) pMine->RefreshTeamCheck();
  if (pJoin) pJoin->Refresh();
  RefreshToggle();
  // Moving the unique_ptr passes on ownership but leaves the team where it is, so the raw pointers
  // handed out above stay valid.
  if (pNew) m_listTeamCloneData.push_back(std::move(pNew));
}

void UI_TeamSetting_Main::_SetGroup(const char* szGroup, bool bShown) {
  if (engine::GameObject* pGroup = ui::FindInChildren(*SelfObject(), szGroup)) pGroup->SetActive(bShown);
}

void UI_TeamSetting_Main::RefreshToggle() {
  const auto nKind = static_cast<int32_t>(m_TeamInstanceType);
  static constexpr std::array<const char*, 5> kOthers = {kRaidGroup, kArenaGroup, kWraithGroup, kDailyDungeonGroup,
                                                         kBattleSoulGroup};
  // Campaign kinds double as the tab index: kind 1 shows the On label of the second tab, Team 2,
  // and the Off label of the other two.
  if (nKind >= 0 && nKind <= 2) {
    _SetGroup(kCampaignGroup, true);
    for (const char* szGroup : kOthers) _SetGroup(szGroup, false);
    for (int32_t n = 0; n < 3; ++n) {
      engine::GameObject* pTab = ui::FindInChildren(*SelfObject(), kCampaignTabs[n]);
      if (!pTab) continue;
      if (engine::GameObject* pOn = ui::FindInChildren(*pTab, "On")) pOn->SetActive(n == nKind);
      if (engine::GameObject* pOff = ui::FindInChildren(*pTab, "Off")) pOff->SetActive(n != nKind);
    }
    return;
  }
  const char* szShown = GroupOf(nKind);
  if (!szShown) return;
  _SetGroup(kCampaignGroup, false);
  // Compares addresses, not text. GroupOf returns the same class constants that kOthers lists, so
  // a name built elsewhere would not match.
  for (const char* szGroup : kOthers) _SetGroup(szGroup, szGroup == szShown);
}

void UI_TeamSetting_Main::RefreshTeamDeck() {
  if (UI_TeamSetting_JoinCharacters* pJoin = m_JoinCharacters.Get()) pJoin->Refresh();
}

void UI_TeamSetting_Main::ChangePreset() {
  if (UI_TeamSetting_MyCharacters* pMine = m_MyCharacters.Get()) pMine->ChangePreset();
}

void UI_TeamSetting_Main::OnClickSave() {
  std::vector<BaseInstanceData*> listTeam;
  // Copies of the other kinds opened go along with the one on view, and their modified flags are
  // not tested here.
  for (const auto& pCopy : m_listTeamCloneData) listTeam.push_back(pCopy.get());
  const bool bSent = ClientNetworkManager::HasInstance() &&
                     ClientNetworkManager::Instance()->SendTeamInstanceUpdate(
                         listTeam, OnPacketComplete::Bind(this, &UI_TeamSetting_Main::OnReceivedTeamUpdate));
  // Without a request no answer will come to close the screen, so it closes here; otherwise
  // OnReceivedTeamUpdate does it.
  if (!bSent) OnClickExit();
  m_listTeamCloneData.clear();
  m_TeamInstanceData = nullptr;
}

void UI_TeamSetting_Main::OnReceivedTeamUpdate(ePacketMessageType, ePacketResult, const json::NodePtr&) {
  OnClickExit();
}

void UI_TeamSetting_Main::OnClickExit() {
  // The member list and the grid point into the copies: they let go before the copies go.
  if (UI_TeamSetting_JoinCharacters* pJoin = m_JoinCharacters.Get()) pJoin->TEAM_INSTANCE_DATA(nullptr);
  if (UI_TeamSetting_MyCharacters* pMine = m_MyCharacters.Get()) pMine->TEAM_INSTANCE_DATA(nullptr);
  m_listTeamCloneData.clear();
  m_TeamInstanceData = nullptr;
  if (UIManager::HasInstance()) {
    UIManager* pUI = UIManager::Instance();
    if (m_bStackExit) pUI->CloseAddStackUI();
    // A popup on the stack is closed through the stack, while a screen shown outside it is
    // destroyed directly.
    if (pUI->HasStackPopupUI(SelfObject())) {
      pUI->CloseStackPopupUI();
    } else {
      pUI->DestroyUI(SelfObject());
    }
  }
  // Moved to a local so that the member can be cleared before the call: an exit action stored
  // while this one runs is not wiped.
  engine::Action action = std::move(m_ExitAction);
  // Read before the reset, which makes the handle forget its target. If the owner was destroyed
  // the action is dropped uncalled, since it may be bound to that owner.
  const bool bOwnerGone = m_hExitOwner.IsDestroyed();
  m_ExitAction = {};
  m_hExitOwner.Reset();
  if (action && !bOwnerGone) action();
}
