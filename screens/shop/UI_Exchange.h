#pragma once
// The exchange screen: its exchange tab with the pet, weapon and item pages and their cells, the
// quantity popup that trades one source; its shop tab with the normal and magic-stone shop pages,
// the magic-stone product cell and the dialog that trades magic stones for the product's item.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "shop/ExchangeTemplateManager.h"

class BaseItemTemplate;
class ShopTemplateData;
class UI_Exchange_Main;
class UI_Exchange_Shop_Main;
class UI_Shop_GridItem;
namespace ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace ui

// One source item of an exchange list, copied whole from a page to its cell and to the popup.
struct stExchangeItemInfo {
  std::string ITEM_TKEY;
  double ITEM_COUNT = 0;
  int32_t DEFAULT_RANK = 0;
  int32_t NOW_RANK = 0;
  int32_t LEVEL = 0;
  bool AWAKE = false;
};

enum class eGridMode : int32_t { GRID_MODE = 0, POPUP_MODE = 1 };

// A top tab's page of the exchange screen.
class UI_Exchange_BasePage : public CacheObject {
 public:
  UI_Exchange_Main* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Main* pParent);

 private:
  engine::Handle<UI_Exchange_Main> m_hParent;
};

class UI_Exchange_Page_Main;

// An exchange list page (pets, weapons, items): the quantity popup rebuilds it after an answer.
class UI_Exchange_Page_BasePage : public CacheObject {
 public:
  UI_Exchange_Page_Main* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Page_Main* pParent);
  virtual void MakeGrid() = 0;
  virtual void RefreshPage() = 0;
  virtual void ClearPage() = 0;

 private:
  engine::Handle<UI_Exchange_Page_Main> m_hParent;
};

// The exchange tab: sub-tab 0 the pets, 1 the weapons, which it opens on, 2 the items.
class UI_Exchange_Page_Main : public UI_Exchange_BasePage {
 public:
  // The sort direction the pet and weapon pages share: largest count first unless it reads 0.
  static bool HAVE_SORT();
  static void HAVE_SORT(bool bLargestFirst);

  int32_t SELECT_TAB_INDEX() const { return m_nSelectTabIndex; }
  void OnClickRightTabButton(int32_t nIndex);

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<UI_Exchange_Page_BasePage>> m_arrTabPage;

 protected:
  void OnEnable() override;

 private:
  int32_t m_nSelectTabIndex = 1;
};

class UI_Exchange_Pet_GridItem;
class UI_Exchange_Weapon_GridItem;
class UI_Exchange_Item_GridItem;
class ItemInstanceData;

// The parts the pet and weapon pages share: a grid of cells, grade tabs and the sort marks.
class UI_Exchange_Page_GradePage : public UI_Exchange_Page_BasePage {
 public:
  int32_t SELECT_GRADE_INDEX() const;
  void OnClickGrade(int32_t nIndex);
  void OnClickHaveSort();
  void RefreshPage() override;
  void ClearPage() override;
  // The cells in list order (pet or weapon cells).
  const std::vector<engine::Handle<engine::GameObject>>& GRID_OBJECTS() const { return m_listGridObject; }

  engine::Handle<engine::Transform> m_GridLayoutTransform;
  std::vector<engine::Handle<engine::GameObject>> m_arrGradeObject;
  engine::Handle<engine::GameObject> m_AscObject;
  engine::Handle<engine::GameObject> m_DescObject;

 protected:
  // The preference that keeps this page's grade tab.
  virtual const char* _GradeKey() const = 0;
  virtual void _RefreshCell(engine::GameObject& cell) = 0;
  // A pooled cell of the template under the grid, or null.
  engine::GameObject* _TakeCell(const std::string& strTemplate);

  std::vector<engine::Handle<engine::GameObject>> m_listGridObject;
};

class UI_Exchange_Page_Pet : public UI_Exchange_Page_GradePage {
 public:
  static constexpr const char* kGradeKey = "PET_SELECT_GRADE_INDEX";

  // Held pet keys of the selected grade (0: every grade), sorted by count.
  std::vector<std::string> _GetPetList() const;
  bool _GetSelectState() const { return SELECT_GRADE_INDEX() != 0; }
  void MakeGrid() override;

  std::string m_PrefabGridItem;

