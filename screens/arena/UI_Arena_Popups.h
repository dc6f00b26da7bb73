#pragma once
// The arena screen's popups: another player's arena profile (with revenge when opened from the
// history), the player's fight history and the reward table of the player's league. They show
// what the community server answers and the arena rules; only the profile's revenge changes
// anything, and only when the arena loop could start the fight.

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
#include "screens/stage/UI_Stage_Arena.h"
#include "social/ArenaInstanceData.h"
#include "social/ArenaTemplateManager.h"

class UI_Team_DeathKnight_EventHandler;

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

// Gives the three popups and their rows their trees.
void RegisterArenaPopupTemplates();

class UI_Arena_Account_Main : public CacheObject {
 public:
  static constexpr int kHeroSlots = 5;
  static constexpr const char* kRevengeButton = "Revenge/Btn_Revenge";

  static void BuildTemplate(engine::GameObject& root);
  // A win rate: wins over fights, 0 without a fight or without a win.
  static double WinRate(int32_t nWin, int32_t nLose, int32_t nDraw);

  int64_t TARGET_USER_ID() const { return m_lTargetUserID; }
  void TARGET_USER_ID(int64_t lUserID) { m_lTargetUserID = lUserID; }
  const ArenaHistoryData* HISTORY_DATA() const { return m_HistoryData.get(); }
  void HISTORY_DATA(std::shared_ptr<const ArenaHistoryData> pHistory) { m_HistoryData = std::move(pHistory); }
  // The profile of the last answer; null before it.
  const ArenaInstanceData* ARENA_INSTANCE_DATA() const { return m_arenaInstanceData.get(); }
  const std::string& GUILD_NAME() const { return m_strGuildName; }

  // Hides the content and asks the community server for the profile of TARGET_USER_ID.
  void RequestTargetUserID();
  // The profile answer, whatever its result: a missing profile reads as an empty one.
  void OnReceivedGetInfo(const json::NodePtr& body);
  void Refresh();
  void OnClickRevenge();
  // Closes this popup and the history under it, then starts the fight or explains the refusal.
  void OnReceivedArenaStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  // What a revenge answer does once the popups are closed.
  static void StartRevenge(ePacketResult eResult, const json::NodePtr& body);
  void OnClickExit();

  std::vector<engine::Handle<engine::GameObject>> m_arrObject;
  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_TitleNameLabel;
  engine::Handle<ui::Label> m_GuildNameLabel;
  engine::Handle<ui::Image> m_TotalPerImage;
  engine::Handle<ui::Label> m_TotalPerLabel;
  engine::Handle<ui::Image> m_WeekPerImage;
  engine::Handle<ui::Label> m_WeekPerLabel;
  engine::Handle<ui::Label> m_ScoreLabel;
  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Label> m_WeekRecordLabel;
  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrDeathKnight;
  engine::Handle<engine::GameObject> m_RevengeObject;
  engine::Handle<ui::Button> m_RevengeButton;
  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;

 protected:
  void Awake() override;

 private:
  void _RefreshTeam();
  void _RefreshRevenge();

  std::shared_ptr<const ArenaHistoryData> m_HistoryData;
  int64_t m_lTargetUserID = 0;
  std::unique_ptr<ArenaInstanceData> m_arenaInstanceData;
  std::string m_strGuildName;
  // The records the team slots show, kept while they show them.
  std::vector<stArenaCharacterData> m_listCharacter;
};

