#pragma once
// The scene character: the event hub every other part of a battle character talks to. It keeps
// the character's current target and selected skill, answers data requests, and runs the timed
// reactions to a hit (the white flash and the knock-back push).

#include <string>

#include "battle/BaseObject.h"
#include "platform/engine/Math.h"

class GameCharacter;
namespace render {
class Renderer;
class MaterialPropertyBlock;
}  // namespace render

// A drop event a monster carries: what is thrown out when it dies.
struct stCharacterEventDrop {
  std::string m_strRewardObjectTemplate;
  double m_dRewardCount = 0;
};

// The die effects of a battle: coin, mimic and event emitters that start at a position. The
// stand-in keeps what was started, in order, as "<emitter>" or "Event:<template>:<count>".
class CharacterDieEffectSet : public engine::Component {
 public:
  void StartCoinEmitter_1(engine::Vector3 vPosition) { _Started("Coin_1", vPosition); }
  void StartCoinEmitter_2(engine::Vector3 vPosition) { _Started("Coin_2", vPosition); }
  void StartCoinEmitter_3(engine::Vector3 vPosition) { _Started("Coin_3", vPosition); }
  void StartBoneMimicEmitter(engine::Vector3 vPosition) { _Started("BoneMimic", vPosition); }
  void StartCoinMimicEmitter(engine::Vector3 vPosition) { _Started("CoinMimic", vPosition); }
  void StartEventEmitter(engine::Vector3 vPosition, const std::string& strTemplate, int32_t nCount) {
    _Started("Event:" + strTemplate + ":" + std::to_string(nCount), vPosition);
  }
  const std::vector<std::string>& STARTED() const { return m_listStarted; }
  const std::vector<engine::Vector3>& POSITIONS() const { return m_listPosition; }

 private:
  void _Started(std::string strWhat, engine::Vector3 vPosition) {
    m_listStarted.push_back(std::move(strWhat));
    m_listPosition.push_back(vPosition);
  }
  std::vector<std::string> m_listStarted;
  std::vector<engine::Vector3> m_listPosition;
};

class Observer_Component : public BaseObject {
 public:
  static constexpr int kHitFlashFrames = 3;

  // Links both ways: the character forwards to this hub and this hub answers for it.
  void SetCharacter(GameCharacter* pCharacter);
  GameCharacter* SELF_CHARACTER() const { return m_pCharacter; }
  // The hub forgets a target that has been destroyed.
  GameCharacter* CURRENT_TARGET() const;
  const stCharacterEventDrop* EVENT_DROP() const { return m_bHasEventDrop ? &m_eventDrop : nullptr; }
  void EVENT_DROP(const stCharacterEventDrop* pDrop);
  static CharacterDieEffectSet* DIE_EFFECT_SET();
  static void DIE_EFFECT_SET(CharacterDieEffectSet* pSet);

  // The renderer the hit flash tints and the block it applies; without a block no flash runs.
  void SetHitFlashTarget(render::Renderer* pRenderer, render::MaterialPropertyBlock* pBlock);

  eBaseObjectState OBJECT_STATE() override { return m_objectState; }
  void OBJECT_STATE(eBaseObjectState eState) override { m_objectState = eState; }
  // "TARGET": the current target (GameCharacter*); "EVENT": the drop event
  // (const stCharacterEventDrop*) when the character carries one.
  std::any GetData(std::string_view strKey, const ObjectArgs& args) override;
  // "SELECT_SKILL" n: normal attack n below 1000, else active skill n - 1000.
  void ThrowEventInt(std::string_view strKey, int32_t nValue) override;
  // "SET_TARGET" [target or null].
  void ThrowEventObject(std::string_view strKey, const ObjectArgs& args) override;

  // The aura and shadow drawn under the character; either may be absent.
  void SetAuraRenderers(render::Renderer* pAura, render::Renderer* pShadow);
  // The aura goes one order and the shadow two orders below nOrder.
  void SortingOrderAura(int nOrder);
  // Raised just before the scene character goes back to the object pool.
  engine::MulticastDelegate<void()> RELEASE_DATA_CB;

  // A new flash stops the running one first.
  void StartHitFlash();
  // dDirection horizontal and normalised; the hit handling passes a duration of 0.2.
  void StartKnockBack(engine::Vector3 vDirection, float fDistance, float fDuration);

  engine::Routine _HitFlash();
  engine::Routine _KnockBack(engine::Vector3 vDirection, float fDistance, float fDuration);

 private:
  GameCharacter* m_pCharacter = nullptr;
  GameCharacter* m_pTarget = nullptr;
  stCharacterEventDrop m_eventDrop;
  bool m_bHasEventDrop = false;
  render::Renderer* m_pCharacterRenderer = nullptr;
  render::MaterialPropertyBlock* m_pPropertyBlock = nullptr;
  engine::RoutineHandle m_hitFlash;
  engine::Handle<render::Renderer> m_AuraRenderer;
  engine::Handle<render::Renderer> m_ShadowRenderer;
};
