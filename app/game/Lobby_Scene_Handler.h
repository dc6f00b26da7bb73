#pragma once
// The lobby scene's standing characters: the player's dark mage, heroes and pet, each under its
// place in the scene. The lobby is never reached in the game as it stands.

#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Lobby_Scene_Handler : public CacheObject {
 public:
  engine::Handle<engine::Transform> m_CrowPosition;
  engine::Handle<engine::Transform> m_RachelPosition;
  engine::Handle<engine::Transform> m_RaulPosition;
  engine::Handle<engine::Transform> m_HaracePosition;
  engine::Handle<engine::Transform> m_EmilyPosition;
  engine::Handle<engine::Transform> m_JuliaPosition;
  engine::Handle<engine::Transform> m_PetPosition;

 protected:
  void Awake() override;

 private:
  engine::Routine _MakeCharacters();
};