class UI_Arena_History_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Pvp_History_GridItem";
  static constexpr int kCombatTypes = 2;
  static constexpr int kResults = 3;

  static void BuildTemplate(engine::GameObject& root);

  const ArenaHistoryData* HISTORY_DATA() const { return m_HistoryData.get(); }
  void HISTORY_DATA(std::shared_ptr<const ArenaHistoryData> pHistory) { m_HistoryData = std::move(pHistory); }
  void Refresh();
  // Opens the attacker's profile with this fight to avenge.
  void OnClickRevenge();

  std::vector<engine::Handle<engine::GameObject>> m_arrCombatTypeObject;
  std::vector<engine::Handle<engine::GameObject>> m_arrResultObject;
  engine::Handle<ui::Image> m_SelfPortrait;
  engine::Handle<ui::Label> m_SelfNickNameLabel;
  engine::Handle<ui::Label> m_SelfAccountLevelLabel;
  engine::Handle<ui::Label> m_SelfRankingLabel;
  engine::Handle<ui::Label> m_SelfScoreLabel;
  engine::Handle<ui::Image> m_TargetPortrait;
  engine::Handle<ui::Label> m_TargetNickNameLabel;
  engine::Handle<ui::Label> m_TargetAccountLevelLabel;
  engine::Handle<ui::Label> m_TargetRankingLabel;
  engine::Handle<ui::Label> m_TargetScoreLabel;
  engine::Handle<ui::Label> m_TimeLabel;
  engine::Handle<ui::Button> m_Button;

 private:
  std::shared_ptr<const ArenaHistoryData> m_HistoryData;
};

class UI_Arena_History_Main : public CacheObject {
 public:
  static constexpr float kRowHeight = 300;

  static void BuildTemplate(engine::GameObject& root);

  const std::vector<std::shared_ptr<const ArenaHistoryData>>& LIST_ARENA_HISTORY_DATA() const {
    return m_listArenaHistoryData;
  }
  const std::vector<engine::Handle<UI_Arena_History_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }

  // The history answer, whatever its result: its "ARENA_HISTORY" records, newest first.
  void OnReceivedArenaHistory(const json::NodePtr& body);
  void Refresh();
  void OnClickExit();

  engine::Handle<engine::GameObject> m_gridLayoutTransform;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { _ReleaseRows(); }

 private:
  void _ReleaseRows();

  std::vector<std::shared_ptr<const ArenaHistoryData>> m_listArenaHistoryData;
  std::vector<engine::Handle<UI_Arena_History_GridItem>> m_listGridItem;
};

class UI_Arena_Reward_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Pvp_Reward_GridItem";
  static constexpr int kItemSlots = 3;

  static void BuildTemplate(engine::GameObject& root);

  const stArenaRankingReward& RANKING_REWARD() const { return m_reward; }
  void RANKING_REWARD(const stArenaRankingReward& reward) { m_reward = reward; }
  void Refresh();

  engine::Handle<engine::GameObject> m_RankingObject;
  engine::Handle<engine::GameObject> m_ScoreObject;
  engine::Handle<engine::GameObject> m_PerObject;
  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Image> m_RankingImage;
  engine::Handle<ui::Label> m_ScoreLabel;
  engine::Handle<ui::Label> m_PerLabel;
  std::vector<engine::Handle<ui::Image>> m_arrItemIconImage;
  std::vector<engine::Handle<ui::Label>> m_arrItemCountLabel;

 private:
  stArenaRankingReward m_reward;
};

class UI_Arena_Reward_Main : public CacheObject {
 public:
  static constexpr int kTabCount = 2;
  static constexpr float kRowHeight = 170;

  static void BuildTemplate(engine::GameObject& root);

  int32_t SELECT_TAB_INDEX() const { return m_nSelectTabIndex; }
  const std::vector<engine::Handle<UI_Arena_Reward_GridItem>>& LIST_GRID_ITEM() const { return m_listGridItem; }

  void Refresh();
  void OnClickTab(int32_t nIndex);
  void OnClickExit();

  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOn;
  std::array<engine::Handle<engine::GameObject>, kTabCount> m_arrTabOff;
  engine::Handle<ui::Image> m_LeagueImage;
  engine::Handle<ui::Label> m_LeagueNameLabel;
  engine::Handle<engine::GameObject> m_gridLayoutTransform;

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override { _ReleaseRows(); }

 private:
  void _ReleaseRows();

  int32_t m_nSelectTabIndex = 0;
  std::vector<engine::Handle<UI_Arena_Reward_GridItem>> m_listGridItem;
};
