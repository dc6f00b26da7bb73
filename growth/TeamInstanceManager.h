#pragma once
// The stored teams of one user. Callers keep at most one team of each kind; lookups by kind
// answer the first in the order teams were added.

#include <cstdint>
#include <memory>
#include <string>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "growth/TeamInstanceData.h"

class TeamInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::TEAM_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicTeamInstanceData.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::TEAM_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;

  const InstanceDictionary<TeamInstanceData>& DIC_TEAM_INSTANCE_DATA() const { return m_dicTeamInstanceData; }

  // A new empty team of that kind with a new id; not added.
  static std::unique_ptr<TeamInstanceData> CreateInstanceData(eTeamInstanceType eType);
  static std::unique_ptr<TeamInstanceData> CreateInstanceData(int64_t lUniqueID, eTeamInstanceType eType);
  // False for null or an id already held.
  bool AddInstanceData(std::unique_ptr<TeamInstanceData> pTeamData);
  // False when absent; the store is not told (teams are never deleted by the server).
  bool RemoveInstanceData(int64_t lUniqueID) { return m_dicTeamInstanceData.Remove(lUniqueID); }
  TeamInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicTeamInstanceData.Find(lUniqueID); }
  TeamInstanceData* GetInstanceData(eTeamInstanceType eType) const;
  // A stored record: read, not owed to the store again, added.
  bool ReadData(const std::string& strText);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData); }
  // A local-file row through the reader above.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;
  // A local-file row: id, kind, preset and the members' JSON array text.
  bool ReadData(int64_t lUniqueID, int32_t nTeamType, int32_t nPreset, const std::string& strCharacterList);

  // One edited team from the client lands on the held team of its kind (made with a new id when
  // there is none): members, preset and kind are replaced, the held id stays. The team, or null
  // for a null object.
  TeamInstanceData* ReplaceTeamDictionary(const json::NodePtr& nodeData);

 private:
  InstanceDictionary<TeamInstanceData> m_dicTeamInstanceData;
};
