/*
 * Turns the damage that GameManager has summed per character into sorted rows, for one side at a
 * time. RegisterTemplate hands the asset registry the builders of the screen and its row. On
 * Refresh the screen destroys its old rows, lets _BuildEntries pick and sort the entries of the
 * current tab, then gives each row its entry and the tab's total before the row draws itself.
 * Damage outlasts the character that dealt it, so a stored pointer is checked with IsLive before
 * it is read, and TeamOf and TemplateOf fall back on what DIC_DAMAGE_SOURCE noted.
 */
#include "screens/stage/UI_Combat_Main.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eUIType.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTypes.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceData.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

constexpr int32_t kOwnTab = 0;

// Decides whether a stored pointer may still be read through, so it has to come before any member
// access. Null or a missing CharacterManager counts as not live.
bool IsLive(const GameCharacter* pCharacter) {
  return pCharacter && CharacterManager::HasInstance() && CharacterManager::Instance()->HasCharacter(pCharacter);
}

// False both without a raid and for a raid whose index has no row; info is meaningful only when
// this returns true.
bool RaidRow(const GuildRaidInstanceData* pRaid, stGuildRaidInfo& info) {
  return pRaid && GuildTemplateManager::Instance()->GetGuildRaidInfo(pRaid->GUILD_RAID_INDEX(), info);
}

// The side of an entry: read from the character while it is on the field, else as noted when it
// dealt its damage.
eTeamType TeamOf(const GameCharacter* pCharacter) {
  if (IsLive(pCharacter)) return pCharacter->TEAM_TYPE();
  const auto& dicSource = GameManager::Instance()->DIC_DAMAGE_SOURCE();
  const auto it = dicSource.find(pCharacter);
  // A character that is neither live nor noted counts as TEAM_2 and so lands on the enemy tab.
  return it != dicSource.end() ? it->second.TEAM : eTeamType::TEAM_2;
}

const CharacterTemplateData* TemplateOf(const GameCharacter* pCharacter) {
  if (IsLive(pCharacter)) return pCharacter->CHARACTER_TEMPLATE();
  // The noted template key has to be resolved through CharacterManager, so without it there is no
  // template, and the row shows no name and no icon.
  if (!CharacterManager::HasInstance()) return nullptr;
  const auto& dicSource = GameManager::Instance()->DIC_DAMAGE_SOURCE();
  const auto it = dicSource.find(pCharacter);
  return it != dicSource.end() ? CharacterManager::Instance()->GetTemplate(it->second.TEMPLATE_KEY) : nullptr;
}

}  // namespace

// ---- row ----

void UI_Combat_GridItem::BuildTemplate(engine::GameObject& root) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_Combat_GridItem>();
  pRow->m_CharacterIconImage = AddChild(root, "CharacterIconImage")->AddComponent<ui::Image>();
  pRow->m_NameLabel = AddLabel(root, "NameLabel", "");
  pRow->m_DamageLabel = AddLabel(root, "DamageLabel", "");
  // Two nested images: the outer one is the bar's background, the inner one is what Refresh fills.
  // Awake finds the inner one by the path of both names, so the names must match there.
  engine::GameObject* pBar = AddChild(root, "ProgressBar");
  pBar->AddComponent<ui::Image>();
  pRow->m_ProgressBarImage = AddChild(*pBar, "ProgressBarImage")->AddComponent<ui::Image>();
  pRow->m_DamageProgressLabel = AddLabel(root, "DamageProgressLabel", "");
}

// Looks up only the handles that are still empty, so those set by BuildTemplate are kept. The
// names are repeated here as plain text and have to change together with the ones in
// BuildTemplate.
void UI_Combat_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_CharacterIconImage) m_CharacterIconImage = ui::FindWidget<ui::Image>(self, "CharacterIconImage");
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, "NameLabel");
  if (!m_DamageLabel) m_DamageLabel = ui::FindWidget<ui::Label>(self, "DamageLabel");
  if (!m_DamageProgressLabel) m_DamageProgressLabel = ui::FindWidget<ui::Label>(self, "DamageProgressLabel");
  if (!m_ProgressBarImage) m_ProgressBarImage = ui::FindWidget<ui::Image>(self, "ProgressBar/ProgressBarImage");
}

