/*
 * Shows a short message line for an obtained item or tomb and lets that line remove itself. A
 * static AddEventMessage call finds the loaded screen, whose main component creates a line under
 * its layout group, hands it the template data, draws it and starts its fade routine. From then on
 * the line runs alone: the main component keeps no list of lines, so nothing has to be
 * unregistered when one is destroyed. The data must be set before Refresh, which copies it into
 * the widgets once.
 */
#include "screens/UI_EventMessage.h"

#include "core/VornaGlobal.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/BaseItemTemplate.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace {

using template_build::AddChild;

// Falls back to an empty text while no string table exists, so a line can still show its icon and
// count.
std::string GetText(const char* szKey) {
  return StringTableManager::HasInstance() ? StringTableManager::Instance()->GetString(szKey) : std::string();
}

}  // namespace

// ---- UI_EventMessage_GridItem ----

void UI_EventMessage_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::CanvasGroup>();
  AddChild(root, kIconImage)->AddComponent<ui::Image>();
  AddChild(root, kMessageLabel)->AddComponent<ui::Label>();
  root.AddComponent<UI_EventMessage_GridItem>();
}

// Fills just the references that are still unset, so one assigned beforehand wins over the lookup
// by name.
void UI_EventMessage_GridItem::Awake() {
  engine::GameObject& self = *SelfObject();
  if (!m_ItemIconImage) m_ItemIconImage = ui::FindWidget<ui::Image>(self, kIconImage);
  if (!m_ItemMessageLabel) m_ItemMessageLabel = ui::FindWidget<ui::Label>(self, kMessageLabel);
  if (!m_CanvasGroup) m_CanvasGroup = self.GetComponent<ui::CanvasGroup>();
}

void UI_EventMessage_GridItem::_SetIcon(const std::string& strIconName) {
  ui::Image* pIcon = m_ItemIconImage.Get();
  if (!pIcon) return;
  std::shared_ptr<ui::Sprite> pSprite =
      UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(strIconName) : nullptr;
  // The null test has to come before the move below, which leaves pSprite empty. Hiding the image
  // avoids showing a blank or outdated icon when the sprite is not found.
  pIcon->GetGameObject()->SetActive(pSprite != nullptr);
  pIcon->SetSprite(std::move(pSprite));
}

void UI_EventMessage_GridItem::Refresh() {
  switch (m_eventMessageGridType) {
    case eEventMessageGridType::ITEM: {
      if (!m_ItemTemplate) return;
      _SetIcon(m_ItemTemplate->ICON_NAME());
      if (ui::Label* pLabel = m_ItemMessageLabel.Get()) {
        pLabel->SetText("x" + VornaGlobal::ConvertVornaNumber(m_ItemCount, 0) + " " + GetText(kItemGetKey));
      }
      break;
    }
    case eEventMessageGridType::TOMB:
      // The tomb's data is needed here only as a sign that one was set; icon and text are the same
      // for all tombs.
      if (!m_TombTemplateData) return;
      _SetIcon(kTombIcon);
      if (ui::Label* pLabel = m_ItemMessageLabel.Get()) pLabel->SetText(GetText(kTombGetKey));
      break;
  }
}

void UI_EventMessage_GridItem::StartFadeOutAndDestroy() { StartRoutine(_FadeOutAndDestroy()); }

engine::Routine UI_EventMessage_GridItem::_FadeOutAndDestroy() {
  co_await engine::WaitRealSeconds{m_WaitTime};
  co_await engine::NextFrame{};
  // The fade keeps its own clock, which starts after the wait. With m_FadeOutTime at 3, an elapsed
  // 1.5 gives alpha 0.5, and an overshoot to 3.02 is cut back to 3 so that alpha ends at exactly 0
  // and not below it.
  float fElapsed = 0;
  for (;;) {
    fElapsed += engine::World().UnscaledDeltaTime();
    const bool bEnd = fElapsed > m_FadeOutTime;
    if (bEnd) fElapsed = m_FadeOutTime;
    // The group is looked up again on each pass, so losing it stops just the alpha change and the
    // line still reaches its destruction.
    if (ui::CanvasGroup* pGroup = m_CanvasGroup.Get()) {
      // A fade of no length ends at nothing instead of dividing by zero.
      pGroup->SetAlpha(m_FadeOutTime > 0 ? 1.f - fElapsed / m_FadeOutTime : 0.f);
    }
    if (bEnd) break;
    co_await engine::NextFrame{};
  }
  co_await engine::WaitRealSeconds{kDestroyDelay};
  engine::Destroy(SelfObject());
}

