/*
 * Builds the artifact screen with its grid of cells, for the player or for a guild, and sends the
 * purchases and level-ups. UI_Artifact_Main makes cells from the table rows, gives each its row,
 * its parent and any guild record, then has it draw itself. A click in a cell sends a request, at
 * once or after a message box, and the answer redraws the grid through the main screen. That
 * screen holds the guild records, tablet count and flags the cells read; cells point into its
 * record map, so those pointers last no longer than the records.
 */
#include "screens/growth/UI_Artifact.h"

#include <string>
#include <vector>

#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemInstanceData.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "data/UserManager.h"
#include "growth/ArtifactTableManager.h"
#include "missions/MissionInstanceManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "screens/growth/GrowthScreenParts.h"
#include "server/AnswerWhileAlive.h"
#include "server/ClientNetworkManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;
using widget_util::SetText;

// Null while the template manager does not exist, so callers test the result before reading a name
// or icon.
const BaseItemTemplate* ItemOf(const std::string& strKey) {
  return ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance()->GetItemTemplate(strKey) : nullptr;
}

// Reads as 0 without the player's item manager, so a price above 0 then shows as not affordable.
double OwnedItemCount(const std::string& strKey) {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strKey) : 0;
}

// An image left without a sprite is switched off, so an empty icon name shows nothing instead of a
// blank picture. A later call that finds a sprite switches it on again.
void SetIcon(const engine::Handle<ui::Image>& hImage, const std::string& strIcon) {
  ui::Image* pImage = hImage.Get();
  if (!pImage) return;
  pImage->SetSprite(UIManager::HasInstance() && !strIcon.empty() ? UIManager::Instance()->GetIconSprite(strIcon)
                                                                 : nullptr);
  pImage->SetEnabled(pImage->GetSprite() != nullptr);
}

void SetShown(const std::vector<engine::Handle<engine::GameObject>>& listObject, bool bShown) {
  for (const auto& hObject : listObject) growth_screen::SetActive(hObject, bShown);
}

using widget_util::SetInteractable;

// Null while the UI bundle is not loaded; UI_Artifact_Main::Refresh then leaves the grid empty.
engine::Prefab* CellPrefab(bool bGuild) {
  assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
  return pBundle ? pBundle->LoadTemplate(bGuild ? UI_Artifact_GridItem::kGuildTemplateName
                                                : UI_Artifact_GridItem::kTemplateName)
                 : nullptr;
}

}  // namespace

// Both screens share one builder and both cells another, told apart by the flag. The cell trees
// are registered under the same constants CellPrefab loads them by, so the two places have to
// change together.
void RegisterArtifactTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Artifact)), [](engine::GameObject& root) {
    UI_Artifact_Main::BuildTemplate(root, false);
  });
  assets::AssetRegistry::RegisterTemplate(
      std::string(ToString(eUIType::Pf_Ui_Guild_Artifact)),
      [](engine::GameObject& root) { UI_Artifact_Main::BuildTemplate(root, true); });
  assets::AssetRegistry::RegisterTemplate(UI_Artifact_GridItem::kTemplateName, [](engine::GameObject& root) {
    UI_Artifact_GridItem::BuildTemplate(root, false);
  });
  assets::AssetRegistry::RegisterTemplate(UI_Artifact_GridItem::kGuildTemplateName, [](engine::GameObject& root) {
    UI_Artifact_GridItem::BuildTemplate(root, true);
  });
}

// ---- UI_Artifact_GridItem ----

