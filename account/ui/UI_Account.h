#pragma once
// The account screen: portrait, nickname and account level, an equipment preset chooser, tab
// pages of statistics for the chosen preset, and a coupon field that claims partner coupons into
// the mailbox; and the popup that deletes the sign-in account. The stat rows also serve the
// equipment screen's detail view, where a battle character set on a row shows that hero's own
// values instead of the team's.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "data/CalcStatType.h"
#include "data/InfoTypes.h"
#include "data/ItemTypes.h"
#include "data/StatType.h"
#include "platform/engine/Object.h"

class GameCharacter;
struct stCouponReward;
class UI_Account_Main;
namespace ui {
class Dropdown;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace ui

enum class eOffLineDataInfoType : int32_t { OFFLINE_LIMIT_STAGE = 0, OFFLINE_TIME = 1 };
std::string_view GetOffLineDataInfoTypeName(eOffLineDataInfoType eType);

// "yyyy-MM-dd hh:mm" with the hours of a 12-hour clock and no day-period marker.
std::string AccountJoinTimeText(int64_t lTicks);
// The number with the stat's decimals, "%" right after it for a stat whose name holds "PER".
std::string AccountStatText(eStatType eStat, double dValue);
std::string AccountStatText(eCalcStatType eStat, double dValue);
// ConvertVornaTime(dMax / dRate, 4), or "" when the rate gives no finite time.
std::string AccountGaugeTimeText(double dMax, double dRate);

// A row of the account screen or the detail view: a name and a value label.
class UI_Account_Row : public CacheObject {
 public:
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ValueLabel;
  UI_Account_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Account_Main* pParent) { m_ParentHandler = pParent; }
  virtual void Refresh() {}

 protected:
  engine::Handle<UI_Account_Main> m_ParentHandler;
};

// A row that may show one battle character's values; setting the character refreshes the row.
class UI_Account_CharacterRow : public UI_Account_Row {
 public:
  GameCharacter* GAME_CHARACTER() const { return m_GameCharacter; }
  void GAME_CHARACTER(GameCharacter* pCharacter) {
    m_GameCharacter = pCharacter;
    Refresh();
  }

 protected:
  GameCharacter* m_GameCharacter = nullptr;
};

class UI_Account_TeamStat_EventHandler : public UI_Account_CharacterRow {
 public:
  eStatType m_StatType = eStatType::TEAM_ATTACK_PER;
  void Refresh() override;
  double _GetValue();
};

class UI_Account_CalcStat_EventHandler : public UI_Account_CharacterRow {
 public:
  eCalcStatType m_StatType = eCalcStatType::COMBAT;
  void Refresh() override;
  double _GetValue();
};

class UI_Account_TotalCombat_EventHandler : public UI_Account_CharacterRow {
 public:
  void Refresh() override;
  double _GetValue();
};

class UI_Account_DarkSoulStat_EventHandler : public UI_Account_Row {
 public:
  engine::Handle<ui::Label> m_DarkspellTimeStatName;
  engine::Handle<ui::Label> m_DarkspellTimeStatValue;
  engine::Handle<ui::Label> m_RechargeTimeStatName;
  engine::Handle<ui::Label> m_RechargeTimeStatValue;
  void Refresh() override;
  // The gauge time in seconds of DARKSPELL_RPS_TIME or DARKSPELL_CONSUME_TIME; "" when the rate
  // gives no finite time (see AccountGaugeTimeText).
  std::string _GetStatText(eCalcStatType eType);
};

// Refreshed whenever its object becomes active; no page refreshes it.
class UI_Account_InfoData_EventHandler : public UI_Account_Row {
 public:
  eInfoDataType m_infoDataType = eInfoDataType::INFO_TOTAL_PLAY_TIME;
  void Refresh() override;

 protected:
  void OnEnable() override { Refresh(); }
};

class UI_Account_Offline_EventHandler : public UI_Account_Row {
 public:
  eOffLineDataInfoType m_infoDataType = eOffLineDataInfoType::OFFLINE_LIMIT_STAGE;
  void Refresh() override;
};

class UI_Account_BasePage : public CacheObject {
 public:
  UI_Account_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Account_Main* pParent) { m_ParentHandler = pParent; }
  virtual void RefreshPage() {}
  virtual void ClearPage() {}

 protected:
  template <class TRow>
  void _RefreshRows(const std::vector<engine::Handle<TRow>>& listRow) {
    for (const auto& hRow : listRow) {
      if (TRow* pRow = hRow.Get()) {
        pRow->PARENT_HANDLER(m_ParentHandler.Get());
        pRow->Refresh();
      }
    }
  }
  engine::Handle<UI_Account_Main> m_ParentHandler;
};

