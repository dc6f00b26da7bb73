/*
 * Drives the rebirth popups: one shows the expected stones for three rebirth types, one offers a
 * single type for a cost or an ad, and one lists the rewards. A choice in the first is confirmed
 * in a message box and sent a frame later, while the ad popup sends directly; both meet in the
 * static SendRebirth. The reply handler closes the popups, then either reports failure or passes
 * the reward array to GameManager. Screens are carried across waits and callbacks as handles,
 * since a popup may be gone before the answer comes. The ad popup needs its rebirth info, and the
 * success popup its reward array, before Refresh.
 */
#include "screens/growth/UI_Rebirth.h"

#include <algorithm>
#include <string>
#include <utility>

#include "account/AppsFlyerManager.h"
#include "account/OrvelADSManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_PopupComponents.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eMessageBoxType.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/FactorTable.h"
#include "data/InstanceTypes.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/ItemTypes.h"
#include "data/StatType.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "stage/GameManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddButton;
using template_build::AddChild;
using template_build::AddLabel;

// The rules' percentages are single-precision: 20 % of 100 stones is 19.9999995, not 20.
const double kPercent = static_cast<double>(0.01f);

// Null until there is both a user manager and a user of one's own; OwnedCount turns that into a
// stock of 0.
const ItemInstanceManager* SelfItems() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
}

// With no item manager the count is 0, so any positive cost then reads as not affordable.
double OwnedCount(const std::string& strKey) {
  const ItemInstanceManager* pItems = SelfItems();
  return pItems ? pItems->GetItemCount(strKey) : 0;
}

using widget_util::FormatText;
using widget_util::Localised;
using widget_util::SetText;

// A cost in plain text, in the failure colour while the player owns less.
void SetCost(const engine::Handle<ui::Label>& hLabel, const stRebirthInfo& info) {
  ui::Label* pLabel = hLabel.Get();
  if (!pLabel) return;
  pLabel->SetText(text::FormatGeneral(info.COST_COUNT));
  // Owning exactly the cost is enough: 50 of 50 takes the success colour, 49 of 50 the failure
  // colour.
  pLabel->SetColor(OwnedCount(info.COST_TKEY) >= info.COST_COUNT ? VornaGlobal::GetSuccessColor()
                                                                 : VornaGlobal::GetFailedColor());
}

// Does nothing for a screen that has already been destroyed. CloseStackPopupUI takes no screen, so
// the stack decides which popup goes; a screen outside the stack is destroyed directly.
void CloseTop(engine::GameObject* pScreen) {
  if (!engine::IsAlive(pScreen) || !UIManager::HasInstance()) return;
  UIManager* pUI = UIManager::Instance();
  if (pUI->HasStackPopupUI(pScreen)) {
    pUI->CloseStackPopupUI();
  } else {
    pUI->DestroyUI(pScreen);
  }
}

// Items and tombs keep their pictures in different template tables, so the entry's type selects
// the table. An unknown key or another type gives an empty name.
std::string RewardIconName(eInstanceDataType eType, const std::string& strKey) {
  if (eType == eInstanceDataType::ITEM_DATA) {
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
    return pItem ? pItem->ICON_NAME() : std::string();
  }
  if (eType == eInstanceDataType::TOMB_DATA) {
    const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(strKey);
    return pTomb ? pTomb->BACK_GROUND_WAIT_IMAGE() : std::string();
  }
  return {};
}

// The handle is taken by value because the coroutine outlives the call that starts it; the copy in
// its frame stays usable after the wait, even if the screen does not.
engine::Routine SendNextFrame(engine::Handle<engine::GameObject> hScreen, eRebirthType eType) {
  // The message box is still closing on this frame.
  co_await engine::NextFrame{};
  // The close count is 1: the message box is no longer open by then, which leaves just the rebirth
  // popup to close.
  UI_Rebirth_Main::SendRebirth(hScreen, 1, eType);
}

