#pragma once
// The package pages of the carousel with their product cells, and the stand-alone package and
// daily-package screens: each product shows its remaining purchases, its price and, once sold
// out, the time to its next reset, the days left on its pass or that it can no longer be bought.
// Everything shown is redrawn at once and then every second of real time while it is shown.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "platform/common/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "shop/ShopTemplateManager.h"
#include "shop/ui/UI_Package_Shop_Main.h"

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// The widgets and state of one product on a package page or screen.
struct stPackageSlot {
  const ShopTemplateData* m_pProduct = nullptr;
  engine::Handle<engine::GameObject> m_SlotObject;
  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Button> m_BuyButton;
  engine::Handle<engine::GameObject> m_RemainObject;
  engine::Handle<ui::Label> m_RemainLabel;
  engine::Handle<engine::GameObject> m_RestTimeObject;
  engine::Handle<ui::Label> m_RestTimeLabel;
  engine::Handle<engine::GameObject> m_PriceObject;
  engine::Handle<ui::Label> m_PriceLabel;
  // What the price label says for a price that is not an item count.
  std::string m_strPriceText;
  bool m_bSoldOut = false;
  // Days left on the product's pass, -1 without one; kept only where passes are counted.
  int64_t m_lPassDays = -1;
};

enum class ePackageSellMode : int32_t { ONE = 0, TWO = 1, THREE = 2 };

// One product cell of a carousel page.
class UI_Package_NormalPage_Handler : public CacheObject {
 public:
  const ShopTemplateData* SHOP_TEMPLATE_DATA() const { return m_Slot.m_pProduct; }
  void SHOP_TEMPLATE_DATA(const ShopTemplateData* pProduct) { m_Slot.m_pProduct = pProduct; }
  bool SOLD_OUT() const { return m_Slot.m_bSoldOut; }
  virtual void Refresh();
  void OnClickBuyButton();

  stPackageSlot m_Slot;
};

class UI_Package_DailyPage_Handler : public UI_Package_NormalPage_Handler {};

// A carousel page: the products of the first entry of its tab's list that names this page's
// template, one per cell in display order.
class UI_Package_Page : public UI_Package_BasePage {
 public:
  static constexpr int32_t kCellCount = 3;

  void RefreshInfo() override;

  std::string m_strPageName;
  std::vector<const ShopTemplateData*> m_listProduct;
  std::vector<engine::Handle<UI_Package_NormalPage_Handler>> m_listHandler;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _RefreshTime();
  void _TickOffers();

  engine::RoutineHandle m_hRoutine;
};

class UI_Package_NormalPage : public UI_Package_Page {
 public:
  static constexpr const char* kTemplate = "Pf_Ui_Package_NormalPage";
  static void BuildTemplate(engine::GameObject& root);
};

class UI_Package_DailyPage : public UI_Package_Page {
 public:
  static constexpr const char* kTemplate = "Pf_Ui_Package_DailyPage";
  static void BuildTemplate(engine::GameObject& root);
};

// The stand-alone package screen: up to three products of the entry of its tab's list that names
// its template, shown side by side.
class UI_Package_Main : public CacheObject {
 public:
  static constexpr const char* kTemplate = "Pf_Ui_Package_Main";
  static void BuildTemplate(engine::GameObject& root);

  // The ticks from now to the buy type's next limit reset.
  static int64_t _CalcRestTime(eShopBuyType eType);

  const std::string& TAB_TYPE() const { return m_strTabType; }
  void TAB_TYPE(std::string strTabType) { m_strTabType = std::move(strTabType); }
  ePackageType PACKAGE_TYPE() const { return m_ePackageType; }
  void PACKAGE_TYPE(ePackageType eType) { m_ePackageType = eType; }
  ePackageSellMode SELL_MODE() const { return m_eSellMode; }
  void SELL_MODE(ePackageSellMode eMode) { m_eSellMode = eMode; }
  const stPackageSlot& SLOT(size_t nIndex) const { return m_arrSlot.at(nIndex); }

  void RefreshInfo();
  virtual void Refresh() { _RefreshSlot(0); }
  virtual void Refresh2() { _RefreshSlot(1); }
  virtual void Refresh3() { _RefreshSlot(2); }
  void OnClickBuyButton() { _OpenBuyPopup(0); }
  void OnClickBuyButton2() { _OpenBuyPopup(1); }
  void OnClickBuyButton3() { _OpenBuyPopup(2); }
  void OnClickPolicy();
  // Marks today as a day not to be shown the screen again, or clears the mark set today.
  void OnClickNotTodayView();
  void OnClickExit();
  // Whether the not-today mark holds today's date; any other stored text is no mark.
  bool IsNotToday() const;

  std::string m_strTemplateName;
  engine::Handle<engine::GameObject> m_NotTodayObject;
  engine::Handle<engine::GameObject> m_NotTodayCheckImage;
  std::array<stPackageSlot, 3> m_arrSlot;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // What one tick redraws.
  virtual void _TickOffers();
  virtual size_t _SlotCount() const { return m_arrSlot.size(); }
  virtual bool _CountsPassDays() const { return false; }
  static void _BuildScreen(engine::GameObject& root, UI_Package_Main* pMain, const char* szTemplate,
                           const char* szTabType, const char* szTitle, size_t nSlots);

 private:
  engine::Routine _RefreshTime();
  void _RefreshSlot(size_t nIndex);
  void _OpenBuyPopup(size_t nIndex);

  std::string m_strTabType;
  ePackageType m_ePackageType = ePackageType::NORMAL;
  ePackageSellMode m_eSellMode = ePackageSellMode::ONE;
  engine::RoutineHandle m_hRoutine;
};

// The daily-package screen: two products; a limited one cannot be bought while its pass runs and
// shows the pass's days left instead of the time to its next reset.
class UI_Daily_Package_Main : public UI_Package_Main {
 public:
  static constexpr const char* kTemplate = "Pf_Ui_Daily_Package_Main";
  static void BuildTemplate(engine::GameObject& root);

 protected:
  void _TickOffers() override;
  size_t _SlotCount() const override { return 2; }
  bool _CountsPassDays() const override { return true; }
};

void RegisterPackageTemplates();
