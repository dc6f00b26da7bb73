#pragma once
// The event chest screen: how many of the current chest event's chests the player holds, and an
// open button that opens them all and shows what came out.

#include <string>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// Screen 78 Pf_Ui_Chest_Event_Christmas_2018.
class UI_Event_Chest_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const std::string& CHEST_TKEY() const { return m_ChestTKEY; }

  void Refresh();
  void OnClickOpen();
  void OnReceivedChestOpen(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickExit();

  engine::Handle<ui::Label> m_ChestCountLabel;
  engine::Handle<ui::Button> m_OpenButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _RefreshCB(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  std::string m_ChestTKEY;
  OnPacketComplete m_RefreshListener;
};

// Registers screen 78.
void RegisterEventChestTemplates();