// Null while the UI bundle is not loaded; the success popup then has no prefab and shows no cells.
engine::Prefab* RewardCellPrefab() {
  assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI);
  return pBundle ? pBundle->LoadTemplate(UI_Reward_Wealth_GridItem::kTemplateName) : nullptr;
}

}  // namespace

void RegisterRebirthTemplates() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Rebirth)),
                                          &UI_Rebirth_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Rebirth_Success_Popup)),
                                          &UI_Rebirth_Success_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Rebirth_ADS_Popup)),
                                          &UI_Rebirth_ADS_Popup::BuildTemplate);
  // The cell template is registered only if nobody has done so yet. It has to exist before the
  // success popup's template is built, because that step already loads it.
  if (!assets::AssetRegistry::HasTemplate(UI_Reward_Wealth_GridItem::kTemplateName)) {
    UI_Reward_Wealth_GridItem::RegisterTemplate();
  }
}

// ---- UI_Rebirth_Main ----

void UI_Rebirth_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Rebirth");
  AddLabel(root, kCurrentStageLabel, "");
  AddLabel(root, kInCompleteStoneCountLabel, "");
  AddLabel(root, kDesc1Label, "");
  AddLabel(root, kDesc2Label, "");
  // The time label is a child of this object, so RefreshTime can hide the whole block with one
  // switch.
  engine::GameObject* pTime = AddChild(root, kTimeObject);
  AddLabel(*pTime, kTimeLabel, "");
  engine::GameObject* pReward = AddChild(root, kRewardObject);
  AddChild(*pReward, kRewardBoxIcon)->AddComponent<ui::Image>();
  AddLabel(*pReward, kRewardStageLabel, "");
  AddLabel(root, "Label_RowNormal", "x1");
  AddLabel(root, "Label_RowDouble", "x2");
  AddLabel(root, "Label_RowTriple", "x3");
  AddLabel(root, kNormalCompleteStoneCountLabel, "");
  AddLabel(root, kDoubleCompleteStoneCountLabel, "");
  AddLabel(root, kTripleCompleteStoneCountLabel, "");
  AddButton(root, kNormalButton, "Label", "Rebirth");
  // The cost label is the button's own caption; it starts empty and Refresh writes the price into
  // it. The triple button works the same way.
  AddButton(root, kDoubleButton, kDoubleCostCountLabel, "");
  AddButton(root, kTripleButton, kTripleCostCountLabel, "");
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  // Comes after the widgets that Awake looks for and before the bindings that need the pointer.
  auto* pMain = root.AddComponent<UI_Rebirth_Main>();
  template_build::BindButton(root, kNormalButton, pMain, &UI_Rebirth_Main::OnClickNormal);
  template_build::BindButton(root, kDoubleButton, pMain, &UI_Rebirth_Main::OnClickDouble);
  template_build::BindButton(root, kTripleButton, pMain, &UI_Rebirth_Main::OnClickTriple);
  template_build::BindButton(root, kExitButton, pMain, &UI_Rebirth_Main::OnClickExit);
}

void UI_Rebirth_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  // Looks a label up only while its handle is empty, so a handle assigned beforehand is kept.
  const auto label = [&self](engine::Handle<ui::Label>& hLabel, const char* szName) {
    if (!hLabel) hLabel = ui::FindWidget<ui::Label>(self, szName);
  };
  label(m_inCompleteStoneCountLabel, kInCompleteStoneCountLabel);
  label(m_currentStageLabel, kCurrentStageLabel);
  label(m_TripleCostCountLabel, kTripleCostCountLabel);
  label(m_TripleCompleteStoneCountLabel, kTripleCompleteStoneCountLabel);
  label(m_DoubleCostCountLabel, kDoubleCostCountLabel);
  label(m_DoubleCompleteStoneCountLabel, kDoubleCompleteStoneCountLabel);
  label(m_NormalCompleteStoneCountLabel, kNormalCompleteStoneCountLabel);
  label(m_Desc_1_Label, kDesc1Label);
  label(m_Desc_2_Label, kDesc2Label);
  label(m_TimeLabel, kTimeLabel);
  label(m_RewardStageLabel, kRewardStageLabel);
  if (!m_TimeObject) m_TimeObject = ui::FindInChildren(self, kTimeObject);
  if (!m_RewardObject) m_RewardObject = ui::FindInChildren(self, kRewardObject);
  if (!m_RewardBoxIcon) m_RewardBoxIcon = ui::FindWidget<ui::Image>(self, kRewardBoxIcon);
  // Built once and stored, so that OnEnable adds and OnDisable removes the same delegate.
  m_PacketListener = OnPacketComplete::Bind(this, &UI_Rebirth_Main::_OnPacketComplete);
}

