#pragma once
// A player's learned skills, by record id and by owning character.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/SkillInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"

// A learned skill as the partner account service hands it over.
struct stPartnerSkillModel {
  int64_t id = 0;
  int64_t target_character = 0;
  std::string skill_data;
  int32_t level = 0;
};

class SkillInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::SKILL_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicSkillInstanceBySkillID.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::SKILL_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;

  const InstanceDictionary<SkillInstanceData>& DIC_SKILL_INSTANCE_DATA() const { return m_dicSkillInstanceBySkillID; }

  // A new record of that character and skill at level 1; not added.
  static std::unique_ptr<SkillInstanceData> CreateInstanceData(int64_t lCharacterID, std::string strSkillDataKey);
  static std::unique_ptr<SkillInstanceData> CreateInstanceData(int64_t lUniqueID, int64_t lCharacterID,
                                                               std::string strSkillDataKey);
  // The added record, listed under the character; null (logged, the earlier record kept) for
  // null or an id already held.
  SkillInstanceData* AddSkill(int64_t lCharacterID, std::unique_ptr<SkillInstanceData> pSkillData);
  // A stored record: read, added under its character, not owed to the store again (it is still
  // owed to the client). Null for an id already held (the held record is kept).
  SkillInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row through the reader above.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;
  // A partner account's skill: copied in, owed to the store and the client.
  SkillInstanceData* ReadData(const stPartnerSkillModel& model);
  // A row of the local file store.
  SkillInstanceData* ReadData(int64_t lUniqueID, int64_t lCharacterID, const std::string& strSkillDataKey,
                              int32_t nLevel);
  // No deleted id is recorded: the client removes what it was told to.
  void RemoveInstanceData(int64_t lUniqueID);

  SkillInstanceData* GetSkill(int64_t lUniqueID) const { return m_dicSkillInstanceBySkillID.Find(lUniqueID); }
  // Null for a character without skills.
  const std::vector<SkillInstanceData*>* GetSkillList(int64_t lCharacterID) const;
  // The character's first record of that skill.
  SkillInstanceData* GetSkill(int64_t lCharacterID, std::string_view strSkillDataKey) const;

 private:
  std::map<int64_t, std::vector<SkillInstanceData*>> m_dicSkillInstanceByTargetID;
  InstanceDictionary<SkillInstanceData> m_dicSkillInstanceBySkillID;
};
