/*
 * Builds the popup of blocked nicknames and keeps its rows in step with the chat manager's black
 * list. Rows are not updated one by one: enabling the panel or unblocking someone runs the panel's
 * Refresh, which destroys the old rows and makes new ones from the row template. A row holds a
 * handle back to the panel, so its delete button can ask for that rebuild. The panel holds handles
 * to its rows, so it can destroy them on the next rebuild or when it is disabled.
 */
#include "screens/social/UI_BlackList_Main.h"

#include <string>
#include <vector>

#include "core/ui/TemplateBuild.h"
#include "core/ui/UIManager.h"
#include "core/ui/WidgetUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screens/social/ChatScreenShared.h"
#include "social/ChatMessageManager.h"

// ---- Row ----

void UI_BlackList_GridItem::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Image>();
  auto* pRow = root.AddComponent<UI_BlackList_GridItem>();
  pRow->m_NickNameLabel = template_build::AddLabel(root, "Label_NickName", "");
  template_build::AddButton(root, "Btn_Delete", "Label", "Unblock");
  template_build::BindButton(root, "Btn_Delete", pRow, &UI_BlackList_GridItem::OnClickDelete);
}

void UI_BlackList_GridItem::Refresh() { widget_util::SetText(m_NickNameLabel, m_strNickName); }

void UI_BlackList_GridItem::OnClickDelete() {
  if (ChatMessageManager::HasInstance())
    ChatMessageManager::Instance()->RemoveBlackList(chat_screen::SelfUserID(), m_strNickName);
  // Has to stay last: this refresh passes the row's own object to engine::Destroy.
  if (UI_BlackList_Main* pParent = m_Parent.Get()) pParent->Refresh();
}

// ---- Panel ----

UI_BlackList_Main* UI_BlackList_Main::BuildPanel(engine::GameObject& panel) {
  template_build::AddPopupBackdrop(panel);
  template_build::AddLabel(panel, "Label_Title", "Blocked players");
  auto* pBlack = panel.AddComponent<UI_BlackList_Main>();
  pBlack->m_GridParent = template_build::AddChild(panel, "Grid");
  template_build::AddButton(panel, "Btn_Exit", "Label", "X");
  template_build::BindButton(panel, "Btn_Exit", pBlack, &UI_BlackList_Main::OnClickExit);
  return pBlack;
}

void UI_BlackList_Main::OnEnable() { Refresh(); }

void UI_BlackList_Main::OnDisable() { _ClearItem(); }

void UI_BlackList_Main::OnClickExit() { SelfObject()->SetActive(false); }

void UI_BlackList_Main::Refresh() {
  engine::GameObject* pGrid = m_GridParent.Get();
  engine::Prefab* pTemplate =
      UIManager::HasInstance() ? UIManager::Instance()->GetUIPrefab(UI_BlackList_GridItem::kTemplateName) : nullptr;
  // Checked before clearing, so a missing grid or template leaves the rows already shown in place.
  if (!pGrid || !pTemplate) return;
  _ClearItem();
  // Without a manager the list stays empty.
  if (!ChatMessageManager::HasInstance()) return;
  for (const std::string& strNickName : ChatMessageManager::Instance()->LIST_BLACK_LIST()) {
    if (strNickName.empty()) continue;
    engine::GameObject* pObject = engine::Instantiate(*pTemplate, pGrid->GetTransform());
    auto* pRow = pObject ? pObject->GetComponent<UI_BlackList_GridItem>() : nullptr;
    if (!pRow) continue;
    if (auto* pRect = pObject->GetComponent<ui::RectTransform>()) {
      pRect->SetAnchorMin({0.5f, 1});
      pRect->SetAnchorMax({0.5f, 1});
      pRect->SetPivot({0.5f, 1});
      // The size is read before this row is added: the first row hangs at 0, the third at -220.
      // Skipped names leave no gap.
      pRect->SetAnchoredPosition({0, -static_cast<float>(m_listItem.size()) * UI_BlackList_GridItem::kRowHeight});
    }
    pRow->PARENT_HANDLER(this);
    pRow->NICK_NAME(strNickName);
    pRow->Refresh();
    m_listItem.emplace_back(pRow);
  }
}

void UI_BlackList_Main::_ClearItem() {
  // A handle that no longer resolves is passed over, and its entry is dropped with the rest.
  for (const auto& hRow : m_listItem) {
    if (UI_BlackList_GridItem* pRow = hRow.Get()) engine::Destroy(pRow->GetGameObject());
  }
  m_listItem.clear();
}