 protected:
  const char* _GradeKey() const override { return kGradeKey; }
  void _RefreshCell(engine::GameObject& cell) override;
};

// A held weapon and the place of its row in the weapon exchange table.
struct stExchangeWeaponData {
  const ItemInstanceData* ITEM_INSTANCE_DATA = nullptr;
  int32_t PRIORITY = 0;
};

class UI_Exchange_Page_Weapon : public UI_Exchange_Page_GradePage {
 public:
  static constexpr const char* kGradeKey = "WEAPON_SELECT_GRADE_INDEX";

  // Held weapons of rank grade + 1, sorted by count, equal counts in table order.
  std::vector<stExchangeWeaponData> _GetWeaponList() const;
  void MakeGrid() override;

  // One cell template per weapon rank, index rank - 1.
  std::vector<std::string> m_arrPrefabGridItem;

 protected:
  const char* _GradeKey() const override { return kGradeKey; }
  void _RefreshCell(engine::GameObject& cell) override;
};

class UI_Exchange_Page_Item : public UI_Exchange_Page_BasePage {
 public:
  void MakeGrid() override;
  void RefreshPage() override {}
  void ClearPage() override;
  const std::vector<engine::Handle<UI_Exchange_Item_GridItem>>& GRID_ITEMS() const { return m_listItemGridItem; }

  std::string m_prefabGridItem;
  engine::Handle<engine::Transform> m_gridLayoutTransform;

 private:
  std::vector<engine::Handle<UI_Exchange_Item_GridItem>> m_listItemGridItem;
};

// Screen 144 Pf_Ui_Exchange_Shop: tab 0 the exchanges, tab 1 the exchange shops.
class UI_Exchange_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  int32_t SELECT_TAB_INDEX() const { return m_nSelectTabIndex; }
  void OnClickRightTabButton(int32_t nIndex);
  void OnClickExit();

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<UI_Exchange_BasePage>> m_arrTabPage;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int32_t m_nSelectTabIndex = 0;
};

// A page of the exchange shop tab.
class UI_Exchange_Shop_Page_BasePage : public CacheObject {
 public:
  UI_Exchange_Shop_Main* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Shop_Main* pParent);
  virtual void RefreshPage() = 0;
  virtual void ClearPage() = 0;

 protected:
  // The products named by the exchange shop's loot table, in its order.
  static std::vector<const ShopTemplateData*> _ShopProducts(eExchangeShopType eType);

 private:
  engine::Handle<UI_Exchange_Shop_Main> m_hParent;
};

// The exchange shop tab: sub-tab 0 the normal shop, 1 the magic-stone shop, which it opens on.
class UI_Exchange_Shop_Main : public UI_Exchange_BasePage {
 public:
  int32_t SELECT_TAB_INDEX() const { return m_nSelectTabIndex; }
  void OnClickRightTabButton(int32_t nIndex);
  // Index 1 is the magic-stone page, every other index the normal shop page; and back.
  static eExchangePageType _GetTabType(int32_t nIndex);
  static int32_t _GetTabType(eExchangePageType eType);

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<UI_Exchange_Shop_Page_BasePage>> m_arrTabPage;

 protected:
  void OnEnable() override;

 private:
  int32_t m_nSelectTabIndex = 1;
};

class UI_Exchange_Page_Normal_Shop : public UI_Exchange_Shop_Page_BasePage {
 public:
  void RefreshPage() override;
  void ClearPage() override;
  const std::vector<engine::Handle<UI_Shop_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

 private:
  std::vector<engine::Handle<UI_Shop_GridItem>> m_listGridItem;
};

class UI_Exchange_Shop_Magic_Stone_GridItem;

class UI_Exchange_Page_Magic_Stone_Shop : public UI_Exchange_Shop_Page_BasePage {
 public:
  void RefreshPage() override;
  void ClearPage() override;
  const std::vector<engine::Handle<UI_Exchange_Shop_Magic_Stone_GridItem>>& GRID_ITEMS() const {
    return m_listGridItem;
  }
  int32_t REFRESH_COUNT() const { return m_nRefreshCount; }

 private:
  std::vector<engine::Handle<UI_Exchange_Shop_Magic_Stone_GridItem>> m_listGridItem;
  int32_t m_nRefreshCount = 0;
};