void UI_Artifact_GridItem::BuildTemplate(engine::GameObject& root, bool bGuild) {
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  AddChild(root, "Image_Icon")->AddComponent<ui::Image>();
  AddLabel(root, "Label_Name", "");
  AddLabel(root, "Label_Level", "");
  AddLabel(root, "Label_Desc", "");
  AddLabel(root, kStatLabel, "");
  engine::GameObject* pCost = AddChild(root, kCost);
  AddChild(*pCost, "Image_Cost")->AddComponent<ui::Image>();
  AddLabel(*pCost, "Label_Count", "");
  AddButton(root, kUpgradeButton, "Label", "Level up", "STRING_BUTTON_REINFORCE");
  AddButton(root, kBuyButton, "Label", "Buy", "STRING_BUTTON_BUY");
  AddButton(root, kFreeButton, "Label", "Free", "STRING_BUTTON_FREE");
  AddChild(root, "EffectPosition");
  // The component comes before the bindings below because each of them needs it as the receiver of
  // the click.
  auto* pCell = root.AddComponent<UI_Artifact_GridItem>();
  // The buy and free buttons share one handler within each kind. The handler tests the mission
  // condition itself, so it need not know which of the two was pressed.
  if (bGuild) {
    template_build::BindButton(root, kBuyButton, pCell, &UI_Artifact_GridItem::OnClickGuildBuy);
    template_build::BindButton(root, kFreeButton, pCell, &UI_Artifact_GridItem::OnClickGuildBuy);
    template_build::BindButton(root, kUpgradeButton, pCell, &UI_Artifact_GridItem::OnClickGuildLevelUP);
  } else {
    template_build::BindButton(root, kBuyButton, pCell, &UI_Artifact_GridItem::OnClickBuy);
    template_build::BindButton(root, kFreeButton, pCell, &UI_Artifact_GridItem::OnClickBuy);
    template_build::BindButton(root, kUpgradeButton, pCell, &UI_Artifact_GridItem::OnClickLevelUP);
  }
}

// Each lookup fills a field only while it is empty, so a reference already set on the cell wins
// over the widget found by name. The names have to match those BuildTemplate gives the children.
void UI_Artifact_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_Icon) m_Icon = ui::FindWidget<ui::Image>(self, "Image_Icon");
  if (!m_LevelLabel) m_LevelLabel = ui::FindWidget<ui::Label>(self, "Label_Level");
  if (!m_NameLabel) m_NameLabel = ui::FindWidget<ui::Label>(self, "Label_Name");
  if (!m_DescLabel) m_DescLabel = ui::FindWidget<ui::Label>(self, "Label_Desc");
  if (!m_StatLabel) m_StatLabel = ui::FindWidget<ui::Label>(self, kStatLabel);
  if (!m_CostIcon) m_CostIcon = ui::FindWidget<ui::Image>(self, "Image_Cost");
  if (!m_CountLabel) m_CountLabel = ui::FindWidget<ui::Label>(self, "Label_Count");
  if (!m_UpgradeButton) m_UpgradeButton = ui::FindWidget<ui::Button>(self, kUpgradeButton);
  if (!m_BuyButton) m_BuyButton = ui::FindWidget<ui::Button>(self, kBuyButton);
  if (!m_EffectPosition) {
    engine::GameObject* pPosition = ui::FindInChildren(self, "EffectPosition");
    m_EffectPosition = pPosition ? pPosition->GetTransform() : nullptr;
  }
  // These lists decide what Refresh shows: the buy button when the artifact is for sale, the
  // upgrade button and level when it is owned, the free button when it is free, and the cost block
  // in every state but free. A list that already has entries is kept.
  if (m_arrNotOwned.empty()) m_arrNotOwned.emplace_back(ui::FindInChildren(self, kBuyButton));
  if (m_arrOwned.empty()) {
    m_arrOwned.emplace_back(ui::FindInChildren(self, kUpgradeButton));
    m_arrOwned.emplace_back(ui::FindInChildren(self, "Label_Level"));
  }
  if (m_arrFree.empty()) m_arrFree.emplace_back(ui::FindInChildren(self, kFreeButton));
  if (m_arrFreeHidden.empty()) m_arrFreeHidden.emplace_back(ui::FindInChildren(self, kCost));
}

// An item key without a template gives "" as well.
std::string UI_Artifact_GridItem::StatText(const std::string& strItemKey, int32_t nLevel) {
  const BaseItemTemplate* pItem = ItemOf(strItemKey);
  return pItem ? growth_screen::SubSheetStatLine(*pItem, nLevel) : std::string();
}

// False without a row or a player. The condition is checked against the player's own data, for
// guild rows too.
bool UI_Artifact_GridItem::_IsConditionComplete() const {
  const UserData* pSelf = SelfUser();
  if (!m_ArtifactTableData || !pSelf) return false;
  const std::string& strKey = m_ArtifactTableData->MISSION_CONDITION_KEY();
  const MissionConditionData* pCondition = MissionTemplateManager::HasInstance()
                                               ? MissionTemplateManager::Instance()->GetMissionConditionData(strKey)
                                               : nullptr;
  return MissionInstanceManager::MissionCompleteCheck(pCondition, 0, *pSelf);
}

