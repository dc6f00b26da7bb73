#pragma once
// The guild home (Pf_Ui_Guild_Subscription_After) of a player in a guild: the guild's summary on
// the left, three pages (members, notice and history, join requests) and the way to every other
// guild screen. It shows only the client's guild model and sends just the notice change and the
// applicants' records; every community answer or push while it is shown draws it again.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "server/ClientNetworkManager.h"

class GuildHistoryInstanceData;
class GuildMemberInstanceData;
class GuildRequestInstanceData;
namespace ui {
class Image;
class Label;
}  // namespace ui

namespace guild_home {
// The three attendance windows, in the order of the member row's marks.
inline constexpr int kAttendCount = 3;
// A join request lapses this long after it was made (24 h).
inline constexpr int64_t kRequestLifeTicks = 864'000'000'000;
// The applicants' records are asked again after this long (60 s).
inline constexpr int64_t kRequestRefreshTicks = 600'000'000;
// "(EXP/N G Exp)" with the bar's fill; N below 1 (the top level) shows only the EXP and a full bar.
std::string ExpText(int64_t lExp, int64_t lNextExp);
float ExpFill(int64_t lExp, int64_t lNextExp);
// The time left of a join request made at that instant; "" once it has lapsed.
std::string RequestTimeLeft(int64_t lRequestTicks, int64_t lNow);
// The history line's text: its type's string as a format of the two texts and the number.
std::string HistoryText(const GuildHistoryInstanceData& history);
}  // namespace guild_home

class UI_Guild_Management_Member_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Management_Member_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  void MEMBER_INSTANCE_DATA(std::shared_ptr<GuildMemberInstanceData> pMember) { m_pMember = std::move(pMember); }
  const GuildMemberInstanceData* MEMBER_INSTANCE_DATA() const { return m_pMember.get(); }
  void Refresh();
  void OnClickDetailInfo();

  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_PointLabel;
  engine::Handle<engine::GameObject> m_RaidCompleteObject;
  engine::Handle<engine::GameObject> m_RaidInCompleteObject;
  engine::Handle<engine::GameObject> m_RequestOnObject;
  engine::Handle<engine::GameObject> m_RequestOffObject;
  std::array<engine::Handle<engine::GameObject>, guild_home::kAttendCount> m_arrAttendCompleteObject;
  std::array<engine::Handle<engine::GameObject>, guild_home::kAttendCount> m_arrAttendInCompleteObject;

 private:
  std::shared_ptr<GuildMemberInstanceData> m_pMember;
};

class UI_Guild_Management_Request_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Management_Request_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  // The applicant's record is the model's cached one of the request's user.
  const GuildMemberInstanceData* MEMBER_INSTANCE_DATA() const;
  void REQUEST_INSTANCE_DATA(const GuildRequestInstanceData& request);
  void Refresh();
  void OnClickDetailInfo();

  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_RemainTimeLabel;

 private:
  int64_t m_lUserID = 0;
  int64_t m_lJoinRequestTicks = 0;
};

class UI_Guild_Management_History_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Management_History_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  void HISTORY_DATA(const GuildHistoryInstanceData* pHistory);
  void Refresh();

  engine::Handle<ui::Label> m_MessageLabel;
  engine::Handle<ui::Label> m_TimeLabel;

 private:
  std::string m_strMessage;
  int64_t m_lTimeTicks = 0;
};

class UI_Guild_Management_Page : public CacheObject {
 public:
  virtual void Refresh() {}

  engine::Handle<engine::GameObject> m_gridLayoutTransform;
  std::vector<engine::Handle<CacheObject>> m_listGridItem;

 protected:
  void OnDestroy() override { ReleaseRows(); }
  void ReleaseRows();
  // A pooled row of that template appended under the layout parent; null without either.
  template <class T>
  T* TakeRow(const char* szTemplate);
};

class UI_Guild_Management_MemberPage : public UI_Guild_Management_Page {
 public:
  void Refresh() override;
};

class UI_Guild_Management_NoticePage : public UI_Guild_Management_Page {
 public:
  void Refresh() override;
  engine::Handle<ui::Label> m_NoticeLabel;
};

class UI_Guild_Management_RequestPage : public UI_Guild_Management_Page {
 public:
  void Refresh() override;
  // Whether the applicants' records must be asked for before the rows can show.
  static bool NeedsFetch();

 private:
  void _BuildRows();
  // An applicant the server gave no record for is asked for again only with the 60 s refresh:
  // every answer draws the page again, so asking at once would never stop.
  bool _AskedRecently() const;

  bool m_bFetching = false;
  int64_t m_lFetchTicks = 0;
  std::vector<int64_t> m_listAsked;
};

class UI_Guild_Management_LeftInfo : public CacheObject {
 public:
  void Refresh();

  engine::Handle<ui::Image> m_FrameImage;
  engine::Handle<ui::Image> m_SymbolImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ExpLabel;
  engine::Handle<ui::Label> m_MasterLabel;
  engine::Handle<ui::Label> m_MemberLabel;
  engine::Handle<ui::Label> m_PointLabel;
  engine::Handle<ui::Image> m_ExpBarImage;
};

class UI_Guild_Management_Main : public CacheObject {
 public:
  static constexpr int kPageCount = 3;
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterTemplate();
  // The home in the scene, when one is made.
  static UI_Guild_Management_Main* FindShown();

  void Refresh();
  void RefreshLeftInfo();
  void OnClickTabButton(int32_t nIndex);
  void OnClickAttend();
  void OnClickRaid();
  void OnClickManagement();
  void OnClickGuildWeapon();
  void OnClickGuildList();
  void OnClickGuildArtifactList();
  void OnClickNoticeChange();
  void OnClickExit();
  void _ApplyNotice(const std::string& strNotice);
  void _RefreshCB(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);

  int32_t CURRENT_TAB_INDEX() const { return m_nCurrentTabIndex; }

  std::array<engine::Handle<engine::GameObject>, kPageCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kPageCount> m_arrTabOff;
  std::array<engine::Handle<UI_Guild_Management_Page>, kPageCount> m_arrPage;
  engine::Handle<UI_Guild_Management_LeftInfo> m_LeftInfoHandler;
  engine::Handle<engine::GameObject> m_GuildNoticeChange;
  int32_t m_nCurrentTabIndex = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _RefreshTabs();
  OnPacketComplete m_PacketListener;
};
