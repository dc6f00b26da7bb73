#include "battle/AI_Factory.h"

#include "platform/engine/GameObject.h"

namespace {

std::map<eAIType, AIFactoryDelegate>& FactoryDelegates() {
  static std::map<eAIType, AIFactoryDelegate> s_dicFactoryDelegate;
  return s_dicFactoryDelegate;
}

BaseAI* _FactoryBaseAI(engine::GameObject& sceneObject, eAIType eType) {
  return sceneObject.AddComponent<BaseAI>(eType);
}

}  // namespace

void AI_Factory::InitDelegate() {
  // Every kind but NONE has a behaviour; until each behaviour exists they share the plain one.
  for (int32_t nType = 1; nType < AI_TYPE_COUNT; ++nType) _AddDelegate(static_cast<eAIType>(nType), &_FactoryBaseAI);
}

void AI_Factory::_AddDelegate(eAIType eType, AIFactoryDelegate fnFactory) {
  FactoryDelegates().try_emplace(eType, std::move(fnFactory));
}

BaseAI* AI_Factory::CreateAI(engine::GameObject& sceneObject, eAIType eType) {
  const auto it = FactoryDelegates().find(eType);
  if (it == FactoryDelegates().end() || !it->second) return nullptr;
  return it->second(sceneObject, eType);
}

void AI_Factory::_Clear() { FactoryDelegates().clear(); }
