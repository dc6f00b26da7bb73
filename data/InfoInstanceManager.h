#pragma once
// One user's statistics values, at most one record per kind. Reported values change a stored one
// by the kind's rule in "USER_INFO" (add, or keep the maximum).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InfoInstanceData.h"

class InfoInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::INFO_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override;
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::INFO_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;

  // In the order the records were filed; few kinds, so a list is searched.
  const std::vector<std::unique_ptr<InfoInstanceData>>& DIC_INFO_INSTANCE_DATA() const { return m_dicInfoInstanceData; }

  // A new record (new or given id), not filed.
  static std::unique_ptr<InfoInstanceData> CreateInstanceData();
  static std::unique_ptr<InfoInstanceData> CreateInstanceData(int64_t lUniqueID);

  // The filed record; null for null and (logged, the earlier record kept) for a kind already held.
  // Does not mark the manager.
  InfoInstanceData* AddInstanceData(std::unique_ptr<InfoInstanceData> pInfoInstanceData);
  // A stored record: read, not owed to the store again, filed. Null (logged) when its value is no
  // number.
  InfoInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row through the reader above.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;
  // A local-file row; null (logged) when the value text is no number.
  InfoInstanceData* ReadData(int64_t lDataID, eInfoDataType eInfoDataType, const std::string& strInfoValue);

  InfoInstanceData* GetInstanceData(eInfoDataType eInfoDataType) const;
  InfoInstanceData* GetInstanceData(int64_t lUniqueID) const;
  // 0 when the user has no record of the kind; no record is made.
  double GetInstanceDataValue(eInfoDataType eInfoDataType) const;
  // Files a new kind with the value as given; otherwise applies the kind's rule. Answers the
  // value afterwards. A value that is not finite changes nothing.
  double SetInstanceDataValue(eInfoDataType eInfoDataType, double dInfoValue);
  // The id is owed to the store and the client as deleted; an id no record has changes nothing.
  void RemoveInstanceData(int64_t lUniqueID);

 private:
  std::vector<std::unique_ptr<InfoInstanceData>> m_dicInfoInstanceData;
};
