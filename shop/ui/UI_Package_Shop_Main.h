#pragma once
// The package carousel (Pf_Ui_Event_Shop): four tabs, each showing the entries of the list the
// shop layout in force gives its tab, one pooled page at a time, with page dots and arrows. The
// pages it shows derive from UI_Package_BasePage and fill themselves from their tab.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "shop/ShopTabType.h"
#include "shop/ShopTemplateManager.h"

namespace engine {
class GameObject;
}

// One page dot of a package carousel.
class UI_ShopPackage_Point_EventHandler : public CacheObject {
 public:
  void Refresh(bool bSelected);
  engine::Handle<engine::GameObject> m_OnObject;
  engine::Handle<engine::GameObject> m_OffObject;
};

// A page the carousel shows: it is told its tab and package kind, then fills itself.
class UI_Package_BasePage : public CacheObject {
 public:
  const std::string& TAB_TYPE() const { return m_strTabType; }
  void TAB_TYPE(std::string strTabType) { m_strTabType = std::move(strTabType); }
  ePackageType PACKAGE_TYPE() const { return m_ePackageType; }
  void PACKAGE_TYPE(ePackageType eType) { m_ePackageType = eType; }
  virtual void RefreshInfo() {}

 private:
  std::string m_strTabType;
  ePackageType m_ePackageType = ePackageType::NORMAL;
};

class UI_Package_Shop_Main : public CacheObject {
 public:
  static constexpr int32_t kTabCount = 4;
  static constexpr const char* kDotTemplate = "Pf_Ui_Shop_Package_Point";
  static void BuildTemplate(engine::GameObject& root);
  static void BuildDotTemplate(engine::GameObject& root);

  // Tab 0 and any index outside 1-3 show the first package tab.
  static eShopTabType TabType(int32_t nIndex);
  // 1-3 for the three numbered package tabs, 0 for every other tab.
  static int32_t TabIndex(eShopTabType eType);

  int32_t SELECT_TAB_INDEX() const { return m_nSelectTabIndex; }
  int32_t SELECT_INDEX() const { return m_nSelectIndex; }
  const ShopListData* CURRENT_LIST() const { return m_pCurrentList; }
  const std::map<std::string, engine::Handle<engine::GameObject>>& PAGES() const { return m_dicPage; }
  const std::vector<engine::Handle<UI_ShopPackage_Point_EventHandler>>& DOTS() const { return m_listDot; }

  virtual void Refresh();
  // Opens the tab and entry that list the product (any of an entry's three keys), else the first
  // tab's first entry.
  virtual void SelectPackage(const std::string& strShopKey);
  void OnClickTab(int32_t nIndex);
  void OnClickTab0() { OnClickTab(0); }
  void OnClickTab1() { OnClickTab(1); }
  void OnClickTab2() { OnClickTab(2); }
  void OnClickTab3() { OnClickTab(3); }
  void OnClickLeft();
  void OnClickRight();
  void OnClickExit();
  // 0 for fewer than two pages, else 1 on the first, 3 on the last and 2 between.
  int32_t _GetArrowState(int32_t nPageCount) const;

  std::vector<engine::Handle<engine::GameObject>> m_listTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_listTabOff;
  std::string m_strDotTemplate;
  engine::Handle<engine::GameObject> m_DotLayout;
  engine::Handle<engine::GameObject> m_AttachPosition;
  engine::Handle<engine::GameObject> m_LeftArrow;
  engine::Handle<engine::GameObject> m_RightArrow;

 protected:
  // On the popup stack, so the exit and the back key close the top screen.
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override { _ClearPages(); }

 private:
  void _ClearPages();
  void _RefreshDots(int32_t nPageCount);

  int32_t m_nSelectTabIndex = 0;
  int32_t m_nSelectIndex = 0;
  const ShopListData* m_pCurrentList = nullptr;
  std::map<std::string, engine::Handle<engine::GameObject>> m_dicPage;
  std::vector<engine::Handle<UI_ShopPackage_Point_EventHandler>> m_listDot;
};
