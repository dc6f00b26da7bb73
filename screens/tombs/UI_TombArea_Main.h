#pragma once
// The tomb storage: the waiting tombs by rank group, sorted by the device's choice. Opened for a
// pillager it hands the chosen tomb to that pillager; in sell mode it sells several tombs at once;
// a tomb's own popup starts or sells that one tomb. Records are held by id and looked up at each
// use, since an answer may replace or remove them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "screens/tombs/UI_Tomb_DetailInfoBase.h"

class CharacterInstanceData;
class TombInstanceData;
class UI_Tomb_PillageGridItem;

namespace ui {
class Button;
class Image;
class Label;
class RecyclingList;
}  // namespace ui

// Gives the storage screen, its cell and its three popups their trees.
void RegisterTombAreaTemplates();

// The tomb's sale price as the server pays it: bones and pet bones at the tomb's stamped level
// (else the player's), without a pillager, each times the rank's SELL and rounded halves to even.
// bBone / bPetBone say whether the unscaled formula gave more than 0.
struct stTombSalePrice {
  double m_dBones = 0;
  double m_dPetBones = 0;
  bool m_bBone = false;
  bool m_bPetBone = false;
};
stTombSalePrice TombSalePrice(const TombInstanceData& tomb);

class UI_TombArea_Main : public CacheObject {
 public:
  static constexpr const char* STRING_CLASS = "STRING_RANK_STORAGE_CLASS";
  static constexpr const char* kSortModeKey = "TOMB_SORT_MODE";
  static constexpr int32_t kTabCount = 6;
  static constexpr const char* kCellTemplate = "Pf_Ui_TombArea_GridItem";
  static constexpr const char* kTotalCountLabel = "Label_TotalCount";
  static constexpr const char* kTabCountLabel = "Label_TabCount";
  static constexpr const char* kTabDescPanel = "Panel_TabDesc";
  static constexpr const char* kTabDescLabel = "Panel_TabDesc/Label_TabDesc";
  static constexpr const char* kList = "List";
  static constexpr const char* kSortButton = "Btn_Sort";
  static constexpr const char* kSortAscendingObject = "Btn_Sort/Image_Ascending";
  static constexpr const char* kSortDescendingObject = "Btn_Sort/Image_Descending";
  static constexpr const char* kSellModeButton = "Btn_SellMode";
  static constexpr const char* kSellOnObject = "SellOn";
  static constexpr const char* kSellOffObject = "SellOff";
  static constexpr const char* kAllSelectButton = "SellOn/Btn_AllSelect";
  static constexpr const char* kAllUnSelectButton = "SellOn/Btn_AllUnSelect";
  static constexpr const char* kSellButton = "SellOn/Btn_Sell";
  static constexpr const char* kCancelButton = "SellOn/Btn_Cancel";
  static constexpr const char* kSelectCountLabel = "SellOn/Label_SelectCount";
  static constexpr const char* kStorageLevelUpButton = "SellOff/Btn_StorageLevelUp";
  static constexpr const char* kExitButton = "Btn_Exit";
  // "Tabs/Btn_Tab_<n>" with its "Image_On" and "Image_Off", n = 1 .. 6.
  static std::string TabPath(int32_t nTab);

  static void BuildTemplate(engine::GameObject& root);
  // The one live storage screen; null when none.
  static UI_TombArea_Main* Instance();
  // Makes the screen on layer 2 for that pillager and the slot that opened it (both may be null:
  // browsing), and pushes it on the screen stack over the screen.
  static void Open(const CharacterInstanceData* pPillager, UI_Tomb_PillageGridItem* pParent);

  CharacterInstanceData* CHAR_INSTANCE_DATA() const;
  void CHAR_INSTANCE_DATA(const CharacterInstanceData* pPillager);
  UI_Tomb_PillageGridItem* PARENT_HANDLER() const;
  void PARENT_HANDLER(UI_Tomb_PillageGridItem* pSlot);
  bool SELL_MODE() const { return m_bSellMode; }
  // The device's choice: 0 rank up (longer first), anything else rank down (shorter first).
  static int32_t TOMB_SORT_MODE();
  static void TOMB_SORT_MODE(int32_t nMode);

  // The listed tombs of the selected tab, and the sell selection, still in the storage.
  std::vector<TombInstanceData*> LIST_TOMB() const;
  std::vector<TombInstanceData*> LIST_DELETE_TOMB() const;
  // Waiting tombs of every group, and the capacity for them.
  static int32_t WaitingCount();
  static int64_t Capacity();

  void Refresh();
  void RefreshTabButton();
  void RefreshSell();
  void RefreshSortButton();
  void OnClickTabButton(int32_t nTab);
  void OnClickSort();
  void OnClickSellMode();
  void OnClickAllSelect();
  void OnClickAllUnSelect();
  void OnClickSell();
  void OnClickCancel();
  void OnClickStorageLevelUp();
  void OnClickExit();
  bool IsDeleteTomb(const TombInstanceData* pTomb) const;
  void ToggleDeleteSelect(const TombInstanceData* pTomb);

  int32_t m_nSelectTabButtonIndex = 1;
  std::vector<std::string> m_strListKey;
  std::vector<int64_t> m_listTombInstanceData;
  std::vector<int64_t> m_listDeleteTombInstanceData;

