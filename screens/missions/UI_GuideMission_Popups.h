#pragma once
// The guide panel's two popups: the step's longer text with its reward and a link to its tip
// (Pf_Ui_Guide_Mission_Info_Popup), and the reward a claimed step paid
// (Pf_Ui_Guide_Mission_Reward_Popup).

#include <memory>

#include "core/CacheObject.h"
#include "missions/AdviceTemplateManager.h"
#include "missions/MissionTemplateManager.h"
#include "platform/engine/Object.h"

namespace ui {
class Animator;
class Image;
class Label;
}  // namespace ui

// What both popups show of a step: its reward's icon and count.
class UI_GuideMission_RewardView : public CacheObject {
 public:
  // The guide panel that opened the popup.
  engine::Component* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(engine::Component* pParent) { m_hParent = pParent; }
  const stMissionTemplateData& MISSION_TEMPLATE_DATA() const { return m_Step; }
  void MISSION_TEMPLATE_DATA(const stMissionTemplateData& step) { m_Step = step; }
  void OnClickExit();

  engine::Handle<ui::Image> m_RewardIcon;
  engine::Handle<ui::Label> m_RewardCount;

 protected:
  static void BuildReward(engine::GameObject& root, UI_GuideMission_RewardView* pView);
  // On the popup stack, so the exit closes the top one.
  void Awake() override;
  // False when an item or package reward names no item: the rest of the refresh is skipped.
  bool _RefreshReward();

  stMissionTemplateData m_Step;

 private:
  engine::Handle<engine::Component> m_hParent;
};

class UI_GuideMission_Info_Popup : public UI_GuideMission_RewardView {
 public:
  static void BuildTemplate(engine::GameObject& root);
  // Registers both popups.
  static void RegisterTemplate();

  const AdviceFindData* ADVICE_FIND_DATA() const { return m_pFindData.get(); }
  void Refresh();
  // Opens the tips on the link's tab with its tip first; nothing for a link outside the tabs.
  void OnClickAdvice();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<engine::GameObject> m_AdviceButtonObject;

 private:
  std::unique_ptr<AdviceFindData> m_pFindData;
};

class UI_GuideMission_Reward_Popup : public UI_GuideMission_RewardView {
 public:
  static constexpr const char* kStateParameter = "State";
  static void BuildTemplate(engine::GameObject& root);
  void Refresh();

  engine::Handle<ui::Animator> m_Animator;
};
