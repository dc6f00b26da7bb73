#pragma once
// The arena screen (Pf_Ui_Pvp): the league standing and the live view on the left, the arena team
// with the manual start and the automatic switch at the bottom, and the league ranking on the
// right. It only reads the arena records and the loop's state; its buttons send requests or hand
// the start to the arena loop.

#include <cstdint>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "screens/arena/UI_Arena_BaseInfo.h"
#include "server/ClientNetworkManager.h"
#include "social/ArenaInstanceData.h"

class ArenaInstanceData;
class UI_Team_DeathKnight_EventHandler;

namespace ui {
class Button;
class Image;
class Label;
class RecyclingList;
class Toggle;
}  // namespace ui

class UI_Arena_Bottom_EventHandler : public UI_Arena_BaseInfo_EventHandler {
 public:
  void Refresh() override;
  void OnToggleAuto(bool bOn);
  // Hands the opponent search to the arena loop, only when the loop may start a fight now.
  void OnClickStart();
  void OnClickTeamSetting();

  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrDeathKnightHandler;
  engine::Handle<ui::Image> m_RequireItemIconImage;
  engine::Handle<ui::Label> m_RequireItemCountLabel;
  engine::Handle<ui::Button> m_StartButton;
  engine::Handle<ui::Toggle> m_AutoToggle;
  // The toggle's mark, shown while the automatic arena is on.
  engine::Handle<engine::GameObject> m_AutoOnObject;

 private:
  void _RefreshTeamSettingExit();
};

class UI_Arena_RankingGrid_EventHandler : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Pvp_Ranking_GridItem";
  // 0 no change or new, 1 worse, 2 better.
  static int32_t ChangeIndex(int64_t lRanking, int64_t lPrevRanking);
  static void BuildTemplate(engine::GameObject& root);

  const stArenaRankingData& RANKING_DATA() const { return m_rankingData; }
  void RANKING_DATA(const stArenaRankingData& data) { m_rankingData = data; }
  void Refresh();
  void OnClickDetail();

  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Image> m_RankingImage;
  engine::Handle<ui::Label> m_ScoreLabel;
  std::vector<engine::Handle<engine::GameObject>> m_arrRankingChangeObject;

 private:
  stArenaRankingData m_rankingData;
};

class UI_Arena_Right_Ranking_EventHandler : public UI_Arena_BaseInfo_EventHandler {
 public:
  static constexpr double kRefreshLockSeconds = 5;
  // The least time between two asks of one (league, season) that the refresh button did not make.
  static constexpr int64_t kAskAgainTicks = 300'000'000;  // 30 s

  void Refresh() override;
  void OnClickRefreshRanking();
  void OnReceivedArenaRanking(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);
  // Ranked last-received first: index 0 is the top row.
  const std::vector<stArenaRankingData>& LIST_RANKING_DATA() const { return m_listRankingData; }

  engine::Handle<ui::RecyclingList> m_listView;
  engine::Handle<ui::Button> m_RefreshButton;

 protected:
  void OnEnable() override { Refresh(); }

 private:
  void _SendRanking(const ArenaInstanceData& profile);
  void _BuildList();
  void _UpdateListView();
  engine::Routine _UpdateListViewNextFrame();
  engine::Routine _UnlockRefresh();

  std::vector<stArenaRankingData> m_listRankingData;
};

class UI_Arena_Main : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);
  // Registers the screen, its ranking row and the enlarged view.
  static void RegisterTemplate();

  void RefreshAll();
  void OnClickArenaReward();
  void OnClickArenaHistory();
  void OnClickExit();

  std::vector<engine::Handle<UI_Arena_BaseInfo_EventHandler>> m_arrHandler;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _RefreshCommunity(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  OnPacketComplete m_PacketListener;
};
