#pragma once
// The wraith tower's leaderboard: the top players by highest floor as the ranking system holds
// them, best first; a row opens that player's profile.

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "screens/social/UI_Ranking_Base_GridItem.h"
#include "social/RankingSystemManager.h"

namespace ui {
class Image;
class Label;
class RecyclingList;
}  // namespace ui

// One leaderboard row: rank 1 is the highest floor.
struct stWraithRankData {
  int32_t RANK = 0;
  stRankingWraithTowerData RANK_DATA;
  stGuildRankingData GUILD_RANK_DATA;  // left empty: the tower ranks players
  eRankingType RANKING_TYPE = eRankingType::MAX_WRAITH_TOWER;
};

class UI_WraithTower_Ranking_GridItem : public UI_Ranking_Base_GridItem {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Wraith_Tower_Ranking_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  const stWraithRankData& RANK_DATA() const { return m_RankData; }
  void RANK_DATA(const stWraithRankData& data) {
    m_RankData = data;
    Refresh();
  }
  // The recycling list hands the cell its row.
  void ScrollCellContent(const stWraithRankData& data) { RANK_DATA(data); }
  void Refresh() override;
  void OnClickInfo();
  // Hands a made guild information screen the row's guild; no tower row opens one.
  void _LoadCompletePopup(engine::GameObject* pMakeUI);

  engine::Handle<ui::Image> m_RankImage;
  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Image> m_IconImage;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_ScoreLabel;

 private:
  stWraithRankData m_RankData;
};

class UI_WraithTower_Ranking_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const std::vector<stWraithRankData>& LIST_RANK_DATA() const { return m_listRankData; }
  // Asks the ranking system for the tower's list: shown at once when its cache is still valid,
  // else waited for frame by frame.
  void Refresh();
  void OnClickExit();

  engine::Handle<ui::RecyclingList> m_ScrollRect;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine _UpdateRankingCoroutine();
  // False when the object is no tower list (nothing is shown then).
  bool _UpdateRanking(const RankingList& list);
  void _UpdateStageRanking(const RankingRows<stRankingWraithTowerData>& rows);

  std::vector<stWraithRankData> m_listRankData;
  engine::RoutineHandle m_UpdateRoutine;
  bool m_bInit = false;
};

// The leaderboard and its row, by their template names.
void RegisterWraithTowerRankingTemplates();
