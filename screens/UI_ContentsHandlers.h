#pragma once
// Screen components that apply the contents gates: hide an element while its contents is closed
// or switched off, show a lock with the missing condition, and drop switched-off buttons from a
// button row while widening the cells left. Every reference is set on the screen template and
// may be left unset; an unset or destroyed one is skipped.

#include <vector>

#include "core/CacheObject.h"
#include "core/ContentsConditionTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}
namespace ui {
class Button;
class Label;
class GridLayoutGroup;
}  // namespace ui

// How often the periodic gates re-apply their conditions, in real seconds.
inline constexpr float kContentsRefreshSeconds = 3.0f;

class UI_ContentsHide_Handler : public CacheObject {
 public:
  void Refresh();

  eContentsConditionType m_ContentsType = eContentsConditionType::TOMB;
  eContentsOnOffType m_ContentsOnOffType = eContentsOnOffType::NONE;
  engine::Handle<ui::Button> m_Button;
  engine::Handle<engine::GameObject> m_HideObject;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _RefreshRoutine();
  void _SetOpen(bool bOpen);

  engine::RoutineHandle m_RefreshRoutine{};
};

class UI_ContentsLock_Handler : public CacheObject {
 public:
  void Refresh();

  eContentsConditionType m_ContentsType = eContentsConditionType::TOMB;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<ui::Button> m_Button;
  engine::Handle<ui::Label> m_DescLabel;

 protected:
  void OnEnable() override;
};

// One button of a switched button row.
class UI_ContentsOnOff_Handler_Button : public engine::Component {
 public:
  void Refresh();

  eContentsOnOffType TYPE() const { return m_ContentsOnOffType; }
  // Whether the switch was on at the last refresh.
  bool CONTENTS() const { return m_bContents; }

  eContentsOnOffType m_ContentsOnOffType = eContentsOnOffType::NONE;
  engine::Handle<engine::GameObject> m_RootObject;
  engine::Handle<ui::Button> m_Button;

 private:
  bool m_bContents = true;
};

class UI_ContentsOnOff_Handler : public CacheObject {
 public:
  void Refresh();

  bool m_bRefresh = true;  // re-apply periodically while enabled
  std::vector<engine::Handle<UI_ContentsOnOff_Handler_Button>> m_listButton;
  std::vector<engine::Handle<engine::GameObject>> m_listLayoutObject;
  engine::Handle<ui::GridLayoutGroup> m_GridLayout;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _RefreshRoutine();

  engine::RoutineHandle m_RefreshRoutine{};
  // The grid's cell width when the component was enabled; the widening starts from it.
  float m_fCellWidth = 0;
};
