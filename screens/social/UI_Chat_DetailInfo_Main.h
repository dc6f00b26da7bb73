#pragma once
// The panel over the chat screen about one line's sender: the portrait and nickname, the
// profile, and the report and block buttons.

#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "social/ChatMessageManager.h"

class UI_Chat_Main;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_Chat_DetailInfo_Main : public CacheObject {
 public:
  // Builds the panel's widgets under the object.
  static UI_Chat_DetailInfo_Main* BuildPanel(engine::GameObject& panel);

  UI_Chat_Main* PARENT_HANDLER() const { return m_Parent.Get(); }
  void PARENT_HANDLER(UI_Chat_Main* pParent) { m_Parent = pParent; }
  const stChatMessageData& CHAT_MESSAGE_DATA() const { return m_ChatMessageData; }
  // Also refreshes.
  void CHAT_MESSAGE_DATA(const stChatMessageData& line);

  void Refresh();
  void OnClickExit();
  void OnClickBadUser();
  void OnClickBlack();
  void OnClickInfo();

  engine::Handle<ui::Image> m_PortraitIcon;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Button> m_BlackButton;
  engine::Handle<ui::Button> m_BadUserButton;

 private:
  engine::Handle<UI_Chat_Main> m_Parent;
  stChatMessageData m_ChatMessageData;
};
