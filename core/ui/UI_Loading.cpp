/*
 * Builds and drives two loading displays: an indicator with a message, shown and hidden by
 * activating its object, and a progress bar with a percentage label. The indicator's Awake records
 * it as the one instance and keeps the label's template text, which Show falls back on.
 */
#include "core/ui/UI_Loading.h"

#include "platform/assets/Assets.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
constexpr const char* kDefaultMessage = "Loading...";
}  // namespace

void UI_MiniLoading_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  // Dims the screen while it waits.
  root.AddComponent<ui::Image>();
  engine::GameObject* pLabel = engine::GameObject::Create(kMessageLabel, root.GetTransform());
  pLabel->AddComponent<ui::RectTransform>();
  pLabel->AddComponent<ui::Label>()->SetText(kDefaultMessage);
  root.AddComponent<UI_MiniLoading_Main>();
}

void UI_MiniLoading_Main::RegisterTemplate() {
  // The built-in entry and the build function are checked separately, so a name that has only one
  // of them still gets the other, and a second call adds nothing.
  if (!assets::AssetRegistry::FindBuiltIn(kTemplateName)) {
    assets::AssetRegistry::RegisterBuiltIn({kTemplateName, assets::eAssetType::Template});
  }
  if (!assets::AssetRegistry::HasTemplate(kTemplateName)) {
    assets::AssetRegistry::RegisterTemplate(kTemplateName, &UI_MiniLoading_Main::BuildTemplate);
  }
}

void UI_MiniLoading_Main::Awake() {
  s_Instance = this;
  if (!m_LoadingMessageLabel) m_LoadingMessageLabel = ui::FindWidget<ui::Label>(*SelfObject(), kMessageLabel);
  // Must be read before Show first replaces the text, because the label is the only place that
  // holds the template's wording. Without a label the default stays empty.
  if (ui::Label* pLabel = m_LoadingMessageLabel.Get()) m_strDefaultMessage = pLabel->Text();
}

void UI_MiniLoading_Main::Show(const std::string& strText) {
  engine::GameObject* pSelf = SelfObject();
  if (!pSelf->ActiveSelf()) pSelf->SetActive(true);
  if (ui::Label* pLabel = m_LoadingMessageLabel.Get()) pLabel->SetText(strText.empty() ? m_strDefaultMessage : strText);
}

void UI_MiniLoading_Main::Hide() {
  engine::GameObject* pSelf = SelfObject();
  if (pSelf->ActiveSelf()) pSelf->SetActive(false);
}

void UI_Loading_EventHandler::SetValue(float fValue) {
  if (ui::Scrollbar* pBar = m_Slider.Get()) pBar->SetSize(fValue);
  // The percentage is a single-precision product, shown with a float's own digits.
  const float fPercent = fValue * 100.f;
  // A value of 0.25 becomes 25 and shows as "25 %". The bar and the label are independent, so
  // either may be missing while the other still updates.
  if (ui::Label* pLabel = m_Label.Get()) pLabel->SetText(text::FormatFixed(fPercent, 0, 7) + " %");
}
