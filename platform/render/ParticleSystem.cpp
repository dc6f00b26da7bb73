/*
 * Moves effects' playback clocks forward: the frame update and the manual step share one helper,
 * which wraps or holds the time at the duration. Only the frame update depends on the playing
 * flag.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace render {

void ParticleSystem::_Advance(float fDelta) {
  if (fDelta <= 0) return;
  m_fTime += fDelta;
  if (m_fTime < m_fDuration) return;
  if (m_bLoop && m_fDuration > 0) {
    // A 2-second loop at 1.5, advanced by 5, reaches 6.5 and wraps to 0.5.
    m_fTime = std::fmod(m_fTime, m_fDuration);
  } else {
    m_fTime = m_fDuration;
  }
}

void ParticleSystem::Simulate(float fDelta, bool bWithChildren, bool bRestart) {
  std::vector<ParticleSystem*> listSystem;
  if (bWithChildren && GetGameObject()) {
    GetGameObject()->GetComponentsInChildren(listSystem, true);
  } else {
    listSystem.push_back(this);
  }
  for (ParticleSystem* pSystem : listSystem) {
    if (bRestart) pSystem->m_fTime = 0;
    pSystem->_Advance(fDelta);
  }
}

void ParticleSystem::Update() {
  if (m_bPlaying) _Advance(engine::World().DeltaTime());
}

}  // namespace render
