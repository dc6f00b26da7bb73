/*
 * Declares the panel and its rows, which refer to each other through engine::Handle: the panel
 * gives a row its parent and nickname, calls its Refresh, and then keeps it in a list.
 */
#pragma once
// The player's black list over the chat screen: one row a nickname, each with its delete button.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

class UI_BlackList_Main;

namespace ui {
class Label;
}  // namespace ui

class UI_BlackList_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_BlackList_GridItem";
  // The step between rows: row n, counted from 0, hangs n * 110 below the grid's top edge.
  static constexpr float kRowHeight = 110;
  static void BuildTemplate(engine::GameObject& root);

  const std::string& NICK_NAME() const { return m_strNickName; }
  void NICK_NAME(std::string strNickName) { m_strNickName = std::move(strNickName); }
  UI_BlackList_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_BlackList_Main* pParent) { m_Parent = pParent; }

  // NICK_NAME only stores the name; this puts it on the label, so call it after setting one.
  void Refresh();
  void OnClickDelete();

  engine::Handle<ui::Label> m_NickNameLabel;

 private:
  engine::Handle<UI_BlackList_Main> m_Parent;
  std::string m_strNickName;
};

class UI_BlackList_Main : public CacheObject {
 public:
  // Builds the panel's widgets under the object.
  static UI_BlackList_Main* BuildPanel(engine::GameObject& panel);

  const std::vector<engine::Handle<UI_BlackList_GridItem>>& LIST_ITEM() const { return m_listItem; }

  void Refresh();
  void OnClickExit();

  engine::Handle<engine::GameObject> m_GridParent;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _ClearItem();

  // In the order shown, top row first.
  std::vector<engine::Handle<UI_BlackList_GridItem>> m_listItem;
};
