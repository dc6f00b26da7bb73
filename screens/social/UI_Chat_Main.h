#pragma once
// The chat screen (Pf_Ui_Chat): the world or the guild chat, newest line on top, the line the
// player writes, and the two panels shown over it: a sender's details and the black list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "social/ChatMessageManager.h"

class UI_Chat_Main;
class UI_Chat_DetailInfo_Main;
class UI_BlackList_Main;

namespace ui {
class ContentSizeFitter;
class Image;
class InputField;
class Label;
class RecyclingList;
class RectTransform;
}  // namespace ui

// One of a row's three looks, each with its own widgets; the police look has no portrait and no
// arena rank.
struct stChatLayout {
  engine::Handle<engine::GameObject> m_Object;
  engine::Handle<ui::Label> m_SenderLabel;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<ui::Label> m_MessageLabel;
  engine::Handle<ui::RectTransform> m_MessageBackground;
  engine::Handle<ui::ContentSizeFitter> m_SizeFitter;
  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Image> m_ArenaRankImage;
};

class UI_Chat_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Chat_GridItem";
  // A message wider than this wraps.
  static constexpr float kMaxMessageWidth = 500;
  static constexpr float kBubblePadding = 20;
  static constexpr float kRowWidth = 757;
  static constexpr float kRowExtraHeight = 30;
  static void BuildTemplate(engine::GameObject& root);
  // "tt hh:mm" of an instant by the server clock in UTC: "PM 01:05".
  static std::string FormatTime(int64_t lTicks);

  const stChatMessageData& MESSAGE_DATA() const { return m_MessageData; }
  void MESSAGE_DATA(const stChatMessageData& line) { m_MessageData = line; }
  static UI_Chat_Main* PARENT_HANDLER();

  void Refresh();
  void OnClickTranslate();
  void OnClickTouch();

  stChatLayout m_SelfLayout;
  stChatLayout m_PoliceLayout;
  stChatLayout m_OtherLayout;

 private:
  void _RefreshBubble(const stChatLayout& layout);

  stChatMessageData m_MessageData;
};

class UI_Chat_Main : public CacheObject {
 public:
  static constexpr int32_t kWorldTab = 0;
  static constexpr int32_t kGuildTab = 1;
  static constexpr int32_t kTabCount = 2;
  static constexpr int kVisibleRows = 8;

  static void BuildTemplate(engine::GameObject& root);
  // The screen's, its row's and the black-list row's templates.
  static void RegisterTemplate();
  // The live chat screen, or null.
  static UI_Chat_Main* Instance() { return s_Instance.Get(); }

  int32_t SELECT_INDEX() const { return m_nSelectIndex; }
  // The selected tab's lines, oldest first; empty without a chat.
  const std::vector<stChatMessageData>& SelectedLines() const;

  void OnClickTab(int32_t nIndex);
  void OnClickSubmit();
  void OnClickBlackList();
  void OnClickExit();
  void ShowDetailInfo(const stChatMessageData& line);
  void RefreshBlackList();
  void RefreshListItem();
  // Fills the row the list view made for that index: row i shows line (count - 1 - i).
  void OnGetItemByIndex(engine::GameObject& cell, int nIndex);
  void _AddAction(const stChatMessageData& line);
  void _RemoveAction(const stChatMessageData& line);
  // Kept for a list view that pools its rows itself; this one recycles its own, so nothing calls
  // them.
  void FirstRefresh();
  void _ClearGridItem();

  engine::Handle<ui::RecyclingList> m_listView;
  engine::Handle<ui::InputField> m_InputField;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOff;
  std::vector<engine::Handle<engine::GameObject>> m_arrGuildObject;
  engine::Handle<UI_BlackList_Main> m_BlackListHandler;
  engine::Handle<UI_Chat_DetailInfo_Main> m_DetailInfoHandler;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void _RefreshTab(bool bFreshData);
  // The item count set to the selected list's, the scroll position kept, the shown rows drawn.
  void _RefreshCount();
  engine::Routine _RefreshNextFrame();
  void _Subscribe(bool bAdd);

  static inline engine::Handle<UI_Chat_Main> s_Instance;
  int32_t m_nSelectIndex = kWorldTab;
};
