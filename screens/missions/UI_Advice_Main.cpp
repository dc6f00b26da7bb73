/*
 * Builds the tabbed tips screens from code and fills their page with one line per tip. A tab press
 * goes through SELECT_TAB_TYPE to SELECT_TAB_INDEX, which stores the index and calls Refresh;
 * Refresh then destroys the old lines and builds new ones from the advice templates of that tab
 * and the find key. The advice screen gets its key and tab from OpenAdviceScreen after it is made,
 * while the debug panel fills itself on Awake. Both sit on the popup stack, and their exit button
 * closes through it.
 */
#include "screens/missions/UI_Advice_Main.h"

#include <memory>
#include <string>
#include <utility>

#include "core/ui/StringTableManager.h"
#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "core/ui/eUIType.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

namespace {

using template_build::AddChild;
using template_build::AddLabel;

// The order has to match TabType: index 1 is captioned "Growth" and lists the GROW tips.
constexpr const char* kTabNames[UI_AdviceScreen::kTabCount] = {"Coin", "Growth", "Other"};
constexpr float kLineSpacing = 16;

// A rect hung from its parent's top-left corner at (x, -y), of that size.
void Place(engine::GameObject& object, float fX, float fY, float fWidth, float fHeight) {
  // The object must already carry a RectTransform, as the pointer is used unchecked. With both
  // anchors on one point the size delta is the full size, and y is negated because it grows
  // upwards: an fY of 40 lands 40 units below the parent's top edge.
  auto* pRect = object.GetComponent<ui::RectTransform>();
  pRect->SetAnchorMin({0, 1});
  pRect->SetAnchorMax({0, 1});
  pRect->SetPivot({0, 1});
  pRect->SetSizeDelta({fWidth, fHeight});
  pRect->SetAnchoredPosition({fX, -fY});
}

using widget_util::Localised;

// An index other than 1 or 2 falls back to COIN, so each index has a type to look up.
eAdviceType TabType(int32_t nIndex) {
  if (nIndex == 2) return eAdviceType::ETC;
  if (nIndex == 1) return eAdviceType::GROW;
  return eAdviceType::COIN;
}

}  // namespace

// ---- UI_Advice_GridItem ----

void UI_Advice_GridItem::BuildTemplate(engine::GameObject& root) {
  // Refresh of the screen has already added and placed a RectTransform on the line, so one is
  // added here just when the root has none.
  if (!root.GetComponent<ui::RectTransform>()) root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>()->SetColor({0.22f, 0.25f, 0.31f, 1});
  auto* pItem = root.AddComponent<UI_Advice_GridItem>();
  // The highlight is a frame drawn behind the line's content.
  engine::GameObject* pSelect = AddChild(root, "SelectObject");
  pSelect->AddComponent<ui::Image>()->SetColor({0.95f, 0.76f, 0.19f, 0.35f});
  Place(*pSelect, 0, 0, kWidth, kHeight);
  pSelect->SetActive(false);
  pItem->m_SelectObject = pSelect;
  engine::GameObject* pIcon = AddChild(root, "Icon");
  pItem->m_IconImage = pIcon->AddComponent<ui::Image>();
  Place(*pIcon, 24, 40, 140, 140);
  // Text starts right of the icon, which ends at 24 + 140 = 164, and is 860 - 210 = 650 wide,
  // leaving 20 at the right edge. The three rows span 20-76, 84-140 and 146-202 within the height
  // of 220.
  auto label = [&](const char* szName, float fY, float fHeight, float fSize) {
    ui::Label* pLabel = AddLabel(root, szName, "");
    pLabel->SetFontSize(fSize);
    Place(*pLabel->GetGameObject(), 190, fY, kWidth - 210, fHeight);
    return pLabel;
  };
  pItem->m_TitleLabel = label("Label_Title", 20, 56, 42);
  pItem->m_DescLabel = label("Label_Desc", 84, 56, 32);
  pItem->m_Desc1Label = label("Label_Desc_1", 146, 56, 32);
}

