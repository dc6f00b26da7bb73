/*
 * Builds and drives the ladder screen: a row of stage tiles, one shared reward preview and the
 * buttons that open the popups. Enabling the screen looks up the player's run, hands itself to the
 * tiles as their parent and redraws them, and each tile compares its own number with the run's
 * current stage. The same comparison decides what a tap does: show the preview for a later stage
 * or load a popup for the current or a cleared one. Popups are filled in callbacks that hold
 * handles, so a screen that has gone by then is noticed.
 */
#include "screens/modes/UI_BattleSoul_Main.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "modes/BattleSoulInstanceData.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/BattleSoulTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "screens/modes/UI_BattleSoul_Character_Management_Popup.h"
#include "screens/modes/UI_BattleSoul_Stage_Popup.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddImage;
using template_build::AddLabel;
using template_build::BindButton;
using widget_util::SetActive;
using widget_util::SetIcon;
using widget_util::SetText;

// The ladder row of a stage; none outside 1 ... the ladder's length, or without a ladder.
const BattleSoulStageTemplateData* LadderRow(const BattleSoulInstanceData* pRun, int32_t nStage) {
  // A missing run and a run without a template both end up as a null template, so the next line
  // handles them with one test.
  const BattleSoulTemplateData* pTemplate = pRun ? pRun->TEMPLATE_DATA() : nullptr;
  // The test for a stage below 1 must come before the cast to size_t, where a negative number
  // would turn into a huge one.
  if (!pTemplate || !BattleSoulTemplateManager::HasInstance() || nStage < 1) return nullptr;
  const auto* pLadder =
      BattleSoulTemplateManager::Instance()->GetBattleSoulStageTemplateData(pTemplate->BATTLE_SOUL_STAGE_LIST_KEY());
  // Stages count from 1 and the vector from 0. With a ladder of 10 rows, stage 10 passes and reads
  // index 9, while stage 11 returns null.
  if (!pLadder || static_cast<size_t>(nStage) > pLadder->size()) return nullptr;
  // The row still belongs to the ladder's list, so the caller gets a borrowed pointer and must not
  // delete it.
  return (*pLadder)[static_cast<size_t>(nStage - 1)].get();
}

// Adds a package's entries behind those already in the list, so the order of the calls is the
// order of the reward slots. A package that cannot be found adds nothing and leaves the earlier
// entries as they are.
void AppendPackage(ItemPackageInfoList& listEntry, const std::string& strPackage) {
  const ItemPackageTemplate* pPackage = strPackage.empty() || !RewardPackageManager::HasInstance()
                                            ? nullptr
                                            : RewardPackageManager::Instance()->GetItemPackageTemplate(strPackage);
  if (pPackage)
    listEntry.insert(listEntry.end(), pPackage->LIST_TOTAL_PACKAGE_INFO().begin(),
                     pPackage->LIST_TOTAL_PACKAGE_INFO().end());
}

}  // namespace

// Finds the player's run for the default template. The result is null when the user, the run
// manager, the template manager or the default template is missing, so callers have to test it.
BattleSoulInstanceData* LadderRun() {
  UserData* pSelf = SelfUser();
  const auto* pRuns = pSelf ? pSelf->GetManager<BattleSoulInstanceManager>() : nullptr;
  const BattleSoulTemplateData* pTemplate = BattleSoulTemplateManager::HasInstance()
                                                ? BattleSoulTemplateManager::Instance()->GetDefaultTemplateData()
                                                : nullptr;
  return pRuns && pTemplate ? pRuns->GetInstanceData(pTemplate) : nullptr;
}

// Without a run the ladder counts as standing at stage 1: the first tile is marked as the next
// fight and the others behave as later stages.
int32_t LadderCurrentStage(const BattleSoulInstanceData* pRun) { return pRun ? pRun->STAGE_NUMBER() : 1; }

