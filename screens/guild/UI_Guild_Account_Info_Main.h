#pragma once
// A player's profile popup (Pf_Ui_Guild_Account_Info_Popup), the one profile view of the game.
// Nothing of the profile is kept on the device: every opening asks the community server for the
// player's guild-member record and shows its account summary on three tab pages. In the guild
// modes an officer also decides a join request or removes a member from here.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/InfoTypes.h"
#include "data/StatType.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class GuildMemberInstanceData;
class UI_Guild_Account_Info_Main;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Set by the opener: REQUEST when the shown player asked to join the player's guild, MEMBER when
// the shown player is in it. The popup does not check either; the community server does.
enum class eGuildAccountInfoMode : int32_t { NONE = 0, REQUEST = 1, MEMBER = 2 };

// One statistics value of the account summary (the normal page).
class UI_Guild_Account_InfoDataStat : public CacheObject {
 public:
  eInfoDataType INFO_DATA_TYPE() const { return m_eInfoDataType; }
  void INFO_DATA_TYPE(eInfoDataType eType) { m_eInfoDataType = eType; }
  double VALUE() const { return m_dValue; }
  void VALUE(double dValue) { m_dValue = dValue; }
  void Refresh();

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ValueLabel;

 private:
  eInfoDataType m_eInfoDataType = eInfoDataType::INFO_TOTAL_PLAY_TIME;
  double m_dValue = 0;
};

// One stat value of the account summary (the character and contents pages).
class UI_Guild_Account_CharacterStat : public CacheObject {
 public:
  eStatType STAT_TYPE() const { return m_eStatType; }
  void STAT_TYPE(eStatType eType) { m_eStatType = eType; }
  double VALUE() const { return m_dValue; }
  void VALUE(double dValue) { m_dValue = dValue; }
  void Refresh();

  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ValueLabel;

 private:
  eStatType m_eStatType = eStatType::TEAM_ATTACK_PER;
  double m_dValue = 0;
};

// A tab page of the popup; it reads the popup's shown record when refreshed.
class UI_Guild_Account_Page : public CacheObject {
 public:
  UI_Guild_Account_Info_Main* PARENT_HANDLER() const;
  void PARENT_HANDLER(UI_Guild_Account_Info_Main* pParent);
  virtual void Refresh() {}

 protected:
  // The shown record, null without a popup or before the answer.
  const GuildMemberInstanceData* ShownMember() const;

 private:
  engine::Handle<UI_Guild_Account_Info_Main> m_Parent;
};

class UI_Guild_Account_NormalPage : public UI_Guild_Account_Page {
 public:
  void Refresh() override;

  std::vector<engine::Handle<UI_Guild_Account_InfoDataStat>> m_listInfoDataStat;
  engine::Handle<ui::Label> m_ConnectLabel;
  engine::Handle<ui::Label> m_ConnectValueLabel;
};

class UI_Guild_Account_CharacterPage : public UI_Guild_Account_Page {
 public:
  void Refresh() override;

  engine::Handle<ui::Label> m_TotalCombatLabel;
  std::vector<engine::Handle<UI_Guild_Account_CharacterStat>> m_listCharacterStat;
};

class UI_Guild_Account_ContentsPage : public UI_Guild_Account_Page {
 public:
  void Refresh() override;

  std::vector<engine::Handle<UI_Guild_Account_CharacterStat>> m_listCharacterStat;
};

class UI_Guild_Account_Info_Main : public CacheObject {
 public:
  static constexpr int32_t kNormalTab = 0;
  static constexpr int32_t kCharacterTab = 1;
  static constexpr int32_t kContentsTab = 2;
  static constexpr int32_t kTabCount = 3;

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();
  // Makes the popup on layer 2 for that user, view only, and asks for the user's data, as every
  // row that opens a player's profile does.
  static void Open(int64_t lUserID);
  // "yyyy-MM-dd HH:mm" of an instant in ticks.
  static std::string FormatDateTime(int64_t lTicks);
  // The icon of the item a portrait key names; empty for a key without an item.
  static std::string PortraitIcon(const std::string& strItemKey);

  eGuildAccountInfoMode MODE() const { return m_mode; }
  void MODE(eGuildAccountInfoMode eMode) { m_mode = eMode; }
  int64_t USER_UNIQUE_ID() const { return m_lUserUniqueID; }
  void USER_UNIQUE_ID(int64_t lUserID) { m_lUserUniqueID = lUserID; }
  const std::string& USER_NICKNAME() const { return m_strNickName; }
  void USER_NICKNAME(std::string strNickName) { m_strNickName = std::move(strNickName); }
  const std::string& GUILD_NAME() const { return m_strGuildName; }
  int32_t CURRENT_TAB() const { return m_nCurrentTab; }
  // The shown player's record from the last answer; null before it.
  const GuildMemberInstanceData* MEMBER_INSTANCE_DATA() const { return m_memberInstanceData.get(); }

  // Blanks the popup and sends GUILD_MEMBER_DETAIL_INFO for the user id.
  void RequestUserData();
  void OnClickTab(int32_t nIndex);
  void OnClickRequestPermit();
  void OnClickRequestReject();
  void OnClickGuildMemberLeave();
  void OnClickGuildMemberRankChange();
  void OnClickExit();
  // The detail answer, whatever its result.
  void OnReceivedUserData(const json::NodePtr& body);

  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOff;
  std::array<engine::Handle<UI_Guild_Account_Page>, kTabCount> m_arrTabPage;
  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_GuildNameLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  std::vector<engine::Handle<engine::GameObject>> m_arrRequestModeObject;
  engine::Handle<ui::Button> m_RequestPermitButton;
  engine::Handle<ui::Button> m_RequestRejectButton;
  std::vector<engine::Handle<engine::GameObject>> m_arrMemberModeObject;
  engine::Handle<ui::Button> m_RankChangeButton;
  engine::Handle<ui::Button> m_MemberLeaveButton;
  engine::Handle<engine::GameObject> m_leftAccountInfoObject;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void _RefreshTab();
  void _RefreshPage();
  void _RefreshMode();
  // The player's own record says MASTER or SUB_MASTER and outranks the shown member.
  bool _IsOfficer() const;
  // Sends a decision on the shown user; the answer closes the popup on success, or always.
  void _SendDecision(ePacketMessageType eType, bool bCloseOnFailure);

  eGuildAccountInfoMode m_mode = eGuildAccountInfoMode::NONE;
  int32_t m_nCurrentTab = 0;
  int64_t m_lUserUniqueID = 0;
  std::string m_strNickName;
  std::string m_strGuildName;
  std::shared_ptr<GuildMemberInstanceData> m_memberInstanceData;
};