// ---- UI_EventMessage_Main ----

void UI_EventMessage_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  AddChild(root, kLayoutGroup)->AddComponent<ui::GridLayoutGroup>();
  auto* pMain = root.AddComponent<UI_EventMessage_Main>();
  // Without the loaded bundle the line template stays unset, and _MakeLine then returns null for
  // each message.
  if (assets::AssetBundle* pBundle = assets::AssetBundleManager::GetLoadedBundle(VornaGlobal::ASSET_BUNDLE_UI)) {
    pMain->m_prefabGridItem = pBundle->LoadTemplate(UI_EventMessage_GridItem::kTemplateName);
  }
}

void UI_EventMessage_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_EventMessage)),
                                          &UI_EventMessage_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(UI_EventMessage_GridItem::kTemplateName,
                                          &UI_EventMessage_GridItem::BuildTemplate);
}

void UI_EventMessage_Main::Awake() {
  if (!m_layoutGroup) m_layoutGroup = ui::FindWidget<ui::LayoutGroup>(*SelfObject(), kLayoutGroup);
}

UI_EventMessage_GridItem* UI_EventMessage_Main::_MakeLine() {
  engine::Prefab* pPrefab = m_prefabGridItem.Get();
  ui::LayoutGroup* pLayout = m_layoutGroup.Get();
  if (!pPrefab || !pLayout) return nullptr;
  engine::GameObject* pLine = engine::Instantiate(*pPrefab, pLayout->GetTransform());
  return pLine ? pLine->GetComponent<UI_EventMessage_GridItem>() : nullptr;
}

void UI_EventMessage_Main::AddNewItem(const TombTemplateData* pTomb) {
  UI_EventMessage_GridItem* pLine = _MakeLine();
  if (!pLine) return;
  // The setter also switches the line's type, which Refresh uses to choose between the item and
  // tomb layouts, so it must run first.
  pLine->TOMB_TEMPLATE(pTomb);
  pLine->Refresh();
  pLine->StartFadeOutAndDestroy();
}

void UI_EventMessage_Main::AddNewItem(const BaseItemTemplate* pItem, double dCount) {
  UI_EventMessage_GridItem* pLine = _MakeLine();
  if (!pLine) return;
  pLine->ITEM_TEMPLATE(pItem);
  pLine->ITEM_COUNT(dCount);
  pLine->Refresh();
  pLine->StartFadeOutAndDestroy();
}

// ---- The event-message entry points ----

namespace {

UI_EventMessage_Main* EventMessageScreen(const UIManager& manager) {
  stUIStatus status;
  if (!manager.GetLoadUI(eUIType::Pf_Ui_EventMessage, status)) return nullptr;
  engine::GameObject* pScreen = status.UI_OBJECT.Get();
  // The status can still be found after its object was destroyed, hence the check before the
  // component is read.
  return engine::IsAlive(pScreen) ? pScreen->GetComponent<UI_EventMessage_Main>() : nullptr;
}

}  // namespace

void UI_EventMessage_Main::AddEventMessage(const TombTemplateData* pTomb) {
  // A message that finds no manager or screen is dropped, not queued for later.
  if (!UIManager::HasInstance()) return;
  if (UI_EventMessage_Main* pMain = EventMessageScreen(*UIManager::Instance())) pMain->AddNewItem(pTomb);
}

void UI_EventMessage_Main::AddEventMessage(const BaseItemTemplate* pItem, double dCount) {
  if (!UIManager::HasInstance()) return;
  if (UI_EventMessage_Main* pMain = EventMessageScreen(*UIManager::Instance())) pMain->AddNewItem(pItem, dCount);
}
