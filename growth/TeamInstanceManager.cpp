/*
 * Owns the teams of one user in a dictionary keyed by team id and turns JSON text, file rows and
 * client edits into records there. Every path that adds a team ends in AddInstanceData, which
 * files it under the id the record carries at that moment, so the id must be settled before the
 * call. Client edits are matched by kind instead of id.
 */
#include "growth/TeamInstanceManager.h"

#include "core/VornaGlobal.h"

std::unique_ptr<TeamInstanceData> TeamInstanceManager::CreateInstanceData(eTeamInstanceType eType) {
  auto pTeamData = std::make_unique<TeamInstanceData>();
  pTeamData->TEAM_INSTANCE_TYPE(eType);
  return pTeamData;
}

std::unique_ptr<TeamInstanceData> TeamInstanceManager::CreateInstanceData(int64_t lUniqueID, eTeamInstanceType eType) {
  auto pTeamData = std::make_unique<TeamInstanceData>(lUniqueID);
  pTeamData->TEAM_INSTANCE_TYPE(eType);
  return pTeamData;
}

bool TeamInstanceManager::AddInstanceData(std::unique_ptr<TeamInstanceData> pTeamData) {
  if (!pTeamData) return false;
  // Read into a local first: the order in which call arguments are evaluated is not fixed, so the
  // pointer could already be moved from. A team the dictionary refuses is destroyed with the
  // argument, and pointers to it die too.
  const int64_t lUniqueID = pTeamData->UNIQUE_ID();
  return m_dicTeamInstanceData.Add(lUniqueID, std::move(pTeamData));
}

// A linear walk, as the dictionary is keyed by id. Pass the enum itself: a plain number such as
// 500 selects the overload that looks up a team id.
TeamInstanceData* TeamInstanceManager::GetInstanceData(eTeamInstanceType eType) const {
  for (const auto& [lUniqueID, pTeamData] : m_dicTeamInstanceData) {
    if (pTeamData->TEAM_INSTANCE_TYPE() == eType) return pTeamData.get();
  }
  return nullptr;
}

bool TeamInstanceManager::ReadData(const std::string& strText) {
  auto pTeamData = std::make_unique<TeamInstanceData>();
  pTeamData->Parse(strText);
  pTeamData->FRESH_DATA(false);
  return AddInstanceData(std::move(pTeamData));
}

bool TeamInstanceManager::ReadData(int64_t lUniqueID, int32_t nTeamType, int32_t nPreset,
                                   const std::string& strCharacterList) {
  // Starts from an empty record, so the appending ParseCharacterList leaves exactly the row's
  // members.
  auto pTeamData = CreateInstanceData(lUniqueID, static_cast<eTeamInstanceType>(nTeamType));
  pTeamData->SELECT_EQUIP_INSTANCE_TYPE(static_cast<eItemStorageType>(nPreset));
  pTeamData->ParseCharacterList(strCharacterList);
  return AddInstanceData(std::move(pTeamData));
}

TeamInstanceData* TeamInstanceManager::ReplaceTeamDictionary(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return nullptr;
  const auto eType = static_cast<eTeamInstanceType>(VornaGlobal::GetInteger(nodeData, "TYPE"));
  TeamInstanceData* pTeamData = GetInstanceData(eType);
  if (!pTeamData) {
    auto pNewTeam = CreateInstanceData(eType);
    // Taken before the move, which leaves pNewTeam empty.
    pTeamData = pNewTeam.get();
    AddInstanceData(std::move(pNewTeam));
  }
  // Saved before Parse, which reads the sent id into the record. If team 42 is held for kind 500
  // and the client sends id 7 with kind 500 and members 3, 4, team 42 ends up with members 3, 4
  // and is still found under 42.
  const int64_t lUniqueID = pTeamData->UNIQUE_ID();
  pTeamData->Parse(nodeData);
  // The server's id wins over the one the client sent; the team stays under its key.
  pTeamData->UNIQUE_ID(lUniqueID);
  return pTeamData;
}

BaseInstanceData* TeamInstanceManager::GetAnswerRecord(int64_t lUniqueID) const { return GetInstanceData(lUniqueID); }

BaseInstanceData* TeamInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<TeamInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // After Parse, which may have read an id from the value, and before the add, which uses the
  // record's id as its key.
  KeepAnswerID(*pData, lUniqueID);
  TeamInstanceData* pTeam = pData.get();
  // The raw pointer is handed out only when the dictionary took the record; otherwise the record
  // is already destroyed.
  return AddInstanceData(std::move(pData)) ? pTeam : nullptr;
}

void TeamInstanceManager::RemoveAnswerRecord(int64_t lUniqueID) { RemoveInstanceData(lUniqueID); }

bool TeamInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  using G = VornaGlobal;
  // Column 0 is the user id and is not read; columns 1 to 4 are id, kind, preset and members.
  // Columns beyond the fifth are ignored.
  if (listRow.size() < 5) return false;
  return ReadData(G::GetLong(_RowColumn(listRow, 1)), G::GetInteger(_RowColumn(listRow, 2)),
                  G::GetInteger(_RowColumn(listRow, 3)), G::GetString(_RowColumn(listRow, 4)));
}
