#pragma once
// One skill a player's character has learned: the skill key, the owning character and the level.

#include <cstdint>
#include <string>

#include "data/BaseInstanceData.h"

template <class R>
class RecordSchema;
class SkillData;
struct stDBStatement;

class SkillInstanceData : public BaseInstanceData {
 public:
  SkillInstanceData() = default;
  explicit SkillInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::SKILL_DATA; }

  const std::string& SKILL_DATA_KEY() const { return m_SkillDataKey; }
  // Also looks the static record up (none for a key without a "SKILL_DATA" row).
  void SKILL_DATA_KEY(std::string strKey);
  // The static record of the key; looked up again once the skill tables exist when they did not
  // at the time the key was set.
  const SkillData* SKILL_DATA() const;
  // Also sets the key from the record ("" for none).
  void SKILL_DATA(const SkillData* pSkillData);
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
  // Marks the record (the client is owed it).
  bool Parse(const json::NodePtr& nodeData) override;
  // The local file store's row: user id, unique id, character id, skill key, level, each a bound
  // parameter of the statement (the key is never spliced into the SQL text).
  stDBStatement GetSaveQuery(int64_t lUserID) const override;

 private:
  mutable const SkillData* m_SkillData = nullptr;
  std::string m_SkillDataKey;
  int64_t m_TargetCharacterID = 0;
  int32_t m_nSkillLevel = 1;
};
