#pragma once
// The portrait popup: the portraits of the portrait missions by tab, which are unlocked, which
// one the player shows, the selected one's name, description, unlock condition and stat bonus,
// and the request that selects it.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "missions/MissionTemplateManager.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class MissionInstanceData;
class UI_Portrait_Main;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_Portrait_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Portrait_GridItem";
  static constexpr const char* kSelectButton = "Button_Select";
  static void BuildTemplate(engine::GameObject& root);

  UI_Portrait_Main* PARENT_HANDLER = nullptr;
  // None while the mission was never started.
  const MissionInstanceData* MISSION_INSTANCE_DATA = nullptr;
  const MissionTemplateData* MISSION_TEMPLATE_DATA = nullptr;
  bool SELECT_PORTRAIT = false;

  // The first step of the mission: the portrait it unlocks; false without one.
  bool GetFirstStep(stMissionTemplateData& step) const;
  bool IsUnlocked() const;
  void Refresh();
  void OnClickSelect();

  engine::Handle<ui::Label> m_NameText;
  engine::Handle<engine::GameObject> m_SelectObject;
  engine::Handle<engine::GameObject> m_EquipObject;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<ui::Image> m_Image;
};

class UI_Portrait_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_User_Portrait_Popup";
  static constexpr const char* kGrid = "Grid";
  static constexpr const char* kSelectButton = "Button_Select";
  static constexpr const char* kExitButton = "Button_Exit";
  // Tab buttons are named this followed by the tab index.
  static constexpr const char* kTabButton = "Button_Tab_";
  static constexpr int kTabCount = 2;

  static void BuildTemplate(engine::GameObject& root);

  void RefreshPage();
  void OnClickTabIndex(int nIndex);
  void SelectGridItem(UI_Portrait_GridItem* pItem, bool bForceRefresh);
  void RefreshPortraitInfo();
  void OnClickSelect();
  void OnClickExit();
  int SELECT_INDEX() const { return m_nSelectIndex; }
  UI_Portrait_GridItem* SELECTED() const { return m_SelectGridItem.Get(); }
  const std::vector<engine::Handle<UI_Portrait_GridItem>>& ROWS() const { return m_listPortraitGridItem; }
  // The stat bonus of an item's sub-stat sheets at level 1, as the detail shows it.
  static std::string StatText(const std::string& strItemKey);

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  engine::Handle<engine::GameObject> m_Grid;
  engine::Handle<ui::Image> m_Image;
  engine::Handle<ui::Label> m_NameText;
  engine::Handle<ui::Label> m_DescText;
  engine::Handle<ui::Label> m_StatText;
  engine::Handle<ui::Label> m_ConditionText;
  engine::Handle<engine::GameObject> m_StatObject;
  engine::Handle<ui::Button> m_SelectButton;
  engine::Handle<engine::GameObject> m_ButtonSelectObject;
  engine::Handle<engine::GameObject> m_ButtonAppliedObject;
  engine::Handle<engine::GameObject> m_ButtonNotEnoughObject;

 protected:
  void OnEnable() override;

 private:
  void _RefreshTab();
  void _OnReceivedPortraitChange(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& answer);

  std::vector<engine::Handle<UI_Portrait_GridItem>> m_listPortraitGridItem;
  engine::Handle<UI_Portrait_GridItem> m_SelectGridItem;
  int m_nSelectIndex = 0;
};

// Registers the popup's and its row's templates.
void RegisterPortraitTemplates();