class UI_Exchange_Shop_Magic_Stone_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Exchange_Magic_Stone_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Exchange_Page_Magic_Stone_Shop* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Page_Magic_Stone_Shop* pParent) { m_hParent = pParent; }
  const ShopTemplateData* SHOP_TEMPLATE_DATA() const { return m_ShopTemplateData; }
  void SHOP_TEMPLATE_DATA(const ShopTemplateData* pTemplate) { m_ShopTemplateData = pTemplate; }

  void Refresh();
  void OnClickExchange();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Image> m_ItemIconImage;

 private:
  engine::Handle<UI_Exchange_Page_Magic_Stone_Shop> m_hParent;
  const ShopTemplateData* m_ShopTemplateData = nullptr;
};

// Screen 156 Pf_Ui_Exchange_Soul_Popup: so many magic stones a unit for so much of one item.
class UI_Exchange_Soul_Popup : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  UI_Exchange_Page_Magic_Stone_Shop* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Page_Magic_Stone_Shop* pParent) { m_hParent = pParent; }
  const ShopTemplateData* SHOP_TEMPLATE_DATA() const { return m_ShopTemplateData; }
  void SHOP_TEMPLATE_DATA(const ShopTemplateData* pTemplate) { m_ShopTemplateData = pTemplate; }
  double COST_TOTAL() const { return m_dCostTotal; }
  double RECEIVE_TOTAL() const { return m_dReceiveTotal; }

  void Refresh();
  void OnValueChanged(float fValue);
  void OnClickLeft();
  void OnClickRight();
  void OnClickExchange();
  void OnClickExit();
  void OnReceivedExchangeSoul(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Label> m_CostUnitLabel;
  engine::Handle<ui::Image> m_ReceiveIcon;
  engine::Handle<ui::Label> m_ReceiveUnitLabel;
  engine::Handle<ui::Label> m_CostTotalLabel;
  engine::Handle<ui::Label> m_ReceiveTotalLabel;
  engine::Handle<ui::Slider> m_Slider;
  engine::Handle<ui::Button> m_ExchangeButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  double _Owned() const;

  engine::Handle<UI_Exchange_Page_Magic_Stone_Shop> m_hParent;
  const ShopTemplateData* m_ShopTemplateData = nullptr;
  const BaseItemTemplate* m_CostItem = nullptr;
  double m_dCostUnit = 0;
  const BaseItemTemplate* m_ReceiveItem = nullptr;
  double m_dReceiveUnit = 0;
  double m_dCostTotal = 0;
  double m_dReceiveTotal = 0;
  float m_fValue = 0;
};

class UI_Exchange_Weapon_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Exchange_Weapon_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Exchange_Page_BasePage* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Page_BasePage* pParent) { m_hParent = pParent; }
  const stExchangeItemInfo& EXCHANGE_ITEM_INFO() const { return m_ExchangeItemInfo; }
  void EXCHANGE_ITEM_INFO(stExchangeItemInfo info) { m_ExchangeItemInfo = std::move(info); }
  eGridMode MODE() const { return m_eMode; }
  void MODE(eGridMode eMode) { m_eMode = eMode; }

  // The weapon's icon, frames and level, then what the mode shows.
  void Refresh();
  void _RefreshGridMode();
  void OnClickSelect();
  void OnClickDetailView();

  engine::Handle<ui::Image> m_WeaponIconImage;
  engine::Handle<engine::GameObject> m_WeaponFrameLine;
  engine::Handle<engine::GameObject> m_WeaponSuperFrameLine;
  engine::Handle<ui::Label> m_WeaponLevelLabel;
  engine::Handle<ui::Label> m_ItemCountLabel;
  engine::Handle<ui::Button> m_IconButton;
  engine::Handle<engine::GameObject> m_DetailButton;

 private:
  engine::Handle<UI_Exchange_Page_BasePage> m_hParent;
  stExchangeItemInfo m_ExchangeItemInfo;
  eGridMode m_eMode = eGridMode::GRID_MODE;
};

