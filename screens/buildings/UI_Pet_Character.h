/*
 * Declares the pet screen as a main panel that holds the chosen pet, with left, center and right
 * panels around it. The choice lives in the main panel as an stPetItemInfo; setting it stores the
 * value and refreshes at once, and the refresh calls of the other panels take a record, a pet info
 * or both. The character itself is made apart from that, by routines fed from a queue, so it can
 * appear later than the texts. The left panel's tab and mode are device preferences read through
 * static functions, while the rest of the state sits in the objects. Parent links have to be set
 * before a child can report back to its owner.
 */
#pragma once
// The pet screen (Pf_Ui_Pet): every pet of the game by grade tab, owned ones first; the selected
// pet shown as a character with its rank and enhance level; for an owned pet its stats, the
// enhance, rank-up and wake-up steps and its place in a preset; for one not owned its texts and
// the pet package's link.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "buildings/PetTemplateManager.h"
#include "core/CacheObject.h"
#include "core/ui/eUIType.h"
#include "data/ItemTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "screens/stage/UI_Stage_EventHandler.h"

// Pointers and handles need just the name of a class here. The main panel also keeps
// unique_ptr<CharacterInstanceData> and declares no destructor, so a source file that constructs
// or destroys that panel must see the full definition of CharacterInstanceData.
class CharacterInstanceData;
class CharacterTemplateData;
class ConstantUpgradeCost;
class Observer_Component;
// The fixed underlying type lets SetStat take the enum by value without its list of values. It
// must stay the same as in the enum's definition, or the two declarations won't compile together.
enum class eStatType : int32_t;

namespace ui {
class Animator;
class Button;
class Dropdown;
class Image;
class Label;
}  // namespace ui

// Named ahead because the grid item and the side panels point back to classes defined further
// down.
class UI_Pet_Character_Main;
class UI_Pet_Character_Left_Handler;

// Gives the pet screen its template.
void RegisterPetCharacterTemplates();

namespace pet_screen {
// The player's first record of the pet character; null when not owned.
CharacterInstanceData* FindPet(const std::string& strCharKey);
int32_t RankOf(const CharacterInstanceData* pRecord, const CharacterTemplateData* pTemplate);
int32_t EnhanceOf(const CharacterInstanceData* pRecord);
// The icon of the pet's character-info entry at that rank, "" without one.
std::string PetIcon(const std::string& strCharKey, int32_t nRank);
// The template's growth rows; null without a template or a cost set.
const ConstantUpgradeCost* CostsOf(const CharacterTemplateData* pTemplate);
}  // namespace pet_screen

// One stat row: the rank it needs, its name and its values now and after the next step.
class UI_Pet_Character_Stat_Handler : public CacheObject {
 public:
  static constexpr const char* kRankLabel = "Label_Rank";
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kCurrentLabel = "Label_Current";
  static constexpr const char* kNextLabel = "Label_Next";
  // The caller supplies the name because a panel holds several rows. Nothing is returned, so the
  // row has to be reached through the parent afterwards.
  static void Build(engine::GameObject& parent, const char* szName);
  // Both values arrive already worked out. When FillRows runs for enhance 5 at rank 2, dCurrent
  // belongs to (5, 2) and dNext to (6, 2): the rank stays the same and the enhance level moves by
  // one.
  void SetStat(int32_t nRequireRank, eStatType eStat, double dCurrent, double dNext, bool bValid, bool bLocked);
  // Fills the rows with the sheet's team stats at (enhance, rank) and one enhance higher.
  static void FillRows(const std::vector<engine::Handle<UI_Pet_Character_Stat_Handler>>& listRow,
                       const std::string& strSheet, int32_t nEnhance, int32_t nRank, int32_t nShownRank, bool bValid);

 protected:
  void Awake() override;

 private:
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_CurrentLabel;
  engine::Handle<ui::Label> m_NextLabel;
};

class UI_Pet_Character_Left_GridItem : public CacheObject {
 public:
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kNotHave = "NotHave";
  static constexpr const char* kSelect = "Select";
  static constexpr const char* kEquip = "Equip";
  static constexpr const char* kFrameLine = "Image_FrameLine";
  static constexpr const char* kAwakeFrameLine = "Image_AwakeFrameLine";
  static constexpr const char* kEnhanceLabel = "Label_Enhance";
  static constexpr const char* kSelectButton = "Btn_Select";

