#pragma once
// Which behaviour a scene character gets: each AI kind maps to a factory that adds the matching
// AI component to the scene object. The behaviours themselves join with the battle AI.

#include <functional>
#include <map>

#include "data/CharacterTypes.h"
#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}

// The AI component of a scene character; it remembers the kind it was made for.
class BaseAI : public engine::Component {
 public:
  explicit BaseAI(eAIType eType) : m_eAIType(eType) {}
  eAIType AI_TYPE() const { return m_eAIType; }

 private:
  eAIType m_eAIType;
};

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
