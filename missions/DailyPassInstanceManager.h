#pragma once
// One user's daily-pass records.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "missions/DailyPassInstanceData.h"

class DailyPassInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::DAILY_PASS_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::DAILY_PASS_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicDailyPassInstanceData.template ToList<BaseInstanceData>();
  }

  const InstanceDictionary<DailyPassInstanceData>& DIC_DAILY_PASS_INSTANCE_DATA() const {
    return m_dicDailyPassInstanceData;
  }

  // A new pass bound to the template, with a fresh or the given id; not added. Null for no template.
  static std::unique_ptr<DailyPassInstanceData> CreateInstanceData(const DailyPassTemplateData* pTemplate);
  static std::unique_ptr<DailyPassInstanceData> CreateInstanceData(int64_t lUniqueID,
                                                                   const DailyPassTemplateData* pTemplate);
  // The added pass; null for null or an id already held.
  DailyPassInstanceData* AddInstanceData(std::unique_ptr<DailyPassInstanceData> pPassData);
  DailyPassInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicDailyPassInstanceData.Find(lUniqueID); }
  // The first pass of that template key.
  DailyPassInstanceData* GetInstanceData(std::string_view strTemplateKey) const;
  // The id is owed to the store and the client as deleted when the pass was held.
  void RemoveInstanceData(int64_t lUniqueID);
  // A stored pass: read, not owed to the store again, added.
  DailyPassInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row: its columns read through the record's field table, then filed as a stored
  // record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

 private:
  InstanceDictionary<DailyPassInstanceData> m_dicDailyPassInstanceData;
};
