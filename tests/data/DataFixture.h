#pragma once
// Data-model tests: a fresh world and managers (CoreFixture) plus a game-data file built in
// memory from inline tables, so managers read their tables the way they do at start-up.

#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "support/CoreFixture.h"

class DataFixture : public CoreFixture {
 protected:
  // Replaces the game-data file with these (table key, table text) pairs.
  static void LoadTables(const std::vector<std::pair<std::string, std::string>>& listTables) {
    std::string strFile = "{";
    for (const auto& [strKey, strText] : listTables) {
      if (strFile.size() > 1) strFile += ',';
      strFile.append("\"").append(GameDataManager::PackText(strKey)).append("\":\"");
      strFile.append(GameDataManager::PackText(strText)).append("\"");
    }
    strFile += '}';
    ASSERT_TRUE(GameDataManager::Instance()->_LoadData(strFile));
  }

  bool LoggedContaining(std::string_view strPart) const {
    for (const auto& str : m_listLog) {
      if (str.find(strPart) != std::string::npos) return true;
    }
    return false;
  }
};
