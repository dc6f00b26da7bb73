#pragma once
// The guild raid panel on the stage screen: the guild's current raid, its mission's progress
// while the mission runs and the boss's remaining hit points once the raid is on. Hidden without
// a guild, a current raid, or once that raid ended. It follows every community answer while shown.

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "server/ClientNetworkManager.h"

namespace ui {
class Image;
class Label;
}  // namespace ui

class UI_Stage_GuildRaid : public CacheObject {
 public:
  static constexpr const char* kPanel = "Panel";
  static constexpr const char* kTextLabel = "Panel/Label_Text";
  static constexpr const char* kProgressBar = "Panel/ProgressBar/Img_Bar";
  static constexpr const char* kPercentLabel = "Panel/ProgressBar/Label_Percent";

  // Builds the panel under the holder and returns its handler.
  static UI_Stage_GuildRaid* Build(engine::GameObject& parent);

  void Refresh();

  engine::Handle<engine::GameObject> m_PanelObject;
  engine::Handle<ui::Label> m_TextLabel;
  engine::Handle<ui::Image> m_ProgressBarImage;
  engine::Handle<ui::Label> m_PercentLabel;
  engine::Color m_MissionBarColor;
  engine::Color m_RaidBarColor;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _OnPacketComplete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _ShowProgress(double dProgress, engine::Color color);

  OnPacketComplete m_PacketListener;
};
