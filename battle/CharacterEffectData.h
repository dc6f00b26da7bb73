#pragma once
// The authored effects of a character's animations: which effect plays on which animation event,
// where on the skeleton and for how long. One set per character template, loaded on demand from
// the "skill_client" bundle.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/json/Json.h"

enum class eAnimationEffectType : int32_t { EFFECT_1 = 0, EFFECT_2 = 1, EFFECT_3 = 2, EFFECT_4 = 3, EFFECT_5 = 4 };

struct stAnimationEffectData {
  static constexpr int32_t NOT_ENOUGH = -1;
  std::string m_AnimationName;
  eAnimationEffectType m_Type = eAnimationEffectType::EFFECT_1;
  std::string m_AttachBoneName;
  // False: placed at the bone once.
  bool m_FollowBone = true;
  std::string m_prefabObject;
  engine::Vector3 m_EffectPositionOffset{0, 0, 0};
  engine::Vector3 m_EffectRotation{0, 0, 0};
  engine::Vector3 m_EffectSize{1, 1, 1};
  float m_Time = 0;
  bool m_bBackOrder = false;
};

class CharacterEffectDataSet {
 public:
  CharacterEffectDataSet() = default;
  // {"CHARACTER_TEMPLATE_KEY": key, "VALUE_SET": [{"ANIMATION", "TYPE", "BONE", "FOLLOW_BONE",
  // "PREFAB", "OFFSET": [x, y, z], "ROTATION": [..], "SIZE": [..], "TIME", "BACK_ORDER"}]}; a row
  // that is not an object is skipped, a missing value keeps its default.
  explicit CharacterEffectDataSet(const json::NodePtr& nodeData);

  std::string m_CharacterTemplateKey;
  std::vector<stAnimationEffectData> m_listValueSet;
};
