/*
 * Builds and fills two popups that share one reward view. The step is copied in through the view's
 * setter and Refresh() then writes it to the widgets, so the setter has to run before Refresh().
 * The template builders create the widgets and leave handles to them in the popup component, and
 * the refresh code reaches the widgets through those handles. Both Refresh() methods call
 * _RefreshReward() and stop when it returns false. Awake() puts the popup on the UIManager stack
 * from which OnClickExit() closes it.
 */
#include "screens/missions/UI_GuideMission_Popups.h"

#include <string>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "data/ItemTemplateManager.h"
#include "data/UserManager.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "screens/missions/UI_Advice_Main.h"
#include "tombs/TombTemplateManager.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

// The tabs the tips screen has; a link to another type shows no tip button.
constexpr int32_t kTipTabs = 3;

bool HasSelf() { return UserManager::HasInstance() && UserManager::Instance()->GetSelf(); }

using widget_util::Localised;

void SetRewardIcon(ui::Image* pIcon, const std::string& strSprite) {
  if (!pIcon) return;
  // Without a UIManager the sprite is null, which switches the image off below instead of leaving
  // the previous icon showing.
  std::shared_ptr<ui::Sprite> pSprite =
      UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(strSprite) : nullptr;
  // Has to come before the move: afterwards pSprite is empty, and the test would switch the image
  // off even for a sprite that was found.
  pIcon->SetEnabled(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

}  // namespace

// ---- UI_GuideMission_RewardView ----

void UI_GuideMission_RewardView::BuildReward(engine::GameObject& root, UI_GuideMission_RewardView* pView) {
  engine::GameObject* pReward = AddChild(root, "Reward");
  pReward->AddComponent<ui::Image>();
  pView->m_RewardIcon = AddChild(*pReward, "Icon")->AddComponent<ui::Image>();
  pView->m_RewardCount = AddLabel(*pReward, "Label_Count", "");
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  // Finds the button by the name AddButton was given, so the two strings have to change together.
  template_build::BindButton(root, "Btn_Exit", pView, &UI_GuideMission_RewardView::OnClickExit);
}

void UI_GuideMission_RewardView::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

bool UI_GuideMission_RewardView::_RefreshReward() {
  switch (m_Step.REWARD_ITEM_TYPE) {
    case eMissionRewardType::ITEM:
    case eMissionRewardType::PACKAGE: {
      const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(m_Step.REWARD_ITEM_TKEY);
      // Leaves before the count is written, so an unknown item changes neither icon nor count.
      if (!pItem) return false;
      SetRewardIcon(m_RewardIcon.Get(), pItem->ICON_NAME());
      break;
    }
    case eMissionRewardType::TOMB:
      if (const TombTemplateData* pTomb = TombTemplateManager::Instance()->GetTemplateData(m_Step.REWARD_ITEM_TKEY))
        SetRewardIcon(m_RewardIcon.Get(), pTomb->ICON());
      break;
  }
  if (ui::Label* pCount = m_RewardCount.Get())
    pCount->SetText(VornaGlobal::ConvertVornaNumber(m_Step.REWARD_ITEM_COUNT, 0));
  return true;
}

void UI_GuideMission_RewardView::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

// ---- UI_GuideMission_Info_Popup ----

void UI_GuideMission_Info_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_GuideMission_Info_Popup>();
  pPopup->m_TitleLabel = AddLabel(root, "Label_Title", "");
  pPopup->m_DescLabel = AddLabel(root, "Label_Desc", "");
  AddLabel(root, "Label_RewardTitle", "Reward");
  BuildReward(root, pPopup);
  pPopup->m_AdviceButtonObject = template_build::AddButton(root, "Btn_Advice", "Label", "Tip");
  template_build::BindButton(root, "Btn_Advice", pPopup, &UI_GuideMission_Info_Popup::OnClickAdvice);
}

void UI_GuideMission_Info_Popup::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guide_Mission_Info_Popup)),
                                          &UI_GuideMission_Info_Popup::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Guide_Mission_Reward_Popup)),
                                          &UI_GuideMission_Reward_Popup::BuildTemplate);
}

void UI_GuideMission_Info_Popup::Refresh() {
  if (!HasSelf()) return;
  if (ui::Label* pTitle = m_TitleLabel.Get()) pTitle->SetText(Localised(m_Step.NAME));
  if (ui::Label* pDesc = m_DescLabel.Get()) pDesc->SetText(Localised(m_Step.DESC_2));
  // The title and description are already set here, so a step with an unknown reward item still
  // shows its text; only the tip lookup is skipped.
  if (!_RefreshReward()) return;
  m_pFindData = AdviceTemplateManager::GetAdviceFindData(m_Step);
  // With three tabs, a link to tab 2 keeps the button and a link to tab 3 hides it.
  if (engine::GameObject* pButton = m_AdviceButtonObject.Get(); pButton && m_pFindData)
    pButton->SetActive(m_pFindData->TAB_INDEX < kTipTabs);
}

void UI_GuideMission_Info_Popup::OnClickAdvice() {
  // Applies the same bound as the button's visibility, so a click opens nothing for a link that
  // Refresh() would hide.
  if (!m_pFindData || m_pFindData->TAB_INDEX >= kTipTabs) return;
  OpenAdviceScreen(*m_pFindData);
}

// ---- UI_GuideMission_Reward_Popup ----

void UI_GuideMission_Reward_Popup::BuildTemplate(engine::GameObject& root) {
  template_build::AddPopupBackdrop(root);
  auto* pPopup = root.AddComponent<UI_GuideMission_Reward_Popup>();
  pPopup->m_Animator = root.AddComponent<ui::Animator>();
  AddLabel(root, "Label_Title", "Mission clear!");
  BuildReward(root, pPopup);
}

void UI_GuideMission_Reward_Popup::Refresh() {
  // The reward is filled in before the animator's state changes, so the animation doesn't start on
  // an empty reward; without a player or a known item it isn't started at all.
  if (!HasSelf() || !_RefreshReward()) return;
  if (ui::Animator* pAnimator = m_Animator.Get()) pAnimator->SetInteger(kStateParameter, 1);
}
