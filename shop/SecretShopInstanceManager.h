#pragma once
// One user's secret shop, at most one record per shop kind, and the stage clears that roll it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "shop/SecretShopInstanceData.h"

class UserData;

class SecretShopInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::SECRET_SHOP_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::SECRET_SHOP_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicSecretShopInstanceData.template ToList<BaseInstanceData>();
  }

  // False for null or when a record of that kind is held.
  bool AddInstanceData(std::unique_ptr<SecretShopInstanceData> pData);
  // The record of that kind, made empty with a fresh id when there is none.
  SecretShopInstanceData* AddInstanceData(eSecretShopDataType eType);
  SecretShopInstanceData* GetInstanceData(eSecretShopDataType eType) const;
  SecretShopInstanceData* GetInstanceData(int64_t lUniqueID) const {
    return m_dicSecretShopInstanceData.Find(lUniqueID);
  }
  // The id is owed to the store and the client as deleted when the record was held.
  void RemoveInstanceData(int64_t lUniqueID);
  // A stored record: read, not owed to the store again, added by kind.
  bool ReadStoreRecord(const std::string& strJsonData) override;
  // A file row, read as a stored record is.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // One stage clear, or n stages jumped, for every record.
  void IncreaseStageValue();
  void JumpStageValue(int32_t nStages);
  // Each record whose count reached the template in force rolls once (the surplus is dropped) and
  // shows its red point; true when any rolled.
  bool ChangeShopData(int32_t nAccountLevel);
  // Builds the shop anew, under a new id, when it is missing, was drawn from another loot table
  // than the template in force names, or its current list is short of the template's count while
  // that loot table could fill it; true when it was rebuilt. Without a template in force, or with
  // a loot table too small for the count, the record is kept as it is rather than rebuilt on
  // every pass.
  bool RefreshSecretPackage(const UserData& user);

 private:
  InstanceDictionary<SecretShopInstanceData> m_dicSecretShopInstanceData;
};