// Needs ADVICE_DATA set first; without a template the line stays as it was built.
void UI_Advice_GridItem::Refresh() {
  const AdviceTemplateData* pTip = m_AdviceData.ADVICE_TEMPLATE;
  if (!pTip) return;
  if (engine::GameObject* pSelect = m_SelectObject.Get()) pSelect->SetActive(m_AdviceData.SELECT);
  if (ui::Image* pIcon = m_IconImage.Get(); pIcon && !pTip->ICON().empty()) {
    std::shared_ptr<ui::Sprite> pSprite =
        UIManager::HasInstance() ? UIManager::Instance()->GetIconSprite(pTip->ICON()) : nullptr;
    // Has to come before the move below, which empties pSprite. An icon that can't be found
    // switches the image off instead of leaving a blank rectangle.
    pIcon->SetEnabled(pSprite != nullptr);
    pIcon->SetSprite(std::move(pSprite));
  }
  // An empty key leaves the label's text alone, which on a fresh line is the empty string from
  // BuildTemplate.
  auto setText = [](const engine::Handle<ui::Label>& hLabel, const std::string& strKey) {
    if (ui::Label* pLabel = hLabel.Get(); pLabel && !strKey.empty()) pLabel->SetText(Localised(strKey));
  };
  setText(m_TitleLabel, pTip->NAME());
  setText(m_DescLabel, pTip->DESC());
  setText(m_Desc1Label, pTip->DESC_1());
}

// ---- UI_AdviceScreen ----

void UI_AdviceScreen::BuildParts(engine::GameObject& root, UI_AdviceScreen* pScreen, const char* szTitle) {
  template_build::AddPopupBackdrop(root);
  AddLabel(root, "Label_Title", szTitle);
  engine::GameObject* pTabs = AddChild(root, "Tabs");
  for (int32_t nTab = 0; nTab < kTabCount; ++nTab) {
    const std::string strName = "Btn_Tab_" + std::to_string(nTab);
    engine::GameObject* pTab = AddChild(*pTabs, strName.c_str());
    pTab->AddComponent<ui::Image>();
    pTab->AddComponent<ui::Button>()->OnClick().Add(
        engine::Action([hScreen = engine::Handle<UI_AdviceScreen>(pScreen), nTab] {
          if (UI_AdviceScreen* pSelf = hScreen.Get()) pSelf->SELECT_TAB_TYPE(nTab);
        }));
    engine::GameObject* pOff = AddChild(*pTab, "Off");
    pOff->AddComponent<ui::Image>();
    engine::GameObject* pOn = AddChild(*pTab, "On");
    pOn->AddComponent<ui::Image>();
    AddLabel(*pTab, "Label", kTabNames[nTab]);
    pScreen->m_arrTabOn[nTab] = pOn;
    pScreen->m_arrTabOff[nTab] = pOff;
  }
  engine::GameObject* pPage = AddChild(root, "Page");
  pPage->AddComponent<ui::LayoutGroup>()->SetSpacing(kLineSpacing);
  pScreen->m_PageLayout = pPage;
  template_build::AddButton(root, "Btn_Exit", "Label", "X");
  template_build::BindButton(root, "Btn_Exit", pScreen, &UI_AdviceScreen::OnClickExit);
}

void UI_AdviceScreen::SELECT_TAB_INDEX(int32_t nIndex) {
  // Pressing the current tab rebuilds nothing. For the same reason a changed find key doesn't show
  // through this call when the index stays the same; that takes a Refresh.
  if (nIndex == m_nSelectTab) return;
  m_nSelectTab = nIndex;
  Refresh();
}

void UI_AdviceScreen::SELECT_TAB_TYPE(int32_t nType) { SELECT_TAB_INDEX(nType == 2 || nType == 1 ? nType : 0); }

void UI_AdviceScreen::Refresh() {
  for (int32_t nTab = 0; nTab < kTabCount; ++nTab) {
    if (engine::GameObject* pOn = m_arrTabOn[nTab].Get()) pOn->SetActive(nTab == m_nSelectTab);
    if (engine::GameObject* pOff = m_arrTabOff[nTab].Get()) pOff->SetActive(nTab != m_nSelectTab);
  }
  // Comes before the page check and the loop: old lines go even without a page, and the emptied
  // list restarts the positions at the top.
  _ClearPage();
  engine::GameObject* pPage = m_PageLayout.Get();
  if (!pPage) return;
  for (const stAdviceData& line :
       AdviceTemplateManager::Instance()->GetListAdviceTemplateData(TabType(m_nSelectTab), m_strFindKey)) {
    engine::GameObject* pObject = engine::GameObject::Create(UI_Advice_GridItem::kObjectName, pPage->GetTransform());
    pObject->AddComponent<ui::RectTransform>();
    // The list's size before the append is the new line's index, so with a step of 220 + 16 = 236
    // the lines sit at 0, 236, 472 and so on.
    Place(*pObject, 0, static_cast<float>(m_listGridItem.size()) * (UI_Advice_GridItem::kHeight + kLineSpacing),
          UI_Advice_GridItem::kWidth, UI_Advice_GridItem::kHeight);
    UI_Advice_GridItem::BuildTemplate(*pObject);
    auto* pItem = pObject->GetComponent<UI_Advice_GridItem>();
    pItem->ADVICE_DATA(line);
    pItem->Refresh();
    m_listGridItem.emplace_back(pItem);
  }
}