// The other-guild test has to come before the status test: the status held by the main screen is
// the player's rank in their own guild, so a MASTER looking at another guild would otherwise pass.
// Personal cells and cells without a parent are permitted at once.
bool UI_Artifact_GridItem::_Permitted() const {
  if (!m_parentHandler || !m_parentHandler->IS_GUILD_ARTIFACT()) return true;
  if (m_bOtherGuild) return false;
  const eGuildMemberStatus eStatus = m_parentHandler->MY_GUILD_MEMBER_STATUS();
  return eStatus == eGuildMemberStatus::MASTER || eStatus == eGuildMemberStatus::SUB_MASTER;
}

// Works out the cell's state anew on each call, so it can follow any change of items, level or
// tablets. Without a row or an item template it returns early and the cell keeps its former look.
void UI_Artifact_GridItem::Refresh() {
  if (!m_ArtifactTableData) return;
  const BaseItemTemplate* pItem = ItemOf(m_ArtifactTableData->ITEM_TKEY());
  if (!pItem) return;
  const bool bGuild = m_parentHandler && m_parentHandler->IS_GUILD_ARTIFACT();
  // Level 1 stands in for an artifact not owned yet, so its stat line previews the first level.
  int32_t nLevel = 1;
  bool bOwned = false;
  // A guild cell is owned when the main screen gave it a record. A personal cell looks the item up
  // in the player's items on each call, so a purchase shows at the next refresh.
  if (bGuild) {
    bOwned = m_guildArtifactInstanceData != nullptr;
    if (bOwned) nLevel = m_guildArtifactInstanceData->LEVEL();
  } else if (const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>()) {
    if (const ItemInstanceData* pRecord = pItems->GetItem(pItem)) {
      bOwned = true;
      nLevel = pRecord->ITEM_LEVEL();
    }
  }
  // A row naming no condition is free, as the buy button and the server treat it.
  const bool bFree = !bOwned && _IsConditionComplete();
  // Exactly one of for sale, owned and free holds. An owned artifact whose condition is complete
  // has bFree false, so it shows the upgrade button and its cost, not the free button.
  SetShown(m_arrNotOwned, !bOwned && !bFree);
  SetShown(m_arrOwned, bOwned);
  SetShown(m_arrFreeHidden, !bFree);
  SetShown(m_arrFree, bFree);
  SetIcon(m_Icon, pItem->ICON_NAME());
  SetText(m_NameLabel, growth_screen::Text(pItem->ITEM_NAME()));
  SetText(m_LevelLabel, std::to_string(nLevel));
  // The -1 is never compared with a price: both checks below read this value for guild cells
  // alone, while personal cells count the required item.
  const double dAvailable = bGuild && m_parentHandler ? m_parentHandler->GUILD_ANCIENT_TABLET() : -1;
  const bool bPermitted = _Permitted();
  ui::Label* pCount = m_CountLabel.Get();
  if (bOwned) {
    SetText(m_DescLabel, growth_screen::Text(pItem->ITEM_DESC()));
    stUpgradeCost cost;
    if (UpgradeCostManager::HasInstance()) UpgradeCostManager::Instance()->GetUpgradeCost(pItem->UPGRADE_COST(), cost);
    // At the top level there is no next price, so the cost icon goes and the button locks whatever
    // the player holds.
    if (cost.IsMax(0, nLevel)) {
      SetText(m_CountLabel, "MAX");
      if (ui::Image* pCostIcon = m_CostIcon.Get()) {
        pCostIcon->SetSprite(nullptr);
        pCostIcon->SetEnabled(false);
      }
      SetInteractable(m_UpgradeButton, false);
    } else {
      // The price depends on the current level, so it is worked out again after each level-up.
      // With a price of 120, holding 120 passes and holding 119 fails.
      const double dCost = cost.GetRequireCount(nLevel, 1);
      const BaseItemTemplate* pCostItem = ItemOf(cost.REQUIRE_ITEM_ID);
      SetIcon(m_CostIcon, pCostItem ? pCostItem->ICON_NAME() : std::string());
      SetText(m_CountLabel, VornaGlobal::ConvertVornaNumber(dCost, 0));
      const double dHave = bGuild ? dAvailable : OwnedItemCount(cost.REQUIRE_ITEM_ID);
      const bool bAfford = dCost <= dHave;
      if (pCount) pCount->SetColor(bAfford ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
      // The colour speaks of the price alone, while the button also needs permission. A guild
      // member of lower rank thus sees an affordable price in the success colour beside a locked
      // button.
      SetInteractable(m_UpgradeButton, bAfford && bPermitted);
    }
  } else {
    SetText(m_DescLabel, growth_screen::Text(m_ArtifactTableData->DESC_CONDITION()));
    const BaseItemTemplate* pPriceItem = ItemOf(m_ArtifactTableData->PURCHASE_ITEM_TKEY());
    SetIcon(m_CostIcon, pPriceItem ? pPriceItem->ICON_NAME() : std::string());
    const int64_t lPrice = m_ArtifactTableData->PURCHASE_ITEM_COUNT();
    SetText(m_CountLabel, std::to_string(lPrice));
    const double dHave = bGuild ? dAvailable : OwnedItemCount(m_ArtifactTableData->PURCHASE_ITEM_TKEY());
    // A free artifact passes whatever its listed price. Otherwise a price of 300 passes with 300
    // held and fails with 299.
    const bool bAfford = bFree || dHave >= static_cast<double>(lPrice);
    if (pCount) pCount->SetColor(bAfford ? VornaGlobal::GetSuccessColor() : VornaGlobal::GetFailedColor());
    SetInteractable(m_BuyButton, bAfford && bPermitted);
  }
  SetText(m_StatLabel, StatText(m_ArtifactTableData->ITEM_TKEY(), nLevel));
}

// The text's places are filled in the order artifact name, price item name, price. A missing
// template leaves its name blank and the box still opens.
void UI_Artifact_GridItem::_OpenBuyBox(bool bGuild) {
  if (!m_ArtifactTableData || !UIManager::HasInstance()) return;
  const BaseItemTemplate* pItem = ItemOf(m_ArtifactTableData->ITEM_TKEY());
  const BaseItemTemplate* pPriceItem = ItemOf(m_ArtifactTableData->PURCHASE_ITEM_TKEY());
  const std::string strText =
      growth_screen::FormatText(growth_screen::Text("STRING_BUY_ARTIFACT"),
                                {pItem ? growth_screen::Text(pItem->ITEM_NAME()) : std::string(),
                                 pPriceItem ? growth_screen::Text(pPriceItem->ITEM_NAME()) : std::string(),
                                 std::to_string(m_ArtifactTableData->PURCHASE_ITEM_COUNT())});
  // The box can outlast the cell, since UI_Artifact_Main::Refresh destroys the cells and makes new
  // ones. The OK callback therefore goes through a handle and does nothing once the cell is gone.
  engine::Handle<UI_Artifact_GridItem> hSelf(this);
  UIManager::Instance()->OpenMessageBox(
      eMessageBoxTitleType::STRING_MSG_TITLE_BUY, strText, eMessageBoxType::OK_CANCEL,
      [hSelf, bGuild] {
        if (UI_Artifact_GridItem* pSelf = hSelf.Get()) bGuild ? pSelf->OnGuildSubmit() : pSelf->OnSubmit();
      },
      [] {}, eUIType::Pf_Ui_Priority_2);
}

// The condition is tested at the click, not taken from the last Refresh, so an artifact that has
// become free since then is requested without the price box.
void UI_Artifact_GridItem::OnClickBuy() {
  if (!m_ArtifactTableData) return;
  if (_IsConditionComplete()) {
    OnSubmit();
  } else {
    _OpenBuyBox(false);
  }
}

void UI_Artifact_GridItem::OnSubmit() {
  if (!m_ArtifactTableData || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendArtifactBuy(m_ArtifactTableData->ITEM_TKEY(),
                                                    OnPacketComplete::Bind(this, &UI_Artifact_GridItem::OnReceivedBuy));
}

// The player's record is fetched again at the click; without one nothing is sent.
void UI_Artifact_GridItem::OnClickLevelUP() {
  const BaseItemTemplate* pItem = m_ArtifactTableData ? ItemOf(m_ArtifactTableData->ITEM_TKEY()) : nullptr;
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  const ItemInstanceData* pRecord = pItem && pItems ? pItems->GetItem(pItem) : nullptr;
  if (!pRecord || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendWeaponLevelup(
      pRecord, 1, OnPacketComplete::Bind(this, &UI_Artifact_GridItem::OnReceivedLevelUP));
}

// The whole grid is redrawn because the cells can draw on the same stock. If 100 of 150 is spent
// here, another cell priced at 80 in the same item has to lock, as 50 is left. A cell without a
// parent redraws itself alone.
void UI_Artifact_GridItem::_RefreshAll() {
  if (!m_parentHandler) {
    Refresh();
    return;
  }
  m_parentHandler->RefreshGridData();
  if (m_parentHandler->IS_GUILD_ARTIFACT()) {
    m_parentHandler->RefreshGuildItem();
  } else {
    m_parentHandler->RefreshRebirthStone();
  }
}

void UI_Artifact_GridItem::_PlayEffect() {
  const engine::Prefab* pEffect = m_EffectTemplate.Get();
  if (!pEffect || !GameObjectPoolManager::HasInstance()) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  // The cast is there because the handle holds a const prefab and the pool is given a non-const
  // one.
  engine::GameObject* pObject = pPool->GetPoolData(const_cast<engine::Prefab*>(pEffect), true);
  if (!pObject) return;
  // A missing position does not stop the effect; it plays under the parent the pool gave it.
  if (engine::Transform* pPosition = m_EffectPosition.Get()) pObject->GetTransform()->SetParent(pPosition, false);
  pPool->ReleasePoolData(pObject, kEffectSeconds);
}

void UI_Artifact_GridItem::OnReceivedBuy(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // The handle is taken before the refresh and tested after it, so the effect is not started from
  // a cell that went away meanwhile. A failed request refreshes too, but plays nothing.
  engine::Handle<UI_Artifact_GridItem> hSelf(this);
  _RefreshAll();
  if (eResult == ePacketResult::SUCCESS && hSelf) _PlayEffect();
}

void UI_Artifact_GridItem::OnReceivedLevelUP(ePacketMessageType eType, ePacketResult eResult,
                                             const json::NodePtr& body) {
  OnReceivedBuy(eType, eResult, body);
}

void UI_Artifact_GridItem::OnClickGuildBuy() {
  if (!m_ArtifactTableData) return;
  if (_IsConditionComplete()) {
    OnGuildSubmit();
  } else {
    _OpenBuyBox(true);
  }
}

// One request serves both buying and levelling a guild artifact, so it carries the item key and no
// level.
void UI_Artifact_GridItem::OnGuildSubmit() {
  if (!m_ArtifactTableData || !ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendGuildArtifactBuyAndUpgrade(
      m_ArtifactTableData->ITEM_TKEY(), AnswerWhileAlive(this, &UI_Artifact_GridItem::OnReceivedGuildArtifact));
}

void UI_Artifact_GridItem::OnClickGuildLevelUP() {
  if (!m_ArtifactTableData || !ItemOf(m_ArtifactTableData->ITEM_TKEY())) return;
  OnGuildSubmit();
}

void UI_Artifact_GridItem::OnReceivedGuildArtifact(ePacketMessageType, ePacketResult eResult, const json::NodePtr&) {
  // The player's guild records are not kept on the device yet, so a success has nothing to bind.
  engine::Handle<UI_Artifact_GridItem> hSelf(this);
  // The redraw works from the record and tablet count already held on the device, as the answer's
  // body is not read.
  _RefreshAll();
  if (eResult == ePacketResult::SUCCESS && hSelf) _PlayEffect();
}

// ---- UI_Artifact_Main ----

void UI_Artifact_Main::BuildTemplate(engine::GameObject& root, bool bGuild) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", bGuild ? "Guild artifacts" : "Artifacts");
  engine::GameObject* pGrid = AddChild(root, kGrid);
  pGrid->AddComponent<ui::GridLayoutGroup>()->SetCellSize({940, 260});
  AddChild(root, "Image_Count")->AddComponent<ui::Image>();
  AddLabel(root, kCountLabel, "0");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Artifact_Main>();
  pMain->m_bGuildArtifact = bGuild;
  template_build::BindButton(root, kExitButton, pMain, &UI_Artifact_Main::OnClickExit);
}

void UI_Artifact_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_GridLayout) m_GridLayout = ui::FindInChildren(self, kGrid);
  // The cells carry a Label_Count of their own, so this lookup by name belongs here, before
  // OnEnable fills the grid.
  if (!m_CountLabel) m_CountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
}

// The cells are made anew each time the screen is enabled, not just the first time.
void UI_Artifact_Main::OnEnable() {
  Refresh();
  if (m_bGuildArtifact) {
    RefreshGuildItem();
  } else {
    RefreshRebirthStone();
  }
}

// Destroys each cell's whole object, so no empty place stays in the grid. Handles whose cell is
// already gone are skipped.
void UI_Artifact_Main::ClearGridItem() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Artifact_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->GetGameObject());
  }
  m_listGridItem.clear();
}