// Lists the clear package and then the bonus package of the stage and puts one entry in each slot.
// With no row for the stage the list stays empty and every slot ends up hidden.
void stLadderRewardSlots::Show(const BattleSoulInstanceData* pRun, int32_t nStage) const {
  const UserData* pSelf = SelfUser();
  // Reward counts depend on the account level; without a user they are worked out for level 1.
  const int32_t nAccountLevel = pSelf ? pSelf->GetAccountLevel() : 1;
  ItemPackageInfoList listEntry;
  if (const BattleSoulStageTemplateData* pRow = LadderRow(pRun, nStage)) {
    AppendPackage(listEntry, pRow->CLEAR_PACKAGE());
    AppendPackage(listEntry, pRow->BONUS_PACKAGE());
  }
  // Hide every slot first, because the same slots serve one stage after another. A stage with two
  // rewards would otherwise still show the third of the stage before.
  for (const auto& hObject : m_arrRewardObject) SetActive(hObject, false);
  // Stops at the shorter of the two lists: five entries and four slots show the first four, and
  // the fifth is dropped silently.
  for (size_t i = 0; i < listEntry.size() && i < m_arrRewardObject.size(); ++i) {
    const BaseItemTemplate* pItem = ItemTemplateManager::HasInstance()
                                        ? ItemTemplateManager::Instance()->GetItemTemplate(listEntry[i]->DATA_KEY)
                                        : nullptr;
    // An entry whose item is unknown leaves its slot hidden. Later entries keep their own index,
    // so a gap stays in the row instead of the rest moving up.
    if (!pItem) continue;
    SetActive(m_arrRewardObject[i], true);
    // The icon and label arrays are checked on their own, so a slot set up without one of them
    // still shows the other.
    if (i < m_arrRewardIconImage.size()) SetIcon(m_arrRewardIconImage[i].Get(), pItem->ICON_NAME());
    if (i < m_arrRewardCountLabel.size())
      SetText(m_arrRewardCountLabel[i], VornaGlobal::ConvertVornaNumber(listEntry[i]->GetMaxCount(nAccountLevel), 0));
  }
}

// ---- UI_BattleSoul_StageGridItem ----

void UI_BattleSoul_StageGridItem::Refresh() {
  const UI_BattleSoul_Main* pParent = PARENT_HANDLER();
  if (!pParent) return;
  const int32_t nCurrent = LadderCurrentStage(pParent->BATTLE_SOUL_INSTANCE_DATA());
  // With the current stage at 4, tile 3 shows only the on object, tile 4 shows the off object with
  // the select mark over it, and tile 5 shows the off object alone. On and off are exact
  // opposites, so one of them is always chosen.
  SetActive(m_selectObject, m_StageNumber == nCurrent);
  SetActive(m_onObject, m_StageNumber < nCurrent);
  SetActive(m_offObject, m_StageNumber >= nCurrent);
  // The on and off objects each carry a number label of their own, so both are written whichever
  // one is visible.
  for (const auto& hLabel : m_arrStageNumberLabel) SetText(hLabel, std::to_string(m_StageNumber));
}

void UI_BattleSoul_StageGridItem::OnClickTouch() {
  UI_BattleSoul_Main* pParent = PARENT_HANDLER();
  if (!pParent) return;
  const int32_t nCurrent = LadderCurrentStage(pParent->BATTLE_SOUL_INSTANCE_DATA());
  // A later stage has no popup to load; the parent moves its shared preview to this tile instead.
  if (m_StageNumber > nCurrent) {
    pParent->OnClickPreviewReward(m_StageNumber);
    return;
  }
  // Only the current stage and lower ones get here. At stage 4, tile 4 opens the info popup and
  // tiles 1 to 3 the clear info popup. Both are filled by the same callback.
  const eUIType eType = m_StageNumber == nCurrent ? eUIType::Pf_Ui_Dragon_Lair_Stage_Info_Popup
                                                  : eUIType::Pf_Ui_Dragon_Lair_Stage_Clear_Info_Popup;
  // The callback may run after this tile is gone, so it captures a handle and looks the tile up
  // again rather than keeping a raw this.
  engine::Handle<UI_BattleSoul_StageGridItem> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eType,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        if (UI_BattleSoul_StageGridItem* pSelf = hSelf.Get()) pSelf->_LoadComplete(pMakeUI);
      },
      false);
}