class UI_Account_NormalPage : public UI_Account_BasePage {
 public:
  std::vector<engine::Handle<UI_Account_Offline_EventHandler>> m_arrOfflineEventHandler;
  void RefreshPage() override { _RefreshRows(m_arrOfflineEventHandler); }
};

class UI_Account_ContentsPage : public UI_Account_BasePage {
 public:
  std::vector<engine::Handle<UI_Account_TeamStat_EventHandler>> m_arrTeamStatHandler;
  std::vector<engine::Handle<UI_Account_CalcStat_EventHandler>> m_arrCalcStatHandler;
  void RefreshPage() override {
    _RefreshRows(m_arrTeamStatHandler);
    _RefreshRows(m_arrCalcStatHandler);
  }
};

class UI_Account_DeathKnightPage : public UI_Account_BasePage {
 public:
  std::vector<engine::Handle<UI_Account_TotalCombat_EventHandler>> m_arrTotalCombatHandler;
  std::vector<engine::Handle<UI_Account_TeamStat_EventHandler>> m_arrTeamStatHandler;
  std::vector<engine::Handle<UI_Account_DarkSoulStat_EventHandler>> m_arrDarkSoulHandler;
  void RefreshPage() override {
    _RefreshRows(m_arrTotalCombatHandler);
    _RefreshRows(m_arrTeamStatHandler);
    _RefreshRows(m_arrDarkSoulHandler);
  }
};

class UI_Account_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Account_Info_Popup";
  static constexpr const char* kStorageKey = "ACCOUNT_STORAGE_TYPE";
  static constexpr const char* kTabButton = "Tab_";
  static constexpr const char* kPresetDropdown = "Dropdown_Preset";
  static constexpr const char* kCouponInput = "Coupon/Input_Coupon";
  static constexpr const char* kCouponButton = "Coupon/Button_Coupon";
  static constexpr const char* kExitButton = "Button_Exit";
  static constexpr const char* kCouponTitle = "Claim code reward";
  static constexpr int kTabCount = 3;
  static constexpr int kPresetCount = 10;

  static void BuildTemplate(engine::GameObject& root);

  // The stored preset flag; a missing, garbage or non-preset value reads EQUIP_1.
  static eItemStorageType ACCOUNT_STORAGE_TYPE();
  static void ACCOUNT_STORAGE_TYPE(eItemStorageType eStorage);

  void RefreshTabButton();
  void RefreshPresetDropDown(bool bUseStored);
  void RefreshAccount();
  void _RefreshPage(bool bRefresh);
  void OnClickTabButton(int nTab);
  void OnValueChangedPreset(int nIndex);
  void OnClickChangeNickName();
  void OnClickPortrait();
  void OnSubmitCouponClicked();
  // The partner's answer: only the reward list decides the box.
  static void _OnCouponClaimed(const std::vector<stCouponReward>& listReward);
  void OnClickExit();

  std::vector<engine::Handle<engine::GameObject>> m_arrTabOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrTabOff;
  std::vector<engine::Handle<UI_Account_BasePage>> m_arrTabPage;
  engine::Handle<ui::Image> m_AccountImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Dropdown> m_PresetDropDown;
  engine::Handle<ui::InputField> inputCoupon;
  int m_nCurrentTab = 0;

 protected:
  void OnEnable() override;
};

class UI_Account_Init_Main : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Account_Init";
  static constexpr const char* kInitButton = "Button_Init";
  static constexpr const char* kExitButton = "Button_Exit";
  static constexpr const char* kDeleteFailText = "STRING_MSG_ACCOUNT_DELETE_FAIL";

  static void BuildTemplate(engine::GameObject& root);

  void OnClickInit();
  // Shows the loading indicator with the text and deletes the sign-in account; the options
  // screen's withdrawal runs it with its own text.
  static void AccountInitProcess(const std::string& strLoadingText);
  // A deletion that did not succeed is told in a box whose OK quits; a success quits at once.
  static void _DeleteAction(bool bResult);
  void OnClickExit();

  engine::Handle<ui::Toggle> m_Toggle_1;
  engine::Handle<ui::Toggle> m_Toggle_2;
  engine::Handle<ui::InputField> m_InputField;
};

void RegisterAccountTemplates();
