#pragma once
// The weapon view (the owned weapon or a bare template, with its set's bonus tiers), its set
// information panel, and the weapon detail popup that shows one weapon template in the view.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "data/ItemTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

class BaseItemTemplate;
class CharacterInstanceData;
class ItemInstanceData;
class UI_Equipment_BasePage;
class UI_Equipment_WeaponPopup;

namespace ui {
class Label;
}  // namespace ui

// Gives Pf_Ui_Weapon_Detail_Popup its tree.
void RegisterWeaponDetailTemplates();

// Each bonus tier of the weapon's set with the average level the equipped set weapons reach.
class UI_Equipment_Weapon_DetailSetInfo_Handler : public CacheObject {
 public:
  static constexpr const char* kSetName = "Label_SetName";
  static constexpr int kRowCount = 6;

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  UI_Equipment_WeaponPopup* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_WeaponPopup* pParent) { m_ParentHandler = pParent; }

  void Refresh();

  engine::Handle<ui::Label> m_SetNameLabel;
  std::vector<engine::Handle<ui::Label>> m_arrTierLabel;
  std::vector<engine::Handle<ui::Label>> m_arrAvgLabel;
  std::vector<engine::Handle<ui::Label>> m_arrFixedLabel;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();

 private:
  UI_Equipment_WeaponPopup* m_ParentHandler = nullptr;
  // The fixed labels' texts as the template made them, which a filled row shows again.
  std::vector<std::string> m_listFixedText;
};

// The shared weapon view: an owned weapon or a template the player does not own.
class UI_Equipment_WeaponPopup : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_ItemName";
  static constexpr const char* kLevelLabel = "Label_ItemLevel";
  static constexpr const char* kDescLabel = "Label_ItemDesc";
  static constexpr const char* kSetInfo = "SetInfo";
  static constexpr const char* kDetailButton = "Btn_DetailInfo";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  const ItemInstanceData* ITEM_INSTANCE_DATA() const { return m_ItemInstanceData; }
  const BaseItemTemplate* ITEM_TEMPLATE_DATA() const { return m_ItemTemplateData; }
  const engine::Prefab* CELL_TEMPLATE() const { return m_CellTemplate; }
  // The weapon page hosting the view, or null (inside the weapon detail popup).
  UI_Equipment_BasePage* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_BasePage* pPage) { m_ParentHandler = pPage; }
  // The preset the view counts set weapons in: its growth screen's, else the campaign team's
  // (EQUIP_1 without one).
  eItemStorageType ShownPreset() const;

  void Set(CharacterInstanceData* pCharacter, const ItemInstanceData* pItem, const engine::Prefab* pCellTemplate);
  void Set(const BaseItemTemplate* pTemplate, const engine::Prefab* pCellTemplate);
  void Refresh();
  void OnClickDetailInfo();

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<UI_Equipment_Weapon_DetailSetInfo_Handler> m_SetInfo;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();
  void OnEnable() override;

 private:
  CharacterInstanceData* m_CharInstanceData = nullptr;
  const ItemInstanceData* m_ItemInstanceData = nullptr;
  const BaseItemTemplate* m_ItemTemplateData = nullptr;
  const engine::Prefab* m_CellTemplate = nullptr;
  UI_Equipment_BasePage* m_ParentHandler = nullptr;
};

class UI_Weapon_Detail_Main : public CacheObject {
 public:
  static constexpr const char* kWeaponView = "WeaponView";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  const BaseItemTemplate* ITEM_TEMPLATE() const { return m_ItemTemplate; }
  void ITEM_TEMPLATE(const BaseItemTemplate* pTemplate) {
    m_ItemTemplate = pTemplate;
    Refresh();
  }
  // The cell template of a rank: entry RANK - 1, the nearest entry for a rank outside them, none
  // without entries.
  const engine::Prefab* CellTemplateOf(int32_t nRank) const;

  void Refresh();
  void OnClickExit();

  engine::Handle<UI_Equipment_WeaponPopup> m_WeaponHandler;
  std::vector<engine::Handle<const engine::Prefab>> m_arrWeaponGridItem;

 protected:
  void Awake() override;

 private:
  const BaseItemTemplate* m_ItemTemplate = nullptr;
};
