#pragma once
// One user's mailbox: mails by id, each due for deletion on its own date.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "missions/PostBoxInstanceData.h"

class PostBoxInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::POSTBOX_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::POSTBOX_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;
  // The client keeps the deletion date in its own clock: "REST_DATE" counts from now.
  void ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) override;
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicPostBoxInstanceData.template ToList<BaseInstanceData>();
  }
  // The store form plus "REST_DATE": ticks left until the deletion date by the server clock.
  json::NodePtr ToAnswerDictionary(const BaseInstanceData& data) const override;

  const InstanceDictionary<PostBoxInstanceData>& DIC_POSTBOX_INSTANCE_DATA() const { return m_dicPostBoxInstanceData; }

  // A new mail with a fresh id, marked for the client and the store, added and returned.
  PostBoxInstanceData* AddInstanceData(std::string strTitle, std::string strDesc, int32_t nRewardType,
                                       std::string strRewardTKey, double dRewardCount, int64_t lDateToDelete);
  // The added record; null (logged, the earlier record kept) for null or an id already held.
  PostBoxInstanceData* AddInstanceData(std::unique_ptr<PostBoxInstanceData> pPostBoxData);
  PostBoxInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicPostBoxInstanceData.Find(lUniqueID); }
  // The id is owed to the store and the client as deleted when the mail was held.
  void RemoveInstanceData(int64_t lUniqueID);
  // The expiry pass: every mail whose deletion date is now or past is removed (each owed as
  // deleted). True when any was.
  bool RefreshPostBox();
  // A stored mail: read, not owed to the store again, added.
  PostBoxInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row: its columns read through the record's field table, then filed as a stored
  // record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

 private:
  InstanceDictionary<PostBoxInstanceData> m_dicPostBoxInstanceData;
  // Reused by every expiry pass.
  std::vector<int64_t> m_listExpired;
};
