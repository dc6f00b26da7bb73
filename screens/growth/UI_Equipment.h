#pragma once
// The hero growth screen's frame: one cell per hero type, each holding a private copy of the hero
// on team OTHER that the screen selects, previews and computes on; the preview builder, the
// preset dropdown, the strip arrow, the tab pages' base, the stat rows the pages reuse and the
// claim box shown after a rank-up.

#include <memory>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/CalcStatType.h"
#include "data/CharacterTypes.h"
#include "data/ItemTypes.h"
#include "data/StatType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

class CharacterInstanceData;
class GameCharacter;
class Observer_Component;
class UI_Equipment_Character_Info;
class UI_Equipment_Main;

namespace ui {
class Animator;
class Button;
class Dropdown;
class Image;
class Label;
class Toggle;
}  // namespace ui

// Gives Pf_Ui_Equipment its tree.
void RegisterEquipmentTemplates();

// The base of the screen's tab pages.
class UI_Equipment_BasePage : public CacheObject {
 public:
  UI_Equipment_Main* PARENT_HANDLER() const { return m_ParentHandler; }
  void PARENT_HANDLER(UI_Equipment_Main* pParent) { m_ParentHandler = pParent; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }

  virtual void SetCharacterInstanceData(CharacterInstanceData* pRecord) { m_CharInstanceData = pRecord; }
  virtual void RefreshPage() = 0;
  virtual void ClearPage() = 0;
  virtual void RunEffect(engine::Prefab* /*pEffect*/) {}

 protected:
  UI_Equipment_Main* m_ParentHandler = nullptr;
  CharacterInstanceData* m_CharInstanceData = nullptr;
};

// A page with nothing of its own to show; every tab page is one until its panels are built.
class UI_Equipment_Page_Dragon : public UI_Equipment_BasePage {
 public:
  void RefreshPage() override {}
  void ClearPage() override {}
};

// A panel the screen hands its selection to: the hero detail view and the view of a hero not
// owned yet.
class UI_Equipment_SelectionView : public CacheObject {
 public:
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) { m_CharInstanceData = pRecord; }
  virtual void Refresh() {}

 protected:
  CharacterInstanceData* m_CharInstanceData = nullptr;
};

// One hero type's cell: the owned hero or a half-transparent placeholder, and the copy of it.
class UI_Equipment_CharGridItem : public CacheObject {
 public:
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kLevelLabel = "Label_Level";
  static constexpr const char* kEnhanceLabel = "Label_Enhance";
  static constexpr const char* kFrame = "Image_Frame";

  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, eCharacterType eType);

  eCharacterType m_CharacterType = eCharacterType::DARK_MAGE;
  eCharacterType CHARACTER_TYPE() const { return m_CharacterType; }
  UI_Equipment_Main* PARENT_MAIN() const { return m_ParentMain; }
  void PARENT_MAIN(UI_Equipment_Main* pParent) { m_ParentMain = pParent; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pRecord) {
    m_CharInstanceData = pRecord;
    Refresh();
  }
  CharacterInstanceData* CLONE_CHAR_INSTANCE_DATA() const { return m_CloneCharInstanceData.get(); }
  GameCharacter* CLONE_GAME_CHARACTER() const { return m_CloneGameCharacter; }

  void InitInstanceData();
  void Refresh();
  void _DisableObject();
  void ToggleSelect();
  void OnValueChange(bool bOn);

  engine::Handle<ui::Image> m_Icon;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_EnhanceLabel;
  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Toggle> m_Toggle;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();
  void OnDestroy() override;

 private:
  void _UnregisterClone();

  UI_Equipment_Main* m_ParentMain = nullptr;
  CharacterInstanceData* m_CharInstanceData = nullptr;
  // The placeholder of a type the player does not own; made once.
  std::unique_ptr<CharacterInstanceData> m_pDummyData;
  std::unique_ptr<CharacterInstanceData> m_CloneCharInstanceData;
  GameCharacter* m_CloneGameCharacter = nullptr;
};

// A derived character value now and after the next enhance or rank-up step.
class UI_Stat_EnhanceRankUP_EventHandler : public CacheObject {
 public:
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  eCalcStatType CALC_STAT_TYPE() const { return m_calcStatType; }
  void CALC_STAT_TYPE(eCalcStatType eType) { m_calcStatType = eType; }
  eCalcStatType DARKMAGE_CALC_STAT_TYPE() const { return m_darkMageCalcStatType; }
  void DARKMAGE_CALC_STAT_TYPE(eCalcStatType eType) { m_darkMageCalcStatType = eType; }

  // nMode is accepted and not used.
  void Refresh(eCalcStatType eType, double dCurrent, double dNext, int nMode, bool bValid);

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_CurrentLabel;
  engine::Handle<ui::Label> m_NextLabel;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();

 private:
  eCalcStatType m_calcStatType = eCalcStatType::HP;
  eCalcStatType m_darkMageCalcStatType = eCalcStatType::HP;
};