// Refreshes first, so a popup shown again has current numbers without waiting for a packet, then
// starts listening and counting time. OnDisable undoes both.
void UI_Rebirth_Main::OnEnable() {
  Refresh();
  if (ClientNetworkManager::HasInstance()) ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Add(m_PacketListener);
  m_TimeRoutine = StartRoutine(_UpdateTime());
}

// Without this a hidden popup would go on redrawing with each packet, and every further OnEnable
// would add another listener and another timer.
void UI_Rebirth_Main::OnDisable() {
  if (ClientNetworkManager::HasInstance()) {
    ClientNetworkManager::Instance()->PACKET_COMPLETE_CB.Remove(m_PacketListener);
  }
  if (m_TimeRoutine) StopRoutine(m_TimeRoutine);
  m_TimeRoutine = {};
}

// Type and result are ignored: any finished packet may have changed the stocks or the stage, so
// everything is redrawn.
void UI_Rebirth_Main::_OnPacketComplete(ePacketMessageType, ePacketResult, const json::NodePtr&) { Refresh(); }

// Runs until OnDisable stops it. The time is drawn before the wait, so the label does not stay
// blank for the first second, and the wait counts real seconds.
engine::Routine UI_Rebirth_Main::_UpdateTime() {
  for (;;) {
    RefreshTime();
    co_await engine::WaitRealSeconds{1};
  }
}

void UI_Rebirth_Main::RefreshTime() {
  const StageInstanceData* pRecord =
      GameManager::HasInstance() ? GameManager::Instance()->STAGE_INSTANCE_DATA() : nullptr;
  // A start of 0 stands for no running time, whether there is no stage record or the record has no
  // start; the block is then hidden and its text cleared.
  const int64_t lStart = pRecord ? pRecord->START_TICKS() : 0;
  if (engine::GameObject* pTime = m_TimeObject.Get()) pTime->SetActive(lStart != 0);
  if (lStart == 0) {
    SetText(m_TimeLabel, "");
    return;
  }
  // The elapsed time is worked out afresh from the two tick values on each pass, so a late wake-up
  // does not add up to an error.
  SetText(m_TimeLabel, VornaGlobal::ConvertVornaTime(VornaTimeManager::Instance()->CURRENT_TICKS() - lStart, 4));
}