  // Hands back the new cell, unlike the other Build functions here, so the caller can give it its
  // pet and parent and keep it in a list.
  static UI_Pet_Character_Left_GridItem* Build(engine::GameObject& parent);
  // Getter and setter share a name and differ by argument. The reference points into the cell, so
  // its contents change at the next set; copy the value to keep it.
  const stPetItemInfo& PET_ITEM_INFO() const { return m_PetItemInfo; }
  // Refresh takes no argument, so the info must be stored before it runs, or the cell would draw
  // the previous pet. Setting equal info still redraws, as nothing is compared.
  void PET_ITEM_INFO(const stPetItemInfo& info) {
    m_PetItemInfo = info;
    Refresh();
  }
  bool SELECTED() const { return m_bSelected; }
  void SELECTED(bool bSelected);
  // Stores the link without redrawing, so it can be set before or after the pet info. It is the
  // cell's one stored way to reach the list that owns it.
  void PARENT(UI_Pet_Character_Left_Handler* pParent) { m_Parent = pParent; }
  void Refresh();
  void OnClickSelect();

 protected:
  void Awake() override;

 private:
  stPetItemInfo m_PetItemInfo;
  bool m_bSelected = false;
  engine::Handle<UI_Pet_Character_Left_Handler> m_Parent;
  engine::Handle<ui::Image> m_Icon;
  engine::Handle<engine::GameObject> m_NotHaveObject;
  engine::Handle<engine::GameObject> m_SelectObject;
  engine::Handle<engine::GameObject> m_EquipObject;
  engine::Handle<ui::Image> m_FrameLine;
  engine::Handle<ui::Image> m_AwakeFrameLine;
  engine::Handle<ui::Label> m_EnhanceLabel;
};

class UI_Pet_Character_Left_Handler : public CacheObject {
 public:
  // Sizes both tab arrays below, so tab indices run from 0 to 3. A stored grade index of 3 is read
  // back as 3, while 4 or -1 is read as 0.
  static constexpr int kGradeCount = 4;
  // These name values saved on the device. Renaming a key abandons the choice already saved under
  // the old name.
  static constexpr const char* kEnhancedModeKey = "PET_ENHANCED_MODE";
  static constexpr const char* kGradeIndexKey = "SELECT_GRADE_INDEX";
  static constexpr const char* kSortButton = "Btn_Sort";
  static constexpr const char* kArrowButton = "Btn_Arrow";
  // The part before the slash repeats kSortButton, and the arrow paths below repeat kArrowButton
  // in the same way. Renaming a button means changing its paths too.
  static constexpr const char* kAscObject = "Btn_Sort/Asc";
  static constexpr const char* kDescObject = "Btn_Sort/Desc";
  static constexpr const char* kLeftArrow = "Btn_Arrow/Arrow_Left";
  static constexpr const char* kRightArrow = "Btn_Arrow/Arrow_Right";

  static void Build(engine::GameObject& parent);

  void PARENT_HANDLER(UI_Pet_Character_Main* pParent) { m_Parent = pParent; }
  eStageUIStatus PET_UI_STATUS() const { return m_eStatus; }
  // Device preferences; a stored value outside the tabs reads 0, one other than 0 reads 1.
  static int32_t PET_ENHANCED_MODE();
  // Being static, it has no list to redraw. An open list has to be refreshed separately after a
  // write.
  static void PET_ENHANCED_MODE(int32_t nMode);
  static int32_t SELECT_GRADE_INDEX();
  static void SELECT_GRADE_INDEX(int32_t nIndex);
  // False for index 0 and true for 1 to 3. An out-of-range stored value reads as 0, so it counts
  // as false too.
  bool GetSelectState() const { return SELECT_GRADE_INDEX() != 0; }

  // The pets in list order: owned first (sorted by enhance in the OUT state), then the others.
  std::vector<stPetItemInfo> _GetPetList() const;
  void MakeGrid();
  void Refresh();
  void SelectGridItem(UI_Pet_Character_Left_GridItem* pItem);
  // Gives the live list, not a copy, so don't add or remove cells while looping over it.
  const std::vector<engine::Handle<UI_Pet_Character_Left_GridItem>>& GRID_ITEMS() const { return m_listGridItem; }

