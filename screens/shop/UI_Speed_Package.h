#pragma once
// The x3 package screen: two cards, one per x3 daily-pass package of the speed table, each
// opening the shop's buy popup for its own package.

#include <cstddef>

#include "core/CacheObject.h"
#include "core/ui/eUIType.h"
#include "platform/engine/Object.h"

class ShopTemplateData;
namespace ui {
class Button;
class Label;
}  // namespace ui

// Screen 68 Pf_Ui_Stage_Speed_Package.
class UI_Speed_Package_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const ShopTemplateData* SHOP_TEMPLATE_DATA() const { return m_ShopTemplateData; }

  void Refresh();
  void OnClickPackage10D() { _OpenPackage(0); }
  void OnClickPackage30D() { _OpenPackage(1); }
  void _LoadShopPopup(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _PackageBuy();
  void OnClickExit();

  engine::Handle<ui::Label> m_Package10DTitleLabel;
  engine::Handle<ui::Label> m_Package10DDescLabel;
  engine::Handle<ui::Label> m_Package30DTitleLabel;
  engine::Handle<ui::Label> m_Package30DDescLabel;
  engine::Handle<ui::Button> m_PackageButton_1;
  engine::Handle<ui::Button> m_PackageButton_2;

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }

 private:
  // A card without a product opens nothing: buying whatever was chosen before from it would sell
  // the player a package the card does not show.
  void _OpenPackage(size_t nIndex);

  const ShopTemplateData* m_ShopTemplateData = nullptr;
};

// Registers screen 68.
void RegisterSpeedPackageTemplates();
