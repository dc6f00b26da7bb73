#include "modes/DailyResetInstanceManager.h"

#include "core/VornaGlobal.h"

json::NodePtr DailyResetInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("INIT_DATE", json::Node::MakeInt(m_lInitDate));
  return node;
}

bool DailyResetInstanceManager::Parse(const json::NodePtr& nodeData) {
  if (!nodeData) return false;
  m_lInitDate = VornaGlobal::GetLong(nodeData, "INIT_DATE");
  return true;
}

stDBStatement DailyResetInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY = "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?)";
  statement.PARAMS.emplace_back(lUserID);
  statement.PARAMS.emplace_back(m_lInitDate);
  return statement;
}

void DailyResetInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  m_lInitDate = listRow.size() > 1 ? VornaGlobal::GetLong(listRow[1]) : 0;
}