// Both popup types are expected to carry a UI_BattleSoul_Stage_Popup component; if it or the
// parent is missing, the object is neither filled nor stacked.
void UI_BattleSoul_StageGridItem::_LoadComplete(engine::GameObject* pMakeUI) {
  auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_BattleSoul_Stage_Popup>() : nullptr;
  const UI_BattleSoul_Main* pParent = PARENT_HANDLER();
  if (!pPopup || !pParent) return;
  // Stage and run are set before Refresh so that it draws this tile's data. The run is read from
  // the parent now, not at the tap, so it is the one the screen holds when loading ends.
  pPopup->SELECT_STAGE(m_StageNumber);
  pPopup->BATTLE_SOUL_INSTANCE_DATA(pParent->BATTLE_SOUL_INSTANCE_DATA());
  pPopup->Refresh();
  UIManager::Instance()->AddStackUI(pMakeUI, false);
}

// ---- UI_BattleSoul_Stage_Preview_Reward ----

void UI_BattleSoul_Stage_Preview_Reward::Refresh() {
  if (m_pRun) _RefreshRewardItem();
}

// Does not test the run itself. With a null run Show finds no row and hides every slot, which is
// why Refresh checks first and leaves the slots alone.
void UI_BattleSoul_Stage_Preview_Reward::_RefreshRewardItem() { m_RewardSlots.Show(m_pRun, m_nSelectStage); }

// Only hides the preview. The object must stay alive, because OnClickPreviewReward moves and shows
// the same one again.
void UI_BattleSoul_Stage_Preview_Reward::OnClickExit() { SelfObject()->SetActive(false); }

// ---- UI_BattleSoul_Main ----

void UI_BattleSoul_Main::RegisterTemplate() {
  // The key is the name of the enum value, which ties the builder to the type that is used when
  // the screen is asked for.
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair)), &BuildTemplate);
}