// Draws from the entry, the total and the parent, so all three must be set beforehand. Every
// widget is written on each call, with empty text or a disabled icon where nothing is known, so a
// reused row keeps nothing of its former character.
void UI_Combat_GridItem::Refresh() {
  std::string strIcon;
  std::string strName;
  const GameCharacter* pCharacter = m_combatDamage.TARGET_CHARACTER;
  if (pCharacter) {
    // A character that has left the field is never read: no record, its noted template.
    const CharacterInstanceData* pRecord = IsLive(pCharacter) ? pCharacter->CHARACTER_INSTANCE_DATA() : nullptr;
    const auto* pRank =
        pRecord
            ? static_cast<const CharacterRankComponent*>(pRecord->GetComponent(eInstanceComponentType::CHARACTER_RANK))
            : nullptr;
    // Without a record or a rank component the icon is chosen as for rank 1.
    const int32_t nRank = pRank ? pRank->RANK() : 1;
    if (const CharacterTemplateData* pTemplate = TemplateOf(pCharacter)) {
      CharacterManager* pCharacters = CharacterManager::Instance();
      stGuildRaidInfo raidInfo;
      // A character with an info table gets its icon from record, rank and costume, where record
      // and costume may be null. One without a table takes the icon of the raid's row, provided
      // the parent screen is still there and has a raid; otherwise the icon stays empty.
      if (pCharacters->GetCharacterInfoTable(pTemplate->KEY())) {
        const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
        const ItemInstanceData* pCostume =
            pRecord && pItems ? pItems->GetEquipWeapon(pRecord->UNIQUE_ID(), eItemStorageType::COSTUME) : nullptr;
        strIcon = pCharacters->GetCharacterIcon(pRecord, nRank, pCostume);
      } else if (UI_Combat_Main* pParent = m_ParentHandler.Get();
                 pParent && RaidRow(pParent->GUILD_RAID_INSTANCE_DATA(), raidInfo)) {
        strIcon = raidInfo.ICON;
      }
      strName = StringTableManager::Instance()->GetString(pTemplate->NAME());
    }
  }
  if (ui::Image* pIcon = m_CharacterIconImage.Get()) {
    std::shared_ptr<ui::Sprite> pSprite = strIcon.empty() ? nullptr : UIManager::Instance()->GetIconSprite(strIcon);
    // The test has to come before the move on the next statement, which leaves pSprite null.
    pIcon->SetEnabled(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
  if (ui::Label* pLabel = m_NameLabel.Get()) pLabel->SetText(strName);
  if (ui::Label* pLabel = m_DamageLabel.Get()) {
    pLabel->SetText(VornaGlobal::ConvertVornaNumber(m_combatDamage.DAMAGE, 0));
  }
  // The share runs from 0 to 1: 250 of a total of 1000 gives 0.25, which fills a quarter of the
  // bar and passes 25 to the percent label. The zero checks matter for raid members listed before
  // anyone has dealt damage, where 0 / 0 would not be a number.
  const double dShare = m_combatDamage.DAMAGE == 0 || m_totalDamage == 0 ? 0 : m_combatDamage.DAMAGE / m_totalDamage;
  if (ui::Image* pBar = m_ProgressBarImage.Get()) pBar->SetFillAmount(static_cast<float>(dShare));
  if (ui::Label* pLabel = m_DamageProgressLabel.Get()) {
    pLabel->SetText(VornaGlobal::ConvertVornaNumber(dShare * 100, 0) + "%");
  }
}

// ---- screen ----

void UI_Combat_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Combat_Info_Popup)), &BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_Combat_GridItem::kTemplateName, &UI_Combat_GridItem::BuildTemplate);
}

