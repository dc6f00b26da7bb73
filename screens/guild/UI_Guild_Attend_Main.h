#pragma once
// The daily guild attendance: the popup (Pf_Ui_Guild_Attendance_Popup) with the three windows of
// the day, the third paid in items, and the reward popup that lists what an attendance gave. The
// buttons follow the player's member record each time the popup refreshes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"

class UI_Reward_Wealth_GridItem;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Both templates of this file.
void RegisterGuildAttendTemplates();

class UI_Guild_Attend_Main : public CacheObject {
 public:
  static constexpr int kAttendCount = 3;
  // The paid window.
  static constexpr int kBonusAttend = 2;
  static void BuildTemplate(engine::GameObject& root);

  // A window's time label: "{0:00}:{1:00} ~ {2:00}:{3:00}" of its start and end times of day.
  static std::string AttendTimeText(int64_t lStartTicks, int64_t lEndTicks);
  const json::NodePtr& REWARD() const { return m_arrReward; }

  void Refresh();
  void OnClickAttend(int nIndex);
  void OnClickExit();

  std::array<engine::Handle<ui::Label>, kAttendCount> m_arrAttendTimeLabel;
  std::array<engine::Handle<ui::Button>, kAttendCount> m_arrAttendButton;
  std::array<engine::Handle<engine::GameObject>, kAttendCount> m_arrAttendCompleteObject;
  std::array<engine::Handle<engine::GameObject>, kAttendCount> m_arrAttendInCompleteObject;
  engine::Handle<ui::Image> m_BonusAttendRequireIcon;
  engine::Handle<ui::Label> m_BonusAttendRequireCount;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void _OnReceivedAttend(ePacketResult eResult, const json::NodePtr& body);
  // A window the rules give no row for cannot be attended: shown closed.
  void _ShowClosed(size_t nIndex);

  json::NodePtr m_arrReward;
};

class UI_Guild_Attend_Reward_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const json::NodePtr& ARR_REWARD() const { return m_arrReward; }
  void ARR_REWARD(json::NodePtr arrReward) { m_arrReward = std::move(arrReward); }
  const std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }

  void Refresh();
  void OnClickExit();

  engine::Handle<engine::Prefab> m_GridItemTemplate;
  engine::Handle<engine::GameObject> m_GridParent;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  json::NodePtr m_arrReward;
  std::vector<engine::Handle<UI_Reward_Wealth_GridItem>> m_listGridItem;
};