// The old cells go first, so a missing prefab, grid or table leaves an empty grid instead of
// outdated cells.
void UI_Artifact_Main::Refresh() {
  ClearGridItem();
  engine::Prefab* pPrefab = CellPrefab(m_bGuildArtifact);
  engine::GameObject* pGrid = m_GridLayout.Get();
  if (!pPrefab || !pGrid || !ArtifactTableManager::HasInstance()) return;
  const ArtifactTableManager* pTable = ArtifactTableManager::Instance();
  const auto& dicRows = m_bGuildArtifact ? pTable->DIC_GUILD_ARTIFACT_TABLE_DATA() : pTable->DIC_ARTIFACT_TABLE_DATA();
  for (const auto& entry : dicRows) {
    const ArtifactTableData* pRow = entry.second.get();
    engine::GameObject* pObject = engine::Instantiate(*pPrefab, pGrid->GetTransform());
    auto* pCell = pObject ? pObject->GetComponent<UI_Artifact_GridItem>() : nullptr;
    if (!pCell) continue;
    // The cell's data has to be set before its Refresh, which returns at once without a row and
    // treats a cell without a parent as a personal one.
    pCell->ARTIFACT_TABLE_DATA(pRow);
    pCell->PARENT_HANDLER(this);
    if (m_bGuildArtifact) {
      const auto it = m_dicGuildArtifact.find(pRow->ITEM_TKEY());
      // Null marks the artifact as not owned. The pointer survives inserts of other keys, since
      // std::map does not move its nodes, but not the removal of its record.
      pCell->GUILD_ARTIFACT(it != m_dicGuildArtifact.end() ? &it->second : nullptr);
      pCell->OTHER_GUILD(m_bOtherGuild);
    }
    pCell->Refresh();
    m_listGridItem.emplace_back(pCell);
  }
}