void UI_Combat_Main::BuildTemplate(engine::GameObject& root) {
  engine::GameObject* pPanel = template_build::AddPopupBackdrop(root);
  AddLabel(*pPanel, "Label_Title", "Damage");
  auto* pMain = root.AddComponent<UI_Combat_Main>();
  // The position in these arrays is the tab index, so the first entry must stay the one that
  // kOwnTab stands for.
  static constexpr const char* kTabNames[kTabCount] = {"Btn_Tab_Own", "Btn_Tab_Enemy"};
  static constexpr const char* kTabLabels[kTabCount] = {"Allies", "Enemies"};
  for (int32_t n = 0; n < kTabCount; ++n) {
    engine::GameObject* pTab = AddChild(root, kTabNames[n]);
    pTab->AddComponent<ui::Image>();
    // The click holds a handle instead of the bare pointer, so it does nothing once the screen is
    // gone.
    pTab->AddComponent<ui::Button>()->OnClick().Add(engine::Action([hMain = engine::Handle<UI_Combat_Main>(pMain), n] {
      if (UI_Combat_Main* pSelf = hMain.Get()) pSelf->OnClickTab(n);
    }));
    engine::GameObject* pOn = AddChild(*pTab, "On");
    pOn->AddComponent<ui::Image>();
    engine::GameObject* pOff = AddChild(*pTab, "Off");
    pOff->AddComponent<ui::Image>();
    AddLabel(*pTab, "Label", kTabLabels[n]);
    pMain->m_arrTabOn[static_cast<size_t>(n)] = pOn;
    pMain->m_arrTabOff[static_cast<size_t>(n)] = pOff;
  }
  engine::GameObject* pGrid = AddChild(root, kGrid);
  pGrid->AddComponent<ui::GridLayoutGroup>();
  pMain->m_gridLayoutTransform = pGrid;
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pMain, &UI_Combat_Main::OnClickExit);
  root.AddComponent<UI_PopupStack_Request>();
  // The row prefab is taken only from a bundle that is already loaded. Otherwise the handle stays
  // empty, and Refresh switches the tab marks but lists no rows.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI)) {
    pMain->m_prefabObject = pBundle->LoadTemplate(UI_Combat_GridItem::kTemplateName);
  }
}

void UI_Combat_Main::OnClickExit() { UIManager::Instance()->CloseStackPopupUI(); }

void UI_Combat_Main::OnClickTab(int32_t nTabIndex) {
  // A click on the open tab returns early and does not reload the numbers. On a real change the
  // index is stored first, because Refresh reads it.
  if (nTabIndex == m_nCurrentTabIndex) return;
  m_nCurrentTabIndex = nTabIndex;
  Refresh();
}

void UI_Combat_Main::_RemoveRows() {
  for (engine::Handle<UI_Combat_GridItem>& hRow : m_listGridItem) {
    if (UI_Combat_GridItem* pRow = hRow.Get()) engine::Destroy(pRow->SelfObject());
  }
  m_listGridItem.clear();
}

