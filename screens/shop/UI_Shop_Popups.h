#pragma once
// The two popups between a product cell and the local game server: the buy popup lists what a
// product gives and sends the purchase (after a confirmation, a watched video or a completed
// store purchase); the reset popup sells a reset of a used-up purchase limit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "shop/SecretShopInstanceData.h"

class ShopTemplateData;
class ShopInstanceData;
class UI_Reward_Wealth_GridItem;
namespace engine {
class Prefab;
}
namespace ui {
class Image;
class Label;
}  // namespace ui

class UI_Shop_ItemBuy_Popup : public CacheObject {
 public:
  static constexpr const char* kGrid = "Grid_Reward";
  static void BuildTemplate(engine::GameObject& root);

  const ShopTemplateData* SHOP_TEMPLATE_DATA() const { return m_ShopTemplateData; }
  void SHOP_TEMPLATE_DATA(const ShopTemplateData* pTemplate) { m_ShopTemplateData = pTemplate; }
  const std::optional<stSecretShopData>& SECRET_ITEM_DATA() const { return m_SecretShopData; }
  void SECRET_ITEM_DATA(std::optional<stSecretShopData> secret) { m_SecretShopData = std::move(secret); }
  // Called once after an answer that granted something, then cleared.
  void REFRESH_ACTION(std::function<void()> fnAction) { m_fnRefresh = std::move(fnAction); }
  const std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

  void Refresh();
  void OnClickBuy();
  void OnClickExit();
  void OnClickTerms();
  void OnClickDetail();
  void ADSRewardResult(bool bCompleted);
  void OnReceivedShopItemBuy(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<engine::GameObject> m_RemainObject;
  engine::Handle<ui::Label> m_RemainLabel;
  engine::Handle<ui::Image> m_PriceIcon;
  engine::Handle<ui::Label> m_PriceLabel;
  engine::Handle<engine::GameObject> m_ConsumerObject;
  engine::Handle<engine::GameObject> m_GridLayout;

 protected:
  void Awake() override;

 private:
  void _RefreshGridItem();
  void _RefreshRequireItem();
  void _AddCell(const std::string& strIcon, double dCount);
  void _AddRangeCell(const std::string& strIcon, double dMin, double dMax);
  UI_Reward_Wealth_GridItem* _MakeCell();
  // SHOP_BUY, or SECRET_BUY for a secret product when bSecretAllowed.
  void _OnResult(bool bSecretAllowed);
  void _SendBuy(const std::string& strReceipt);

  const ShopTemplateData* m_ShopTemplateData = nullptr;
  std::optional<stSecretShopData> m_SecretShopData;
  std::function<void()> m_fnRefresh;
  int32_t m_nBuyCount = 0;
  json::NodePtr m_arrReward;
  std::vector<engine::Handle<UI_Reward_Wealth_GridItem>> m_listGridItem;
};

class UI_Shop_ItemInit_Popup : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  // Kept by its product key, so a record the client drops meanwhile reads as none.
  const ShopInstanceData* SHOP_INSTANCE_DATA() const;
  void SHOP_INSTANCE_DATA(const ShopInstanceData* pShopData);
  void REFRESH_ACTION(std::function<void()> fnAction) { m_fnRefresh = std::move(fnAction); }

  void Refresh();
  void OnClickInit();
  void OnClickExit();
  void OnReceivedShopItemInit(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_InitCountLabel;
  engine::Handle<ui::Label> m_BeforeLabel;
  engine::Handle<ui::Label> m_AfterLabel;
  engine::Handle<ui::Image> m_PriceIcon;
  engine::Handle<ui::Label> m_PriceLabel;

 protected:
  void Awake() override;

 private:
  std::string m_strShopKey;
  std::function<void()> m_fnRefresh;
};