// Redraws the cells in place. Their guild record pointers stay as Refresh set them, so a record
// added to the map needs a full Refresh to show.
void UI_Artifact_Main::RefreshGridData() {
  for (const auto& hCell : m_listGridItem) {
    if (UI_Artifact_GridItem* pCell = hCell.Get()) pCell->Refresh();
  }
}

void UI_Artifact_Main::RefreshRebirthStone() {
  const ItemInstanceManager* pItems = SelfManager<ItemInstanceManager>();
  SetText(m_CountLabel,
          VornaGlobal::ConvertVornaNumber(pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_REBIRTH) : 0, 0));
}

void UI_Artifact_Main::RefreshGuildItem() {
  SetText(m_CountLabel, VornaGlobal::ConvertVornaNumber(m_dGuildAncientTablet, 0));
}

// GUILD_INFO has to be set before this call: without it, or with an id of 0, the player's own
// guild is shown. The other-guild flag reaches the cells when the answer makes them anew.
void UI_Artifact_Main::RequestGuildArtifact() {
  if (m_SimpleInstanceData && m_SimpleInstanceData->UNIQUE_ID != 0) {
    m_bOtherGuild = true;
    if (ClientNetworkManager::HasInstance()) {
      ClientNetworkManager::Instance()->SendGuildArtifactList(
          m_SimpleInstanceData->UNIQUE_ID, AnswerWhileAlive(this, &UI_Artifact_Main::OnReceivedGuildArtifactList));
    }
    return;
  }
  RefreshSelfGuildArtifact();
}

void UI_Artifact_Main::RefreshSelfGuildArtifact() {
  // The player's guild records are not kept on the device yet: the own guild owns nothing here.
  m_dicGuildArtifact.clear();
  // With the map empty each cell gets a null record, so every guild artifact shows as for sale or
  // free.
  Refresh();
}

void UI_Artifact_Main::OnReceivedGuildArtifactList(ePacketMessageType, ePacketResult, const json::NodePtr& body) {
  // The cells point into the map: they go before it changes.
  ClearGridItem();
  for (GuildArtifactInstanceData& record : GuildArtifactInstanceData::ReadList(body)) {
    // The key is copied out first because the record is moved in the call that uses it. If a key
    // comes twice, the later record replaces the earlier one.
    std::string strKey = record.ITEM_TKEY();
    m_dicGuildArtifact.insert_or_assign(std::move(strKey), std::move(record));
  }
  Refresh();
}

void UI_Artifact_Main::OnClickExit() { growth_screen::CloseScreen(SelfObject()); }
