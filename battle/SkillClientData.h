#pragma once
// What only the client shows of a skill: the animation that plays it, its visual effects and its
// missile motion. One data asset per skill key in the "skill_client" bundle.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/json/Json.h"

enum class eSkillEffectType : int32_t {
  SKILL_EFFECT_START = 0,
  SKILL_EFFECT_COMBO = 1,
  SKILL_EFFECT_MISSILE = 2,
  SKILL_EFFECT_HIT = 3,
  SKILL_EFFECT_BUFF = 4,
  SKILL_EFFECT_END = 5,
  SKILL_EFFECT_MISSILE_END = 6,
  SKILL_EFFECT_DEBUFF = 7,
};
enum class eRangeSkillMoveType : int32_t { LINE_MOVE = 0, CURVE_MOVE = 1 };
enum class eRangeCurvedHeightType : int32_t { HIGH = 0, NORMAL = 1, LOW = 2 };
enum class eBuffEffectTargetType : int32_t { ALL = 0, SELF = 1, TARGET = 2 };

// One visual effect of a skill.
struct stSkillClientData {
  eSkillEffectType m_Type = eSkillEffectType::SKILL_EFFECT_START;
  std::string m_AttachBoneName;
  int32_t m_nComboIndex = 0;
  bool m_FollowBone = false;
  // The effect's template name in the object pool; "" makes no effect.
  std::string m_prefabObject;
  engine::Vector3 m_EffectPositionOffset;
  engine::Vector3 m_EffectRotation;
  engine::Vector3 m_EffectSize{1, 1, 1};
  float m_Time = 0;
  std::string m_TargetBone;
  bool m_bBackOrder = false;
  eBuffEffectTargetType m_BuffEffectTargetType = eBuffEffectTargetType::ALL;
};

class SkillClientData {
 public:
  SkillClientData() = default;
  // Reads the asset's fields by their serialized names; missing ones keep their defaults, and an
  // effect entry that is not an object is skipped.
  explicit SkillClientData(const json::NodePtr& nodeAsset);
  // An asset a skill can use: an object with a non-empty text "m_strKey", whose effect list,
  // when present, is a list. Otherwise false with the reason in strWhy.
  static bool IsWellFormed(const json::NodePtr& nodeAsset, std::string& strWhy);

  const std::string& KEY() const { return m_strKey; }
  void KEY(std::string strKey) { m_strKey = std::move(strKey); }
  const std::string& ANIMATION_NAME() const { return m_strAnimationName; }
  void ANIMATION_NAME(std::string strName) { m_strAnimationName = std::move(strName); }
  const std::vector<stSkillClientData>& LIST_EFFECT_DATA() const { return m_listEffectData; }
  eRangeSkillMoveType RANGE_MOVE_TYPE() const { return m_skillMoveType; }
  void RANGE_MOVE_TYPE(eRangeSkillMoveType eType) { m_skillMoveType = eType; }
  eRangeCurvedHeightType RANGE_CURVED_HEIGHT_TYPE() const { return m_curvedHeightType; }
  void RANGE_CURVED_HEIGHT_TYPE(eRangeCurvedHeightType eType) { m_curvedHeightType = eType; }
  float MISSILE_SPEED() const { return m_fMissileSpeed; }
  void MISSILE_SPEED(float fSpeed) { m_fMissileSpeed = fSpeed; }

 private:
  std::string m_strKey;
  std::string m_strAnimationName;
  std::vector<stSkillClientData> m_listEffectData;
  eRangeSkillMoveType m_skillMoveType = eRangeSkillMoveType::LINE_MOVE;
  eRangeCurvedHeightType m_curvedHeightType = eRangeCurvedHeightType::NORMAL;
  float m_fMissileSpeed = 30;
};
