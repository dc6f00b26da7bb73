// A template's layout on any text, as a downloaded "ui" bundle may carry it: refused with an error
// naming what is wrong, or read into finite values that are applied to a small tree as a whole or
// not at all.

#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"

namespace {

// Each input goes through two stages: its text is parsed into a layout, and an accepted layout is
// applied to a small tree built anew. CheckRead tests the parsed values before they touch an
// object. A refused apply is judged by comparing the Snapshot text of the tree from before and
// after it. The engine runtime is shared by all inputs, so it is reset before the tree is built
// and again at the end of a full run.
bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The widget's values are optional: an unset one passes, and only a set one is held to its rule.
void CheckRead(const ui::stUiLayout& layout) {
  FUZZ_CHECK(!layout.m_strTemplate.empty());
  for (const auto& [strPath, widget] : layout.m_listWidgets) {
    for (const auto* pVector : {&widget.m_vAnchorMin, &widget.m_vAnchorMax, &widget.m_vPivot, &widget.m_vPosition}) {
      FUZZ_CHECK(!*pVector || Finite(**pVector));
    }
    // Zero is a valid size. The sign test alone would let an infinite size through, so finiteness
    // is tested as well.
    FUZZ_CHECK(!widget.m_vSize || (Finite(*widget.m_vSize) && widget.m_vSize->x >= 0 && widget.m_vSize->y >= 0));
    FUZZ_CHECK(!widget.m_fFontSize || (std::isfinite(*widget.m_fFontSize) && *widget.m_fFontSize >= 0));
    FUZZ_CHECK(!widget.m_strSprite || !widget.m_strSprite->empty());
  }
}

// Root / Panel / {Title (a label), Icon (an image), Row, Row}.
engine::GameObject* BuildTree() {
  engine::GameObject* pRoot = engine::GameObject::Create("Root");
  pRoot->AddComponent<ui::RectTransform>();
  engine::GameObject* pPanel = engine::GameObject::Create("Panel", pRoot->GetTransform());
  pPanel->AddComponent<ui::RectTransform>();
  engine::GameObject* pTitle = engine::GameObject::Create("Title", pPanel->GetTransform());
  pTitle->AddComponent<ui::RectTransform>();
  pTitle->AddComponent<ui::Label>();
  engine::GameObject* pIcon = engine::GameObject::Create("Icon", pPanel->GetTransform());
  pIcon->AddComponent<ui::RectTransform>();
  pIcon->AddComponent<ui::Image>();
  engine::GameObject::Create("Row", pPanel->GetTransform())->AddComponent<ui::RectTransform>();
  // This Row shares its sibling's name and is given no RectTransform here, so a layout that names
  // "Row" meets both a repeated name and an object without the component.
  engine::GameObject::Create("Row", pPanel->GetTransform());
  return pRoot;
}

// Every value a layout can set, for the tree's objects in order.
std::string Snapshot(const engine::GameObject& object) {
  std::string str = object.Name();
  const auto add = [&str](float f) { str += " " + std::to_string(f); };
  // A missing component adds nothing to the text, so one added or removed shows up as well as a
  // changed value.
  if (const auto* pRect = object.GetComponent<ui::RectTransform>()) {
    for (engine::Vector2 v :
         {pRect->AnchorMin(), pRect->AnchorMax(), pRect->Pivot(), pRect->SizeDelta(), pRect->AnchoredPosition()}) {
      add(v.x);
      add(v.y);
    }
  }
  if (const auto* pGraphic = object.GetComponent<ui::Graphic>()) add(pGraphic->GetColor().r + pGraphic->GetColor().a);
  if (const auto* pLabel = object.GetComponent<ui::Label>()) {
    add(pLabel->FontSize());
    add(static_cast<float>(pLabel->Alignment()));
  }
  if (const auto* pImage = object.GetComponent<ui::Image>())
    str += pImage->GetSprite() ? pImage->GetSprite()->m_strName : "-";
  for (const engine::Transform* pChild : object.GetTransform()->Children())
    str += "/" + Snapshot(*pChild->GetGameObject());
  return str;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  ui::stUiLayout layout;
  std::string strError;
  if (!ui::ParseUiLayout(fuzz::AsText(pData, nSize), layout, strError)) {
    FUZZ_CHECK(!strError.empty());
    // A refusal must not leave a half-read layout behind.
    FUZZ_CHECK(layout.m_strTemplate.empty() && layout.m_listWidgets.empty());
    return 0;
  }
  CheckRead(layout);
  engine::ResetRuntime();
  engine::GameObject* pRoot = BuildTree();
  const std::string strBefore = Snapshot(*pRoot);
  if (!ui::ApplyUiLayout(*pRoot, layout, strError)) {
    FUZZ_CHECK(!strError.empty());
    FUZZ_CHECK(Snapshot(*pRoot) == strBefore);
  }
  engine::ResetRuntime();
  return 0;
}