void UI_BattleSoul_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pMain = root.AddComponent<UI_BattleSoul_Main>();
  AddLabel(root, "Label_Title", "Dragon Lair");
  AddButton(root, "Btn_Exit", "Label", "X");
  BindButton(root, "Btn_Exit", pMain, &UI_BattleSoul_Main::OnClickExit);

  engine::GameObject* pStages = AddChild(root, "Stages");
  for (int n = 1; n <= kStages; ++n) {
    const std::string strTile = "Stage_" + std::to_string(n);
    // The new tile is a button, and its handler component sits on the same object; the number
    // stored in it drives both its look and its tap.
    engine::GameObject* pTile = AddButton(*pStages, strTile.c_str(), "Label_Stage", "Stage");
    auto* pItem = pTile->AddComponent<UI_BattleSoul_StageGridItem>();
    pItem->m_StageNumber = n;
    engine::GameObject* pOff = AddImage(*pTile, UI_BattleSoul_StageGridItem::kOffObject);
    engine::GameObject* pOn = AddImage(*pTile, UI_BattleSoul_StageGridItem::kOnObject);
    pItem->m_offObject = pOff;
    pItem->m_onObject = pOn;
    pItem->m_arrStageNumberLabel.emplace_back(AddLabel(*pOff, "Label_Number", ""));
    pItem->m_arrStageNumberLabel.emplace_back(AddLabel(*pOn, "Label_Number", ""));
    AddLabel(*pOn, "Label_Cleared", "Cleared");
    // Created after the off and on objects so that the mark is drawn above them.
    pItem->m_selectObject = AddImage(*pTile, UI_BattleSoul_StageGridItem::kSelectObject);
    AddLabel(*pItem->m_selectObject.Get(), "Label", "Next fight");
    // The button is found by name under its parent, so this must be the same string the tile was
    // created with.
    BindButton(*pStages, strTile.c_str(), pItem, &UI_BattleSoul_StageGridItem::OnClickTouch);
    pMain->m_arrStageHandler.emplace_back(pItem);
  }
  // The anchors come after the tiles, so a preview under one is drawn above every tile.
  engine::GameObject* pAnchors = AddChild(root, "Anchors");
  // Added in stage order, so stage n has its anchor at index n - 1. OnClickPreviewReward depends
  // on that.
  for (int n = 1; n <= kStages; ++n)
    pMain->m_arrPreviewRewardPosition.emplace_back(AddChild(*pAnchors, ("Anchor_" + std::to_string(n)).c_str()));

  // The preview waits under the first anchor; a tile moves it under its own.
  engine::GameObject* pPreview = AddImage(*pMain->m_arrPreviewRewardPosition.front().Get(), "Preview");
  auto* pPreviewHandler = pPreview->AddComponent<UI_BattleSoul_Stage_Preview_Reward>();
  AddLabel(*pPreview, "Label_Title", "Clear rewards");
  // Object, icon and label are appended together, which keeps one index valid for the same slot
  // across the three arrays that Show walks.
  for (int i = 1; i <= kRewardSlots; ++i) {
    engine::GameObject* pSlot = AddImage(*pPreview, ("Reward_" + std::to_string(i)).c_str());
    pPreviewHandler->m_RewardSlots.m_arrRewardObject.emplace_back(pSlot);
    pPreviewHandler->m_RewardSlots.m_arrRewardIconImage.emplace_back(
        AddImage(*pSlot, "Icon")->GetComponent<ui::Image>());
    pPreviewHandler->m_RewardSlots.m_arrRewardCountLabel.emplace_back(AddLabel(*pSlot, "Count", ""));
  }
  AddButton(*pPreview, "Btn_Exit", "Label", "X");
  BindButton(*pPreview, "Btn_Exit", pPreviewHandler, &UI_BattleSoul_Stage_Preview_Reward::OnClickExit);
  pPreview->SetActive(false);
  pMain->m_previewHandler = pPreviewHandler;

  AddButton(root, "Btn_CharacterManagement", "Label", "Heroes");
  AddButton(root, "Btn_InitStage", "Label", "Back to stage 1");
  AddButton(root, "Btn_Help", "Label", "?");
  BindButton(root, "Btn_CharacterManagement", pMain, &UI_BattleSoul_Main::OnClickCharacterManagement);
  BindButton(root, "Btn_InitStage", pMain, &UI_BattleSoul_Main::OnClickInitStage);
  BindButton(root, "Btn_Help", pMain, &UI_BattleSoul_Main::OnClickHelp);

  // The help panel is added last so that it covers the tiles, the preview and the buttons while it
  // is open.
  engine::GameObject* pHelp = AddImage(root, "Help");
  AddLabel(*pHelp, "Label_Help",
           "Climb the ladder against other players' saved teams. Your heroes keep the HP they have left from "
           "fight to fight, and so does the opponent: a fallen hero stays down until it is revived.");
  AddButton(*pHelp, "Btn_Close", "Label", "OK");
  BindButton(*pHelp, "Btn_Close", pMain, &UI_BattleSoul_Main::OnClickHelpClose);
  pHelp->SetActive(false);
  pMain->m_helpObject = pHelp;
}

void UI_BattleSoul_Main::Awake() {
  // On the screen stack, so a fight's start can hide it beneath the battle.
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackUI(SelfObject(), false);
}

// Runs each time the screen is enabled, so the run is looked up again then. The order matters:
// tiles read the run through their parent, and a tile without a parent returns from Refresh
// without drawing anything.
void UI_BattleSoul_Main::OnEnable() {
  m_pRun = LadderRun();
  for (const auto& hTile : m_arrStageHandler) {
    if (UI_BattleSoul_StageGridItem* pTile = hTile.Get()) pTile->PARENT_HANDLER(this);
  }
  Refresh();
}

