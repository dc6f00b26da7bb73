#pragma once
// One user's characters, in the order they were added: lookups by id, by kind and by template,
// the hero and pillager lists, and the placement of characters in the equipment presets.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseInstanceManager.h"
#include "data/CharacterDataClient.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterTypes.h"
#include "data/InstanceDictionary.h"
#include "data/ItemTypes.h"

class CharacterInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::CHARACTER_MANAGER; }
  std::vector<BaseInstanceData*> GetInstanceDataList() const override {
    return m_dicCharacterInstanceData.template ToList<BaseInstanceData>();
  }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::CHARACTER_DATA; }
  // The client's copy (see BaseInstanceManager).
  BaseInstanceData* GetAnswerRecord(int64_t lUniqueID) const override;
  BaseInstanceData* AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) override;
  void RemoveAnswerRecord(int64_t lUniqueID) override;

  const InstanceDictionary<CharacterInstanceData>& DIC_CHARACTER_INSTANCE_DATA() const {
    return m_dicCharacterInstanceData;
  }

  // A new record of the template with its components at their defaults and the template's rank;
  // not added.
  static std::unique_ptr<CharacterInstanceData> CreateInstanceData(const CharacterTemplateData* pTemplate);
  static std::unique_ptr<CharacterInstanceData> CreateInstanceData(int64_t lUniqueID,
                                                                   const CharacterTemplateData* pTemplate);

  // The added record; null (logged, the earlier record kept, this one dropped) for null or an id
  // already held. Marks the manager.
  CharacterInstanceData* AddCharacter(std::unique_ptr<CharacterInstanceData> pInstanceData);
  // Drops the record of lReplacedUniqueID when held, then files pInstanceData under its own id,
  // replacing a record held there. Marks the manager.
  CharacterInstanceData* ReplaceCharacter(int64_t lReplacedUniqueID,
                                          std::unique_ptr<CharacterInstanceData> pInstanceData);
  // No deleted id is recorded: the client removes what it was told to.
  void RemoveCharacter(int64_t lUniqueID);

  CharacterInstanceData* GetCharacter(int64_t lUniqueID) const { return m_dicCharacterInstanceData.Find(lUniqueID); }
  // The first record whose template is of that kind.
  CharacterInstanceData* GetCharacter(eCharacterType eType) const;
  // The first record with a template and that key; null for "".
  CharacterInstanceData* GetCharacter(std::string_view strCharacterTemplateKey) const;
  // One key per record, in order; the same list is refilled at every call.
  const std::vector<std::string>& GetHaveCharacterTemplateList();
  // Heroes (kinds 2 to 49) in order; records without a template are left out.
  std::vector<CharacterInstanceData*> GetDeathKnightList() const;
  // Tomb pillagers, highest template priority first.
  std::vector<CharacterInstanceData*> GetPillagerList() const;
  // The first record whose placement holds every given bit (any record for INVENTORY).
  CharacterInstanceData* GetEquipCharacter(eItemStorageType eStorageType) const;
  void UnEquipCharacter(eItemStorageType eStorageType);

  // A stored record: read, not owed to the store again (still owed to the client), added.
  CharacterInstanceData* ReadData(const std::string& strJsonData);
  bool ReadStoreRecord(const std::string& strJsonData) override { return ReadData(strJsonData) != nullptr; }
  // A local-file row through the reader above.
  bool ReadRowRecord(const std::vector<AnyValue>& listRow) override;
  // A partner-service record, owed to the store; nothing when its key names no template.
  CharacterInstanceData* ReadData(const CharacterDataClient& characterDataClient, int32_t nIndex);
  // A local-file row.
  CharacterInstanceData* ReadData(int64_t lDataID, const std::string& strTemplateID, const std::string& strStorageType,
                                  const std::string& strComponentData);

 private:
  InstanceDictionary<CharacterInstanceData> m_dicCharacterInstanceData;
  std::vector<std::string> listTemplateKey;
};
