#pragma once
// The competition screen (Pf_Ui_Pve): one tab per competition the community server reports, a
// left panel with the countdown and the player's own rank, a right panel with the ranking list,
// and the reward popup (Pf_Ui_Pve_Reward_Popup) with the competition's reward table. It only
// shows: values, ranks and payouts are the community server's.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "missions/BreezeMissionTemplateManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "server/ClientNetworkManager.h"

namespace ui {
class Button;
class Image;
class Label;
class RecyclingList;
}  // namespace ui

// The state and standing the screen shows are looked up by key on use: a new list from the
// community server replaces the records.
const BreezeMissionCalcInfo* FindBreezeCalcInfo(const std::string& strKey);

class UI_BreezeMission_TabButton : public CacheObject {
 public:
  const BreezeMissionCalcInfo* BREEZE_MISSION_CALC_INFO() const { return FindBreezeCalcInfo(m_strKey); }
  const std::string& BREEZE_MISSION_KEY() const { return m_strKey; }
  void BREEZE_MISSION_KEY(std::string strKey) { m_strKey = std::move(strKey); }
  bool SELECT_TAB() const { return m_bSelect; }
  void SELECT_TAB(bool bSelect) { m_bSelect = bSelect; }
  void Refresh();

  std::vector<engine::Handle<ui::Label>> m_listNameLabel;
  std::vector<engine::Handle<engine::GameObject>> m_listRunningIcon;
  std::vector<engine::Handle<engine::GameObject>> m_listCalcIcon;
  engine::Handle<engine::GameObject> m_OnObject;
  engine::Handle<engine::GameObject> m_OffObject;

 private:
  std::string m_strKey;
  bool m_bSelect = false;
};

class UI_BreezeMission_Left : public CacheObject {
 public:
  const BreezeMissionCalcInfo* BREEZE_MISSION_CALC_INFO() const { return FindBreezeCalcInfo(m_strKey); }
  void BREEZE_MISSION_KEY(std::string strKey) { m_strKey = std::move(strKey); }
  // The player's own standing, or null.
  const BreezeMissionInstanceData* BREEZE_MISSION_INSTANCE_DATA() const;
  void Refresh();
  void RefreshTime();
  void RefreshOwn();

  engine::Handle<engine::GameObject> m_RunningObject;
  engine::Handle<engine::GameObject> m_CalcObject;
  engine::Handle<ui::Label> m_RunningTimeLabel;
  engine::Handle<ui::Label> m_CalcTimeLabel;
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Label> m_ValueLabel;
  engine::Handle<ui::Label> m_NameLabel;
  engine::Handle<ui::Label> m_DescLabel;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine _UpdateTime();

  std::string m_strKey;
  engine::RoutineHandle m_TimeRoutine;
};

class UI_BreezeMission_GridItem : public CacheObject {
 public:
  static constexpr const char* kTemplateName = "Pf_Ui_Pve_GridItem";
  static void BuildTemplate(engine::GameObject& root);

  const stBreezeRankingData& RANKING_DATA() const { return m_RankingData; }
  void RANKING_DATA(const stBreezeRankingData& data) { m_RankingData = data; }
  void Refresh();
  // Opens the player's profile (view only).
  void OnClickItem();

  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Image> m_RankImage;
  engine::Handle<ui::Label> m_ScoreLabel;

 private:
  stBreezeRankingData m_RankingData;
};

class UI_BreezeMission_Right : public CacheObject {
 public:
  static constexpr double kRefreshLockSeconds = 5;

  const BreezeMissionTemplateData* BREEZE_MISSION_TEMPLATE_DATA() const { return m_pTemplateData; }
  void BREEZE_MISSION_TEMPLATE_DATA(const BreezeMissionTemplateData* pTemplate) { m_pTemplateData = pTemplate; }
  const std::vector<stBreezeRankingData>& LIST_RANKING() const { return m_listRanking; }
  // The cache when it is valid, else a request.
  void Refresh();
  void OnClickRefresh();
  void OnReceivedBreezeRanking(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body);

  engine::Handle<ui::RecyclingList> m_ListView;
  engine::Handle<ui::Button> m_RefreshButton;

 private:
  void _SendRanking();
  void _BuildList();
  void _UpdateListView();
  engine::Routine _UpdateListViewNextFrame();
  engine::Routine _UnlockRefresh();

  const BreezeMissionTemplateData* m_pTemplateData = nullptr;
  std::vector<stBreezeRankingData> m_listRanking;
};

class UI_BreezeMission_Main : public CacheObject {
 public:
  static constexpr int32_t kTabCount = 3;
  static void BuildTemplate(engine::GameObject& root);
  // Registers Pf_Ui_Pve, its list item and Pf_Ui_Pve_Reward_Popup.
  static void RegisterTemplate();

  int32_t SELECT_TAB_INDEX() const { return m_nSelectTab; }
  void OnClickTab(int32_t nIndex);
  void RefreshTab();
  void Refresh();
  void OnClickReward();
  void OnClickExit();

  engine::Handle<UI_BreezeMission_TabButton> m_arrTab[kTabCount];
  engine::Handle<UI_BreezeMission_Left> m_Left;
  engine::Handle<UI_BreezeMission_Right> m_Right;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int32_t m_nSelectTab = 0;
};

class UI_BreezeMission_Reward_GridItem : public CacheObject {
 public:
  static constexpr int32_t kItemCount = 3;
  static void BuildTemplate(engine::GameObject& root);

  const stBreezeRankingReward& RANKING_REWARD() const { return m_Reward; }
  void RANKING_REWARD(const stBreezeRankingReward& reward) { m_Reward = reward; }
  void Refresh();

  engine::Handle<engine::GameObject> m_RankObject;
  engine::Handle<engine::GameObject> m_PerObject;
  engine::Handle<ui::Label> m_RankLabel;
  engine::Handle<ui::Image> m_RankImage;
  engine::Handle<ui::Label> m_PerLabel;
  engine::Handle<ui::Image> m_arrItemIcon[kItemCount];
  engine::Handle<ui::Label> m_arrItemCount[kItemCount];

 private:
  stBreezeRankingReward m_Reward;
};

class UI_BreezeMission_RewardPopup : public CacheObject {
 public:
  static void BuildTemplate(engine::GameObject& root);

  const BreezeMissionTemplateData* BREEZE_MISSION_TEMPLATE() const { return m_pTemplate; }
  void BREEZE_MISSION_TEMPLATE(const BreezeMissionTemplateData* pTemplate) { m_pTemplate = pTemplate; }
  void Refresh();
  void OnClickExit();
  // The rows in use, in table order.
  std::vector<UI_BreezeMission_Reward_GridItem*> GRID_ITEMS() const;

  engine::Handle<engine::GameObject> m_LayoutParent;

 protected:
  void Awake() override;

 private:
  const BreezeMissionTemplateData* m_pTemplate = nullptr;
  // Made once and reused: the rows beyond the table's are hidden.
  std::vector<engine::Handle<UI_BreezeMission_Reward_GridItem>> m_listPool;
  size_t m_nUsed = 0;
};

// The "Ui_Icon_Rack_" icon of ranks 1 to 3; "" for any other rank.
std::string BreezeRankIconName(int64_t lRank);
// That icon on the image; any other rank shows no sprite and disables the image.
void SetRankImage(const engine::Handle<ui::Image>& hImage, int64_t lRank);
// "{0}" and "{1}" of a string-table format filled in.
std::string BreezeFormat(std::string strFormat, const std::vector<std::string>& listArg);