void UI_AdviceScreen::OnClickExit() {
  if (UIManager::HasInstance()) UIManager::Instance()->CloseStackPopupUI();
}

void UI_AdviceScreen::Awake() {
  if (UIManager::HasInstance()) UIManager::Instance()->AddStackPopupUI(SelfObject());
}

// Drops the handles without destroying the lines, which are children of the page.
void UI_AdviceScreen::OnDestroy() { m_listGridItem.clear(); }

// A line whose object is already gone yields null and is skipped, but its handle is still removed.
void UI_AdviceScreen::_ClearPage() {
  for (const engine::Handle<UI_Advice_GridItem>& hItem : m_listGridItem) {
    if (UI_Advice_GridItem* pItem = hItem.Get()) engine::Destroy(pItem->GetGameObject());
  }
  m_listGridItem.clear();
}

// ---- UI_Advice_Main ----

void UI_Advice_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  BuildParts(root, root.AddComponent<UI_Advice_Main>(), "Tips");
}

void UI_Advice_Main::RegisterTemplate() {
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Advice)), &UI_Advice_Main::BuildTemplate);
  assets::AssetRegistry::RegisterTemplate(std::string(ToString(eUIType::Pf_Ui_Debug)), &UI_Debug_Main::BuildTemplate);
}

// ---- UI_Debug_Main ----

void UI_Debug_Main::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  auto* pDebug = root.AddComponent<UI_Debug_Main>();
  BuildParts(root, pDebug, "Developer");
  pDebug->m_BeforeLabel = AddLabel(root, "Label_Before", "");
  pDebug->m_AfterLabel = AddLabel(root, "Label_After", "");
  template_build::AddButton(root, "Btn_Minimize", "Label", "_");
  template_build::BindButton(root, "Btn_Minimize", pDebug, &UI_Debug_Main::OnClickMinimize);
}

void UI_Debug_Main::Awake() {
  UI_AdviceScreen::Awake();
  // The newest panel takes over as the instance.
  s_Instance = this;
  Refresh();
}

void UI_Debug_Main::OnDestroy() {
  // Compared first, so that an older panel going away doesn't unregister a newer one.
  if (s_Instance.Get() == this) s_Instance.Reset();
  UI_AdviceScreen::OnDestroy();
}

void UI_Debug_Main::WriteBefore(const std::string& strText) { _Write(m_BeforeLabel, strText); }
void UI_Debug_Main::WriteAfter(const std::string& strText) { _Write(m_AfterLabel, strText); }

void UI_Debug_Main::_Write(const engine::Handle<ui::Label>& hPane, const std::string& strText) {
  // Earlier text is kept: writing "a" and then "b" leaves "a\n \nb\n \n".
  if (ui::Label* pPane = hPane.Get()) pPane->SetText(pPane->Text() + strText + "\n \n");
}

void UI_Debug_Main::OnClickMinimize() {
  if (engine::GameObject* pSelf = SelfObject()) pSelf->SetActive(false);
}

void OpenAdviceScreen(const AdviceFindData& findData) {
  if (!UIManager::HasInstance()) return;
  UIManager::Instance()->MakeUI(
      eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Advice,
      [findData](eUIType, eUIType, engine::GameObject* pMade) {
        auto* pScreen = engine::IsAlive(pMade) ? pMade->GetComponent<UI_AdviceScreen>() : nullptr;
        if (!pScreen) return;
        // The key is set before the tab, so a refresh caused by the tab change already uses it.
        pScreen->ADVICE_FIND_KEY(findData.ADVICE_KEY);
        pScreen->SELECT_TAB_INDEX(findData.TAB_INDEX);
        // Needed when the linked tab is the one already selected, such as tab 0 on a new screen:
        // SELECT_TAB_INDEX then returns early and the page would stay empty.
        pScreen->Refresh();
      },
      false);
}
