#pragma once
// Small scene components around the fight: the battle scene's set of death effects (coin bursts,
// the shared shadow and the partner badge), the coin emitter and the fading coin, a component
// that plays particle effects at real time whatever the game speed, and one that removes its
// object after a lifetime.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CacheObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Renderers.h"

namespace render {
class ParticleSystem;
}

class CoinEmitter : public CacheObject {
 public:
  // Coin template used when no template name is given; not owned.
  engine::Prefab* m_prefabCoin = nullptr;
  // Kept for the scene's data, not read.
  std::string m_strPrefabName;
  // Coins per burst when the caller asks for fewer than one.
  int32_t m_nCoinCount = 0;
  float m_ExplosionMin = 20, m_ExplosionMax = 30;
  float m_MinX = 0, m_MaxX = 0.7f;
  float m_MinY = 2.5f, m_MaxY = 3;
  float m_DeadTime = 3;
  float m_FadeTime = 1.5f;

  int32_t COIN_COUNT() const { return m_nCoinCount; }
  void COIN_COUNT(int32_t nCount) { m_nCoinCount = nCount; }

  // Throws count coins (this emitter's count below 1) up from the position, alternately left
  // and right; strTemplate names the pool's or else the "ui" bundle's template, "" this emitter's.
  void StartCoinEmitter(float fX, float fY, float fZ, const std::string& strTemplate, int32_t nCount);
};

// On each coin: stays opaque for the delay, then fades out.
class CoinFadeOut : public CacheObject {
 public:
  static constexpr const char* COLOR_PROPERTY = "_Color";

  float DELAY_TIME() const { return m_DelayTime; }
  float FADE_TIME() const { return m_FadeTime; }
  float ELAPSED_TIME() const { return m_ElapsedTime; }
  void StartFadeOut(float fDelay, float fFadeTime);
  // The alpha the coin shows now (1 without a renderer).
  float ALPHA() const;

 private:
  engine::Routine _FadeOut();

  float m_DelayTime = 3;
  float m_FadeTime = 1.5f;
  float m_ElapsedTime = 0;
  render::SpriteRenderer* m_Render = nullptr;
  std::unique_ptr<render::MaterialPropertyBlock> m_PropertyBlock;
  engine::RoutineHandle m_fadeRoutine;
};

// The death bursts of one battle scene; the newest one made is the scene's.
class CharacterDieEffectSet : public CacheObject {
 public:
  ~CharacterDieEffectSet() override;

  // Scene templates, not owned.
  engine::Prefab* m_CharacterShadow = nullptr;
  engine::Prefab* objPelluxEffect = nullptr;
  // Emitters on the set's scene objects; a missing one starts nothing.
  engine::Handle<CoinEmitter> m_CoinEmitter_1;
  engine::Handle<CoinEmitter> m_CoinEmitter_2;
  engine::Handle<CoinEmitter> m_CoinEmitter_3;
  engine::Handle<CoinEmitter> m_CoinMimicEmitter;
  engine::Handle<CoinEmitter> m_BoneMimicEmitter;
  engine::Handle<CoinEmitter> m_EventEmitter;

  // The set of the current scene: the newest one made, or the one named here.
  static CharacterDieEffectSet* Instance();
  static void SetInstance(CharacterDieEffectSet* pSet);

  void StartCoinEmitter_1(engine::Vector3 vPosition) { _Start("Coin_1", m_CoinEmitter_1, vPosition, "", 0); }
  void StartCoinEmitter_2(engine::Vector3 vPosition) { _Start("Coin_2", m_CoinEmitter_2, vPosition, "", 0); }
  void StartCoinEmitter_3(engine::Vector3 vPosition) { _Start("Coin_3", m_CoinEmitter_3, vPosition, "", 0); }
  void StartBoneMimicEmitter(engine::Vector3 vPosition) { _Start("BoneMimic", m_BoneMimicEmitter, vPosition, "", 0); }
  void StartCoinMimicEmitter(engine::Vector3 vPosition) { _Start("CoinMimic", m_CoinMimicEmitter, vPosition, "", 0); }
  void StartEventEmitter(engine::Vector3 vPosition, const std::string& strTemplate, int32_t nCount) {
    _Start("Event:" + strTemplate + ":" + std::to_string(nCount), m_EventEmitter, vPosition, strTemplate, nCount);
  }
  engine::Prefab* GetCharacterShadow() const { return m_CharacterShadow; }
  engine::Prefab* GetPelluxyBuff() const { return objPelluxEffect; }

  // Every burst asked for, in order, as "<emitter>" or "Event:<template>:<count>", with its
  // position (what the scene's log and tests read).
  const std::vector<std::string>& STARTED() const { return m_listStarted; }
  const std::vector<engine::Vector3>& POSITIONS() const { return m_listPosition; }

 protected:
  void Awake() override;

 private:
  void _Start(std::string strWhat, const engine::Handle<CoinEmitter>& emitter, engine::Vector3 vPosition,
              const std::string& strTemplate, int32_t nCount);

  std::vector<std::string> m_listStarted;
  std::vector<engine::Vector3> m_listPosition;
};

// Plays the particle systems of its object (and of its children) at real time.
class UnscaledParticleSystem : public engine::Component {
 public:
  bool m_bChildInclude = false;
  const std::vector<engine::Handle<render::ParticleSystem>>& PARTICLE_SYSTEMS() const { return m_arrParticleSystem; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void _Collect();

  std::vector<engine::Handle<render::ParticleSystem>> m_arrParticleSystem;
  bool m_bPrevChildInclude = false;
};

// Destroys its object once its lifetime has passed on the server clock; -1 lives for ever.
class DeadTime : public CacheObject {
 public:
  float DEAD_TIME() const { return m_DeadTime; }
  void DEAD_TIME(float fSeconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float m_DeadTime = -1;
  int64_t m_lMakeTicks = 0;
  int64_t m_lEndTicks = 0;
};
