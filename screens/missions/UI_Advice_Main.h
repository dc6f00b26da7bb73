#pragma once
// The tips screen (Pf_Ui_Advice) and the developer panel (Pf_Ui_Debug): the tips of one tab in
// lines, the linked tip first and highlighted. The panel is a second tips screen with two text
// panes the developer tools write into, and it can be minimised without closing.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "missions/AdviceTemplateManager.h"
#include "platform/engine/Object.h"

namespace ui {
class Image;
class Label;
}  // namespace ui

// One line of the tips screen.
class UI_Advice_GridItem : public CacheObject {
 public:
  static constexpr const char* kObjectName = "AdviceGridItem";
  static constexpr float kWidth = 860;
  static constexpr float kHeight = 220;
  // Lines are built on the page itself, each on a fresh object.
  static void BuildTemplate(engine::GameObject& root);

  const stAdviceData& ADVICE_DATA() const { return m_AdviceData; }
  void ADVICE_DATA(const stAdviceData& data) { m_AdviceData = data; }
  void Refresh();

  engine::Handle<engine::GameObject> m_SelectObject;
  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Label> m_Desc1Label;

 private:
  stAdviceData m_AdviceData;
};

// What both screens share: the three tabs, the page of lines and the exit.
class UI_AdviceScreen : public CacheObject {
 public:
  static constexpr int32_t kTabCount = 3;

  const std::string& ADVICE_FIND_KEY() const { return m_strFindKey; }
  void ADVICE_FIND_KEY(std::string strKey) { m_strFindKey = std::move(strKey); }
  int32_t SELECT_TAB_INDEX() const { return m_nSelectTab; }
  // A different index is stored and shown.
  void SELECT_TAB_INDEX(int32_t nIndex);
  // For the tab buttons: 1 and 2 stay, anything else is the first tab.
  void SELECT_TAB_TYPE(int32_t nType);
  void Refresh();
  // The lines on the page, in order.
  const std::vector<engine::Handle<UI_Advice_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }
  void OnClickExit();

  engine::Handle<engine::GameObject> m_arrTabOn[kTabCount];
  engine::Handle<engine::GameObject> m_arrTabOff[kTabCount];
  engine::Handle<engine::GameObject> m_PageLayout;

 protected:
  // The shared tree under root, bound to pScreen.
  static void BuildParts(engine::GameObject& root, UI_AdviceScreen* pScreen, const char* szTitle);
  // On the popup stack, so the exit (and the back key) closes the top one.
  void Awake() override;
  void OnDestroy() override;

 private:
  void _ClearPage();

  std::string m_strFindKey;
  int32_t m_nSelectTab = 0;
  std::vector<engine::Handle<UI_Advice_GridItem>> m_listGridItem;
};

class UI_Advice_Main : public UI_AdviceScreen {
 public:
  static void BuildTemplate(engine::GameObject& root);
  // Registers Pf_Ui_Advice and Pf_Ui_Debug.
  static void RegisterTemplate();
};

class UI_Debug_Main : public UI_AdviceScreen {
 public:
  static void BuildTemplate(engine::GameObject& root);
  // The one live panel, or null.
  static UI_Debug_Main* Instance() { return s_Instance.Get(); }

  // Appends the text and a spaced line break to a pane.
  void WriteBefore(const std::string& strText);
  void WriteAfter(const std::string& strText);
  // Hidden, still loaded: the next help press shows it again.
  void OnClickMinimize();

  engine::Handle<ui::Label> m_BeforeLabel;
  engine::Handle<ui::Label> m_AfterLabel;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void _Write(const engine::Handle<ui::Label>& hPane, const std::string& strText);
  static inline engine::Handle<UI_Debug_Main> s_Instance;
};

// Opens the tips screen on the tip's tab with that tip first.
void OpenAdviceScreen(const AdviceFindData& findData);
