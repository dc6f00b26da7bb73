#pragma once
// One skill a player's character has learned: the skill key, the owning character and the level.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;

class SkillInstanceData : public BaseInstanceData {
 public:
  SkillInstanceData() = default;
  explicit SkillInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::SKILL_DATA; }

  const std::string& SKILL_DATA_KEY() const { return m_SkillDataKey; }
  void SKILL_DATA_KEY(std::string strKey) { m_SkillDataKey = std::move(strKey); }
  // The unique id of the owning character record.
  int64_t TARGET_CHARACTER_ID() const { return m_TargetCharacterID; }
  void TARGET_CHARACTER_ID(int64_t lCharacterID) { m_TargetCharacterID = lCharacterID; }
  int32_t SKILL_LEVEL() const { return m_nSkillLevel; }
  // Marks the record.
  void SKILL_LEVEL(int32_t nLevel) {
    m_nSkillLevel = nLevel;
    MODIFIER(true);
  }

  // The one table every form below is written and read from.
  static const RecordSchema<SkillInstanceData>& FIELDS();

  // {"ID": id text, "TARGET_CHARACTER": number, "SKILL_DATA": key, "LEVEL": level text}; the
  // client form alike.
  json::NodePtr ToDictionary() const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_SkillDataKey;
  int64_t m_TargetCharacterID = 0;
  int32_t m_nSkillLevel = 1;
};