// Redraws the tiles from the run already held; it does not look the run up again. A tile that has
// been destroyed gives a null handle and is skipped.
void UI_BattleSoul_Main::Refresh() {
  for (const auto& hTile : m_arrStageHandler) {
    if (UI_BattleSoul_StageGridItem* pTile = hTile.Get()) pTile->Refresh();
  }
}

void UI_BattleSoul_Main::OnClickPreviewReward(int32_t nSelectStage) {
  UI_BattleSoul_Stage_Preview_Reward* pPreview = m_previewHandler.Get();
  // The lower bound is tested first, so the subtraction and cast never see a stage below 1. With
  // 10 anchors, stage 10 uses index 9 and stage 11 is ignored.
  if (!pPreview || nSelectStage < 1 || static_cast<size_t>(nSelectStage - 1) >= m_arrPreviewRewardPosition.size())
    return;
  engine::GameObject* pAnchor = m_arrPreviewRewardPosition[static_cast<size_t>(nSelectStage - 1)].Get();
  if (!pAnchor) return;
  // There is one preview for all stages, so asking for another stage moves it away from the tile
  // it was under.
  pPreview->SelfTransform()->SetParent(pAnchor->GetTransform(), false);
  // Run and stage have to be in place before the slots are drawn below, since Show receives both
  // from these fields.
  pPreview->BATTLE_SOUL_INSTANCE_DATA(m_pRun);
  pPreview->SELECT_STAGE(nSelectStage);
  pPreview->SelfObject()->SetActive(true);
  if (m_pRun) pPreview->_RefreshRewardItem();
}

void UI_BattleSoul_Main::OnClickCharacterManagement() {
  engine::Handle<UI_BattleSoul_Main> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Dragon_Lair_Character_Management_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        const UI_BattleSoul_Main* pSelf = hSelf.Get();
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_BattleSoul_Character_Management_Popup>() : nullptr;
        if (!pSelf || !pPopup) return;
        // The popup gets the run before Refresh, so its first drawing already has the data. If
        // this screen has gone in the meantime, the popup is left unfilled.
        pPopup->BATTLE_SOUL_INSTANCE_DATA(pSelf->BATTLE_SOUL_INSTANCE_DATA());
        pPopup->Refresh();
      },
      false);
}

void UI_BattleSoul_Main::OnClickInitStage() {
  engine::Handle<UI_BattleSoul_Main> hSelf(this);
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Dragon_Lair_Return_Popup,
      [hSelf](eUIType, eUIType, engine::GameObject* pMakeUI) {
        UI_BattleSoul_Main* pSelf = hSelf.Get();
        auto* pPopup = pMakeUI ? pMakeUI->GetComponent<UI_BattleSoul_Return_Popup>() : nullptr;
        // Without a run the popup shows as its template was made.
        if (!pSelf || !pPopup || !pSelf->m_pRun) return;
        // The popup is given the template rather than the run, and this screen as its parent, so
        // that it has something to refresh once the return succeeds.
        pPopup->BATTLE_SOUL_TEMPLATE_DATA(pSelf->m_pRun->TEMPLATE_DATA());
        pPopup->PARENT_HANDLER(pSelf);
        pPopup->Refresh();
      },
      false);
}

// The panel was built with the screen, so opening and closing it only switches it on and off, with
// nothing to load.
void UI_BattleSoul_Main::OnClickHelp() { SetActive(m_helpObject, true); }

void UI_BattleSoul_Main::OnClickHelpClose() { SetActive(m_helpObject, false); }

void UI_BattleSoul_Main::OnClickExit() {
  // The last stacked screen to close brings the campaign's root screens back.
  if (UIManager::HasInstance()) UIManager::Instance()->CloseForceStackUI();
}
