#pragma once
// The costume tab of the hero growth screen: one cell per costume the hero can see, each with its
// icon and badge, its condition or description, its stat bonus and its state (locked, obtained,
// worn), and the preview, obtain or buy, and wear actions.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"
#include "screens/growth/UI_Equipment.h"

class BaseItemTemplate;
class CharacterInstanceData;
class CostumeTemplateData;
class ItemInstanceData;
class Observer_Component;
class UI_Equipment_Page_Costume;

namespace ui {
class Button;
class GridLayoutGroup;
class Image;
class Label;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace ui

// Gives the costume cell and its icon cell their templates.
void RegisterEquipmentCostumeTemplates();

enum class eCostumeSkinStatus : int32_t { LOCK = 0, OBTAIN = 1, EQUIP = 2 };

// A costume's icon: the item icon, a lock backdrop while not owned, the badge's marker, and for a
// plain badge a line in the colour of the rank the skin names.
class UI_Equipment_Costume_IconGridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Equipment_Costume_IconGridItem";
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kLock = "Lock";
  static constexpr const char* kIconLine = "Image_Line";
  static constexpr const char* kSpecialMark = "Mark_Special";
  static constexpr const char* kLimitedMark = "Mark_Limited";

  static void BuildTemplate(engine::GameObject& root);

  void Refresh(const BaseItemTemplate* pItem, const ItemInstanceData* pOwned, const CostumeTemplateData* pCostume);

  engine::Handle<ui::Image> m_Icon;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<ui::Image> m_IconLine;
  engine::Handle<engine::GameObject> m_SpecialMark;
  engine::Handle<engine::GameObject> m_LimitedMark;

 protected:
  void Awake() override;
  // Awake may come after the cell first refreshes the icon.
  void _BindWidgets();
};

class UI_Equipment_CostumeGridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Equipment_CostumeGridItem";
  static constexpr const char* kIconPosition = "IconPosition";
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kStatObject = "Stat";
  static constexpr const char* kStatLabel = "Stat/Label_Stat";
  static constexpr const char* kLockObject = "State_Lock";
  static constexpr const char* kObtainObject = "State_Obtain";
  static constexpr const char* kEquipObject = "State_Equip";
  static constexpr const char* kLockButton = "Btn_Lock";
  static constexpr const char* kObtainButton = "Btn_Obtain";
  static constexpr const char* kPurchaseButton = "Btn_Purchase";
  static constexpr const char* kEquipButton = "Btn_Equip";
  static constexpr const char* kEffectPosition = "EffectPosition";
  static constexpr const char* kEffectTemplate = "Pf_Fx_Hero_Enhance";
  static constexpr float kEffectSeconds = 2.0f;

  static void BuildTemplate(engine::GameObject& root);

  UI_Equipment_Page_Costume* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_Page_Costume* pPage) { m_ParentHandler = pPage; }
  const BaseItemTemplate* ITEM_TEMPLATE() const { return m_ItemTemplate; }
  void ITEM_TEMPLATE(const BaseItemTemplate* pItem) { m_ItemTemplate = pItem; }
  const CostumeTemplateData* COSTUME_TEMPLATE() const { return m_CostumeTemplate; }
  void COSTUME_TEMPLATE(const CostumeTemplateData* pCostume) { m_CostumeTemplate = pCostume; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_CharInstanceData = pRecord; }
  const ItemInstanceData* ITEM_INSTANCE_DATA() const { return m_ItemInstanceData; }
  void ITEM_INSTANCE_DATA(const ItemInstanceData* pItem) { m_ItemInstanceData = pItem; }
  bool IS_EQUIP() const { return m_bEquip; }
  eCostumeSkinStatus STATUS() const;

  void Set(bool bEquip, ui::ToggleGroup* pGroup);
  void Refresh();
  void OnValueChange(bool bOn);
  // Previews the costume on the hero's scene characters; nothing is sent or stored.
  void OnClickGrid();
  void OnClickEquip();
  void OnClickBuy();
  void RunEffect();

  engine::Handle<engine::Transform> m_IconPosition;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<engine::GameObject> m_StatObject;
  engine::Handle<ui::Label> m_StatLabel;
  engine::Handle<ui::Toggle> m_Toggle;
  engine::Handle<engine::GameObject> m_LockObject;
  engine::Handle<engine::GameObject> m_ObtainObject;
  engine::Handle<engine::GameObject> m_EquipObject;
  engine::Handle<ui::Button> m_LockButton;
  engine::Handle<ui::Button> m_ObtainButton;
  engine::Handle<ui::Button> m_PurchaseButton;
  engine::Handle<ui::Button> m_EquipButton;
  engine::Handle<engine::Transform> m_EffectPosition;
  engine::Handle<engine::Prefab> m_EffectTemplate;
  engine::Handle<engine::Prefab> m_IconGridItemTemplate;
  engine::Handle<UI_Equipment_Costume_IconGridItem> m_IconGridItem;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Awake may come after the page first sets the cell.
  void _BindWidgets();

 private:
  void _RefreshLockStatus();
  void _RefreshIcon();
  void _RefreshCostumeInfo();
  // The weapon of the growth screen's current preset on each scene character of the hero again.
  void _RefreshWeapon(const std::vector<Observer_Component*>& listObserver) const;
  void _OnReceivedEquip(ePacketResult eResult);
  void _OnReceivedBuy(ePacketResult eResult);

  UI_Equipment_Page_Costume* m_ParentHandler = nullptr;
  const BaseItemTemplate* m_ItemTemplate = nullptr;
  const CostumeTemplateData* m_CostumeTemplate = nullptr;
  CharacterInstanceData* m_CharInstanceData = nullptr;
  const ItemInstanceData* m_ItemInstanceData = nullptr;
  bool m_bEquip = false;
};

// The costume tab: the selected hero's costumes as cells, the sale first.
class UI_Equipment_Page_Costume : public UI_Equipment_BasePage {
 public:
  static constexpr const char* kScroll = "Scroll";
  static constexpr const char* kGrid = "Scroll/Grid";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void RefreshPage() override;
  void ClearPage() override;
  // After a purchase or an equip: the screen's hero information, then the cells in place.
  void RefreshGridItem();

  const std::vector<engine::Handle<UI_Equipment_CostumeGridItem>>& CELLS() const { return m_listCostumeGridItem; }

  engine::Handle<engine::Prefab> m_CostumeGridItem;
  engine::Handle<ui::GridLayoutGroup> m_LayoutGroup;
  engine::Handle<ui::ToggleGroup> m_ToggleGroup;
  engine::Handle<ui::ScrollRect> m_ScrollRect;

 protected:
  void Awake() override;
  // Awake may come after the screen first refreshes the page.
  void _BindWidgets();

 private:
  void _AddCostumeGrid(const std::vector<const CostumeTemplateData*>& listCostume, const BaseItemTemplate* pWorn);
  void _RefreshCostumeList(const std::vector<const CostumeTemplateData*>& listCostume, const BaseItemTemplate* pWorn);
  const BaseItemTemplate* _WornTemplate() const;
  void _PlaceCell(engine::GameObject& cell, size_t nIndex) const;

  std::vector<engine::Handle<UI_Equipment_CostumeGridItem>> m_listCostumeGridItem;
};