// Recalculates every number on the popup from the user, the stage record and the rebirth rules. If
// the user or the stage record is missing, the labels keep what they had.
void UI_Rebirth_Main::Refresh() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const StageInstanceData* pRecord =
      GameManager::HasInstance() ? GameManager::Instance()->STAGE_INSTANCE_DATA() : nullptr;
  if (!pSelf || !pRecord) return;
  const RebirthFactory& rules = *RebirthFactory::Instance();

  const int32_t nStage = pRecord->CURRENT_STAGE();
  const ItemInstanceManager* pItems = pSelf->GetManager<ItemInstanceManager>();
  const double dUnrefined = pItems ? pItems->GetItemCount(eItemType::ITEM_TYPE_UNREFIEND_REBIRTH) : 0;
  const ITeamStatSource* pSource = UserData::TeamStats::Get();
  // The stat bonuses come from the first team; without a stat source they count as 0, which leaves
  // the stone count unchanged and the jump at its minimum.
  const FactorTable* pTeam = pSource ? pSource->GetTeamStat(eTeamType::TEAM_1) : nullptr;
  const double dQuantityPer = pTeam ? pTeam->GetFactorData(eStatType::CONTENT_REBIRTH_STONE_QUANTITY_PER) : 0;
  const double dJumpPer = pTeam ? pTeam->GetFactorData(eStatType::CONTENT_STAGE_JUMP_PER) : 0;
  // With 500 unrefined stones and a bonus of 10 this is 500 + 500 * 10 * kPercent, a hair under
  // 550. A zero or negative bonus is ignored.
  const double dStones = dQuantityPer > 0 ? dUnrefined + dUnrefined * dQuantityPer * kPercent : dUnrefined;

  SetText(m_currentStageLabel, std::to_string(nStage));
  SetText(m_inCompleteStoneCountLabel, VornaGlobal::ConvertVornaNumber(dStones, 0));

  const int32_t nAccountLevel = pSelf->GetAccountLevel();
  // The rules give the bonus part only, so 1 is added to get a factor: a buff of 0.5 becomes 1.5,
  // and 550 stones become 825.
  const double dBuff = rules.GetRebirthBuff(nAccountLevel) + 1;
  SetText(m_Desc_1_Label,
          FormatText(Localised(rules.DESC_1()), {text::FormatFixed(dBuff, 2), std::to_string(nAccountLevel)}));
  // The jump grows with the stage but never falls below 1: at 5 percent, stage 10 gives 0.5 and is
  // raised to 1, while stage 300 gives about 15.
  const double dJump = std::max(1.0, dJumpPer * nStage * kPercent);
  // The text takes two values: the jump in whole stages, and the raw percentage with its sign,
  // using the number of decimals set for that stat.
  SetText(m_Desc_2_Label,
          FormatText(Localised(rules.DESC_2()),
                     {text::FormatFixed(dJump, 0),
                      "+" +
                          VornaGlobal::ConvertVornaNumber(
                              dJumpPer, VornaGlobal::GetDecimalPoint(eStatType::CONTENT_STAGE_JUMP_PER)) +
                          "% "}));

  SetText(m_NormalCompleteStoneCountLabel, VornaGlobal::ConvertVornaNumber(dStones * dBuff, 0));
  stRebirthInfo info;
  // A type without a rule keeps its labels as they were. The same info variable serves both
  // lookups, so its values must be used before the next one.
  if (rules.GetRebirthInfo(eRebirthType::DOUBLE, info)) {
    SetCost(m_DoubleCostCountLabel, info);
    // The multiple comes on top of the account buff: 550 stones with a factor of 1.5 and a
    // multiple of 2 show as 1650.
    SetText(m_DoubleCompleteStoneCountLabel, VornaGlobal::ConvertVornaNumber(dBuff * dStones * info.MULTIPLE, 0));
  }
  if (rules.GetRebirthInfo(eRebirthType::TRIPLE, info)) {
    SetCost(m_TripleCostCountLabel, info);
    SetText(m_TripleCompleteStoneCountLabel, VornaGlobal::ConvertVornaNumber(dBuff * dStones * info.MULTIPLE, 0));
  }

  stRebirthPetBuff pet;
  // Whether a pet reward is offered depends on the current stage alone; without one, the reward
  // block is switched off at the end, which also hides any older text and icon in it.
  const bool bPet = rules.GetRebirthPetPackage(nStage, pet);
  if (bPet) {
    SetText(m_RewardStageLabel, FormatText(Localised("STRING_REBIRTH_PET"), {std::to_string(nStage)}));
    if (ui::Image* pIcon = m_RewardBoxIcon.Get()) {
      const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(pet.ITEM_KEY);
      std::shared_ptr<ui::Sprite> pSprite =
          pItem && UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(pItem->ICON_NAME()) : nullptr;
      // This test must stay ahead of the next line, because the move empties pSprite. Without a
      // sprite the icon object is hidden.
      pIcon->GetGameObject()->SetActive(pSprite != nullptr);
      pIcon->SetSprite(std::move(pSprite));
    }
  }
  if (engine::GameObject* pReward = m_RewardObject.Get()) pReward->SetActive(bPet);
}