// Works in two passes: in a raid the own team is entered with 0, then the damage dealt is merged
// in. With A and B in the team, A at 300 and a further ally C at 500, the result is C 500, A 300,
// B 0, and dTotal is 800.
std::vector<stCombatDamage> UI_Combat_Main::_BuildEntries(double& dTotal) const {
  std::vector<stCombatDamage> listEntry;
  dTotal = 0;
  CharacterManager* pCharacters = CharacterManager::Instance();

  stGuildRaidInfo raidInfo;
  // Only the own tab is filled in advance. The enemy tab, and any fight outside a raid, list just
  // the characters that have a damage entry.
  if (m_nCurrentTabIndex == kOwnTab && pCharacters && RaidRow(m_raidInstanceData, raidInfo)) {
    const StageTemplateData* pStage = StageManager::Instance()->GetStage(raidInfo.EPISODE_ID, raidInfo.ACT_ID);
    const TeamInstanceManager* pTeams = SelfManager<TeamInstanceManager>();
    // The stage decides which team type is fighting the raid. If the stage or the team is not
    // found, the members are not listed in advance, but the step for GetDarkMageCharacter still
    // runs.
    const TeamInstanceData* pTeam =
        pStage && pTeams ? pTeams->GetInstanceData(static_cast<eTeamInstanceType>(pStage->TEAM_INSTANCE_TYPE()))
                         : nullptr;
    if (pTeam) {
      for (const CharacterInstanceData* pRecord : pTeam->GetCharacterList(SelfManager<CharacterInstanceManager>())) {
        // A record for which no game character is found gets no row.
        if (const GameCharacter* pMember = pCharacters->GetGameCharacter(pRecord)) listEntry.push_back({pMember, 0});
      }
    }
    if (const GameCharacter* pDarkMage = pCharacters->GetDarkMageCharacter(eTeamType::TEAM_1)) {
      listEntry.push_back({pDarkMage, 0});
    }
  }

  // Walked in the order the characters first dealt damage, so equal damages list the same way
  // on every run.
  const GameManager* pGame = GameManager::Instance();
  // Copied into a vector because sorting needs a sequence it can rearrange; GameManager's own data
  // stays as it is.
  std::vector<std::pair<const GameCharacter*, double>> listDamage(pGame->DIC_CHARACTER_DAMAGE().begin(),
                                                                  pGame->DIC_CHARACTER_DAMAGE().end());
  // A character with no noted source counts as order 0.
  const auto Order = [&dicSource = pGame->DIC_DAMAGE_SOURCE()](const GameCharacter* pCharacter) {
    const auto it = dicSource.find(pCharacter);
    return it != dicSource.end() ? it->second.ORDER : int64_t{0};
  };
  std::stable_sort(listDamage.begin(), listDamage.end(),
                   [&Order](const auto& a, const auto& b) { return Order(a.first) < Order(b.first); });
  for (const auto& [pCharacter, dDamage] : listDamage) {
    const bool bOwn = TeamOf(pCharacter) == eTeamType::TEAM_1;
    // The own tab keeps TEAM_1 and the other tab keeps everything else, so each character appears
    // on exactly one of them.
    if (bOwn != (m_nCurrentTabIndex == kOwnTab)) continue;
    const auto it =
        std::find_if(listEntry.begin(), listEntry.end(),
                     [pCharacter = pCharacter](const stCombatDamage& e) { return e.TARGET_CHARACTER == pCharacter; });
    // A member entered in advance gets its damage in place; appending it would show the same
    // character twice.
    if (it != listEntry.end()) {
      it->DAMAGE = dDamage;
    } else {
      listEntry.push_back({pCharacter, dDamage});
    }
    // Added after the side check, so the shares are relative to the tab's own side and not to the
    // whole fight.
    dTotal += dDamage;
  }
  // Equal damages keep the order they were listed in.
  std::stable_sort(listEntry.begin(), listEntry.end(),
                   [](const stCombatDamage& a, const stCombatDamage& b) { return a.DAMAGE > b.DAMAGE; });
  return listEntry;
}

// Rebuilds the list from scratch, so it serves for the first display, for a tab change and for
// newer damage alike.
void UI_Combat_Main::Refresh() {
  _RemoveRows();
  double dTotal = 0;
  const std::vector<stCombatDamage> listEntry = _BuildEntries(dTotal);
  engine::Prefab* pPrefab = m_prefabObject.Get();
  engine::GameObject* pGrid = m_gridLayoutTransform.Get();
  if (pPrefab) {
    for (const stCombatDamage& entry : listEntry) {
      engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pPrefab, true);
      UI_Combat_GridItem* pRow = pObject ? pObject->GetComponent<UI_Combat_GridItem>() : nullptr;
      if (!pRow) continue;
      // These three values must be set before the row's Refresh: the parent leads to the raid
      // icon, the entry and total to the share.
      pRow->PARENT_HANDLER(this);
      pRow->COMBAT_DAMAGE(entry);
      pRow->TOTAL_DAMAGE(dTotal);
      pRow->Refresh();
      // Rows join the grid in entry order, largest damage first. Without a grid a row is still
      // kept in the list, so the next _RemoveRows finds it.
      if (pGrid) pObject->GetTransform()->SetParent(pGrid->GetTransform(), false);
      m_listGridItem.emplace_back(pRow);
    }
  }
  // Every tab has an On and an Off object, and exactly one of the two is active.
  for (int32_t n = 0; n < kTabCount; ++n) {
    const bool bCurrent = n == m_nCurrentTabIndex;
    if (engine::GameObject* pOn = m_arrTabOn[static_cast<size_t>(n)].Get()) pOn->SetActive(bCurrent);
    if (engine::GameObject* pOff = m_arrTabOff[static_cast<size_t>(n)].Get()) pOff->SetActive(!bCurrent);
  }
}
