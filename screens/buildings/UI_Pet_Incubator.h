#pragma once
// The incubator screen (Pf_Ui_Pet_Incubator): one item per incubator slot with its state, where
// slots are opened, incubators and eggs chosen through the pet inventory, hatched pets collected
// and eggs finished at once (Pf_Ui_Pet_Incubator_Incubator_Detail_Popup, then
// Pf_Ui_Pet_Immediately_Incubation_Popup). The badge marks a slot whose egg is ready.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/ui/UI_RedPoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

class BaseItemTemplate;
class PetIncubatorInstanceData;

// Gives the screen and its two popups their trees.
void RegisterPetIncubatorTemplates();

enum class ePetIncubatorStatus : int32_t { LOCK = 0, WAIT = 1, INCUBATOR_SELECTED = 2, EGG_SELECTED = 3, SUCCESS = 4 };

namespace pet_incubator_screen {
// The stages still to count: the egg's condition less the incubator's and the ads' share and the
// stages counted. 0 without a known egg and incubator.
double RestStages(const PetIncubatorInstanceData& record);
}  // namespace pet_incubator_screen

// One slot, of the slot key the screen template gives it.
class UI_Pet_Incubator_GridItem : public CacheObject {
 public:
  static constexpr const char* kPageNames[] = {"Page_Lock", "Page_Wait", "Page_Incubator", "Page_Egg", "Page_Success"};
  static constexpr const char* kConditionLabel = "Page_Lock/Label_Condition";
  static constexpr const char* kFreeOpenButton = "Page_Lock/Btn_FreeOpen";
  static constexpr const char* kBuyOpenButton = "Page_Lock/Btn_BuyOpen";
  static constexpr const char* kIncubatorIcon = "Image_Incubator";
  static constexpr const char* kCountLabel = "Label_Count";
  static constexpr const char* kEggIcon = "Image_Egg";
  static constexpr const char* kRestLabel = "Page_Egg/Label_Rest";
  static constexpr const char* kDecreaseLabel = "Page_Egg/Label_Decrease";

  // A slot item of that key under a new child of the parent.
  static engine::GameObject* Build(engine::GameObject& parent, const char* szName, const char* szSlotKey);

  std::string m_PetSlotTemplateKey;
  ePetIncubatorStatus STATUS() const { return m_eStatus; }
  void Refresh();

  void OnClickFreeOpen();
  // Asks first; OK opens the slot.
  void OnClickBuyOpen();
  void OnClickIncubatorSelect();
  void OnClickEggSelect();
  void OnClickIncubationDetail();
  // Sends the collect; the answer queues a character screen per new pet, then the rewards.
  void OnClickCollect();

 private:
  void _OpenSlot();
  void _OpenInventory(int32_t nMode);
  void _OnReceivedCollect(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  ePetIncubatorStatus m_eStatus = ePetIncubatorStatus::LOCK;
};

class UI_Pet_Incubator_Main : public CacheObject {
 public:
  static constexpr const char* kSlotKeys[] = {"PET_SLOT_1", "PET_SLOT_2"};
  static constexpr const char* kInventoryButton = "Btn_Inventory";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void BuildTemplate(engine::GameObject& root);

  std::vector<engine::Handle<UI_Pet_Incubator_GridItem>> m_arrSlotItem;
  void Refresh();
  // The inventory, only to look.
  void OnClickInventory();
  void OnClickExit();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine _RefreshEverySecond(engine::Handle<UI_Pet_Incubator_Main> hSelf);
  engine::RoutineHandle m_RefreshRoutine;
};

// What both popups are handed by their opener before Refresh.
class UI_Pet_Incubator_PopupBase : public CacheObject {
 public:
  static constexpr int32_t kRewardCount = 4;
  static constexpr const char* kExitButton = "Btn_Exit";
  // Reward n is "Rewards/Reward_n" with "Image_Icon".
  static std::string RewardPath(int32_t nIndex, const char* szPart = nullptr);

  const BaseItemTemplate* EGG_ITEM_TEMPLATE = nullptr;
  const BaseItemTemplate* INCUBATOR_ITEM_TEMPLATE = nullptr;
  void PET_INCUBATOR_INSTANCE_DATA(const PetIncubatorInstanceData* pRecord);
  PetIncubatorInstanceData* PET_INCUBATOR_INSTANCE_DATA() const;
  // Closes this popup only.
  void OnClickExit();

 protected:
  // The egg package's entries in order, as long as reward objects remain; false without a package.
  bool _ShowRewards(const std::string& strEggKey, bool bShowObjects);

 private:
  int64_t m_lRecordID = 0;
};

// Pf_Ui_Pet_Incubator_Incubator_Detail_Popup.
class Ui_Pet_Incubator_Incubator_Detail_Popup : public UI_Pet_Incubator_PopupBase {
 public:
  static constexpr const char* kNameLabel = "Label_Name";
  static constexpr const char* kEggIcon = "Image_Egg";
  static constexpr const char* kIncubatorIcon = "Image_Incubator";
  static constexpr const char* kConditionLabel = "Label_Condition";
  static constexpr const char* kIncubationButton = "Btn_Incubation";

  static void BuildTemplate(engine::GameObject& root);
  void Refresh();
  void OnClickIncubation();
};

// Pf_Ui_Pet_Immediately_Incubation_Popup.
class UI_Pet_Immediately_Incubation_Popup : public UI_Pet_Incubator_PopupBase {
 public:
  static constexpr const char* kTicketIcon = "Ticket/Image_Icon";
  static constexpr const char* kTicketLabel = "Ticket/Label_Count";
  static constexpr const char* kTicketButton = "Btn_Ticket";
  static constexpr const char* kPriceIcon = "Price/Image_Icon";
  static constexpr const char* kPriceLabel = "Price/Label_Count";
  static constexpr const char* kPriceButton = "Btn_Price";

  static void BuildTemplate(engine::GameObject& root);
  // The price the server charges: the maximum less both discounts, never below the minimum.
  static double Price(const PetIncubatorInstanceData& record);
  void Refresh();
  void OnClickTicket();
  void OnClickPrice();

 private:
  void _Finish(const BaseItemTemplate* pPayWith);
  void _OnReceivedFinish(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
};

// Lit while a slot's egg has counted its stages less the incubator's share (the ads left out).
class UI_RedPoint_Pet_Incubator : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_Pet_Incubator";
  static constexpr const char* kMarker = "RedPoint_Pet_Incubator/Image_RedPoint";
  static UI_RedPoint_Pet_Incubator* AddTo(engine::GameObject& button);
  static bool AnyReady();
  engine::Routine CheckRedPoint() override;
};
