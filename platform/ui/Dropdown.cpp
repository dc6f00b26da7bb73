/*
 * Keeps a list of option texts with one selected index, and opens it as a list of toggle rows
 * above a blocker that covers the rest. Show builds both, and choosing a row or clicking the
 * blocker leads to Hide, which destroys both. m_list also serves as the mark that the list is
 * open. The callbacks hold a Handle to the dropdown and test it on each call, so they do nothing
 * once it no longer resolves.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {
// The open list draws over everything, the blocker right under it.
constexpr int kListSortingOrder = 30000;
constexpr int kBlockerSortingOrder = kListSortingOrder - 1;
}  // namespace

void Dropdown::ClearOptions() {
  m_listOptions.clear();
  // The selection goes back to 0 without notifying listeners.
  m_nValue = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& listTexts) {
  m_listOptions.insert(m_listOptions.end(), listTexts.begin(), listTexts.end());
  RefreshShownValue();
}

void Dropdown::SetValue(int nValue) { Apply(nValue, true); }
void Dropdown::SetValueWithoutNotify(int nValue) { Apply(nValue, false); }

void Dropdown::Apply(int nValue, bool bNotify) {
  // Without options a value is dropped, not remembered for later; the clamp below also needs a
  // non-empty list for its upper bound. With three options, 7 becomes 2 and -1 becomes 0.
  if (m_listOptions.empty()) return;
  nValue = std::clamp(nValue, 0, static_cast<int>(m_listOptions.size()) - 1);
  if (nValue == m_nValue) return;
  m_nValue = nValue;
  RefreshShownValue();
  // Index and caption are already updated, so a listener sees the new state. Choosing the current
  // value again never gets here.
  if (bNotify) m_OnValueChanged.Invoke(m_nValue);
}

void Dropdown::RefreshShownValue() {
  Label* pCaption = m_captionLabel.Get();
  if (!pCaption) return;
  // After ClearOptions the index 0 points at nothing, and the caption is blanked.
  const bool bInRange = m_nValue >= 0 && m_nValue < static_cast<int>(m_listOptions.size());
  pCaption->SetText(bInRange ? m_listOptions[static_cast<size_t>(m_nValue)] : std::string());
}

bool Dropdown::Click() {
  if (!CanBeClicked()) return false;
  Show();
  return true;
}

void Dropdown::Show() {
  // While a list is open a second Show does nothing, though Click still returns true.
  if (!CanBeClicked() || m_list) return;
  engine::GameObject* pSelf = GetGameObject();
  engine::GameObject* pList = engine::GameObject::Create("Dropdown List", pSelf->GetTransform());
  auto* pCanvas = pList->AddComponent<Canvas>();
  pCanvas->SetOverrideSorting(true);
  pCanvas->SetSortingOrder(kListSortingOrder);
  m_list = pList;
  for (int i = 0; i < static_cast<int>(m_listOptions.size()); ++i) CreateRow(*pList->GetTransform(), i);

  Canvas* pRootCanvas = FindRootCanvas(*pSelf);
  // The blocker hangs from the outermost canvas, or else the topmost transform, because its
  // rectangle stretches over its parent and has to reach beyond the dropdown.
  engine::Transform* pRoot = pRootCanvas ? pRootCanvas->GetTransform() : pSelf->GetTransform()->Root();
  m_blocker = CreateBlocker(*pRoot);
}

engine::GameObject* Dropdown::CreateRow(engine::Transform& list, int nIndex) {
  const std::string& strText = m_listOptions[static_cast<size_t>(nIndex)];
  // Screens read the option's position back from this name.
  std::string strName = "Item " + std::to_string(nIndex) + ": " + strText;
  engine::GameObject* pRow = nullptr;
  if (const engine::Prefab* pTemplate = m_itemTemplate.Get()) {
    pRow = engine::Instantiate(*pTemplate, &list);
    pRow->SetName(std::move(strName));
  } else {
    pRow = engine::GameObject::Create(std::move(strName), &list);
    pRow->AddComponent<Toggle>();
    engine::GameObject::Create("Item Label", pRow->GetTransform())->AddComponent<Label>();
  }
  if (Label* pLabel = pRow->GetComponentInChildren<Label>(true)) pLabel->SetText(strText);
  if (Toggle* pToggle = pRow->GetComponentInChildren<Toggle>(true)) {
    // Marked without notifying, so that opening the list does not itself count as a choice.
    pToggle->SetIsOnWithoutNotify(nIndex == m_nValue);
    const engine::Handle<Dropdown> self(this);
    // The toggle's new state is ignored: clicking the selected row switches it off, yet still
    // closes the list, and SetValue finds nothing changed.
    pToggle->OnValueChanged().Add([self, nIndex](bool) {
      if (Dropdown* pDropdown = self.Get()) {
        pDropdown->SetValue(nIndex);
        pDropdown->Hide();
      }
    });
  }
  return pRow;
}

engine::GameObject* Dropdown::CreateBlocker(engine::Transform& root) {
  engine::GameObject* pBlocker = engine::GameObject::Create("Blocker", &root);
  auto* pRect = pBlocker->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the rectangle fill its parent.
  pRect->SetAnchorMin({0, 0});
  pRect->SetAnchorMax({1, 1});
  pRect->SetSizeDelta({0, 0});
  auto* pCanvas = pBlocker->AddComponent<Canvas>();
  pCanvas->SetOverrideSorting(true);
  pCanvas->SetSortingOrder(kBlockerSortingOrder);
  pBlocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  const engine::Handle<Dropdown> self(this);
  pBlocker->AddComponent<Button>()->OnClick().Add([self] {
    if (Dropdown* pDropdown = self.Get()) pDropdown->Hide();
  });
  return pBlocker;
}

void Dropdown::Hide() {
  if (engine::GameObject* pList = m_list.Get()) engine::Destroy(pList);
  if (engine::GameObject* pBlocker = m_blocker.Get()) engine::Destroy(pBlocker);
  // Resetting the handles lets Show open a new list at once, whenever the destruction takes
  // effect. Calling Hide with nothing open is harmless.
  m_list.Reset();
  m_blocker.Reset();
}

// The blocker is not a child of the dropdown, so without this it would stay behind and go on
// covering the screen.
void Dropdown::OnDisable() { Hide(); }

}  // namespace ui
