#pragma once
// The pet inventory (Pf_Ui_Pet_Inventory): the player's eggs and incubators on two tabs, each
// with its detail popup. Opened from an incubator slot it is also where the slot gets its
// incubator or its egg (the egg optionally after a rewarded ad that shortens the hatching); opened
// from the incubator screen's inventory button it only shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

class BaseItemTemplate;
class PetIncubatorInstanceData;

namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

// Gives the inventory, its entry and its two popups their trees.
void RegisterPetInventoryTemplates();

enum class ePetInventoryMode : int32_t { INVENTORY = 0, EGG_SELECT = 1, INCUBATOR_SELECT = 2 };

// Marks the grid of the pet screens; the window and the screens place its entries.
class UI_Pet_Grid_Manager : public CacheObject {};

class UI_Pet_Inventory_Main;

// One egg or incubator the player owns.
class UI_Pet_Inventory_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Pet_Inventory_GridItem";
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kInfoLabel = "Label_Info";
  static constexpr const char* kEggCaption = "Caption_Egg";
  static constexpr const char* kIncubatorCaption = "Caption_Incubator";

  static void BuildTemplate(engine::GameObject& root);

  std::string ITEM_TKEY;
  engine::Handle<UI_Pet_Inventory_Main> PARENT_HANDLER;

  void Refresh();
  // Opens the popup of the entry's kind with the screen's slot record.
  void OnClick();

 protected:
  void OnEnable() override { Refresh(); }
};

class UI_Pet_Inventory_Main : public CacheObject {
 public:
  static constexpr int32_t kTabCount = 2;
  static constexpr const char* kTabButton = "Btn_Tab_";
  static constexpr const char* kGrid = "Grid";
  static constexpr const char* kExitButton = "Btn_Exit";
  // Where entry n sits in the grid.
  static constexpr int32_t kColumns = 4;
  static constexpr float kCellWidth = 220;
  static constexpr float kCellHeight = 280;

  static void BuildTemplate(engine::GameObject& root);

  // The slot record may be null (browsing). Choosing an incubator shows the incubator tab; the
  // other modes keep the tab.
  void SetMode(ePetInventoryMode eMode, PetIncubatorInstanceData* pRecord);
  void OnClickTab(int32_t nIndex);
  void OnClickExit();

  ePetInventoryMode MODE() const { return m_eMode; }
  int32_t SELECT_TAB_INDEX() const { return m_nSelectTabIndex; }
  // The slot record, looked up again by its id: null when browsing or once the record is gone.
  PetIncubatorInstanceData* PET_INSTANCE_DATA() const;
  const std::vector<engine::Handle<UI_Pet_Inventory_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  engine::Handle<engine::GameObject> m_GridParent;

 protected:
  void OnDestroy() override;

 private:
  void _RefreshList();
  void _RefreshTab();
  void _ReleaseList();

  std::vector<engine::Handle<UI_Pet_Inventory_GridItem>> m_listGridItem;
  ePetInventoryMode m_eMode = ePetInventoryMode::INVENTORY;
  int32_t m_nSelectTabIndex = 0;
  int64_t m_lRecordID = 0;
};

// What the two detail popups share: the slot record they choose for, the select answer that
// closes them with the inventory, and the exit.
class UI_Pet_Inventory_DetailBase : public CacheObject {
 public:
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kIcon = "Image_Icon";
  static constexpr const char* kSelectButton = "Btn_Select";
  static constexpr const char* kExitButton = "Btn_Exit";

  // Null when browsing.
  void PET_INCUBATOR_INSTANCE_DATA(const PetIncubatorInstanceData* pRecord);
  PetIncubatorInstanceData* PET_INCUBATOR_INSTANCE_DATA() const;
  void OnClickExit();
  // Whatever the result, this popup and the inventory under it close.
  void OnReceivedSelect(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

 protected:
  // The item's name and icon.
  void _RefreshItem(const BaseItemTemplate* pItem);

 private:
  int64_t m_lRecordID = 0;
};

// Pf_Ui_Pet_Inventory_Incubator_Detail_Popup.
class UI_Pet_Inventory_IncubatorDetail_Popup : public UI_Pet_Inventory_DetailBase {
 public:
  static constexpr const char* kDecreaseLabel = "Label_Decrease";
  static constexpr const char* kExtraDrawLabel = "Label_ExtraDraw";

  static void BuildTemplate(engine::GameObject& root);

  const BaseItemTemplate* INCUBATOR_ITEM_TEMPLATE = nullptr;
  void Refresh();
  void OnClickSelect();
};

// Pf_Ui_Pet_Inventory_Egg_Detail_Popup.
class UI_Pet_Inventory_EggDetail_Popup : public UI_Pet_Inventory_DetailBase {
 public:
  static constexpr int32_t kRewardCount = 4;
  static constexpr const char* kConditionLabel = "Label_Condition";
  static constexpr const char* kAdsObject = "ADS";
  static constexpr const char* kAdsButton = "ADS/Btn_ADS";
  static constexpr const char* kStartParameter = "Start";
  // Reward n is "Rewards/Reward_n" with kIcon and "Label_Count".
  static std::string RewardPath(int32_t nIndex, const char* szPart);

  static void BuildTemplate(engine::GameObject& root);

  const BaseItemTemplate* EGG_ITEM_TEMPLATE = nullptr;
  void Refresh();
  // Puts the egg in as it is.
  void OnClickSelect();
  // A watched ad puts the egg in shortened; a failed one offers the ad again.
  void OnClickADS();

 private:
  void _Select(int32_t nRunningType);
  void _OnADSResult(bool bWatched);

  engine::Handle<ui::Animator> m_ADSAnimator;
};