void UI_Rebirth_Main::_AskRebirth(eRebirthType eType) {
  if (!UIManager::HasInstance()) return;
  // The single rebirth's texts are the starting choice, so any type other than DOUBLE and TRIPLE
  // is asked about with them.
  eMessageBoxTitleType eTitle = eMessageBoxTitleType::STRING_MSG_TITLE_REBIRTH_X1;
  eMessageBoxDescType eDesc = eMessageBoxDescType::STRING_MSG_DESC_REBIRTH_X1;
  if (eType == eRebirthType::DOUBLE) {
    eTitle = eMessageBoxTitleType::STRING_MSG_TITLE_REBIRTH_X2;
    eDesc = eMessageBoxDescType::STRING_MSG_DESC_REBIRTH_X2;
  } else if (eType == eRebirthType::TRIPLE) {
    eTitle = eMessageBoxTitleType::STRING_MSG_TITLE_REBIRTH_X3;
    eDesc = eMessageBoxDescType::STRING_MSG_DESC_REBIRTH_X3;
  }
  // The answer can come after this popup has been destroyed, so the callback holds a handle and
  // not the component.
  engine::Handle<engine::GameObject> hSelf(SelfObject());
  // Nothing is sent before the player confirms, and cancelling has no callback. The routine is
  // started through manager_host and not on this popup, so it is not tied to the popup's own life.
  UIManager::Instance()->OpenMessageBox(
      eTitle, eDesc, eMessageBoxType::OK_CANCEL,
      [hSelf, eType] { manager_host::StartRoutine(SendNextFrame(hSelf, eType)); }, nullptr, eUIType::Pf_Ui_Priority_2);
}

// Shared by both popups and static, so it does not need a living screen object. It does not
// compare costs, so a caller that wants a check has to make it first. The close count is held
// until the reply arrives.
void UI_Rebirth_Main::SendRebirth(engine::Handle<engine::GameObject> hScreen, int nCloseCount, eRebirthType eType) {
  if (!ClientNetworkManager::HasInstance()) return;
  ClientNetworkManager::Instance()->SendRebirth(
      static_cast<int32_t>(eType),
      [hScreen, nCloseCount](ePacketMessageType, ePacketResult eResult, const json::NodePtr& body) {
        // The handle is resolved only now; if the screen has gone in the meantime, a null pointer
        // goes on and the closing step is skipped.
        OnCompleteRebirth(hScreen.Get(), nCloseCount, eResult, body);
      });
}

void UI_Rebirth_Main::OnCompleteRebirth(engine::GameObject* pScreen, int nCloseCount, ePacketResult eResult,
                                        const json::NodePtr& body) {
  AppsFlyerManager::Instance()->TutorialCompleteEvent();
  if (engine::IsAlive(pScreen) && UIManager::HasInstance()) {
    UIManager* pUI = UIManager::Instance();
    if (pUI->HasStackPopupUI(pScreen)) {
      // The rebirth popup passes 1 and the ad popup 2, so in the second case one more popup goes
      // with it. For a screen outside the stack the count plays no part and just that screen is
      // destroyed.
      for (int n = 0; n < nCloseCount; ++n) pUI->CloseStackPopupUI();
    } else {
      pUI->DestroyUI(pScreen);
    }
  }
  // By now the popups are closed, whatever the result; on failure the player gets a message box
  // and the rewards are not touched.
  if (eResult != ePacketResult::SUCCESS) {
    if (UIManager::HasInstance()) {
      UIManager::Instance()->OpenMessageBox(eMessageBoxTitleType::STRING_MSG_TITLE_FAIL,
                                            eMessageBoxDescType::STRING_MSG_REBIRTH_FAIL, eMessageBoxType::OK, nullptr,
                                            nullptr, eUIType::Pf_Ui_Priority_2);
    }
    return;
  }
  // A body that is missing or not an object gives a null array, and RebirthComplete is still
  // called with it.
  const json::NodePtr arrReward =
      body && body->IsObject() ? body->Get(GetPacketBodyTypeName(ePacketBodyType::ARRAY_DATA_1)) : nullptr;
  GameManager::Instance()->RebirthComplete(arrReward);
}

