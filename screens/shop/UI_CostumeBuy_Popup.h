#pragma once
// The costume purchase popup a locked costume's cell opens: the costume's name, its price against
// what the player holds, the purchase, and the package shop's product for the costume.

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class CostumeTemplateData;
class UI_Equipment_CostumeGridItem;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Registers screen 127.
void RegisterCostumeBuyTemplates();

class UI_CostumeBuy_Popup : public CacheObject {
 public:
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kPriceIcon = "Btn_Buy/Image_Price";
  static constexpr const char* kPriceLabel = "Btn_Buy/Label_Price";
  static constexpr const char* kBuyButton = "Btn_Buy";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kPackageButton = "Btn_Package";

  static void BuildTemplate(engine::GameObject& root);

  // The cell that opened the popup, while it lives.
  UI_Equipment_CostumeGridItem* PARENT_HANDLER() const;
  void PARENT_HANDLER(UI_Equipment_CostumeGridItem* pCell);
  const CostumeTemplateData* COSTUME_TEMPLATE() const { return m_CostumeTemplate; }
  void COSTUME_TEMPLATE(const CostumeTemplateData* pCostume) { m_CostumeTemplate = pCostume; }

  void Refresh();
  void OnClickBuy();
  void OnClickExit();
  void OnClickPackage();
  void OnReceivedCostumeBuy(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Image> m_PriceIcon;
  engine::Handle<ui::Label> m_PriceLabel;
  engine::Handle<ui::Button> m_BuyButton;
  engine::Handle<ui::Button> m_PackageButton;

 protected:
  void Awake() override;

 private:
  void _BindWidgets();

  engine::Handle<UI_Equipment_CostumeGridItem> m_ParentHandler;
  const CostumeTemplateData* m_CostumeTemplate = nullptr;
};
