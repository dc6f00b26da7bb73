#pragma once
// The weapon view (the owned weapon or a bare template, with its set's bonus tiers), its set
// information panel, and the weapon detail popup that shows one weapon template in the view.

#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "data/CharacterTypes.h"
#include "data/ItemTypes.h"
#include "data/UpgradeCostManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"

class BaseItemTemplate;
class CharacterInstanceData;
class ItemInstanceData;
class UI_Equipment_BasePage;
class UI_Equipment_Main;
class UI_Equipment_SetStat;
class UI_Equipment_WeaponPopup;
class UI_Stat_EventHandler;

namespace ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace ui

// Gives Pf_Ui_Weapon_Detail_Popup its tree.
void RegisterWeaponDetailTemplates();

// What the weapon view and the upgrade popup draw alike.
namespace weapon_view {
// The cost row of that key, empty without one.
stUpgradeCost CostRow(const std::string& strKey);
// The player's count of the item, or of every item of the type; 0 without a player.
double Owned(const std::string& strKey);
double OwnedOfType(eItemType eType);
// The next level exists: the normal row is not maxed at the level, or, super-upgraded, the super
// row is not.
bool NextLevelValid(const BaseItemTemplate& weapon, int32_t nLevel, int32_t nSuper);
// The weapon's cell of that template under the position, made again when the template changed:
// no page, the hero, its owned record cleared, no toggle group.
void ShowCell(engine::Handle<engine::GameObject>& hCell, const engine::Prefab* pPrefab, engine::Transform* pPosition,
              CharacterInstanceData* pHero, const BaseItemTemplate* pWeapon, bool bEquipped);
// Each row shows its sheet's first stat at (level, super) and at (next level, next super); the
// rows of sheets the weapon lacks stay hidden.
void ShowStatRows(const std::vector<engine::Handle<UI_Stat_EventHandler>>& listEquip,
                  const std::vector<engine::Handle<UI_Stat_EventHandler>>& listHave, const BaseItemTemplate* pWeapon,
                  int32_t nLevel, int32_t nSuper, int32_t nNextLevel, int32_t nNextSuper, bool bValid);
// An active effect from the pool under the position, back in the pool after the given time.
void PlayEffect(engine::Prefab* pEffect, engine::Transform* pPosition, float fSeconds);
}  // namespace weapon_view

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
  static constexpr const char* kEquipButton = "Btn_Equip";
  static constexpr const char* kLevelUpButton = "Btn_LevelUp";
  static constexpr const char* kSuperButton = "Btn_Super";
  static constexpr const char* kCloseButton = "Btn_Close";
  static constexpr const char* kCellPosition = "CellPosition";
  static constexpr const char* kHeroSymbol = "Image_HeroSymbol";
  static constexpr const char* kRequireIcon = "Image_RequireItem";
  static constexpr const char* kRequireCount = "Label_RequireCount";
  static constexpr const char* kEquipStats = "EquipStats";
  static constexpr const char* kHaveStats = "HaveStats";
  static constexpr const char* kEffectPosition = "EffectPosition";
  static constexpr const char* kSetName = "Label_SetItemName";
  static constexpr const char* kSetStats = "SetStats";
  static constexpr const char* kMultipleToggle = "Toggle_Multiple";
  static constexpr const char* kEffectTemplate = "Pf_Fx_Weapon_Enhance";
  static constexpr int kStatRowCount = 2;
  static constexpr int kSetRowCount = 4;
  static constexpr float kEffectSeconds = 2.0f;
  static constexpr int32_t kMultipleStep = 10;
  // Weapons of this rank and above are levelled with enhanced dark stones.
  static constexpr int32_t kEnhancedStoneRank = 7;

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
  void OnClickEquip();
  void OnClickLevelUp();
  // Opens the upgrade popup on the owned weapon.
  void OnClickSuperEnhance();
  void OnClickExit();
  void OnToggleMultipleEnhance(bool bOn);
  // The hero type whose symbol a weapon type shows, NONE for a type that shows none.
  static eCharacterType HeroTypeOf(eItemType eWeaponType);

  engine::Handle<ui::Button> m_EquipButton;
  engine::Handle<ui::Button> m_LevelUpButton;
  engine::Handle<ui::Label> m_LevelUpButtonLabel;
  engine::Handle<engine::Transform> m_CellPosition;
  engine::Handle<ui::Image> m_HeroSymbolImage;
  engine::Handle<ui::Image> m_RequireItemIcon;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  std::vector<engine::Handle<UI_Stat_EventHandler>> m_arrEquipStat;
  std::vector<engine::Handle<UI_Stat_EventHandler>> m_arrHaveStat;
  engine::Handle<engine::Prefab> m_EnhanceEffect;
  engine::Handle<engine::Transform> m_EffectPosition;
  engine::Handle<ui::Label> m_SetNameLabel;
  std::vector<engine::Handle<UI_Equipment_SetStat>> m_arrSetStat;
  engine::Handle<engine::GameObject> m_DetailButtonObject;
  engine::Handle<ui::Toggle> m_MultipleToggle;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<UI_Equipment_Weapon_DetailSetInfo_Handler> m_SetInfo;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();
  void OnEnable() override;
  void OnDisable() override;

 private:
  CharacterInstanceData* m_CharInstanceData = nullptr;
  const ItemInstanceData* m_ItemInstanceData = nullptr;
  const BaseItemTemplate* m_ItemTemplateData = nullptr;
  const engine::Prefab* m_CellTemplate = nullptr;
  UI_Equipment_BasePage* m_ParentHandler = nullptr;
  engine::Handle<engine::GameObject> m_Cell;

  // The levels the next press grants, 0 when none; fills the cost icon and count.
  int32_t _RefreshRequireItem();
  void _RefreshStat(int32_t nStep);
  void _RefreshSetInfo();
  void _RefreshCell(bool bEquipped);
  void _AfterAnswer();
  void _RunEffect();
  UI_Equipment_Main* _Screen() const;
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