void UI_Rebirth_Main::OnClickExit() { CloseTop(SelfObject()); }

// ---- UI_Rebirth_Success_Main ----

void UI_Rebirth_Success_Main::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Rebirth complete");
  AddLabel(root, kCurrentStageLabel, "");
  AddChild(root, kRewardGrid)->AddComponent<ui::GridLayoutGroup>();
  AddButton(root, kExitButton, "Label", "OK");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Rebirth_Success_Main>();
  // The cell prefab is fetched while the template is being built, so the UI bundle must be loaded
  // by then.
  pMain->m_prefabGridItem = RewardCellPrefab();
  template_build::BindButton(root, kExitButton, pMain, &UI_Rebirth_Success_Main::OnClickExit);
}

void UI_Rebirth_Success_Main::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_gridLayoutTransform) m_gridLayoutTransform = ui::FindInChildren(self, kRewardGrid);
  if (!m_CurrentStage) m_CurrentStage = ui::FindWidget<ui::Label>(self, kCurrentStageLabel);
}

// Shows the stage and the summed rewards, and can be repeated, since it removes its earlier cells
// first.
void UI_Rebirth_Success_Main::Refresh() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  const StageInstanceManager* pStages = pSelf ? pSelf->GetManager<StageInstanceManager>() : nullptr;
  const StageInstanceData* pCampaign = pStages ? pStages->GetStageInstanceData(1, 1) : nullptr;
  // Stage 1 is shown when the user, the stage manager or the record is missing.
  SetText(m_CurrentStage, std::to_string(pCampaign ? pCampaign->CURRENT_STAGE() : 1));

  // Runs before the array is checked, so a refresh without rewards leaves an empty grid and not
  // the previous list.
  for (const auto& hCell : m_listGridItem) {
    if (UI_Reward_Wealth_GridItem* pCell = hCell.Get()) engine::Destroy(pCell->SelfObject());
  }
  m_listGridItem.clear();
  if (!m_arrRewardItem || !m_arrRewardItem->IsArray()) return;
  // One cell per key, in the order keys first appear; the first entry of a key names its icon.
  struct stSum {
    std::string m_strKey;
    eInstanceDataType m_eType;
    double m_dCount;
  };
  std::vector<stSum> listSum;
  for (const json::NodePtr& entry : m_arrRewardItem->Elements()) {
    stGameRewardItem reward;
    // An entry that is not an object, has no "TKEY" or cannot be parsed is passed over, and the
    // others still count.
    if (!entry || !entry->IsObject() || !entry->Get("TKEY") || !VornaGlobal::ParseRewardItemDictionary(entry, reward))
      continue;
    // Entries of 10 A, 5 B and 20 A end as 30 A followed by 5 B. The search through a vector keeps
    // that order, where a sorted map would order the cells by key.
    auto it = std::find_if(listSum.begin(), listSum.end(),
                           [&reward](const stSum& sum) { return sum.m_strKey == reward.ITEM_TKEY; });
    if (it == listSum.end()) {
      listSum.push_back({reward.ITEM_TKEY, reward.TYPE, reward.ITEM_COUNT});
    } else {
      it->m_dCount += reward.ITEM_COUNT;
    }
  }
  engine::Prefab* pPrefab = m_prefabGridItem.Get();
  engine::GameObject* pGrid = m_gridLayoutTransform.Get();
  if (!pPrefab || !pGrid) return;
  for (const stSum& sum : listSum) {
    engine::GameObject* pCell = engine::Instantiate(*pPrefab, pGrid->GetTransform());
    auto* pItem = pCell ? pCell->GetComponent<UI_Reward_Wealth_GridItem>() : nullptr;
    if (!pItem) continue;
    pItem->Refresh(RewardIconName(sum.m_eType, sum.m_strKey), sum.m_dCount);
    // Kept as handles so the next Refresh can destroy exactly these cells and skip any that have
    // already gone.
    m_listGridItem.emplace_back(pItem);
  }
}

