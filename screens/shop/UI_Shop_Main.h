#pragma once
// The shop's product lists: one product cell shared by every list, the normal and material shops
// with their tabs, the chooser between them, the event package pages and the second event shop.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/ui/UIManager.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Object.h"
#include "shop/SecretShopInstanceData.h"
#include "shop/ShopTemplateManager.h"

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
namespace anim {
class SkeletonGraphic;
class TrackEntry;
}  // namespace anim

// The product cell: icon, name, ribbon, limit, reset time, badge, chalice bonus and price.
class UI_Shop_GridItem : public CacheObject {
 public:
  static constexpr const char* kSmallTemplate = "Pf_Ui_Shop_GridItem_Small";
  static constexpr const char* kMediumTemplate = "Pf_Ui_Shop_GridItem_Medium";
  static constexpr int32_t kBadgeCount = 3;

  static void BuildSmall(engine::GameObject& root) { BuildTemplate(root, false); }
  static void BuildMedium(engine::GameObject& root) { BuildTemplate(root, true); }
  static void BuildTemplate(engine::GameObject& root, bool bMedium);

  // The ticks from now to the next limit reset of the buy type: the next midnight, the coming
  // Monday (from a Monday the next one) or the first of the next month, each at INIT_HOUR; 0 for
  // the other types.
  static int64_t _CalcRestTime(eShopBuyType eType, const DateTime& now);

  const ShopTemplateData* SHOP_TEMPLATE_DATA() const { return m_ShopTemplateData; }
  void SHOP_TEMPLATE_DATA(const ShopTemplateData* pTemplate) { m_ShopTemplateData = pTemplate; }
  const std::optional<stSecretShopData>& SECRET_ITEM_DATA() const { return m_SecretShopData; }
  void SECRET_ITEM_DATA(std::optional<stSecretShopData> secret) { m_SecretShopData = std::move(secret); }

  void Refresh();
  void OnClickPurchase();
  void _LoadShopPopup(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _LoadShopInitPopup(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<engine::GameObject> m_RestTimeObject;
  engine::Handle<ui::Label> m_RestTimeLabel;
  engine::Handle<engine::GameObject> m_LimitObject;
  engine::Handle<ui::Label> m_LimitCountLabel;
  engine::Handle<ui::Image> m_PriceIcon;
  engine::Handle<ui::Label> m_PriceCountLabel;
  engine::Handle<engine::GameObject> m_PrevPriceObject;
  engine::Handle<ui::Label> m_PrevPriceLabel;
  std::vector<engine::Handle<engine::GameObject>> m_listBadge;
  engine::Handle<ui::Button> m_PurchaseButton;
  engine::Handle<engine::GameObject> m_PurchaseObject;
  engine::Handle<engine::GameObject> m_AdsObject;
  engine::Handle<engine::GameObject> m_RibbonObject;
  engine::Handle<engine::GameObject> m_ChaliceObject;
  engine::Handle<ui::Label> m_ChaliceCountLabel;
  engine::Handle<ui::Label> m_DailyPassRestTimeLabel;
  engine::Handle<engine::GameObject> m_InitCountObject;
  engine::Handle<ui::Label> m_InitCountLabel;

 private:
  void _RefreshCost(bool bDisabled, int32_t nInit, int32_t nTemplateInit);
  void _RefreshBonus();
  void _DrawItemPrice(const std::string& strItemKey, double dCount);

  const ShopTemplateData* m_ShopTemplateData = nullptr;
  std::optional<stSecretShopData> m_SecretShopData;
};

// The normal (three tabs) and material (four tabs) shops: the selected tab's list of the layout
// in force, rebuilt on every tab change and every activation.
class UI_ShopTab_Main : public CacheObject {
 public:
  static constexpr int32_t kMaxTabs = 4;
  static constexpr const char* kPage = "Scroll/Page";

  int32_t SELECT_TAB_INDEX() const { return m_nSelectTabIndex; }
  void SELECT_TAB_INDEX(int32_t nIndex);
  // A type of none of the tabs selects the first.
  void SELECT_TAB_TYPE(eShopTabType eType);
  void OnClickTab(int32_t nIndex) { SELECT_TAB_INDEX(nIndex); }
  void OnClickTab0() { OnClickTab(0); }
  void OnClickTab1() { OnClickTab(1); }
  void OnClickTab2() { OnClickTab(2); }
  void OnClickTab3() { OnClickTab(3); }
  void Refresh();
  void OnClickExit();

  const std::vector<engine::Handle<UI_Shop_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

 protected:
  static void BuildTabs(engine::GameObject& root, UI_ShopTab_Main* pMain, const std::vector<const char*>& listTitle);
  virtual const std::vector<eShopTabType>& TabTypes() const = 0;
  // On the popup stack, so the exit and the back key close the top screen.
  void Awake() override;
  void OnEnable() override { Refresh(); }

 private:
  void _ClearCells();

  int32_t m_nSelectTabIndex = 0;
  std::vector<engine::Handle<UI_Shop_GridItem>> m_listGridItem;
};

class UI_ShopNormal_Main : public UI_ShopTab_Main {
 public:
  static void BuildTemplate(engine::GameObject& root);

 protected:
  const std::vector<eShopTabType>& TabTypes() const override;
};

class UI_ShopMaterial_Main : public UI_ShopTab_Main {
 public:
  static constexpr const char* kBuyAnimation = "Buy";
  static constexpr const char* kIdleAnimation = "Idle";
  static void BuildTemplate(engine::GameObject& root);

  void OnClickMoni();
  void HandleEventComplete(anim::TrackEntry* pEntry);

  engine::Handle<anim::SkeletonGraphic> m_Skeleton;

 protected:
  const std::vector<eShopTabType>& TabTypes() const override;

 private:
  bool m_bCompleteAttached = false;
};

// The chooser the quick menu opens (Pf_Ui_Shop).
class UI_ShopSelect_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
  void OnClickNormalShop();
  void OnClickMaterialShop();
  void OnClickExit();

 protected:
  void Awake() override;
};

// The event package pages of the SHOP_TAB_EVENT list, one held page per key.
class UI_ShopEvent_Main : public CacheObject {
 public:
  static constexpr const char* kTemplate = "Pf_Ui_Shop_Event_Main";
  static constexpr const char* kAttach = "Attach";
  // The sample's event page: a banner of the event.
  static constexpr const char* kEventPageTemplate = "Pf_Ui_Shop_Event_Page";
  static void BuildTemplate(engine::GameObject& root);

  int32_t SELECT_INDEX() const { return m_nIndex; }
  const std::map<std::string, engine::Handle<engine::GameObject>>& PAGES() const { return m_dicPage; }
  void SelectPackage(const std::string& strShopKey);
  void Refresh();
  void OnClickLeft();
  void OnClickRight();
  void OnClickExit();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<stShopListData> m_listEntry;
  int32_t m_nIndex = 0;
  std::map<std::string, engine::Handle<engine::GameObject>> m_dicPage;
};

// The second event shop (Pf_Ui_Shop_Event_White_Day_2018): pooled cells of the SHOP_TAB_EVENT_2 list.
class UI_WhiteDay_Shop_Main : public CacheObject {
 public:
  static constexpr const char* kGrid = "Grid";
  static void BuildTemplate(engine::GameObject& root);
  const std::vector<engine::Handle<UI_Shop_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }
  void Refresh();
  void ClearData();
  void OnClickExit();

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }

 private:
  std::vector<engine::Handle<UI_Shop_GridItem>> m_listGridItem;
};

class UI_Bottom_ShopPage_EventHandler : public CacheObject {};

void RegisterShopTemplates();
