#pragma once
// The arena panel on the stage screen: the opponent before a fight, both arena teams with their
// hit-point bars during it, and the score and rank change after it. Tapping it opens the arena
// screen. It only reads the arena loop's state: it sends nothing and changes no record. Also the
// small views every arena screen shares: a saved team as display records in priority order, and
// the coloured change after a new score or rank.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class ArenaInstanceData;
class CharacterInstanceData;
class UI_Stage_DeathKnight_EventHandler;

namespace ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace ui

// A saved hero ready for display: a record made from the saved character and its costume key.
struct stArenaCharacterData {
  std::shared_ptr<CharacterInstanceData> ARENA_CHARACTER;
  std::string COSTUME_KEY;
};

namespace arena_view {

// Highest priority first; an element without a priority (no template) compares equal to every
// other, so it keeps its place and the elements on either side of it are ordered apart. The order
// among equal priorities is kept.
template <class T, class PriorityOf>
void PriorityOrder(std::vector<T>& list, PriorityOf priorityOf) {
  for (size_t n = 1; n < list.size(); ++n) {
    const std::optional<int32_t> current = priorityOf(list[n]);
    if (!current) continue;
    for (size_t at = n; at > 0; --at) {
      const std::optional<int32_t> before = priorityOf(list[at - 1]);
      if (!before || *before >= *current) break;
      std::swap(list[at - 1], list[at]);
    }
  }
}

// The profile's saved heroes (not the pet) whose template exists, as display records in
// priority order.
std::vector<stArenaCharacterData> MakeCharacterList(const ArenaInstanceData& profile);
// The change from the previous value to the next: " <color=#00FF00> (+12)</color>" for a gain of
// 12, " <color=#FF0000> (-12)</color>" for a loss of 12, "" for none. The value rising is the gain,
// or its falling with bLowerIsBetter (a rank). Any two values give their exact distance.
std::string ChangeText(int64_t lPrev, int64_t lNext, bool bLowerIsBetter);
// The same for a gain already worked out (a negative gain is a loss).
std::string ChangeText(int64_t lGain);
// The new score, followed by its change.
std::string ScoreText(int64_t lPrevScore, int64_t lNextScore);
// The new rank, followed by its change: a smaller rank number is the gain.
std::string RankText(int64_t lPrevRanking, int64_t lNextRanking);
// The rank followed by the rank word of the string table.
std::string RankLabel(int64_t lRanking);
// A fraction as a whole percent: "67%".
std::string PercentText(double dFraction);
// The weekly record's text: rank, fights, wins and losses in the string table's places.
std::string WeeklyRecordText(const ArenaInstanceData& profile);

}  // namespace arena_view

class UI_Stage_Arena_Result_EventHandler : public CacheObject {
 public:
  // The last reported fight's score, rank and outcome.
  void Refresh();

  std::vector<engine::Handle<engine::GameObject>> m_arrResultObject;
  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Label> m_ScoreLabel;

 protected:
  void OnEnable() override { Refresh(); }
};

class UI_Stage_Arena_EventHandler : public CacheObject {
 public:
  static constexpr const char* kObjectName = "ArenaPanel";
  static constexpr float kRefreshSeconds = 0.5f;  // real time
  static constexpr int kHeroSlots = 5;
  static constexpr int kResultCount = 3;
  static constexpr int32_t kCountAnimationState = 1;

  // Builds the panel under the stage screen's root and returns its handler.
  static UI_Stage_Arena_EventHandler* Build(engine::GameObject& parent);
  // The last panel made, or null once it is destroyed.
  static UI_Stage_Arena_EventHandler* Instance() { return s_Instance.Get(); }

  void Refresh();
  void OnClickArenaUI();
  bool RUN_ANIMATION() const { return m_bRunAnimation; }

  engine::Handle<engine::GameObject> m_ArenaObject;
  engine::Handle<UI_Stage_Arena_Result_EventHandler> m_ResultHandler;
  engine::Handle<ui::Button> m_Button;
  engine::Handle<ui::Image> m_PortraitImage;
  engine::Handle<ui::Label> m_RankingLabel;
  engine::Handle<ui::Label> m_AccountLevelLabel;
  engine::Handle<ui::Label> m_NickNameLabel;
  std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>> m_arrDeathKnight;
  engine::Handle<engine::GameObject> m_EnemyInfoObject;
  engine::Handle<engine::GameObject> m_BattleInfoObject;
  std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>> m_arrBattleSelfDeathKnight;
  std::vector<engine::Handle<UI_Stage_DeathKnight_EventHandler>> m_arrBattleEnemyDeathKnight;
  engine::Handle<ui::Image> m_BattleSelfHPBar;
  engine::Handle<ui::Image> m_BattleEnemyHPBar;
  engine::Handle<ui::Animator> m_BattleAnimator;
  std::vector<engine::Handle<engine::GameObject>> m_arrBackGroundObject;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Handle<UI_Stage_Arena_EventHandler> s_Instance;

  engine::Routine _UpdateRefresh();
  // Body shown, result hidden, button usable, decoration shown.
  void _SetRunning();
  void _RefreshEnemyInfo();
  void _RefreshBattleInfo(bool bCountAnimation);
  void _ClearBattleSlots();

  bool m_bRunAnimation = false;
  // The battle rows let go of the fight's records before the fight takes them away.
  engine::Delegate<void()> m_FightEnd;
  // The records the opponent's slots show, kept while they show them.
  std::vector<stArenaCharacterData> m_listEnemyCharacter;
  engine::RoutineHandle m_RefreshRoutine;
};
