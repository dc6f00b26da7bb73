#pragma once
// The current ladder stage's opponent swap: a re-roll asks for a candidate without replacing the
// current opponent, both are shown side by side, and the candidate is applied or cancelled. Spent
// re-rolls come back through a paid reset, a limited number of times per run.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CacheObject.h"
#include "core/PacketTypes.h"
#include "data/CharacterInstanceData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class BattleSoulInstanceData;
class UI_Team_DeathKnight_EventHandler;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class UI_BattleSoul_Stage_EnemyRefresh_Popup : public CacheObject {
 public:
  static constexpr const char* kChangeButton = "Change/Btn_Change";
  static constexpr const char* kResetButton = "Change/Btn_Reset";
  static constexpr const char* kApplyButton = "Apply/Btn_Apply";
  static constexpr const char* kCancelButton = "Apply/Btn_Cancel";
  static constexpr const char* kExitButton = "Btn_Exit";

  static void RegisterTemplate();
  static void BuildTemplate(engine::GameObject& root);

  int32_t SELECT_STAGE() const { return m_nSelectStage; }
  void SELECT_STAGE(int32_t nStage) { m_nSelectStage = nStage; }
  BattleSoulInstanceData* BATTLE_SOUL_INSTANCE_DATA() const { return m_pRun; }
  void BATTLE_SOUL_INSTANCE_DATA(BattleSoulInstanceData* pRun) { m_pRun = pRun; }
  // The candidate's arena profile while one is pending, else null.
  const json::NodePtr& NEXT_ENEMY_INFO() const { return m_dicNextEnemyInfo; }

  void Refresh();
  void _RefreshPrevEnemy();
  void _RefreshNextEnemy();
  void _RefreshBottom();
  void OnClickChange();
  void OnReceivedEnemyRefresh(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickApply();
  void OnReceivedEnemyRefreshApply(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickCancel();
  void OnReceivedEnemyRefreshCancel(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickReset();
  void _ResetAction();
  void OnReceivedRefreshReset(ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& dicBody);
  void OnClickExit();

  engine::Handle<ui::Label> m_titleLabel;
  engine::Handle<ui::Label> m_prevUserNameLabel;
  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrPrevEnemyHandler;
  engine::Handle<ui::Label> m_nextUserNameLabel;
  std::vector<engine::Handle<UI_Team_DeathKnight_EventHandler>> m_arrNextEnemyHandler;
  engine::Handle<engine::GameObject> m_applyObject;
  engine::Handle<engine::GameObject> m_changeObject;
  engine::Handle<engine::GameObject> m_changeButtonObject;
  engine::Handle<engine::GameObject> m_resetButtonObject;
  engine::Handle<ui::Label> m_restRefreshCountLabel;
  engine::Handle<ui::Label> m_restResetCountLabel;
  engine::Handle<ui::Image> m_resetCostItemIconImage;
  engine::Handle<ui::Label> m_resetCostItemCountLabel;
  engine::Handle<ui::Button> m_changeButton;
  engine::Handle<ui::Button> m_resetButton;
  engine::Handle<ui::Button> m_applyButton;
  engine::Handle<ui::Button> m_cancelButton;

 private:
  json::NodePtr m_dicNextEnemyInfo;
  int32_t m_nSelectStage = 1;
  BattleSoulInstanceData* m_pRun = nullptr;
  // The heroes both panels show: other players' records, owned here.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listPrevCharacter;
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listNextCharacter;
};
