#pragma once
// The reward cell: one icon with a count label, in the reward result popups and wherever a screen
// shows a reward or a range of rewards.

#include <string>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class BaseItemTemplate;

namespace ui {
class Image;
class Label;
}  // namespace ui

class UI_Reward_Wealth_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Reward_Wealth_GridItem";
  static constexpr const char* kIconImage = "Image_Icon";
  static constexpr const char* kCountLabel = "Label_Count";

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  // Nothing for a null template; else the template's icon with the count.
  void Refresh(const BaseItemTemplate* pItemTemplate, double dCount);
  // The icon shows only when the sprite exists; the label reads "x" and the count as short text.
  void Refresh(const std::string& strIconName, double dCount);
  void Refresh(const BaseItemTemplate* pItemTemplate, double dMin, double dMax);
  // The label reads "x<min>~<max>", both whole numbers.
  void Refresh(const std::string& strIconName, double dMin, double dMax);

  engine::Handle<ui::Image> m_ItemIcon;
  engine::Handle<ui::Label> m_ItemCountLabel;

 protected:
  void Awake() override;

 private:
  void _SetIcon(const std::string& strIconName);
};
