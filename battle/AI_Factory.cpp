/*
 * Builds the AI component for a scene object through a table from eAIType to factory function.
 * InitDelegate fills the table; CreateAI then looks up the kind and runs its factory, which
 * attaches a component class and hands it back as a BaseAI. Several kinds share one class, so the
 * kind itself travels along to the component. The table is static state shared by all callers, and
 * until it is filled lookups give null.
 */
#include "battle/AI_Factory.h"

#include "battle/HeroAI.h"
#include "battle/MonsterAI.h"
#include "battle/SupportAI.h"
#include "platform/engine/GameObject.h"

namespace {

// Function-local static: the map is built on the first call, so it is ready even when another
// static initialiser registers a factory.
std::map<eAIType, AIFactoryDelegate>& FactoryDelegates() {
  static std::map<eAIType, AIFactoryDelegate> s_dicFactoryDelegate;
  return s_dicFactoryDelegate;
}

// Passes eType on because T alone can't tell the kinds apart: DEATH_KNIGHT_AI and DEATH_CLAW_AI
// both end up as DeathKnightAI.
template <class T>
BaseAI* Add(engine::GameObject& sceneObject, eAIType eType) {
  return sceneObject.AddComponent<T>(eType);
}

BaseAI* _FactoryDarkMageAI(engine::GameObject& o, eAIType e) { return Add<DarkMageAI>(o, e); }
BaseAI* _FactoryDeathAI(engine::GameObject& o, eAIType e) { return Add<DeathKnightAI>(o, e); }
// Same component class as _FactoryDeathAI; only the kind passed along differs, and the same goes
// for the lance factory.
BaseAI* _FactoryMaceAI(engine::GameObject& o, eAIType e) { return Add<DeathKnightAI>(o, e); }
BaseAI* _FactoryLanceAI(engine::GameObject& o, eAIType e) { return Add<DeathKnightAI>(o, e); }
BaseAI* _FactoryDingaAI(engine::GameObject& o, eAIType e) { return Add<DingaAI>(o, e); }
BaseAI* _FactoryGodGAI(engine::GameObject& o, eAIType e) { return Add<GodGAI>(o, e); }
BaseAI* _FactorySamuraiAI(engine::GameObject& o, eAIType e) { return Add<SamuraiAI>(o, e); }
BaseAI* _FactoryMummyAI(engine::GameObject& o, eAIType e) { return Add<MummyAI>(o, e); }
BaseAI* _FactoryTolvaneAI(engine::GameObject& o, eAIType e) { return Add<TolvaneAI>(o, e); }
BaseAI* _FactoryRuskelAI(engine::GameObject& o, eAIType e) { return Add<RuskelAI>(o, e); }
BaseAI* _FactoryImbrelAI(engine::GameObject& o, eAIType e) { return Add<ImbrelAI>(o, e); }
BaseAI* _FactoryCorvikAI(engine::GameObject& o, eAIType e) { return Add<CorvikAI>(o, e); }
BaseAI* _FactoryFenwynAI(engine::GameObject& o, eAIType e) { return Add<FenwynAI>(o, e); }
BaseAI* _FactoryQuessaAI(engine::GameObject& o, eAIType e) { return Add<QuessaAI>(o, e); }
BaseAI* _FactoryNormalAI(engine::GameObject& o, eAIType e) { return Add<NormalMonsterAI>(o, e); }
BaseAI* _FactorRaidAI(engine::GameObject& o, eAIType e) { return Add<RaidAI>(o, e); }
BaseAI* _FactoryDragonAI(engine::GameObject& o, eAIType e) { return Add<DragonAI>(o, e); }
BaseAI* _FactoryPetAI(engine::GameObject& o, eAIType e) { return Add<PetAI>(o, e); }
BaseAI* _FactoryCombatToolAI(engine::GameObject& o, eAIType e) { return Add<CombatToolAI>(o, e); }
BaseAI* _FactoryRattonAI(engine::GameObject& o, eAIType e) { return Add<RattonAI>(o, e); }
BaseAI* _FactorPillagerAI(engine::GameObject& o, eAIType e) { return Add<PillagerAI>(o, e); }

}  // namespace

