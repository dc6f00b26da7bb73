#pragma once
// Which behaviour a scene character gets: each AI kind maps to a factory that adds the matching
// AI component to the scene object.

#include <functional>
#include <map>

#include "battle/BaseAI.h"
#include "data/CharacterTypes.h"

namespace engine {
class GameObject;
}

using AIFactoryDelegate = std::function<BaseAI*(engine::GameObject& sceneObject, eAIType eType)>;

class AI_Factory {
 public:
  AI_Factory() = delete;

  // Fills the table once; later calls leave it as it is.
  static void InitDelegate();
  // Adds an entry when the kind has none yet.
  static void _AddDelegate(eAIType eType, AIFactoryDelegate fnFactory);
  // Runs the kind's factory; null for NONE and kinds without an entry.
  static BaseAI* CreateAI(engine::GameObject& sceneObject, eAIType eType);
  // Drops every entry (tests start from an empty table).
  static void _Clear();
};
