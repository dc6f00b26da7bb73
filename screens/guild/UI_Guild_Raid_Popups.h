#pragma once
// The guild raid screen's popups: the guild's past raids, one raid's members ranked by damage or
// by mission share, one raid's outcome, and the join and clear rewards of a raid row. They read
// the guild model and the rules and send only the history and ranking requests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class GuildInstanceData;
class GuildMemberInstanceData;
class RewardPackageTemplate;
class UserData;

namespace ui {
class Image;
class Label;
}  // namespace ui

// What the raid screen and its popups read alike.
namespace guild_raid_screen {

// The rules' row of a raid index; all zero without one.
stGuildRaidInfo RaidInfo(int32_t nRaidIndex);
// The level a raid index stands for: below 100 the index, below 300 the index - 200, up to 399
// the index - 300, otherwise 1.
int32_t RaidLevel(int32_t nRaidIndex);
// The count the raid's mission asks for; 0 without its template or condition.
double MissionTarget(const GuildRaidInstanceData& raid);
// Whether the player meets the row's condition (no condition is met).
bool ConditionComplete(const stGuildRaidInfo& raidInfo);
// "MM/dd tt hh:mm" of an instant in ticks.
std::string FormatDate(int64_t lTicks);
// A duration in ticks as whole hours, to the nearest hour, halves to even.
int64_t RoundedHours(int64_t lTicks);
// "<name>(Lv.<level>)" of the raid's boss.
std::string BossNameWithLevel(const stGuildRaidInfo& raidInfo, int32_t nLevel);
// The success text when no hit points are left, else the failure text.
std::string OutcomeText(double dRestHP);
// A reward package's item count at stage level 1 into its slot: the slot's icon and label, each
// when it exists; dFactor scales the count.
void ShowPackage(const RewardPackageTemplate& package, double dFactor, ui::Image* pIcon, ui::Label* pCount);
// A pooled row of that template under the grid; null without template, pool or grid.
engine::GameObject* TakeRow(const char* szTemplate, engine::GameObject* pGrid, size_t nSlot, float fRowHeight);

}  // namespace guild_raid_screen

class UI_Guild_Raid_History_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Raid_History_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  const GuildRaidInstanceData* RAID_INSTANCE_DATA() const { return m_pRaid.get(); }
  void RAID_INSTANCE_DATA(std::shared_ptr<GuildRaidInstanceData> pRaid) { m_pRaid = std::move(pRaid); }
  void Refresh();
  void OnClickInfo();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Image> m_BossIconImage;
  engine::Handle<ui::Label> m_DescLabel;

 private:
  std::shared_ptr<GuildRaidInstanceData> m_pRaid;
};

class UI_Guild_Raid_History_Main : public CacheObject {
 public:
  static constexpr float kRowHeight = 150;

  static void BuildTemplate(engine::GameObject& root);

  const GuildInstanceData* GUILD_INSTANCE_DATA() const { return m_pGuild; }
  void GUILD_INSTANCE_DATA(const GuildInstanceData* pGuild) { m_pGuild = pGuild; }
  const std::vector<engine::Handle<UI_Guild_Raid_History_GridItem>>& LIST_ITEM() const { return m_listItem; }

  void RequestHistory();
  // The history answer's "RAID_HISTORY" array (none when absent) is kept and the rows built again.
  void ReceiveHistory(const json::NodePtr& body);
  // The rows built again from the last answer.
  void Refresh();
  void OnClickExit();

  engine::Handle<engine::GameObject> m_GridParent;

 protected:
  void Awake() override;
  void OnDestroy() override { _DestroyRows(); }

 private:
  void _DestroyRows();
  void _BuildRows();

  const GuildInstanceData* m_pGuild = nullptr;
  json::NodePtr m_arrHistory;
  std::vector<engine::Handle<UI_Guild_Raid_History_GridItem>> m_listItem;
};

class UI_Guild_Raid_Ranking_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Guild_Raid_Ranking_GridItem";
  static constexpr int64_t kIconRanks = 3;
  // Builds the row's widgets under the root; the ranking popup's rows and the result's alike.
  static UI_Guild_Raid_Ranking_GridItem* Build(engine::GameObject& root, bool bMission);
  static void BuildTemplate(engine::GameObject& root) { Build(root, true); }
  // "Ui_Icon_Rack_<n>" for ranks 1 to 3, empty otherwise.
  static std::string RankIconName(int64_t lRank);
  // The mission share in percent; 0 when either value is 0.
  static double MissionShare(double dValue, double dTarget);

  const stRaidUserInfo& RAID_USER_INFO() const { return m_RaidUserInfo; }
  void RAID_USER_INFO(const stRaidUserInfo& info) { m_RaidUserInfo = info; }
  const GuildMemberInstanceData* MEMBER_INSTANCE_DATA() const { return m_pMember; }
  void MEMBER_INSTANCE_DATA(const GuildMemberInstanceData* pMember) { m_pMember = pMember; }
  int32_t RANKING() const { return m_nRanking; }
  void RANKING(int32_t nRanking) { m_nRanking = nRanking; }
  double BOSS_HP() const { return m_dBossHP; }
  void BOSS_HP(double dHP) { m_dBossHP = dHP; }
  double MISSION_COMPLETE_VALUE() const { return m_dMissionCompleteValue; }
  void MISSION_COMPLETE_VALUE(double dValue) { m_dMissionCompleteValue = dValue; }
  void Refresh();

  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Image> m_RankingImage;
  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_MemberRankLabel;
  engine::Handle<ui::Label> m_DamageLabel;
  engine::Handle<ui::Label> m_MissionLabel;

 protected:
  void OnDestroy() override { m_pMember = nullptr; }

 private:
  stRaidUserInfo m_RaidUserInfo;
  const GuildMemberInstanceData* m_pMember = nullptr;
  int32_t m_nRanking = 0;
  double m_dBossHP = 0;
  double m_dMissionCompleteValue = 0;
};

