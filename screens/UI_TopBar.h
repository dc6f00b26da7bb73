#pragma once
// The top bar (screen Pf_Ui_Top_Wealth): the account panel and up to four currency counters in
// normal mode; while a full-screen contents screen is open, that contents' menu with its symbol,
// title and exit button, the counters it wants, and the battle camera switched off. Which
// counters and which mode a screen gets is table data ("UI_TOP_CONTENTS"); the counters show the
// own user's item stacks and their recharge rules.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CacheObject.h"
#include "core/RegisteredInterface.h"
#include "core/ui/eUIType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// What the bar reaches of screens and subsystems that are not written yet (the shops, the guild's
// records, the battle camera, the local game server's answers, the campaign stage start). One
// implementation is registered through RegisteredInterface; without one each does nothing.
class ITopBarLinks {
 public:
  virtual ~ITopBarLinks() = default;
  // The ancient tablet amount of the own user's guild; 0 without a guild.
  virtual double GuildAncientTablet() {
    registered_interfaces::NoteUnanswered("ITopBarLinks::GuildAncientTablet");
    return 0;
  }
  // The shop screens' tab setters (nTab is an eShopTabType value); each does nothing when the
  // object is not that shop screen.
  virtual void SetNormalShopTab(engine::GameObject& /*screen*/, int32_t /*nTab*/) {
    registered_interfaces::NoteUnanswered("ITopBarLinks::SetNormalShopTab");
  }
  virtual void SetMaterialShopTab(engine::GameObject& /*screen*/, int32_t /*nTab*/) {
    registered_interfaces::NoteUnanswered("ITopBarLinks::SetMaterialShopTab");
  }
  // The battle camera on or off; nothing outside battle scenes.
  virtual void SetBattleCameraEnabled(bool /*bEnable*/) {
    registered_interfaces::NoteUnanswered("ITopBarLinks::SetBattleCameraEnabled");
  }
  // Every applied answer of the local game server calls the listener of that owner.
  virtual void AddPacketCompleteListener(const void* /*pOwner*/, std::function<void()> /*fnListener*/) {
    registered_interfaces::NoteUnanswered("ITopBarLinks::AddPacketCompleteListener");
  }
  virtual void RemovePacketCompleteListener(const void* /*pOwner*/) {
    registered_interfaces::NoteUnanswered("ITopBarLinks::RemovePacketCompleteListener");
  }
  // Sends STAGE_START for the campaign stage; false (nothing sent) when there is none. On the
  // answer the stage is selected and fnDone receives it as the stage state's parameter.
  virtual bool SendCampaignStageStart(std::function<void(std::any selectedStage)> /*fnDone*/) {
    registered_interfaces::NoteUnanswered("ITopBarLinks::SendCampaignStageStart");
    return false;
  }
};

using TopBarLinks = RegisteredInterface<ITopBarLinks>;

class BaseItemTemplate;
class ItemChargeInfo;
class ItemInstanceData;
struct stTopContents;
class UI_Top_Wealth_EventHandler;

class UI_Top_Wealth_Data : public CacheObject {
 public:
  // The recharge countdown's step.
  static constexpr float kChargeSeconds = 1.f;

  void Refresh();
  void RefreshUpdateCharge();
  void _RefreshChargeTime(const ItemChargeInfo* pCharge, const ItemInstanceData* pRecord);
  void OnClickShop();
  void _LoadCompleteNormalShop(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _LoadCompleteMaterialShop(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);

  // Looked up by key on each use, so a reloaded item table never leaves the bar a stale row.
  const BaseItemTemplate* TARGET_ITEM_TEMPLATE() const;
  void TARGET_ITEM_TEMPLATE(const BaseItemTemplate* pItem);
  const std::string& ITEM_EVENT() const { return m_ItemEvent; }
  void ITEM_EVENT(std::string strEvent) { m_ItemEvent = std::move(strEvent); }

  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_CountLabel;
  engine::Handle<ui::Button> m_EventButton;
  engine::Handle<engine::GameObject> m_EventButtonObject;
  engine::Handle<engine::GameObject> m_restTimeObject;
  engine::Handle<ui::Label> m_restTimeLabel;
  int32_t m_shopTabType = 0;

 protected:
  void OnDestroy() override;

 private:
  static engine::Routine _UpdateCharge(engine::Handle<UI_Top_Wealth_Data> hSelf);
  void _StopCharge();

  std::string m_strTargetKey;
  std::string m_ItemEvent;
  engine::RoutineHandle m_ChargeRoutine;
};

class UI_Top_RightContents_EventHandler : public CacheObject {
 public:
  void Set(std::shared_ptr<ui::Sprite> pSymbol, const std::string& strContentsName);
  void OnClickExit();

  UI_Top_Wealth_EventHandler* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Top_Wealth_EventHandler* pParent) { m_ParentHandler = pParent; }

  engine::Handle<ui::Image> m_SymbolSprite;
  engine::Handle<ui::Label> m_ContentsNameLabel;

 private:
  engine::Handle<UI_Top_Wealth_EventHandler> m_ParentHandler;
};

class UI_Top_Account_Handler : public CacheObject {
 public:
  void Refresh();

  engine::Handle<ui::Image> m_AccountImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;

 protected:
  void OnEnable() override { Refresh(); }
};

// Placed on a contents screen: when enabled it stacks its screen and sets the bar for its row.
class UI_TopMenu_ExitRequest : public CacheObject {
 public:
  const std::string& CONTENTS_TYPE() const { return m_strContentsType; }
  void CONTENTS_TYPE(std::string strType) { m_strContentsType = std::move(strType); }

 protected:
  void OnEnable() override;

 private:
  std::string m_strContentsType;
};

class UI_Top_Wealth_EventHandler : public CacheObject {
 public:
  static constexpr int kWealthCount = 4;
  // Names of the template's parts.
  static constexpr const char* kAccount = "Account";
  static constexpr const char* kRightContents = "RightContents";
  static constexpr const char* kWealthPrefix = "Wealth_";  // Wealth_1 .. Wealth_4
  static constexpr const char* kHelpButton = "Btn_Help";
  static constexpr const char* kReferralButton = "Btn_Referral";
  static constexpr const char* kOptionButton = "Btn_Option";

  // Gives Pf_Ui_Top_Wealth its tree and lets the screen manager return the bar to normal mode;
  // call before the screen manager registers its defaults.
  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);
  // The live bar, or null.
  static UI_Top_Wealth_EventHandler* Instance() { return s_Instance.Get(); }
  // Whether the help button may open the developer panel: only developer builds offer it.
  static bool& DEVELOPER_PANEL();

  void Refresh();
  void SetNormalMode();
  void SetContentsMode(std::shared_ptr<ui::Sprite> pSymbol, const std::string& strContentsName);
  void SetWealth(const stTopContents& row);
  void SetWealth(const std::string& strKey, const std::string& strEvent, int nIndex);
  bool IS_CONTENTS_MODE() const { return m_bContentsMode; }

  void OnClickHelp();
  void OnClickReferral();
  void OnClickOption();
  void OnClickAccountInfo();

  engine::Handle<UI_Top_Account_Handler> m_AccountHandler;
  engine::Handle<UI_Top_RightContents_EventHandler> m_RightContentsMenuHandler;
  std::vector<engine::Handle<UI_Top_Wealth_Data>> m_arrWealthData;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline engine::Handle<UI_Top_Wealth_EventHandler> s_Instance;
  bool m_bContentsMode = false;
};
