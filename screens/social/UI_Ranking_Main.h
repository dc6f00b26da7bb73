#pragma once
// The leaderboard screen (Pf_Ui_Ranking): the weekly best stage, the guild ranking and the weekly
// total combat, each for this week or one of the five before it, with the player's own place
// below the list. It only shows what the ranking system holds and asks it for lists.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "screens/social/UI_Ranking_Base_GridItem.h"
#include "social/RankingSystemManager.h"

namespace engine {
class Prefab;
}
namespace ui {
class Image;
class Label;
class RecyclingList;
}  // namespace ui

// One row of the screen; RANKING_TYPE says which of the two data fields is meant.
struct stRankData {
  // The rank the own row shows when the player is not in the list.
  static constexpr int32_t kNotListedRank = 999;

  int32_t RANK = 0;
  stRankingTotalCombatData RANK_DATA;
  stGuildRankingData GUILD_RANK_DATA;
  eRankingType RANKING_TYPE = eRankingType::MAX_STAGE;
};

// What the player rows read of a row: the level and portrait icon its "DATA" text names, and its
// user id; and where a list puts a row's cell.
namespace ranking_row {
// "LEVEL" of the row's JSON text; 0 when missing or when the text is no JSON object.
int32_t UserLevel(const std::string& strUserData);
// The icon name of the portrait item the row's text names; "" when there is none.
std::string PortraitIconName(const std::string& strUserData);
// The decimal user id of a row; 0 when it is no number.
int64_t ParseUserID(const std::string& strUserID);
// A list cell hung from the top centre of its parent, its top at y.
void PlaceFromTop(engine::GameObject& object, float fY);
}  // namespace ranking_row

class UI_Ranking_Combat_GridItem : public UI_Ranking_Base_GridItem {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Ranking_Combat_GridItem";
  // Builds the row's widgets under the root: the list's cells and the own row alike.
  static UI_Ranking_Combat_GridItem* Build(engine::GameObject& root);
  static void BuildTemplate(engine::GameObject& root) { Build(root); }

  const stRankData& RANK_DATA() const { return m_RankData; }
  void RANK_DATA(const stRankData& data) {
    m_RankData = data;
    Refresh();
  }
  // The recycling list hands the cell its row.
  void ScrollCellContent(const stRankData& data) { RANK_DATA(data); }
  void Refresh() override;
  void OnClickInfo();
  void OnClickGuildInfo();

  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ScoreLabel;
  engine::Handle<ui::Label> m_GuildLevel;
  engine::Handle<ui::Label> m_GuildName;
  engine::Handle<ui::Label> m_GuildMasterName;
  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Image> m_RankImage;
  engine::Handle<ui::Image> m_GuildFrame;
  engine::Handle<ui::Image> m_GuildSymbol;
  engine::Handle<engine::GameObject> m_CombatIconObject;
  engine::Handle<engine::GameObject> m_StageIconObject;
  engine::Handle<engine::GameObject> m_StageRankingObject;
  engine::Handle<engine::GameObject> m_GuildRankingObject;

 private:
  void _RefreshPlayer();
  void _RefreshGuild();

  stRankData m_RankData;
};

class UI_Ranking_Main;

class UI_Ranking_Weekly_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Ranking_Weekly_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  UI_Ranking_Main* PARENT_HANDLER() const { return m_parentHandler.Get(); }
  void PARENT_HANDLER(UI_Ranking_Main* pParent) { m_parentHandler = pParent; }
  int32_t WEEKLY() const { return m_nWeekly; }
  void Refresh(int32_t nWeekly, int32_t nSelectWeekly);
  void OnClickItem();

  engine::Handle<ui::Label> m_WeeklyLabel;
  engine::Handle<engine::GameObject> m_SelectObject;

 private:
  int32_t m_nWeekly = 0;
  int32_t m_nSelectWeekly = 0;
  engine::Handle<UI_Ranking_Main> m_parentHandler;
};

// One player row with its rank; no list of the system fills it.
class UI_Ranking_Stage_GridItem : public UI_Ranking_Base_GridItem {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Ranking_Stage_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  const stRankingTotalCombatData& RANKING_DATA() const { return m_RankingData; }
  void RANKING_DATA(const stRankingTotalCombatData& data) { m_RankingData = data; }
  int32_t RANK() const { return m_nRank; }
  void RANK(int32_t nRank) { m_nRank = nRank; }
  void Refresh() override;
  void OnClickInfo();

  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Label> m_LevelLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ScoreLabel;
  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Image> m_RankImage;

 private:
  stRankingTotalCombatData m_RankingData;
  int32_t m_nRank = 0;
};

class UI_Ranking_Main : public CacheObject {
 public:
  // Tab decorations by board value: the stage, guild and combat boards.
  static constexpr int32_t kTabCount = 3;
  // This week and the five before it.
  static constexpr int32_t kWeekCount = 6;
  static constexpr const char* kOwnRowPath = "Ranking_Grid/Myi_Ranking_CombatGrid";

  static void BuildTemplate(engine::GameObject& root);
  // Registers the screen, its row and its week item.
  static void RegisterTemplate();
  // The label text of a week: its number followed by the week text.
  static std::string WeekText(int32_t nWeek);

  eRankingType CURRENT_RANKING_TYPE() const { return m_CurrentRankingType; }
  int32_t CURRENT_SEASON() const { return m_nCurrentSeason; }
  const std::vector<stRankData>& LIST_RANK_DATA() const { return m_listRankData; }
  const std::vector<engine::Handle<UI_Ranking_Weekly_GridItem>>& LIST_SEASON() const { return m_listSeasonList; }
  // The row the list view shows at that index; null outside the shown rows.
  const stRankData* GetShownRow(int nIndex) const;
  UI_Ranking_Combat_GridItem* OwnRowItem() const;

  void OnClickStage() { _SelectTab(eRankingType::MAX_STAGE); }
  void OnClickGuildRanking() { _SelectTab(eRankingType::GUILD); }
  void OnClickCombat() { _SelectTab(eRankingType::TOTAL_COMBAT); }
  void OnClickWeekly();
  void OnClickExit();
  void SetCurrentSeason(int32_t nWeek);
  void Refresh();
  void ClearData() { m_listRankData.clear(); }

  std::vector<engine::Handle<engine::GameObject>> m_arrOn;
  std::vector<engine::Handle<engine::GameObject>> m_arrOff;
  engine::Handle<engine::Prefab> m_prefabWeeklyGridItem;
  engine::Handle<engine::Transform> m_WeeklyLayoutTransform;
  engine::Handle<ui::Label> m_SeasonLabel;
  engine::Handle<ui::RecyclingList> m_ScrollRect;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { _ClearSeasonList(); }

 private:
  void _SelectTab(eRankingType eType);
  void _RefreshTab();
  void _RefreshSeasonLabel();
  void _ClearSeasonList();
  // Shows the list when there is one; false when there is none yet.
  bool _ShowRanking(const RankingList& list);
  void _ShowMaxStage(const RankingRows<stRankingTotalCombatData>& rows);
  void _UpdateListView();
  engine::Routine _WaitRanking();

  eRankingType m_CurrentRankingType = eRankingType::MAX_STAGE;
  int32_t m_nCurrentSeason = 0;
  std::vector<stRankData> m_listRankData;
  // The rows the list view was handed; kept while a list is waited for.
  std::vector<stRankData> m_arrShownRows;
  std::vector<engine::Handle<UI_Ranking_Weekly_GridItem>> m_listSeasonList;
  engine::RoutineHandle m_WaitRoutine;
  bool m_bInit = false;
};