  void OnClickGrade(int nIndex);
  void OnClickSort();
  void OnClickOutPage();
  void _RefreshActive();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine _ActiveCoroutine();

  // Starts as IN, so the sort by enhance in _GetPetList doesn't apply until the state becomes OUT.
  eStageUIStatus m_eStatus = eStageUIStatus::IN;
  bool m_bGradeBound = false;
  // The selection is kept as a key and not as a cell, so its value doesn't depend on a particular
  // cell staying alive.
  std::string m_strSelectCharTKey;
  engine::Handle<UI_Pet_Character_Main> m_Parent;
  std::vector<engine::Handle<UI_Pet_Character_Left_GridItem>> m_listGridItem;
  engine::Handle<engine::GameObject> m_arrGridLayoutTransform[2];
  engine::Handle<engine::GameObject> m_arrInGradeObject[kGradeCount];
  engine::Handle<engine::GameObject> m_arrOutSelectObject[kGradeCount];
  engine::Handle<engine::GameObject> m_AscObject;
  engine::Handle<engine::GameObject> m_DescObject;
  engine::Handle<ui::Button> m_ArrowButton;
  engine::Handle<engine::GameObject> m_LeftArrow;
  engine::Handle<engine::GameObject> m_RightArrow;
  engine::Handle<ui::Animator> m_Animator;
};

// Display only: it takes a const record, has no click methods and keeps no link to the main panel.
class UI_Pet_Character_Center_Handler : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kRankLabel = "Label_Rank";
  static constexpr const char* kEnhanceLabel = "Label_Enhance";
  void Refresh(const CharacterInstanceData* pRecord);

 protected:
  void Awake() override;

 private:
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Label> m_EnhanceLabel;
};

class UI_Pet_Character_Right_Have : public CacheObject {
 public:
  static constexpr int kStatRows = 4;
  static constexpr const char* kMaterialLabel = "Label_Material";
  static constexpr const char* kPetItemIcon = "PetItem/Image_Icon";
  static constexpr const char* kPetItemLabel = "PetItem/Label_Count";
  static constexpr const char* kPetItemBar = "PetItem/Image_Bar";
  static constexpr const char* kPetItemEnough = "PetItem/Enough";
  static constexpr const char* kEnhanceLabel = "Label_Enhance";
  static constexpr const char* kEnhanceBar = "Enhance/Image_Bar";
  static constexpr const char* kCostLabel = "Label_Cost";
  static constexpr const char* kCostIcon = "Image_Cost";
  static constexpr const char* kEnhanceButton = "Btn_Enhance";
  static constexpr const char* kEnhanceButtonLabel = "Btn_Enhance/Label";
  static constexpr const char* kEquipButton = "Btn_Equip";
  static constexpr const char* kEffectPlace = "EffectPlace";
  // The RankUp and WakeUp groups hold their own buttons, so each button path starts with its
  // group's name and must change with it.
  static constexpr const char* kRankUpObject = "RankUp";
  static constexpr const char* kRankUpButton = "RankUp/Btn_RankUp";
  static constexpr const char* kWakeUpObject = "WakeUp";
  static constexpr const char* kWakeUpButton = "WakeUp/Btn_WakeUp";
  // Differs from kReinforcementEffect in the main panel, which names another effect despite the
  // similar wording. Don't swap the two.
  static constexpr const char* kReinforceEffect = "Pf_Fx_Pet_Enhance";

  static void Build(engine::GameObject& parent);
  void PARENT_HANDLER(UI_Pet_Character_Main* pParent) { m_Parent = pParent; }
  // The record isn't const here, unlike in the center panel, because this panel also holds the
  // steps that change a pet.
  void Refresh(CharacterInstanceData* pRecord);
  void OnClickEnhance();
  void OnClickEquip();
  void OnClickRankUp();
  void OnClickWakeUp();

 protected:
  void Awake() override;

 private:
  // Takes a reference, so the caller must already know that the template exists. CostsOf can still
  // return null for it when it has no cost set.
  void _RefreshEnhance(const CharacterTemplateData& petTemplate);
  void _OpenPopup(eUIType eType);

