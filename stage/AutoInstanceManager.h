#pragma once
// A player's subscription records by id; the automatic level-up is active while its record's
// end lies ahead of the server clock.

#include <cstdint>
#include <memory>
#include <string>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "data/UserData.h"
#include "stage/AutoInstanceData.h"

class AutoInstanceManager : public BaseInstanceManager, public IAutoLevelUpRecords {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::AUTO_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicAutoInstanceData.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::AUTO_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;

  const InstanceDictionary<AutoInstanceData>& DIC_AUTO_INSTANCE_DATA() const { return m_dicAutoInstanceData; }

  // A new record of that kind, end 0, fresh and modified; not added.
  static std::unique_ptr<AutoInstanceData> CreateInstanceData(eAutoInstanceType eType);
  static std::unique_ptr<AutoInstanceData> CreateInstanceData(int64_t lUniqueID, eAutoInstanceType eType);
  // The added record; null (logged, the earlier record kept) for null or an id already held.
  AutoInstanceData* AddInstanceData(std::unique_ptr<AutoInstanceData> pAutoData);
  AutoInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicAutoInstanceData.Find(lUniqueID); }
  // The first record of that kind.
  AutoInstanceData* GetInstanceData(eAutoInstanceType eType) const;
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  void RemoveInstanceData(const AutoInstanceData* pAutoData);
  // Buying or receiving time: the kind's record (made and added when the player has none) ends
  // lAddTicks later by the shared subscription rule. Null only when a new record cannot be added.
  AutoInstanceData* ExtendInstanceData(eAutoInstanceType eType, int64_t lAddTicks, int64_t lNowTicks);
  // A stored record: read, not owed to the store again, added.
  AutoInstanceData* ReadData(const std::string& strJsonData);
  // A record from its column values: fresh and modified, added.
  AutoInstanceData* ReadData(int64_t lUniqueID, int64_t lEndTicks, eAutoInstanceType eType);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row: its columns read through the record's field table, then filed as a stored
  // record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // IAutoLevelUpRecords
  bool GetLevelUpEndTicks(int64_t& lEndTicks) const override;

 private:
  InstanceDictionary<AutoInstanceData> m_dicAutoInstanceData;
};
