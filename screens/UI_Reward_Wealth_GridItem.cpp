/*
 * Fills a reward cell with an icon and either a single count or a range. The overloads that take
 * an item template only resolve its icon name and pass on to the ones that take a name, which do
 * the drawing.
 */
#include "screens/UI_Reward_Wealth_GridItem.h"

#include "core/VornaGlobal.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "data/BaseItemTemplate.h"
#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void UI_Reward_Wealth_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  template_build::AddChild(root, kIconImage)->AddComponent<ui::Image>();
  template_build::AddLabel(root, kCountLabel, "");
  root.AddComponent<UI_Reward_Wealth_GridItem>();
}

void UI_Reward_Wealth_GridItem::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(kTemplateName, &UI_Reward_Wealth_GridItem::BuildTemplate);
}

void UI_Reward_Wealth_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  // A reference that is already set is kept; the lookup by name just fills the gaps.
  if (!m_ItemIcon) m_ItemIcon = ui::FindWidget<ui::Image>(self, kIconImage);
  if (!m_ItemCountLabel) m_ItemCountLabel = ui::FindWidget<ui::Label>(self, kCountLabel);
}

void UI_Reward_Wealth_GridItem::_SetIcon(const std::string& strIconName) {
  ui::Image* pIcon = m_ItemIcon.Get();
  if (!pIcon) return;
  std::shared_ptr<ui::Sprite> pSprite =
      UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(strIconName) : nullptr;
  // Checked before the move below empties the pointer; a missing sprite hides the image.
  pIcon->GetGameObject()->SetActive(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

void UI_Reward_Wealth_GridItem::Refresh(const BaseItemTemplate* pItemTemplate, double dCount) {
  // A null template leaves the cell's previous icon and count in place.
  if (pItemTemplate) Refresh(pItemTemplate->ICON_NAME(), dCount);
}

void UI_Reward_Wealth_GridItem::Refresh(const std::string& strIconName, double dCount) {
  _SetIcon(strIconName);
  if (ui::Label* pLabel = m_ItemCountLabel.Get()) pLabel->SetText("x" + VornaGlobal::ConvertVornaNumber(dCount, 0));
}

void UI_Reward_Wealth_GridItem::Refresh(const BaseItemTemplate* pItemTemplate, double dMin, double dMax) {
  if (pItemTemplate) Refresh(pItemTemplate->ICON_NAME(), dMin, dMax);
}

void UI_Reward_Wealth_GridItem::Refresh(const std::string& strIconName, double dMin, double dMax) {
  _SetIcon(strIconName);
  if (ui::Label* pLabel = m_ItemCountLabel.Get()) {
    // The range uses plain fixed numbers without decimals, not the short form of the single count:
    // 10 and 20 read "x10~20".
    pLabel->SetText("x" + text::FormatFixed(dMin, 0) + "~" + text::FormatFixed(dMax, 0));
  }
}