  // Null until a record is stored. The panel doesn't own the record and this pointer doesn't keep
  // it alive, so call Refresh with another before a record shown here goes away.
  CharacterInstanceData* m_pRecord = nullptr;
  engine::Handle<UI_Pet_Character_Main> m_Parent;
  // Both row lists have the type FillRows expects, so the same function can fill either one.
  std::vector<engine::Handle<UI_Pet_Character_Stat_Handler>> m_arrHaveStatHandler;
  std::vector<engine::Handle<UI_Pet_Character_Stat_Handler>> m_arrEquipStatHandler;
  std::vector<engine::Handle<ui::Label>> m_arrEnhanceNumberLabel;
  engine::Handle<ui::Label> m_MaterialLabel;
  engine::Handle<ui::Image> m_PetItemIcon;
  engine::Handle<ui::Label> m_PetItemLabel;
  engine::Handle<ui::Image> m_PetItemBar;
  engine::Handle<engine::GameObject> m_PetItemEnough;
  engine::Handle<ui::Label> m_EnhanceLabel;
  engine::Handle<ui::Image> m_EnhanceBar;
  engine::Handle<ui::Label> m_CostLabel;
  engine::Handle<ui::Image> m_CostIcon;
  engine::Handle<ui::Button> m_EnhanceButton;
  engine::Handle<ui::Label> m_EnhanceButtonLabel;
  engine::Handle<ui::Button> m_EquipButton;
  engine::Handle<engine::GameObject> m_EffectPlace;
  engine::Handle<engine::GameObject> m_RankUpObject;
  engine::Handle<ui::Button> m_RankUpButton;
  // For wake-up just the group object is kept, whereas rank-up also keeps its button. Changing the
  // wake-up button itself means looking it up by kWakeUpButton.
  engine::Handle<engine::GameObject> m_WakeUpObject;
};

class UI_Pet_Character_Right_NotHave : public CacheObject {
 public:
  // One fixed key serves whichever pet is shown; it doesn't vary with the stPetItemInfo given to
  // Refresh.
  static constexpr const char* PACKAGE_NAME = "SHOP_PACKAGE_EVENT_PET_2018_1";
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kAcquisitionLabel = "Label_Acquisition";
  static constexpr const char* kNickNameLabel = "Label_NickName";
  static constexpr const char* kDesc1Label = "Label_Desc1";
  static constexpr const char* kDesc2Label = "Label_Desc2";
  static constexpr const char* kSymbol = "Image_Symbol";
  static constexpr const char* kBuyObject = "Btn_Buy";

  void Refresh(const stPetItemInfo& pet);
  void OnClickPackageBuy();

 protected:
  void Awake() override;

 private:
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_Desc1Label;
  engine::Handle<ui::Label> m_Desc2Label;
  engine::Handle<ui::Image> m_Symbol;
  engine::Handle<engine::GameObject> m_BuyObject;
};

class UI_Pet_Character_Right_Handler : public CacheObject {
 public:
  static constexpr const char* kHave = "Have";
  static constexpr const char* kNotHave = "NotHave";
  // This class has no parent field of its own, and of its two panels just the owned-pet one
  // accepts a parent. That panel's handle must therefore be set before this call for the link to
  // reach it.
  void PARENT_HANDLER(UI_Pet_Character_Main* pParent);
  // Takes both forms of the pet because the two panels need different ones: the owned-pet panel
  // works from the record, the other from the pet info.
  void Refresh(CharacterInstanceData* pRecord, const stPetItemInfo& pet);
  UI_Pet_Character_Right_Have* HAVE() const { return m_HaveHandler.Get(); }
  UI_Pet_Character_Right_NotHave* NOT_HAVE() const { return m_NotHaveHandler.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Handle<UI_Pet_Character_Right_Have> m_HaveHandler;
  engine::Handle<UI_Pet_Character_Right_NotHave> m_NotHaveHandler;
};

// Counts of a cost row for one pet; it changes nothing on screen and nothing calls it.
class UI_Pet_Character_Right_GridItem : public CacheObject {
 public:
  void RefreshGrid(const CharacterInstanceData* pRecord);
  double OWNED_COUNT() const { return m_dOwned; }
  double NEED_COUNT() const { return m_dNeed; }

