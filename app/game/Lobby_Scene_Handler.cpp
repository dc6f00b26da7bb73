/*
 * On Awake, starts a coroutine that puts the player's own characters at fixed places in the lobby.
 * It requests every load first, waits for them all, then parents the finished instances to their
 * places.
 */
#include "app/game/Lobby_Scene_Handler.h"

#include <array>
#include <memory>
#include <utility>

#include "battle/ObserverManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "platform/engine/GameObject.h"

void Lobby_Scene_Handler::Awake() { StartRoutine(_MakeCharacters()); }

engine::Routine Lobby_Scene_Handler::_MakeCharacters() {
  const std::array<std::pair<eCharacterType, engine::Handle<engine::Transform>>, 7> arrPlaces = {{
      {eCharacterType::DARK_MAGE, m_CrowPosition},
      {eCharacterType::RACHEL, m_RachelPosition},
      {eCharacterType::RAUL, m_RaulPosition},
      {eCharacterType::HARACE, m_HaracePosition},
      {eCharacterType::EMILY, m_EmilyPosition},
      {eCharacterType::JULIA, m_JuliaPosition},
      {eCharacterType::PET_BABY_PHOENIX, m_PetPosition},
  }};
  UserData* pSelf = UserManager::Instance()->GetSelf();
  const CharacterInstanceManager* pCharacters = pSelf ? pSelf->GetManager<CharacterInstanceManager>() : nullptr;
  // Shares its index with arrPlaces, so both sizes must change together; a slot stays null when
  // there is no user, manager or record for that type.
  std::array<std::shared_ptr<stCharacterLoadData>, 7> arrLoads;
  for (size_t i = 0; i < arrPlaces.size(); ++i) {
    const CharacterInstanceData* pRecord = pCharacters ? pCharacters->GetCharacter(arrPlaces[i].first) : nullptr;
    if (pRecord) arrLoads[i] = ObserverManager::Instance()->CreateCharacter(pRecord, "");
  }
  // Waiting in a separate pass lets the requests overlap. The lambda copies the shared_ptr, so the
  // load stays alive while it is polled.
  for (const auto& load : arrLoads) {
    if (load) co_await engine::WaitUntil{[load] { return load->IsDone(); }};
  }
  for (size_t i = 0; i < arrPlaces.size(); ++i) {
    if (!arrLoads[i]) continue;
    engine::GameObject* pCharacter = arrLoads[i]->GetCharacterInstance(eTeamType::TEAM_1, eAIType::NONE);
    // Resolved only after the waits, then null-checked along with the character.
    engine::Transform* pPlace = arrPlaces[i].second.Get();
    if (pCharacter && pPlace) pCharacter->GetTransform()->SetParent(pPlace, false);
  }
}
