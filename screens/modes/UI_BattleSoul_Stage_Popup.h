#pragma once
// The stage popups of the battle-soul ladder: the current stage's (the opponent with the HP it
// kept, the rewards, the heroes still standing, the battle-soul team and the start) and a cleared
// stage's (the opponent beaten there). The team panel edits team 400 in the team screen's rest-HP
// mode.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/CharacterInstanceData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "screens/modes/UI_BattleSoul_Main.h"

class BattleSoulInstanceData;
class UI_BattleSoul_Stage_Popup;
class UI_Team_DeathKnight_EventHandler;
namespace ui {
class Button;
class Label;
}  // namespace ui

// Another player's name and level as every row of them reads; the name cannot restyle the row.
std::string LadderOpponentText(std::string_view strNickName, int32_t nLevel);
// A slot's bar first, then its hero and costume, so the hero's refresh already sees the bar.
void FillLadderSlot(UI_Team_DeathKnight_EventHandler* pSlot, float fRestHP, CharacterInstanceData* pRecord,
                    const std::string& strCostume);
// One opponent panel's hero slots, "Slot_0" on, under the parent.
std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> BuildLadderSlots(engine::GameObject& parent);
// The stage in a ladder popup's title: the label's string-table text with the number for {0},
// "STAGE n" on a label that names no text.
void ShowLadderStageTitle(const engine::Handle<ui::Label>& hTitle, int32_t nStage);
// An opponent's saved heroes in the slots from the first (those past the last slot not shown),
// each at its HP in pRestHP or full without an entry (or without a map), and its name and level.
// The slots' records are kept in listRecord; the slots are expected empty.
void ShowLadderOpponent(const json::NodePtr& dicProfile, const std::map<std::string, float>* pRestHP,
                        const std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>>& arrSlot,
                        std::vector<std::unique_ptr<CharacterInstanceData>>& listRecord,
                        const engine::Handle<ui::Label>& hName);

enum class eBattleSoulStagePopupMode : int32_t { ING = 0, COMPLETE = 1 };

class UI_BattleSoul_StageInfo_TeamSetting : public CacheObject {
 public:
  static constexpr int kSlots = 5;

  UI_BattleSoul_Stage_Popup* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_BattleSoul_Stage_Popup* pParent) { m_ParentHandler = pParent; }

  void Refresh();
  void OnClickTeamSetting();
  void _TeamSettingLoadComplete(engine::GameObject* pMakeUI);
  void _RefreshTeamSettingExit();
  void LockButton(bool bLock);

  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrDeathHandler;
  engine::Handle<ui::Button> m_TeamSettingButton;

 private:
  engine::Handle<UI_BattleSoul_Stage_Popup> m_ParentHandler;
};

class UI_BattleSoul_Stage_Popup : public CacheObject {
 public:
  static constexpr int kEnemySlots = 5;
  static constexpr const char* kStartButton = "Btn_Start";

  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root, eBattleSoulStagePopupMode eMode);

  int32_t SELECT_STAGE() const { return m_nSelectStage; }
  void SELECT_STAGE(int32_t nStage) { m_nSelectStage = nStage; }
  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_pRun; }
  void BATTLE_SOUL_INSTANCE_DATA(BattleSoulInstanceData* pRun) { m_pRun = pRun; }

  void Refresh();
  void OnClickStart();
  void OnReceivedBattleSoulStart(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickRefresh();
  void _RefreshLoadComplete(engine::GameObject* pMakeUI);
  void OnClickExit();

  eBattleSoulStagePopupMode m_popupMode = eBattleSoulStagePopupMode::ING;
  engine::Handle<ui::Label> m_titleLabel;
  engine::Handle<UI_BattleSoul_StageInfo_TeamSetting> m_selfCharacterHandler;
  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrEnemyHandler;
  stLadderRewardSlots m_RewardSlots;
  engine::Handle<ui::Label> m_userInfoTextLabel;
  engine::Handle<ui::Label> m_validCharacterLabel;

 protected:
  void OnEnable() override;

 private:
  void _RefreshTitle();
  void _RefreshValidCharacter();
  void _RefreshEnemy();
  void _ShowCurrentEnemy();
  void _ShowClearedEnemy();

  int32_t m_nSelectStage = 1;
  BattleSoulInstanceData* m_pRun = nullptr;
  // The opponent's heroes as the slots show them: records of another player's heroes, owned here.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listEnemyCharacter;
};
