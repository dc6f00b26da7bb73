#pragma once
// One user's speed-up time banks, at most one per speed kind.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "shop/SpeedInstanceData.h"

enum class eSpeedInfoKey : int32_t;

class SpeedInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::SPEED_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::SPEED_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicSpeedInstanceData.template ToList<BaseInstanceData>();
  }

  const InstanceDictionary<SpeedInstanceData>& DIC_SPEED_INSTANCE_DATA() const { return m_dicSpeedInstanceData; }

  // A new empty bank with a fresh id; not added.
  static std::unique_ptr<SpeedInstanceData> CreateInstanceData() { return std::make_unique<SpeedInstanceData>(); }
  static std::unique_ptr<SpeedInstanceData> CreateInstanceData(int64_t lUniqueID) {
    return std::make_unique<SpeedInstanceData>(lUniqueID);
  }
  // The added bank; null for null or an id already held.
  SpeedInstanceData* AddInstanceData(std::unique_ptr<SpeedInstanceData> pSpeedData);
  SpeedInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicSpeedInstanceData.Find(lUniqueID); }
  // The first bank of that SPEED_INFO key.
  SpeedInstanceData* GetInstanceData(std::string_view strSpeedInfoKey) const;
  SpeedInstanceData* GetInstanceData(eSpeedInfoKey eKey) const;
  // The bank to apply: the one with time left whose SPEED_INFO row is fastest, the earlier of
  // equals; a bank naming no row, or a row of speed 0 or below, is never chosen. Null for none.
  SpeedInstanceData* GetFastInstanceData() const;
  // The client's report of a bank it drained, read into the bank of that id; false, changing
  // nothing, for an id not held or a report the bank refuses.
  bool ReplaceSpeedDictionary(int64_t lUniqueID, const json::NodePtr& nodeData);
  // The id is owed to the store and the client as deleted when the bank was held.
  void RemoveInstanceData(int64_t lUniqueID);
  // A stored bank: read, not owed to the store again, added.
  SpeedInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row: its columns read through the record's field table, then filed as a stored
  // record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // The player's switch that lets boosts apply. Kept in memory only: every start allows them.
  bool USE() const { return m_bUse; }
  void USE(bool bUse) { m_bUse = bUse; }

 private:
  InstanceDictionary<SpeedInstanceData> m_dicSpeedInstanceData;
  bool m_bUse = true;
};
