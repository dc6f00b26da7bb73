#pragma once
// The top bar (screen Pf_Ui_Top_Wealth): the account panel and up to four currency counters in
// normal mode; while a full-screen contents screen is open, that contents' menu with its symbol,
// title and exit button, the counters it wants, and the battle camera switched off. Which
// counters and which mode a screen gets is table data ("UI_TOP_CONTENTS"); the bar reads the
// player's data through the seams below, which the game's wiring fills.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CacheObject.h"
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

// One "UI_TOP_CONTENTS" row as the bar uses it.
struct stTopBarContents {
  std::string CONTENTS_TYPE;
  int32_t BACK_MODE = 0;  // 1: contents mode
  std::string TITLE;      // string-table key
  std::string ICON;       // icon sprite of the symbol
  // Counters 0..3: item template keys ("" hides the counter) and their shop tab names.
  std::string ITEM_TKEY[4];
  std::string ITEM_EVENT[4];
};

// What a counter needs of an item template.
struct stTopBarItem {
  std::string TKEY;
  int32_t ITEM_TYPE = 0;
  std::string ICON;
};

// An item's recharge rule.
struct stTopBarCharge {
  static constexpr int32_t kChargeTime = 0;  // every CHARGE_TIME minutes
  static constexpr int32_t kChargeDay = 1;   // at the next midnight of the server clock
  std::string ITEM_TKEY;
  int32_t CHARGE_TYPE = kChargeTime;
  int64_t CHARGE_TIME = 0;  // minutes
  double MAX_COUNT = 0;
};

// The own user's stack of an item.
struct stTopBarItemRecord {
  double COUNT = 0;
  int64_t LAST_CHARGE_TICKS = 0;  // clock ticks of the last refill
};

struct stTopBarAccount {
  int32_t ACCOUNT_LEVEL = 0;
  std::string NICK_NAME;
  std::string SELECT_PORTRAIT_TKEY;
};

// The folders above core that the bars reach. An unset entry answers "nothing there": no row, no
// template, no record, no user; the bar then leaves the element unchanged or hidden.
struct stTopBarServices {
  std::function<bool(std::string_view strContentsType, stTopBarContents& row)> GetTopContents;
  // The first row of the table: the normal-mode layout.
  std::function<bool(stTopBarContents& row)> GetDefaultTopContents;
  std::function<bool(const std::string& strTKey, stTopBarItem& item)> GetItemTemplate;
  std::function<bool(const std::string& strTKey, stTopBarCharge& charge)> GetChargeInfo;
  // The own user's count of an item (0 without a user).
  std::function<double(const std::string& strTKey)> GetItemCount;
  // The own user's stack of an item; false when the user holds none.
  std::function<bool(const std::string& strTKey, stTopBarItemRecord& record)> GetItemRecord;
  // The ancient tablet amount of the own user's guild; 0 without a guild.
  std::function<double()> GetGuildAncientTablet;
  // False before login.
  std::function<bool(stTopBarAccount& account)> GetAccount;
  // The shop screens' tab setters (nTab is an eShopTabType value); each does nothing when the
  // object is not that shop screen.
  std::function<void(engine::GameObject& screen, int32_t nTab)> SetNormalShopTab;
  std::function<void(engine::GameObject& screen, int32_t nTab)> SetMaterialShopTab;
  // The tips screen or developer panel just made: search key "", tab 0, refreshed.
  std::function<void(engine::GameObject& screen)> SetUpHelpScreen;
  // The battle camera on or off; nothing outside battle scenes.
  std::function<void(bool bEnable)> SetBattleCameraEnabled;
  // Every applied answer of the local game server calls the listener of that owner.
  std::function<void(const void* pOwner, std::function<void()> fnListener)> AddPacketCompleteListener;
  std::function<void(const void* pOwner)> RemovePacketCompleteListener;
  // Sends STAGE_START for the campaign stage; false (nothing sent) when there is none. On the
  // answer the stage is selected and fnDone receives it as the stage state's parameter.
  std::function<bool(std::function<void(std::any selectedStage)> fnDone)> SendCampaignStageStart;
};

class UI_Top_Wealth_EventHandler;

class UI_Top_Wealth_Data : public CacheObject {
 public:
  // The recharge countdown's step.
  static constexpr float kChargeSeconds = 1.f;

  void Refresh();
  void RefreshUpdateCharge();
  void _RefreshChargeTime(const stTopBarCharge* pCharge, const stTopBarItemRecord* pRecord);
  void OnClickShop();
  void _LoadCompleteNormalShop(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);
  void _LoadCompleteMaterialShop(eUIType priorityUI, eUIType uiType, engine::GameObject* makeUI);

  const stTopBarItem* TARGET_ITEM_TEMPLATE() const { return m_bHasTarget ? &m_TargetItemTemplate : nullptr; }
  void TARGET_ITEM_TEMPLATE(const stTopBarItem* pItem);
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

  stTopBarItem m_TargetItemTemplate;
  bool m_bHasTarget = false;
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

  static stTopBarServices& _Services();
  // Gives Pf_Ui_Top_Wealth its tree; call before the screen manager registers its defaults.
  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);
  // The live bar, or null.
  static UI_Top_Wealth_EventHandler* Instance() { return s_Instance.Get(); }
  // Whether the help button may open the developer panel: only developer builds offer it.
  static bool& DEVELOPER_PANEL();

  void Refresh();
  void SetNormalMode();
  void SetContentsMode(std::shared_ptr<ui::Sprite> pSymbol, const std::string& strContentsName);
  void SetWealth(const stTopBarContents& row);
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
