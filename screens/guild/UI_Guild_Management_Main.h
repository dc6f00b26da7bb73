#pragma once
// The guild home (Pf_Ui_Guild_Subscription_After) in its smallest form: the screen a player who
// belongs to a guild lands on after joining. It names the player's guild and closes; the guild's
// own pages come with the guild home's screens.

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Label;
}  // namespace ui

class UI_Guild_Management_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();

  // The name of the player's guild from the client guild model; empty without one.
  void Refresh();
  void OnClickExit();

  engine::Handle<ui::Label> m_GuildNameLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
};