// A stat now and after the next level.
class UI_Stat_EventHandler : public CacheObject {
 public:
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName);

  void Refresh(eStatType eType, double dCurrent, double dNext, bool bValid);

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_CurrentLabel;
  engine::Handle<ui::Label> m_NextLabel;

 protected:
  void Awake() override;
  // Awake may come after a parent screen first refreshes the widget.
  void _BindWidgets();
};

class UI_Equipment_Main : public CacheObject {
 public:
  static constexpr const char* kCellsIn = "Cells_In";
  static constexpr const char* kCellsOut = "Cells_Out";
  static constexpr const char* kPages = "Pages";
  static constexpr const char* kTabs = "Tabs";
  static constexpr const char* kHeroStand = "Stand_Hero";
  static constexpr const char* kDarkMageStand = "Stand_DarkMage";
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr const char* kArrowButton = "Btn_Arrow";
  static constexpr const char* kSymbol = "Image_Symbol";
  static constexpr const char* kHave = "Have";
  static constexpr const char* kNotHave = "NotHave";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kDetailView = "DetailView";
  static constexpr const char* kDetailButton = "Btn_Detail";
  static constexpr const char* kNotHaveView = "NotHaveCharacter";
  static constexpr const char* kClaimAddressKey = "URL_VEVAVU_CLAIM_NFT";
  static constexpr float kPreviewPoll = 0.1f;
  static constexpr float kArrowLock = 0.2f;
  static constexpr int kPreviewSortingOrder = 13;
  // Where the cell strip sits: OUT 0, IN 1.
  static constexpr int kStatusOut = 0;
  static constexpr int kStatusIn = 1;

  static void BuildTemplate(engine::GameObject& root);
  // The rank-up panel's box after a rank-up click: a partner claim for a live hero of rank 3 or
  // more, when the string table holds the claim address.
  static void ShowMessageEvolveSuccess(const CharacterInstanceData* pRecord);

  int CHARACTER_UI_STATUS() const { return m_nCharacterUIStatus; }
  int CURRENT_TAB() const { return m_nCurrentTab; }
  eItemStorageType SELECT_STORAGE_TYPE() const { return m_StorageType; }
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_CharInstanceData; }
  Observer_Component* CURRENT_CHARACTER() const { return m_CurrentCharacterObserver.Get(); }
  size_t CHARACTER_LOAD_COUNT() const { return m_listCharacterLoad.size(); }

  void Select(CharacterInstanceData* pRecord);
  void RefreshCharacterInfo();
  // Gives the detail view the selection while it is showing.
  void RefreshDetailView();
  void OnClickDetailView();
  void RefreshPresetDropDown(bool bStageStorage);
  engine::Transform* GetCurrentPosition() const;
  void OnClickRightTabButton(int nIndex);
  void OnValueChangedPreset(int nIndex);
  void OnClickArrow();
  void RefreshActive();
  void OnClickExit();
  void _SetCharacterGridItem();
  void _RefreshPage(bool bRefreshPage);
  void _RefreshTab();
  void _RefreshCB(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  std::vector<engine::Handle<UI_Equipment_CharGridItem>> m_arrCharGridItem;
  std::vector<engine::Handle<UI_Equipment_BasePage>> m_arrPage;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<engine::GameObject>> m_arrHave;
  std::vector<engine::Handle<engine::GameObject>> m_arrNotHave;
  engine::Handle<engine::Transform> m_CellsIn;
  engine::Handle<engine::Transform> m_CellsOut;
  engine::Handle<engine::Transform> m_HeroStand;
  engine::Handle<engine::Transform> m_DarkMageStand;
  engine::Handle<ui::Dropdown> m_PresetDropdown;
  engine::Handle<ui::Button> m_ArrowButton;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Animator> m_Animator;
  engine::Handle<UI_Equipment_Character_Info> m_CharacterInfo;
  engine::Handle<UI_Equipment_SelectionView> m_DetailView;
  engine::Handle<UI_Equipment_SelectionView> m_NotHaveView;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct stEquipmentCharacterLoad {
    CharacterInstanceData* CHAR_INSTANCE_DATA = nullptr;
    engine::Handle<engine::Transform> PARENT_TRANSFORM;
  };

  engine::Routine _NewCharacterUpdate();
  engine::Routine _CreateCharacter(CharacterInstanceData* pRecord, engine::Handle<engine::Transform> hPosition);
  engine::Routine _ActiveCoroutine();
  void _DestroyPreview();
  void _RefreshNotHaveView();
  void _SetAnimatorStatus();

  int m_nCharacterUIStatus = kStatusIn;
  int m_nCurrentTab = 0;
  eItemStorageType m_StorageType = eItemStorageType::EQUIP_1;
  CharacterInstanceData* m_CharInstanceData = nullptr;
  engine::Handle<Observer_Component> m_CurrentCharacterObserver;
  std::vector<stEquipmentCharacterLoad> m_listCharacterLoad;
  bool m_bListening = false;
};
