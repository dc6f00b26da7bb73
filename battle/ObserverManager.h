#pragma once
// The scene characters: which scene template shows each character key and in which bundle it lies
// ("CHARACTER_PREFAB_LIST"), and the start of making one from an owned character record.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "data/CharacterTypes.h"
#include "data/OrderedDictionary.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace assets {
class AsyncOperation;
}
namespace engine {
class GameObject;
class Prefab;
}  // namespace engine
class CharacterInstanceData;
class GameCharacter;
class Observer_Component;

struct stCharacterPrefabData {
  std::string KEY;
  std::string CHARACTER_TEMPLATE;
  std::string PREFAB_NAME;
  std::string BUNDLE_NAME;
  std::string GROUP_NAME;
};

enum class eCharacterLoadMode : int32_t {
  OPERATION = 0,  // loading from an asset bundle
  POOL_DATA = 1,  // the object pool already knew the template
};

// The load handle of one scene character; a routine can wait on it (co_await a shared pointer).
class stCharacterLoadData {
 public:
  eCharacterLoadMode loadMode = eCharacterLoadMode::OPERATION;
  engine::Prefab* poolData = nullptr;
  std::shared_ptr<assets::AsyncOperation> operation;
  const CharacterInstanceData* charData = nullptr;
  // Holds the record made for a character key (CreateCharacter by key); empty otherwise.
  std::shared_ptr<CharacterInstanceData> ownedData;
  std::string PREFAB_NAME;
  std::string BUNDLE_NAME;

  // True for a pooled template and for a finished load; false without a load.
  bool IsDone() const;
  // The scene character of a finished load: a pooled or new instance of the template, given the AI
  // of aiType unless that is NONE or it carries one already; null before the load has finished or
  // when it produced no template. The side is chosen by the caller when it places the character.
  engine::GameObject* GetCharacterInstance(eTeamType teamType, eAIType aiType);
  // The same as a scene character bound to its runtime character: pCharacter when given (its
  // side set to teamType); else, with bAddCharacter, the character registered for the load's
  // record, or one registered now on teamType (under the load's own record when it made one).
  // Null when the load produced nothing.
  Observer_Component* GetCharacterInstance(eTeamType teamType, bool bAddCharacter, GameCharacter* pCharacter,
                                           eAIType aiType);
};

class ObserverManager : public BaseManager<ObserverManager> {
 public:
  static constexpr const char* DEFAULT_GROUP = "CHAR_LIST";

  void InitData() override;

  const OrderedDictionary<stCharacterPrefabData>& DIC_CHARACTER() const { return m_dicCharacter; }
  // False with an empty entry for "" and keys not in the list.
  bool GetPrefabData(std::string_view strKey, stCharacterPrefabData& outData) const;
  // A group's entries in list order, or null.
  const std::vector<stCharacterPrefabData>* GetGroupCharacters(std::string_view strGroup) const;
  const std::vector<stCharacterPrefabData>* GetDefaultGroupList() const { return GetGroupCharacters(DEFAULT_GROUP); }

  // Starts making the scene character of an owned record ("" takes the record's template key).
  // Null without a record, without its character template, or for a key not in the list.
  std::shared_ptr<stCharacterLoadData> CreateCharacter(const CharacterInstanceData* charData, std::string_view strKey);

  // The same from a character key: a fresh record of the entry's character template.
  std::shared_ptr<stCharacterLoadData> CreateCharacter(std::string_view strKey);

  void _LoadCharacterPrefabList(const std::string& textAsset);

  // ---- live scene characters by the side they had when added ----
  using ObserverList = std::vector<engine::Handle<Observer_Component>>;
  // Appends to the list of its character's side (made on first use); nothing without a character.
  void AddObserver(Observer_Component* pObserver);
  // From whichever list holds it; bDestroy destroys its scene object.
  void RemoveObserver(Observer_Component* pObserver, bool bDestroy);
  // Drops the side's list; its characters are destroyed, or else released back to the pool.
  void ClearTeam(eTeamType eTeam, bool bDestroy);
  // The registry's own list, or null.
  const ObserverList* GetTeamList(eTeamType eTeam) const;
  // Every registered scene character whose side is now eTeam, from all lists, list by list.
  std::vector<Observer_Component*> GetTeamObservers(eTeamType eTeam) const;
  Observer_Component* GetObserver(const CharacterInstanceData* pRecord, eTeamType eTeam) const;
  std::vector<Observer_Component*> GetObservers(const CharacterInstanceData* pRecord) const;
  // True when no fighter (other than the dark mage and pets) of the list lives; true without a list.
  bool AllDieCheck(eTeamType eTeam) const;
  // The nearest (plain distance below fRadius) live scene character of another side's list; the
  // dark mage is skipped, pets are not; equal distances keep the first.
  Observer_Component* GetSearchEnemy(const Observer_Component* pSelf, float fRadius) const;

  // Template loads of the default group to collect into the object pool.
  void _AddPreLoad(std::shared_ptr<stCharacterLoadData> pLoad);
  size_t PRE_LOAD_COUNT() const { return m_listPreLoad.size(); }
  // Every frame: each finished load's template joins the pool with one instance and leaves the
  // list; when the list is empty after a walk the load count drops by one and the routine ends.
  // Nothing starts it: the loads it would collect finish inside the bundle system.
  engine::Routine _PreLoadUpdate();

 private:
  OrderedDictionary<stCharacterPrefabData> m_dicCharacter;
  OrderedDictionary<std::vector<stCharacterPrefabData>> m_dicGroupCharacter;
  std::vector<std::shared_ptr<stCharacterLoadData>> m_listPreLoad;
  std::map<eTeamType, ObserverList> m_dicObserver;
};
