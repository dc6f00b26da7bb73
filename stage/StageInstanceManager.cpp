/*
 * Owns the player's stage records and finds them by id or by episode and act. Records made new,
 * read from stored text, rebuilt from a row or taken from an answer are each completed first and
 * then pass through the one AddStageInstanceData that takes ownership, which refuses a duplicate
 * id and fills both indexes. The campaign team is separate: it is the manager's own stored value,
 * with its own row and JSON form.
 */
#include "stage/StageInstanceManager.h"

#include "core/VornaGlobal.h"
#include "data/ComponentFactory.h"
#include "platform/engine/Log.h"
#include "stage/StageManager.h"

StageInstanceData* StageInstanceManager::AddStageInstanceData(std::unique_ptr<StageInstanceData> pStageData) {
  if (!pStageData) return nullptr;
  // The id and the raw pointer are taken first, because the unique_ptr is empty once it has been
  // moved from.
  const int64_t lUniqueID = pStageData->UNIQUE_ID();
  StageInstanceData* pAdded = pStageData.get();
  if (!m_dicStage.Add(lUniqueID, std::move(pStageData))) {
    engine::Log("Stage record " + std::to_string(lUniqueID) + " is held already; the new record is dropped");
    return nullptr;
  }
  // This index only borrows the record, which m_dicStage owns. It files by the episode id held at
  // this moment, so a later change of EPISODE_ID would leave the record under the old episode.
  m_dicEpisodeStage[pAdded->EPISODE_ID()].push_back(pAdded);
  return pAdded;
}

StageInstanceData* StageInstanceManager::AddStageInstanceData(int32_t nEpisodeID, int32_t nActID) {
  auto pStageData = std::make_unique<StageInstanceData>();
  pStageData->EPISODE_ID(nEpisodeID);
  pStageData->ACT_ID(nActID);
  // Runs before the add, so a record for an unknown act never reaches the indexes.
  if (!pStageData->InitData()) {
    engine::Log("No stage template for episode " + std::to_string(nEpisodeID) + " act " + std::to_string(nActID) +
                "; no progress record made");
    return nullptr;
  }
  return AddStageInstanceData(std::move(pStageData));
}

StageInstanceData* StageInstanceManager::GetStageInstanceData(const StageTemplateData* pTemplate) const {
  return pTemplate ? GetStageInstanceData(pTemplate->EPISODE_ID(), pTemplate->ACT_ID()) : nullptr;
}

StageInstanceData* StageInstanceManager::GetStageInstanceData(int32_t nEpisodeID, int32_t nActID) const {
  const auto it = m_dicEpisodeStage.find(nEpisodeID);
  if (it == m_dicEpisodeStage.end()) return nullptr;
  // A scan in the order of adding: two records of the same act can both be held under different
  // ids, and the earlier one is answered.
  for (StageInstanceData* pStageData : it->second) {
    if (pStageData->ACT_ID() == nActID) return pStageData;
  }
  return nullptr;
}

const std::vector<StageInstanceData*>* StageInstanceManager::GetStageInstanceList(int32_t nEpisodeID) const {
  const auto it = m_dicEpisodeStage.find(nEpisodeID);
  // Points at the live list. Adding a record to the same episode may reallocate it, so do not add
  // while iterating.
  return it == m_dicEpisodeStage.end() ? nullptr : &it->second;
}

StageInstanceData* StageInstanceManager::ReadData(const std::string& strJsonData) {
  auto pStageData = std::make_unique<StageInstanceData>();
  // The record's id comes from the text, so it is known only after this call; the add below needs
  // it.
  pStageData->Parse(strJsonData);
  pStageData->FRESH_DATA(false);
  return AddStageInstanceData(std::move(pStageData));
}

StageInstanceData* StageInstanceManager::ReadData(int64_t lUniqueID, int32_t nEpisodeID, int32_t nActID, int32_t nStage,
                                                  int32_t nClearCount, int64_t lStartTicks,
                                                  const std::string& strComponentData) {
  auto pStageData = std::make_unique<StageInstanceData>(lUniqueID);
  pStageData->EPISODE_ID(nEpisodeID);
  pStageData->ACT_ID(nActID);
  pStageData->CURRENT_STAGE(nStage);
  pStageData->CLEAR_COUNT(nClearCount);
  pStageData->START_TICKS(lStartTicks);
  // Needs the ids set above. Linking does not cap the stage: a stored 150 stays 150 even if the
  // act ends at 100.
  pStageData->LinkTemplate();
  ComponentFactory::ParseComponentToInstanceData(pStageData.get(), strComponentData);
  return AddStageInstanceData(std::move(pStageData));
}

bool StageInstanceManager::ReadManager(const std::string& strJsonData) { return Parse(strJsonData); }

void StageInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  // A row too short to hold the team column leaves the current team as it is.
  if (listRow.size() < 2) return;
  CAMPAIGN_TEAM_INSTANCE_TYPE(VornaGlobal::GetInteger(listRow[1]));
}

stDBStatement StageInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  // SQL cannot bind a table name as a parameter, so it is joined into the text; the two values are
  // bound in column order. OR REPLACE lets a repeated save overwrite the row that has the same
  // key.
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?)";
  statement.PARAMS.emplace_back(lUserID);
  statement.PARAMS.emplace_back(static_cast<int64_t>(m_CampaignTeamType));
  return statement;
}

json::NodePtr StageInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("CAMPAIGN_TEAM", json::Node::MakeInt(m_CampaignTeamType));
  return node;
}

bool StageInstanceManager::Parse(const json::NodePtr& nodeData) {
  // Without a node the team is neither changed nor marked.
  if (!nodeData) return false;
  CAMPAIGN_TEAM_INSTANCE_TYPE(VornaGlobal::GetInteger(nodeData, "CAMPAIGN_TEAM"));
  return true;
}

bool StageInstanceManager::GetCampaignCurrentStage(int32_t& nCurrentStage) const {
  const StageInstanceData* pStageData = GetStageInstanceData(NORMAL_EPISODE_ID, NORMAL_ACT_ID);
  // The caller's number is left untouched when the campaign has no record yet, so test the answer
  // before using it.
  if (!pStageData) return false;
  nCurrentStage = pStageData->CURRENT_STAGE();
  return true;
}

BaseInstanceData* StageInstanceManager::GetAnswerRecord(int64_t lUniqueID) const {
  return GetStageInstanceData(lUniqueID);
}

BaseInstanceData* StageInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pData = std::make_unique<StageInstanceData>(lUniqueID);
  (void)pData->Parse(value);
  // Comes after Parse, which reads the record's "ID" field, and before the add, which files the
  // record under the id it then has.
  KeepAnswerID(*pData, lUniqueID);
  return AddStageInstanceData(std::move(pData));
}

bool StageInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  using G = VornaGlobal;
  // Eight columns are needed: 0 is the user id, which is not read here, and 1 to 7 are the
  // record's fields in the order of StageInstanceData::FIELDS(). A full row still answers false
  // when its id is already held.
  if (listRow.size() < 8) return false;
  return ReadData(G::GetLong(_RowColumn(listRow, 1)), G::GetInteger(_RowColumn(listRow, 2)),
                  G::GetInteger(_RowColumn(listRow, 3)), G::GetInteger(_RowColumn(listRow, 4)),
                  G::GetInteger(_RowColumn(listRow, 5)), G::GetLong(_RowColumn(listRow, 6)),
                  G::GetString(_RowColumn(listRow, 7))) != nullptr;
}