// The raid a popup shows, held by id so a raid the guild no longer has is never read.
class GuildRaidHold {
 public:
  // A raid of the player's guild, held by id.
  void Hold(const GuildRaidInstanceData* pRaid);
  // A record of its own (a history row's), shared with its row.
  void Hold(std::shared_ptr<GuildRaidInstanceData> pRecord);
  // The guild's raid of that id, or the shared record; null without either.
  GuildRaidInstanceData* Get() const;
  const std::shared_ptr<GuildRaidInstanceData>& SHARED() const { return m_pRecord; }

 private:
  int64_t m_lRaidID = 0;
  std::shared_ptr<GuildRaidInstanceData> m_pRecord;
};

class UI_Guild_Raid_Ranking_Main : public CacheObject {
 public:
  static constexpr float kRowHeight = 130;

  static void BuildTemplate(engine::GameObject& root);

  const GuildRaidInstanceData* GUILD_RAID_INSTANCE_DATA() const { return m_Raid.Get(); }
  void GUILD_RAID_INSTANCE_DATA(const GuildRaidInstanceData* pRaid) { m_Raid.Hold(pRaid); }
  void GUILD_RAID_INSTANCE_DATA(std::shared_ptr<GuildRaidInstanceData> pRecord) { m_Raid.Hold(std::move(pRecord)); }
  int32_t SORT_TYPE() const { return m_nSortType; }
  const std::vector<engine::Handle<UI_Guild_Raid_Ranking_GridItem>>& LIST_ITEM() const { return m_listItem; }

  void GetRequestRaidRanking();
  void OnClickSort();
  void Refresh();
  void OnClickExit();

  std::vector<engine::Handle<engine::GameObject>> m_arrSortObject;
  engine::Handle<engine::GameObject> m_GridParent;

 protected:
  void Awake() override;
  void OnDestroy() override { _DestroyRows(); }

 private:
  void _DestroyRows();
  void _BuildRows();

  GuildRaidHold m_Raid;
  int32_t m_nSortType = 0;
  std::vector<engine::Handle<UI_Guild_Raid_Ranking_GridItem>> m_listItem;
};

class UI_Guild_Raid_Result_Main : public CacheObject {
 public:
  static constexpr int32_t kRewardSlots = 3;
  static constexpr int32_t kRankingRows = 3;
  static constexpr int kTimeParts = 4;

  static void BuildTemplate(engine::GameObject& root);

  const GuildRaidInstanceData* RAID_INSTANCE_DATA() const { return m_Raid.Get(); }
  void RAID_INSTANCE_DATA(const GuildRaidInstanceData* pRaid) { m_Raid.Hold(pRaid); }
  void RAID_INSTANCE_DATA(std::shared_ptr<GuildRaidInstanceData> pRecord) { m_Raid.Hold(std::move(pRecord)); }

  void Refresh();
  void OnClickRanking();
  void OnClickExit();

  engine::Handle<ui::Label> m_TitleLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Image> m_BossIconImage;
  engine::Handle<ui::Label> m_HPLabel;
  engine::Handle<ui::Image> m_HPGaugeImage;
  engine::Handle<ui::Label> m_EndTimeLabel;
  engine::Handle<ui::Label> m_TotalJoinCountLabel;
  engine::Handle<ui::Label> m_TotalMemberCountLabel;
  engine::Handle<ui::Label> m_TotalTimeLabel;
  std::vector<engine::Handle<ui::Image>> m_arrRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrRewardCountLabel;
  std::vector<engine::Handle<UI_Guild_Raid_Ranking_GridItem>> m_arrRankingItem;

 protected:
  void Awake() override;

 private:
  GuildRaidHold m_Raid;
};

class UI_Guild_Raid_RewardInfo_Main : public CacheObject {
 public:
  static constexpr int32_t kRewardSlots = 3;

  static void BuildTemplate(engine::GameObject& root);

  const stGuildRaidInfo& GUILD_RAID_INFO() const { return m_GuildRaidInfo; }
  void GUILD_RAID_INFO(const stGuildRaidInfo& raidInfo) { m_GuildRaidInfo = raidInfo; }
  void Refresh();
  void OnClickExit();

  std::vector<engine::Handle<ui::Image>> m_arrJoinRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrJoinRewardCountLabel;
  std::vector<engine::Handle<ui::Image>> m_arrClearRewardIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrClearRewardCountLabel;

 protected:
  void Awake() override;

 private:
  stGuildRaidInfo m_GuildRaidInfo;
};

// Gives the raid screen's popups and their rows their trees.
void RegisterGuildRaidPopupTemplates();