void UI_Rebirth_Success_Main::OnClickExit() { CloseTop(SelfObject()); }

// ---- UI_Rebirth_ADS_Popup ----

void UI_Rebirth_ADS_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", "Rebirth");
  AddButton(root, kRebirthButton, kCostLabel, "");
  engine::GameObject* pADS = AddButton(root, kADSButton, "Label", "AD");
  // This animator is what OnClickADS plays again after an ad that did not succeed.
  pADS->AddComponent<ui::Animator>();
  AddButton(root, kExitButton, "Label", "X");
  root.AddComponent<UI_PopupStack_Request>();
  auto* pMain = root.AddComponent<UI_Rebirth_ADS_Popup>();
  template_build::BindButton(root, kRebirthButton, pMain, &UI_Rebirth_ADS_Popup::OnClickRebirth);
  template_build::BindButton(root, kADSButton, pMain, &UI_Rebirth_ADS_Popup::OnClickADS);
  template_build::BindButton(root, kExitButton, pMain, &UI_Rebirth_ADS_Popup::OnClickExit);
}

void UI_Rebirth_ADS_Popup::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_CostLabel) m_CostLabel = ui::FindWidget<ui::Label>(self, kCostLabel);
  if (!m_RebirthButton) m_RebirthButton = ui::FindWidget<ui::Button>(self, kRebirthButton);
  if (!m_ADSButton) m_ADSButton = ui::FindWidget<ui::Button>(self, kADSButton);
}

// Label colour and button follow the same comparison, so a price in the failure colour goes with a
// button that cannot be pressed. Both reflect the stock at the time of this call.
void UI_Rebirth_ADS_Popup::Refresh() {
  SetCost(m_CostLabel, m_RebirthInfo);
  if (ui::Button* pButton = m_RebirthButton.Get()) {
    pButton->SetInteractable(OwnedCount(m_RebirthInfo.COST_TKEY) >= m_RebirthInfo.COST_COUNT);
  }
}

void UI_Rebirth_ADS_Popup::OnClickRebirth() {
  // Checked again at the click, because the button's state dates from the last Refresh and the
  // stock may have changed since.
  if (OwnedCount(m_RebirthInfo.COST_TKEY) < m_RebirthInfo.COST_COUNT) return;
  UI_Rebirth_Main::SendRebirth(engine::Handle<engine::GameObject>(SelfObject()), 2, m_RebirthInfo.REBIRTH_TYPE);
}

void UI_Rebirth_ADS_Popup::OnClickADS() {
  if (m_bADSTouch) return;
  // Set before the ad is requested, so further clicks are ignored while it runs and a callback
  // that came at once could still clear it.
  m_bADSTouch = true;
  engine::Handle<UI_Rebirth_ADS_Popup> hSelf(this);
  const eRebirthType eType = m_RebirthInfo.REBIRTH_TYPE;
  OrvelADSManager::Instance()->ShowADSReward([hSelf, eType](bool bSuccess) {
    UI_Rebirth_ADS_Popup* pSelf = hSelf.Get();
    // If the popup was destroyed while the ad ran, the callback ends here and sends nothing.
    if (!pSelf) return;
    if (bSuccess) {
      // The touch flag stays set after a success, so the button cannot start a second ad while the
      // reply is pending. The reply handler then closes this popup along with one more.
      UI_Rebirth_Main::SendRebirth(engine::Handle<engine::GameObject>(pSelf->SelfObject()), 2, eType);
      return;
    }
    // An ad that did not succeed frees the button for another try and plays its animation from
    // "Start".
    pSelf->m_bADSTouch = false;
    if (ui::Button* pButton = pSelf->m_ADSButton.Get()) {
      if (auto* pAnimator = pButton->GetGameObject()->GetComponent<ui::Animator>()) pAnimator->Play("Start");
    }
  });
}

void UI_Rebirth_ADS_Popup::OnClickExit() { CloseTop(SelfObject()); }
