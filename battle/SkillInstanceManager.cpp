/*
 * Keeps learned skills in two indexes: the id dictionary owns each record, and the per-character
 * lists hold plain pointers to the same records. Each reader builds a record, from JSON text, a
 * partner model, a file row or an answer, and passes it to AddSkill, which fills both indexes or
 * rejects a repeated id. Removal has to clear both indexes too.
 */
#include "battle/SkillInstanceManager.h"

#include <algorithm>

#include "core/VornaGlobal.h"
#include "platform/engine/Log.h"

std::unique_ptr<SkillInstanceData> SkillInstanceManager::CreateInstanceData(int64_t lCharacterID,
                                                                            std::string strSkillDataKey) {
  auto pSkillData = std::make_unique<SkillInstanceData>();
  pSkillData->TARGET_CHARACTER_ID(lCharacterID);
  pSkillData->SKILL_DATA_KEY(std::move(strSkillDataKey));
  return pSkillData;
}

std::unique_ptr<SkillInstanceData> SkillInstanceManager::CreateInstanceData(int64_t lUniqueID, int64_t lCharacterID,
                                                                            std::string strSkillDataKey) {
  auto pSkillData = std::make_unique<SkillInstanceData>(lUniqueID);
  pSkillData->TARGET_CHARACTER_ID(lCharacterID);
  pSkillData->SKILL_DATA_KEY(std::move(strSkillDataKey));
  return pSkillData;
}

SkillInstanceData* SkillInstanceManager::AddSkill(int64_t lCharacterID, std::unique_ptr<SkillInstanceData> pSkillData) {
  if (!pSkillData) return nullptr;
  const int64_t lUniqueID = pSkillData->UNIQUE_ID();
  // Taken before the move, which leaves pSkillData null.
  SkillInstanceData* pAdded = pSkillData.get();
  if (!m_dicSkillInstanceBySkillID.Add(lUniqueID, std::move(pSkillData))) {
    engine::Log("Skill record " + std::to_string(lUniqueID) + " is held already; the new record is dropped");
    return nullptr;
  }
  // Reached only once the dictionary has taken the record, so a rejected one leaves no dangling
  // pointer here. The list is chosen by the argument, not by the record's own character field.
  m_dicSkillInstanceByTargetID[lCharacterID].push_back(pAdded);
  return pAdded;
}

SkillInstanceData* SkillInstanceManager::ReadData(const std::string& strJsonData) {
  auto pSkillData = std::make_unique<SkillInstanceData>();
  pSkillData->Parse(strJsonData);
  // Read into a local first: within the AddSkill call, the order in which the arguments are
  // evaluated is not fixed, and the record may already have been moved away.
  const int64_t lCharacterID = pSkillData->TARGET_CHARACTER_ID();
  SkillInstanceData* pAdded = AddSkill(lCharacterID, std::move(pSkillData));
  if (pAdded) pAdded->FRESH_DATA(false);
  return pAdded;
}

SkillInstanceData* SkillInstanceManager::ReadData(const stPartnerSkillModel& model) {
  auto pSkillData = std::make_unique<SkillInstanceData>(model.id);
  pSkillData->TARGET_CHARACTER_ID(model.target_character);
  pSkillData->SKILL_DATA_KEY(model.skill_data);
  pSkillData->SKILL_LEVEL(model.level);
  pSkillData->MODIFIER(true);
  SkillInstanceData* pAdded = AddSkill(model.target_character, std::move(pSkillData));
  if (pAdded) pAdded->FRESH_DATA(true);
  return pAdded;
}

SkillInstanceData* SkillInstanceManager::ReadData(int64_t lUniqueID, int64_t lCharacterID,
                                                  const std::string& strSkillDataKey, int32_t nLevel) {
  std::unique_ptr<SkillInstanceData> pSkillData = CreateInstanceData(lUniqueID, lCharacterID, strSkillDataKey);
  pSkillData->SKILL_LEVEL(nLevel);
  return AddSkill(lCharacterID, std::move(pSkillData));
}

void SkillInstanceManager::RemoveInstanceData(int64_t lUniqueID) {
  // Id 0 is treated as no record, so nothing is looked up or removed for it.
  const SkillInstanceData* pSkillData = lUniqueID == 0 ? nullptr : GetSkill(lUniqueID);
  if (!pSkillData) return;
  // The record is listed under the character it was added for, which its own field may no
  // longer name after a re-read; every list is searched.
  for (auto& [lCharacterID, listSkill] : m_dicSkillInstanceByTargetID) {
    // The pointers go before the dictionary entry that owns the record. A list emptied here stays
    // in the map, so GetSkillList then returns an empty list, not null.
    std::erase(listSkill, pSkillData);
  }
  m_dicSkillInstanceBySkillID.Remove(lUniqueID);
}

const std::vector<SkillInstanceData*>* SkillInstanceManager::GetSkillList(int64_t lCharacterID) const {
  const auto it = m_dicSkillInstanceByTargetID.find(lCharacterID);
  return it == m_dicSkillInstanceByTargetID.end() ? nullptr : &it->second;
}

SkillInstanceData* SkillInstanceManager::GetSkill(int64_t lCharacterID, std::string_view strSkillDataKey) const {
  const std::vector<SkillInstanceData*>* pList = GetSkillList(lCharacterID);
  if (!pList) return nullptr;
  for (SkillInstanceData* pSkillData : *pList) {
    if (pSkillData->SKILL_DATA_KEY() == strSkillDataKey) return pSkillData;
  }
  return nullptr;
}

BaseInstanceData* SkillInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetSkill(lUniqueID); }

BaseInstanceData* SkillInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<SkillInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Done before AddSkill, which files the record under the id it carries at that moment.
  KeepAnswerID(*pData, lUniqueID);
  const int64_t lCharacterID = pData->TARGET_CHARACTER_ID();
  return AddSkill(lCharacterID, std::move(pData));
}

void SkillInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool SkillInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  using G = VornaGlobal;
  // Five columns are needed because index 4 is read below; column 0, the user id, is not used. A
  // row {7, 12, 3, key, 2} becomes record 12 of character 3 at level 2.
  if (listRow.size() < 5) return false;
  return ReadData(G::GetLong(_RowColumn(listRow, 1)), G::GetLong(_RowColumn(listRow, 2)),
                  G::GetString(_RowColumn(listRow, 3)), G::GetInteger(_RowColumn(listRow, 4))) != nullptr;
}