 private:
  double m_dOwned = 0;
  double m_dNeed = 0;
};

class UI_Pet_Character_Main : public CacheObject {
 public:
  static constexpr const char* kLeft = "Left";
  static constexpr const char* kCenter = "Center";
  static constexpr const char* kRight = "Right";
  static constexpr const char* kPetPosition = "PetPosition";
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kReinforcementEffect = "Pf_Fx_Pet_Reinforcement";

  static void BuildTemplate(engine::GameObject& root);

  eItemStorageType STORAGE_TYPE() const { return m_eStorageType; }
  const stPetItemInfo& SELECT_PET_ITEM_INFO() const { return m_SelectPetItemInfo; }
  // Stores first, since Refresh takes no pet and works from the members. Passing false means the
  // character isn't forced to be remade; a caller that needs that for an unchanged pet calls
  // Refresh(true). Don't call this setter from within Refresh, as it would enter Refresh again.
  void SELECT_PET_ITEM_INFO(const stPetItemInfo& info) {
    m_SelectPetItemInfo = info;
    Refresh(false);
  }
  UI_Pet_Character_Left_Handler* LEFT() const { return m_LeftHandler.Get(); }
  UI_Pet_Character_Right_Handler* RIGHT() const { return m_RightHandler.Get(); }
  UI_Pet_Character_Center_Handler* CENTER() const { return m_CenterHandler.Get(); }
  // May lag behind SELECT_PET_ITEM_INFO, because the choice changes at once while the character
  // comes from a queued load.
  Observer_Component* DISPLAYED_PET() const;
  // How many displays were queued since the screen was made (each remake queues one).
  int32_t REMAKE_COUNT() const { return m_nRemakeCount; }
  // Counts the loads still in the queue, while REMAKE_COUNT keeps its total. With three queued and
  // two taken off, this gives 1 and REMAKE_COUNT gives 3.
  size_t QUEUE_SIZE() const { return m_listCharacterLoad.size(); }

  void Refresh(bool bCharacterRefreshForce);
  void RefreshPresetDropDown(bool bStageStorage);
  void OnValueChangedPreset(int nIndex);
  void RunReinforceEffect();
  void OnClickExit();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // One request to show a pet. The record pointer owns nothing: it can refer to an entry of
  // m_listPreviewRecord, which must then stay there for as long as the request waits.
  struct stPetLoad {
    CharacterInstanceData* CHAR_INSTANCE_DATA = nullptr;
    engine::Handle<engine::Transform> PARENT_TRANSFORM;
  };
  engine::Routine _NewCharacterUpdate();
  // The load is passed by value so that the routine has its own copy while it is suspended. A
  // reference into m_listCharacterLoad would dangle once the vector grows or drops the entry. The
  // copy still doesn't own the record it points to.
  engine::Routine _CreateCharacter(stPetLoad load);
  // Take the displayed pet down before freeing the preview record it was made from.
  // _ReleasePreviewRecords spares the record passed as pShown and those in the queue, so passing
  // null leaves just the queued ones protected.
  void _DestroyPet();
  // Drops the unsaved records neither displayed nor queued.
  void _ReleasePreviewRecords(const CharacterInstanceData* pShown);

  // The first preset is the starting one. Other classes can read this through STORAGE_TYPE but
  // have no setter for it.
  eItemStorageType m_eStorageType = eItemStorageType::EQUIP_1;
  stPetItemInfo m_SelectPetItemInfo;
  engine::Handle<UI_Pet_Character_Left_Handler> m_LeftHandler;
  engine::Handle<UI_Pet_Character_Center_Handler> m_CenterHandler;
  engine::Handle<UI_Pet_Character_Right_Handler> m_RightHandler;
  engine::Handle<engine::Transform> m_PetPosition;
  engine::Handle<ui::Dropdown> m_PresetDropDown;
  const CharacterTemplateData* m_pDisplayTemplate = nullptr;
  engine::Handle<Observer_Component> m_DisplayPet;
  std::vector<stPetLoad> m_listCharacterLoad;
  // Unsaved records of pets not owned, kept while displayed or queued.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listPreviewRecord;
  engine::RoutineHandle m_DisplayRoutine;
  int32_t m_nRemakeCount = 0;
};
