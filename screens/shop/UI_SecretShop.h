#pragma once
// The secret shop: the list the server rolled after stage clears, each product sold once, with
// the clears still needed before the next list; and its refresh popup, which rolls a new list at
// once for a reset ticket or the refresh item.

#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

class UI_Shop_GridItem;
namespace engine {
class Prefab;
class Transform;
}  // namespace engine
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Screen 79 Pf_Ui_Shop_Zoziz_Secret_Store.
class UI_SecretShop_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickRefresh();
  void OnClickExit();
  const std::vector<engine::Handle<UI_Shop_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

  engine::Handle<engine::Transform> m_gridLayoutTransform;
  engine::Handle<ui::Label> m_ConditionLabel;
  engine::Handle<ui::Label> m_TicketTotalCountLabel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _RefreshCB(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void _RefreshStageCount();
  void _ClearPage();

  std::vector<engine::Handle<UI_Shop_GridItem>> m_listGridItem;
  OnPacketComplete m_RefreshListener;
};

// Screen 80 Pf_Ui_SecretShop_Refresh_Popup.
class UI_SecretShop_Refresh_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void Refresh();
  void OnClickButton();
  void OnReceivedRefresh(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickExit();

  engine::Handle<ui::Image> m_RefreshRequireIconImage;
  engine::Handle<ui::Label> m_RefreshRequireCountLabel;
  engine::Handle<ui::Label> m_TicketTotalCountLabel;
  engine::Handle<ui::Button> m_BuyButton;

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
};

// Registers screens 79 and 80.
void RegisterSecretShopTemplates();