// A kind registered before this call keeps its own factory, and a call after _Clear fills the
// table anew.
void AI_Factory::InitDelegate() {
  _AddDelegate(eAIType::DARK_MAGE_AI, &_FactoryDarkMageAI);
  _AddDelegate(eAIType::DEATH_KNIGHT_AI, &_FactoryDeathAI);
  _AddDelegate(eAIType::DEATH_HALBERD_AI, &_FactoryDeathAI);
  _AddDelegate(eAIType::DEATH_CLAW_AI, &_FactoryDeathAI);
  _AddDelegate(eAIType::DEATH_PISTOL_AI, &_FactoryDeathAI);
  _AddDelegate(eAIType::DEATH_JAVELIN_AI, &_FactoryDeathAI);
  _AddDelegate(eAIType::DEATH_UKULELE_AI, &_FactoryDingaAI);
  _AddDelegate(eAIType::DEATH_SPELLBOOK_AI, &_FactoryGodGAI);
  _AddDelegate(eAIType::DEATH_MACE_AI, &_FactoryMaceAI);
  _AddDelegate(eAIType::DEATH_LANCE_AI, &_FactoryLanceAI);
  _AddDelegate(eAIType::DARK_STALKER_AI, &_FactoryDeathAI);
  _AddDelegate(eAIType::DARK_SAMURAI_AI, &_FactorySamuraiAI);
  _AddDelegate(eAIType::DARK_MUMMY_AI, &_FactoryMummyAI);
  _AddDelegate(eAIType::TOLVANE_AI, &_FactoryTolvaneAI);
  _AddDelegate(eAIType::CAPTAIN_RUSKEL_AI, &_FactoryRuskelAI);
  _AddDelegate(eAIType::IMBREL_AI, &_FactoryImbrelAI);
  _AddDelegate(eAIType::CORVIK_AI, &_FactoryCorvikAI);
  _AddDelegate(eAIType::FENWYN_AI, &_FactoryFenwynAI);
  _AddDelegate(eAIType::QUESSA_AI, &_FactoryQuessaAI);
  // BRANN_AI shares DingaAI with DEATH_UKULELE_AI, and VARNOK_AI shares SamuraiAI with
  // DARK_SAMURAI_AI, so a change to either class reaches both kinds.
  _AddDelegate(eAIType::BRANN_AI, &_FactoryDingaAI);
  _AddDelegate(eAIType::VARNOK_AI, &_FactorySamuraiAI);
  _AddDelegate(eAIType::PET_AI, &_FactoryPetAI);
  _AddDelegate(eAIType::MON_NORMAL, &_FactoryNormalAI);
  _AddDelegate(eAIType::DRAGON_AI, &_FactoryDragonAI);
  _AddDelegate(eAIType::RATTON_AI, &_FactoryRattonAI);
  _AddDelegate(eAIType::PILLAGER_AI, &_FactorPillagerAI);
  _AddDelegate(eAIType::RAID_AI, &_FactorRaidAI);
  _AddDelegate(eAIType::COMBAT_TOOL_AI, &_FactoryCombatToolAI);
}

void AI_Factory::_AddDelegate(eAIType eType, AIFactoryDelegate fnFactory) {
  // try_emplace leaves an existing entry untouched, so the first factory wins. An empty delegate
  // is stored too and takes up the kind's slot.
  FactoryDelegates().try_emplace(eType, std::move(fnFactory));
}

BaseAI* AI_Factory::CreateAI(engine::GameObject& sceneObject, eAIType eType) {
  const auto it = FactoryDelegates().find(eType);
  // Calling an empty std::function throws, so an entry without a target counts as a missing one.
  if (it == FactoryDelegates().end() || !it->second) return nullptr;
  return it->second(sceneObject, eType);
}

void AI_Factory::_Clear() { FactoryDelegates().clear(); }