  engine::Handle<ui::Label> m_TotalCountLabel;
  engine::Handle<ui::Label> m_TabCountLabel;
  engine::Handle<ui::Label> m_SelectCountLabel;
  engine::Handle<engine::GameObject> m_TabDescPanel;
  engine::Handle<engine::GameObject> m_SellOnObject;
  engine::Handle<engine::GameObject> m_SellOffObject;
  engine::Handle<engine::GameObject> m_SortAscendingObject;
  engine::Handle<engine::GameObject> m_SortDescendingObject;
  engine::Handle<ui::RecyclingList> m_ScrollRect;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _RefreshList();
  void _RedrawCells();

  bool m_bSellMode = false;
  int64_t m_lCharUniqueID = 0;
  engine::Handle<UI_Tomb_PillageGridItem> m_ParentHandler;
};

// One listed tomb: the tomb in full and its sell-selection marker.
class UI_TombArea_GridItem : public UI_Tomb_DetailInfoBase {
 public:
  static constexpr const char* kSelectObject = "Image_Select";

  static void BuildTemplate(engine::GameObject& root);

  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);
  UI_TombArea_Main* PARENT_HANDLER() const { return UI_TombArea_Main::Instance(); }

  void Refresh();
  // In sell mode the tomb joins or leaves the selection; otherwise its popup opens.
  void OnClickItem();

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::GameObject> m_SelectObject;
  int64_t m_lTombUniqueID = 0;
};

// Pf_Ui_TombArea_Select_Popup: one waiting tomb, started for the storage's pillager or sold.
class UI_TombArea_Select_Popup : public UI_Tomb_DetailInfoBase {
 public:
  static constexpr const char* kTombStartButton = "Btn_TombStart";
  static constexpr const char* kPillagerIcon = "Btn_TombStart/Image_PillagerIcon";
  static constexpr const char* kDeleteButton = "Btn_Delete";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);
  CharacterInstanceData* CHAR_INSTANCE_DATA() const;
  void CHAR_INSTANCE_DATA(const CharacterInstanceData* pPillager);
  UI_TombArea_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_TombArea_Main* pStorage) { m_ParentHandler = pStorage; }

  using UI_Tomb_DetailInfoBase::Refresh;
  void Refresh();
  void OnClickTombStart();
  void OnClickDelete();
  void OnClickExit();
  void OnReceivedTombStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<engine::GameObject> m_TombStartObject;
  engine::Handle<ui::Image> m_PillagerIcon;

 protected:
  void Awake() override;

 private:
  engine::Handle<UI_TombArea_Main> m_ParentHandler;
  int64_t m_lTombUniqueID = 0;
  int64_t m_lCharUniqueID = 0;
};

// Pf_Ui_Tomb_Sale_Popup: one tomb's sale price and its sale.
class UI_TombArea_Sell_Main : public CacheObject {
 public:
  static constexpr const char* kTitleLabel = "Label_Title";
  static constexpr const char* kDescLabel = "Label_Desc";
  static constexpr const char* kRewardIcon = "Image_RewardIcon";
  static constexpr const char* kRewardCountLabel = "Label_RewardCount";
  static constexpr const char* kSellButton = "Btn_Sell";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  TombInstanceData* TOMB_INSTANCE_DATA() const;
  void TOMB_INSTANCE_DATA(const TombInstanceData* pTomb);

  void Refresh();
  void OnClickSell();
  void OnClickExit();
  void OnReceivedTombDelete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_DescLabel;
  engine::Handle<ui::Image> m_RewardIcon;
  engine::Handle<ui::Label> m_RewardCountLabel;

 protected:
  void Awake() override;

 private:
  int64_t m_lTombUniqueID = 0;
};

// Pf_Ui_Tomb_All_Sale_Popup: the sell selection by rank group, its price and its sale.
class UI_TombArea_All_Sell_Main : public CacheObject {
 public:
  static constexpr const char* kTooltipLabel = "Label_Tooltip";
  static constexpr const char* kBoneCountLabel = "Label_BoneCount";
  static constexpr const char* kPetBoneCountLabel = "Label_PetBoneCount";
  static constexpr const char* kSellButton = "Btn_Sell";
  static constexpr const char* kExitButton = "Btn_Exit";
  // "Groups/Label_GroupCount_<k + 1>": the count of group k + 1, k = 0 .. 5.
  static std::string GroupCountPath(int32_t nIndex);

  static void BuildTemplate(engine::GameObject& root);

  UI_TombArea_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_TombArea_Main* pStorage) { m_ParentHandler = pStorage; }
  std::vector<TombInstanceData*> LIST_TOMB() const;

  void Refresh(const std::vector<TombInstanceData*>& listTomb);
  void OnClickSell();
  void OnClickExit();
  void OnReceivedTombDelete(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<ui::Label> m_TooltipLabel;
  engine::Handle<ui::Label> m_BoneCountLabel;
  engine::Handle<ui::Label> m_PetBoneCountLabel;
  std::vector<engine::Handle<ui::Label>> m_listGroupCountLabel;

 protected:
  void Awake() override;

 private:
  // Forgets the list, leaves the storage's sell mode and closes.
  void _Close();

  engine::Handle<UI_TombArea_Main> m_ParentHandler;
  std::vector<int64_t> m_listTombUniqueID;
};
