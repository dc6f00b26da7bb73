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

  const InstanceDictionary<TeamInstanceData>& DIC_TEAM_INSTANCE_DATA() const { return m_dicTeamInstanceData; }

  // A new empty team of that kind with a new id; not added.
  static std::unique_ptr<TeamInstanceData> CreateInstanceData(eTeamInstanceType eType);
  // False for null or an id already held.
  bool AddInstanceData(std::unique_ptr<TeamInstanceData> pTeamData);
  TeamInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicTeamInstanceData.Find(lUniqueID); }
  TeamInstanceData* GetInstanceData(eTeamInstanceType eType) const;
  // A stored record: read, not owed to the store again, added.
  bool ReadData(const std::string& strText);

 private:
  InstanceDictionary<TeamInstanceData> m_dicTeamInstanceData;
};
