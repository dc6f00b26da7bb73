/*
 * These declarations tie the care screens together through state that an opener hands over. The
 * ladder screen gives the list popup its run, each list entry holds one hero and a handle to that
 * list, and the popups that spend items keep a handle to the screen they report back to. Data and
 * runs are held as plain borrowed pointers, while other screens are held as handles that are read
 * through Get(). The setters only store values, so an opener sets them first and then calls
 * Refresh.
 */
#pragma once
// Care of a battle-soul run between fights: the list of heroes carrying damage, with a recovery
// for a wounded hero and a revive for a fallen one; the horn shop; and the return that restarts
// the ladder from stage 1. Each popup shows its cost against the player's stock, sends one
// request, and on success refreshes the screen that opened it before closing.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "core/ui/eVornaString.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"
#include "screens/modes/UI_BattleSoul_Main.h"

class BattleSoulInstanceData;
class BattleSoulTemplateData;
class CharacterInstanceData;
// The entry below holds a handle to this popup and the popup holds a list of entries, so one of
// the two has to be named before it is defined.
class UI_BattleSoul_Character_Management_Popup;
class UI_BattleSoul_HeroCare_Popup;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_BattleSoul_Character_Management_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Dragon_Lair_Character_Management_GridItem";
  static constexpr const char* kTouchButton = "Btn_Touch";
  static void BuildTemplate(engine::GameObject& root);

  UI_BattleSoul_Character_Management_Popup* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_BattleSoul_Character_Management_Popup* pParent) { m_ParentHandler = pParent; }
  // The hero is borrowed: the entry stores the pointer and declares no destructor that would
  // release it. It is null until the setter has run.
  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_pCharacter; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pCharacter) { m_pCharacter = pCharacter; }
  float REST_HP() const { return m_fRestHP; }
  void REST_HP(float fRestHP) { m_fRestHP = fRestHP; }

  void Refresh();
  void OnClickTouch();
  void _LoadRevive(engine::GameObject* pMakeUI);
  void _LoadRecovery(engine::GameObject* pMakeUI);

  engine::Handle<engine::GameObject> m_RecoveryObject;
  engine::Handle<engine::GameObject> m_ReviveObject;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_reinforceLabel;
  engine::Handle<ui::Image> m_characterIconImage;
  engine::Handle<ui::Image> m_rankFrameImage;
  engine::Handle<ui::Image> m_hpBarImage;

 private:
  // Takes the shared base type, so one routine can fill either the recovery or the revive popup
  // through the base's hero and parent setters.
  void _FillCarePopup(UI_BattleSoul_HeroCare_Popup* pPopup);

  engine::Handle<UI_BattleSoul_Character_Management_Popup> m_ParentHandler;
  CharacterInstanceData* m_pCharacter = nullptr;
  // Starts at 1 rather than 0, so an entry whose value has not been set yet does not read as
  // having nothing left.
  float m_fRestHP = 1;
};

class UI_BattleSoul_Character_Management_Popup : public CacheObject {
 public:
  static constexpr const char* kBuyButton = "Btn_Buy";
  static constexpr const char* kExitButton = "Btn_Exit";
  static constexpr const char* kList = "List";

  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);

  // UI_BattleSoul_Main sets this run from its own right after the popup is made and before it
  // calls Refresh. The pointer is borrowed, so the popup must not outlive the run it shows.
  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_pRun; }
  void BATTLE_SOUL_INSTANCE_DATA(BattleSoulInstanceData* pRun) { m_pRun = pRun; }
  // Hands out the member vector itself, not a copy. A caller that keeps the reference sees later
  // changes to the list, and an iterator into it may not survive entries being added or cleared,
  // so take the reference afresh after a rebuild.
  const std::vector<engine::Handle<UI_BattleSoul_Character_Management_GridItem>>& ENTRIES() const {
    return m_listGridItem;
  }

  void Refresh();
  void _ClearGridItem();
  void OnClickExit();
  void OnClickBuy();
  void _LoadHornShop(engine::GameObject* pMakeUI);

  engine::Handle<engine::Prefab> m_prefabGridItem;
  engine::Handle<engine::GameObject> m_layoutTransform;
  engine::Handle<ui::Label> m_hornCountLabel;

 private:
  std::vector<engine::Handle<UI_BattleSoul_Character_Management_GridItem>> m_listGridItem;
  BattleSoulInstanceData* m_pRun = nullptr;
};

// The recovery and revive popups are twins: one hero, one cost from the run's template, one
// request; they differ only in the template's cost fields, the text and the request.
class UI_BattleSoul_HeroCare_Popup : public CacheObject {
 public:
  static constexpr const char* kActionButton = "Btn_Action";
  static constexpr const char* kExitButton = "Btn_Exit";

