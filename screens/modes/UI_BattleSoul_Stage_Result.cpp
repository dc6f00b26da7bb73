/*
 * Builds the result popup of a battle-soul fight and fills it from the fight that is still
 * running. The template creates two looks, the reward slots and the exit button under fixed names,
 * and Awake finds them again by those names. The win flag and the reward list have to be set
 * before Refresh, which turns them into the visible look, the stage number and the filled slots.
 * Leaving goes through the campaign start call, whose callback takes the popup down.
 */
#include "screens/modes/UI_BattleSoul_Stage_Result.h"

#include <string>

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "modes/BattleSoulGameRunning.h"
#include "modes/BattleSoulInstanceData.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "stage/CampaignReturn.h"
#include "stage/GameManager.h"

namespace {

// Slots count from 1, so four slots give "Reward_1" to "Reward_4". BuildTemplate and Awake both
// take the names from here and have to stay in step.
std::string SoulRewardSlot(int32_t nSlot) { return "Reward_" + std::to_string(nSlot); }

// Both looks use the same child names, so a label inside them can only be told apart by a path
// such as "Clear/Label_Stage".
void BuildLook(engine::GameObject& root, const char* szName, const char* szTitle) {
  engine::GameObject* pLook = template_build::AddChild(root, szName);
  template_build::AddLabel(*pLook, "Label_Title", szTitle);
  template_build::AddLabel(*pLook, "Label_Caption", "STAGE");
  template_build::AddLabel(*pLook, UI_BattleSoul_Stage_Result::kStageNumberLabel, "");
}

}  // namespace

void UI_BattleSoul_Stage_Result::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  BuildLook(root, kClearObject, "VICTORY");
  BuildLook(root, kFailObject, "DEFEAT");
  for (int32_t nSlot = 1; nSlot <= kRewardSlots; ++nSlot) {
    engine::GameObject* pSlot = template_build::AddChild(root, SoulRewardSlot(nSlot).c_str());
    template_build::AddChild(*pSlot, "Icon")->AddComponent<ui::Image>();
    template_build::AddLabel(*pSlot, "Count", "");
  }
  template_build::AddButton(root, kExitButton, "Label", "Exit");
  auto* pScreen = root.AddComponent<UI_BattleSoul_Stage_Result>();
  template_build::BindButton(root, kExitButton, pScreen, &UI_BattleSoul_Stage_Result::OnClickExit);
}

void UI_BattleSoul_Stage_Result::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Dragon_Lair_Stage_Result)),
                                          &UI_BattleSoul_Stage_Result::BuildTemplate);
}

void UI_BattleSoul_Stage_Result::Awake() {
  engine::GameObject& self = *SelfObject();
  // A handle that is already set is kept; the lookup by name only fills the gaps.
  if (!m_ClearObject) m_ClearObject = ui::FindInChildren(self, kClearObject);
  if (!m_FailObject) m_FailObject = ui::FindInChildren(self, kFailObject);
  if (m_arrStageNumberLabel.empty()) {
    for (const char* szLook : {kClearObject, kFailObject}) {
      m_arrStageNumberLabel.emplace_back(
          ui::FindWidget<ui::Label>(self, std::string(szLook) + "/" + kStageNumberLabel));
    }
  }
  // The three lists are filled in one pass, so one index means the same slot in each of them.
  if (m_arrRewardObject.empty()) {
    for (int32_t nSlot = 1; nSlot <= kRewardSlots; ++nSlot) {
      const std::string strSlot = SoulRewardSlot(nSlot);
      m_arrRewardObject.emplace_back(ui::FindInChildren(self, strSlot));
      m_arrRewardIconImage.emplace_back(ui::FindWidget<ui::Image>(self, strSlot + "/Icon"));
      m_arrRewardCountLabel.emplace_back(ui::FindWidget<ui::Label>(self, strSlot + "/Count"));
    }
  }
}

void UI_BattleSoul_Stage_Result::Refresh() {
  if (!GameManager::HasInstance()) return;
  // The cast gives null for any other kind of running game, and Refresh then leaves the popup as
  // it was.
  const auto* pRunning = dynamic_cast<const BattleSoulGameRunning*>(GameManager::Instance()->GAME_RUNNING());
  const BattleSoulInstanceData* pRun = pRunning ? pRunning->BATTLE_SOUL_INSTANCE_DATA() : nullptr;
  if (!pRun) return;

  widget_util::SetActive(m_ClearObject, m_bClear);
  widget_util::SetActive(m_FailObject, !m_bClear);
  // With the run now at stage 8, a win shows 7 and a defeat shows 8.
  const std::string strStage = std::to_string(m_bClear ? pRun->STAGE_NUMBER() - 1 : pRun->STAGE_NUMBER());
  for (const auto& hLabel : m_arrStageNumberLabel) widget_util::SetText(hLabel, strStage);

  // Hiding every slot before the list is checked means a missing list shows no rewards and a
  // second Refresh keeps none of the first.
  for (const auto& hSlot : m_arrRewardObject) widget_util::SetActive(hSlot, false);
  if (!m_arrReward || !m_arrReward->IsArray()) return;
  const ItemTemplateManager* pItems = ItemTemplateManager::HasInstance() ? ItemTemplateManager::Instance() : nullptr;
  size_t nShown = 0;
  for (const json::NodePtr& dicReward : m_arrReward->Elements()) {
    if (nShown >= m_arrRewardIconImage.size()) break;
    if (!dicReward || !dicReward->IsObject()) continue;
    const stItemPackageInstance reward = stItemPackageInstance::Parse(dicReward);
    const BaseItemTemplate* pItem = pItems ? pItems->GetItemTemplate(reward.DATA_KEY()) : nullptr;
    // A skipped entry does not advance nShown, so there are no gaps: if the second of three items
    // is unknown, the third lands in "Reward_2".
    if (!pItem) continue;
    if (nShown < m_arrRewardObject.size()) widget_util::SetActive(m_arrRewardObject[nShown], true);
    widget_util::SetIcon(m_arrRewardIconImage[nShown].Get(), pItem->ICON_NAME());
    if (nShown < m_arrRewardCountLabel.size()) {
      if (ui::Label* pLabel = m_arrRewardCountLabel[nShown].Get()) {
        pLabel->SetEnabled(true);
        pLabel->SetText(VornaGlobal::ConvertVornaNumber(reward.COUNT(), 0));
      }
    }
    ++nShown;
  }
}

void UI_BattleSoul_Stage_Result::OnClickExit() { campaign_return::SendCampaignStart(&_OnReceivedExit); }

// Static, so it holds no pointer to the popup and finds it by its UI type instead.
void UI_BattleSoul_Stage_Result::_OnReceivedExit() {
  UIManager* pUI = UIManager::Instance();
  pUI->DestroyUI(eUIType::Pf_Ui_Dragon_Lair_Stage_Result);
  pUI->ResumeStackUI();
  campaign_return::ChangeToCampaign();
}