class UI_Exchange_Pet_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Exchange_Pet_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Exchange_Page_BasePage* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Page_BasePage* pParent) { m_hParent = pParent; }
  const stExchangeItemInfo& EXCHANGE_ITEM_INFO() const { return m_ExchangeItemInfo; }
  void EXCHANGE_ITEM_INFO(stExchangeItemInfo info) { m_ExchangeItemInfo = std::move(info); }
  eGridMode MODE() const { return m_eMode; }
  void MODE(eGridMode eMode) { m_eMode = eMode; }

  void Refresh();
  void _RefreshGridMode();
  void OnClickSelect();

  engine::Handle<ui::Image> m_PetIconImage;
  engine::Handle<ui::Image> m_PetFrameLine;
  engine::Handle<ui::Image> m_PetWakeFrameLine;
  engine::Handle<ui::Label> m_PetLevelLabel;
  engine::Handle<ui::Label> m_ItemCountLabel;
  engine::Handle<engine::GameObject> m_SelectObject;
  engine::Handle<ui::Button> m_IconButton;

 private:
  engine::Handle<UI_Exchange_Page_BasePage> m_hParent;
  stExchangeItemInfo m_ExchangeItemInfo;
  eGridMode m_eMode = eGridMode::GRID_MODE;
};

class UI_Exchange_Item_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Exchange_Item_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Exchange_Page_BasePage* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Page_BasePage* pParent) { m_hParent = pParent; }
  const stExchangeItemInfo& EXCHANGE_ITEM_INFO() const { return m_ExchangeItemInfo; }
  void EXCHANGE_ITEM_INFO(stExchangeItemInfo info) { m_ExchangeItemInfo = std::move(info); }

  void Refresh();
  void OnClickExchange();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Image> m_ItemIconImage;
  engine::Handle<ui::Label> m_ItemHaveCountLabel;

 private:
  engine::Handle<UI_Exchange_Page_BasePage> m_hParent;
  stExchangeItemInfo m_ExchangeItemInfo;
};

// Screen 145 Pf_Ui_Exchange_Popup: how many units of one source to trade for its row's reward.
class UI_Exchange_Popup : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  UI_Exchange_Page_BasePage* PARENT_HANDLER() const { return m_hParent.Get(); }
  void PARENT_HANDLER(UI_Exchange_Page_BasePage* pParent) { m_hParent = pParent; }
  const stExchangeItemInfo& EXCHANGE_ITEM_INFO() const { return m_ExchangeItemInfo; }
  void EXCHANGE_ITEM_INFO(stExchangeItemInfo info) { m_ExchangeItemInfo = std::move(info); }
  eExchangePageType PAGE_TYPE() const { return m_ePageType; }
  void PAGE_TYPE(eExchangePageType eType) { m_ePageType = eType; }
  // The popup's own copy of the cell, in popup mode; null before SetGrid.
  engine::GameObject* GRID_OBJECT() const { return m_hGridObject.Get(); }
  float NOW_VALUE() const { return m_fNowValue; }
  double ACQUIRE_ITEM_VALUE() const { return m_AcquireItemValue; }
  double RECEIVE_ITEM_VALUE() const { return m_ReceiveItemValue; }

  // An item source: its icon and per-unit cost are shown in place of a cell copy.
  void SetItem();
  void SetGrid(engine::GameObject* pCellObject);
  void Refresh();
  void OnValueChanged(float fValue);
  void OnClickLeft();
  void OnClickRight();
  void OnClickExchange();
  void _OnReceived(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickExit();

  engine::Handle<engine::Transform> m_GridPosition;
  engine::Handle<engine::GameObject> m_CostItemInfo;
  engine::Handle<ui::Image> m_CostItemImage;
  engine::Handle<ui::Label> m_CostItemCountLabel;
  engine::Handle<ui::Image> m_ReceiveItemImage;
  engine::Handle<ui::Label> m_ReceiveItemCountLabel;
  engine::Handle<ui::Label> m_CostCountLabel;
  engine::Handle<ui::Label> m_ReceiveCountLabel;
  engine::Handle<ui::Slider> m_Slider;
  engine::Handle<ui::Button> m_ExchangeButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const ExchangeTemplateData* _Row() const;

  engine::Handle<UI_Exchange_Page_BasePage> m_hParent;
  stExchangeItemInfo m_ExchangeItemInfo;
  eExchangePageType m_ePageType = eExchangePageType::PET;
  engine::Handle<engine::GameObject> m_hGridObject;
  float m_fNowValue = 0;
  double m_AcquireItemValue = 0;
  double m_ReceiveItemValue = 0;
};

// Registers screens 144, 145 and 156 and the four cells.
void RegisterExchangeTemplates();