  CharacterInstanceData* CHAR_INSTANCE_DATA() const { return m_pCharacter; }
  void CHAR_INSTANCE_DATA(CharacterInstanceData* pCharacter) { m_pCharacter = pCharacter; }
  UI_BattleSoul_Character_Management_Popup* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_BattleSoul_Character_Management_Popup* pParent) { m_ParentHandler = pParent; }

  void Refresh();
  void OnClickExit();

  engine::Handle<ui::Label> m_DescLabel;

 protected:
  // One price: which item and how many of it. The count needs its initializer because a plain
  // double would otherwise start with an indeterminate value.
  struct stCareCost {
    std::string m_strItemKey;
    double m_dCount = 0;
  };
  // The two pure virtuals below make this class abstract, so it cannot be instantiated itself.
  // That is why the popup is passed in: a subclass supplies its own instance along with the title
  // and the action text.
  static void BuildTemplate(engine::GameObject& root, UI_BattleSoul_HeroCare_Popup* pPopup, const char* szTitle,
                            const char* szAction);
  // The price is asked for through this hook with the template as an argument, so shared code
  // needs no knowledge of which cost fields a subclass reads.
  virtual stCareCost _Cost(const BattleSoulTemplateData& battleSoul) const = 0;
  virtual eVornaString _DescKey() const = 0;
  // The run the parent shows; null without a parent or a run.
  BattleSoulInstanceData* _Run() const;
  // Needs only the result, so the subclasses' packet handlers, which also get a message type and a
  // body, can share one ending.
  void _OnReceived(ePacketResult eResult);

  engine::Handle<ui::Button> m_actionButton;
  engine::Handle<ui::Image> m_itemIconImage;
  engine::Handle<ui::Label> m_itemCountLabel;

 private:
  CharacterInstanceData* m_pCharacter = nullptr;
  engine::Handle<UI_BattleSoul_Character_Management_Popup> m_ParentHandler;
};

class UI_BattleSoul_Recovery_Popup : public UI_BattleSoul_HeroCare_Popup {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void OnClickRecovery();
  void OnReceivedRecovery(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  // These three are second names for the base's handles, not handles of their own: writing through
  // either name changes the same object. The base is constructed first, so the references bind to
  // live members. Having reference members also means the class gets no implicit copy assignment.
  engine::Handle<ui::Button>& m_RecoveryButton = m_actionButton;
  engine::Handle<ui::Image>& m_recoveryItemIconImage = m_itemIconImage;
  engine::Handle<ui::Label>& m_recoveryItemCountLabel = m_itemCountLabel;

 protected:
  stCareCost _Cost(const BattleSoulTemplateData& battleSoul) const override;
  eVornaString _DescKey() const override { return eVornaString::STRING_DESC_HP_RECOVERY; }
};

class UI_BattleSoul_Revive_Popup : public UI_BattleSoul_HeroCare_Popup {
 public:
  static void BuildTemplate(engine::GameObject& root);

  void OnClickRevive();
  void OnReceivedRevive(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  // Aliases of the base handles, as in the recovery popup; a new widget shared by both popups
  // belongs in the base.
  engine::Handle<ui::Button>& m_ReviveButton = m_actionButton;
  engine::Handle<ui::Image>& m_reviveItemIconImage = m_itemIconImage;
  engine::Handle<ui::Label>& m_reviveItemCountLabel = m_itemCountLabel;

 protected:
  stCareCost _Cost(const BattleSoulTemplateData& battleSoul) const override;
  eVornaString _DescKey() const override { return eVornaString::STRING_DESC_RISE_AGAIN_1; }
};

class UI_BattleSoul_Return_Popup : public CacheObject {
 public:
  static constexpr const char* kReturnButton = "Btn_Return";
  static constexpr const char* kExitButton = "Btn_Exit";
  static void BuildTemplate(engine::GameObject& root);

  UI_BattleSoul_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  // The parent here is the ladder screen itself, not the hero list, because this popup is opened
  // from there.
  void PARENT_HANDLER(UI_BattleSoul_Main* pParent) { m_ParentHandler = pParent; }
  const BattleSoulTemplateData* BATTLE_SOUL_TEMPLATE_DATA() const { return m_pTemplate; }
  void BATTLE_SOUL_TEMPLATE_DATA(const BattleSoulTemplateData* pTemplate) { m_pTemplate = pTemplate; }

  void Refresh();
  void OnClickReturn();
  void OnReceivedInit(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickExit();

  engine::Handle<ui::Image> m_returnItemIconImage;
  engine::Handle<ui::Label> m_returnItemCountLabel;
  engine::Handle<ui::Button> m_ReturnButton;

 private:
  engine::Handle<UI_BattleSoul_Main> m_ParentHandler;
  // Stays null when the popup is opened without a run, since UI_BattleSoul_Main then returns
  // before setting it. It is const because the popup only reads from the template.
  const BattleSoulTemplateData* m_pTemplate = nullptr;
};

class UI_BattleSoul_Horn_Buy_Popup : public CacheObject {
 public:
  static constexpr const char* kBuyButton = "Btn_Buy";
  static constexpr const char* kExitButton = "Btn_Exit";
  static void BuildTemplate(engine::GameObject& root);

  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_pRun; }
  void BATTLE_SOUL_INSTANCE_DATA(BattleSoulInstanceData* pRun) { m_pRun = pRun; }
  UI_BattleSoul_Character_Management_Popup* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_BattleSoul_Character_Management_Popup* pParent) { m_ParentHandler = pParent; }

  void Refresh();
  void OnClickBuy();
  void OnReceivedHornBuy(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickExit();

  engine::Handle<ui::Label> m_buyCountLabel;
  engine::Handle<ui::Image> m_rewardItemIconImage;
  engine::Handle<ui::Label> m_rewardItemCountLabel;
  engine::Handle<ui::Image> m_costItemIconImage;
  engine::Handle<ui::Label> m_costItemCountLabel;
  engine::Handle<ui::Button> m_buyButton;

 protected:
  // Enabling the object redraws it, which can happen before an opener has called the setters, so
  // Refresh can meet a null m_pRun here.
  void OnEnable() override { Refresh(); }

 private:
  BattleSoulInstanceData* m_pRun = nullptr;
  engine::Handle<UI_BattleSoul_Character_Management_Popup> m_ParentHandler;
};

// The templates of the care popups (176, 177, 179, 180, 181) and of the hero entry.
void RegisterBattleSoulCareTemplates();
