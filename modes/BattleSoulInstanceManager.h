#pragma once
// One user's battle-soul runs (in practice one, for the ladder's default template) and, on the
// local game server only, the opponent a re-roll drew and the player has not yet taken or refused.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/InstanceDictionary.h"
#include "modes/BattleSoulInstanceData.h"

class BattleSoulTemplateData;

class BattleSoulInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::BATTLE_SOUL_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::BATTLE_SOUL_DATA; }

  // A new run bound to the template, held by no manager; none without a template.
  static std::unique_ptr<BattleSoulInstanceData> CreateInstanceData(const BattleSoulTemplateData* pTemplate);
  static std::unique_ptr<BattleSoulInstanceData> CreateInstanceData(int64_t lUniqueID,
                                                                    const BattleSoulTemplateData* pTemplate);

  const InstanceDictionary<BattleSoulInstanceData>& DIC_INSTANCE_DATA() const { return m_dicInstanceData; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicInstanceData.template ToList<BaseInstanceData>();
  }

  // The added run (marked); null for none or an id already held.
  BattleSoulInstanceData* AddInstanceData(std::unique_ptr<BattleSoulInstanceData> pData);
  // The id is owed to the store and the client as deleted when the run was held.
  void RemoveInstanceData(int64_t lUniqueID);
  BattleSoulInstanceData* GetInstanceData(int64_t lUniqueID) const { return m_dicInstanceData.Find(lUniqueID); }
  // The first run bound to that very template object.
  BattleSoulInstanceData* GetInstanceData(const BattleSoulTemplateData* pTemplate) const;
  // The first run whose template key is that key.
  BattleSoulInstanceData* GetInstanceData(std::string_view strTemplateKey) const;

  // A stored run: read, not owed to the store again, added.
  BattleSoulInstanceData* ReadData(const std::string& strJsonData);
  // A local-file row's values after the user id, filed as a stored run is; the four texts are
  // JSON objects, each read only when not empty.
  BattleSoulInstanceData* ReadData(int64_t lUniqueID, const std::string& strTemplateKey, int64_t lDateTicks,
                                   int32_t nStage, int32_t nBuyCount, int32_t nRefreshCount, int32_t nResetCount,
                                   const std::string& strEnemyInfo, const std::string& strRestHP,
                                   const std::string& strRestEnemyHP, const std::string& strClearData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;

  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override { return GetInstanceData(lUniqueID); }
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override { RemoveInstanceData(lUniqueID); }

  // A drawn opponent waiting for the player's choice; null for none. Never stored, never sent.
  const json::NodePtr& DIC_ENEMY_DUMMY() const { return m_dicEnemyDummy; }
  void DIC_ENEMY_DUMMY(json::NodePtr dicEnemy) { m_dicEnemyDummy = std::move(dicEnemy); }

 private:
  BattleSoulInstanceData* _ReadStored(std::unique_ptr<BattleSoulInstanceData> pData);

  InstanceDictionary<BattleSoulInstanceData> m_dicInstanceData;
  json::NodePtr m_dicEnemyDummy;
};
