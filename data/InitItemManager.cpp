/*
 * Reads the "INIT_DATA" table into lists of starting data for portraits, characters, items, teams,
 * speed-ups, post and tombs. One loader walks the sheets and picks a row reader by sheet name, and
 * the reader appends to its own list. Rows are kept in file order without a check for repeats, so
 * a second load would append the rows again.
 */
#include "data/InitItemManager.h"

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"

namespace {

// Goes through GetSpeedInfoKeyName so that the spelling is held in one place. "DEFAULT" is a speed
// row but no enumerator, so it does not match here.
bool TryParseSpeedKey(std::string_view strName, eSpeedInfoKey& eKey) {
  for (const eSpeedInfoKey eNamed : {eSpeedInfoKey::DOUBLE, eSpeedInfoKey::TRIPLE}) {
    if (GetSpeedInfoKeyName(eNamed) == strName) {
      eKey = eNamed;
      return true;
    }
  }
  return false;
}

}  // namespace

void InitItemManager::InitData() {
  LoadDataFile(VornaString::INIT_DATA, DataFileLoaderFunc::Bind(this, &InitItemManager::_LoadInitData));
}

void InitItemManager::_LoadInitData(const std::string& strText) {
  // Empty text is passed over silently, while text that is broken or has another root is logged.
  if (strText.empty()) return;
  json::stParseResult parsed = json::Parse(strText);
  // Ok() is tested first, so the node is looked at only after a successful parse.
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) {
    LogTableError(VornaString::INIT_DATA, {}, "root is not a JSON object; nothing read");
    return;
  }
  using Reader = void (InitItemManager::*)(const json::NodePtr&);
  struct stSheet {
    std::string_view m_strName;
    Reader m_fnRead;
  };
  // Adding a sheet takes a reader and one entry here. Sheets with a name not listed are ignored.
  static constexpr stSheet kSheets[] = {
      {"INIT_PORTRAIT", &InitItemManager::_ReadPortrait}, {"INIT_CHARACTER", &InitItemManager::_ReadCharacter},
      {"INIT_ITEM", &InitItemManager::_ReadItem},         {"INIT_TEAM", &InitItemManager::_ReadTeam},
      {"INIT_SPEED", &InitItemManager::_ReadSpeed},       {"INIT_POST_BOX", &InitItemManager::_ReadPostBox},
      {"INIT_TOMB", &InitItemManager::_ReadTomb},
  };
  for (const auto& [strSheet, sheet] : parsed.m_Node->Members()) {
    if (!sheet || !sheet->IsArray()) continue;
    for (const stSheet& known : kSheets) {
      if (known.m_strName != strSheet) continue;
      for (const json::NodePtr& element : sheet->Elements()) {
        // Null rows are filtered out here, so the readers always receive a node that is present.
        if (element && !element->IsNull()) (this->*known.m_fnRead)(element);
      }
      break;
    }
  }
}

void InitItemManager::_ReadPortrait(const json::NodePtr& nodeData) {
  m_listInitPortrait.push_back({VornaGlobal::GetString(nodeData, "PORTRAIT_TEMPLATE_TKEY")});
}

// Template ids are stored as text and not checked against any other table at this point; the same
// holds for the item, team, post and tomb readers.
void InitItemManager::_ReadCharacter(const json::NodePtr& nodeData) {
  stInitCharacterData data;
  data.CHARACTER_TEMPLATE_KEY = VornaGlobal::GetString(nodeData, "CHARACTER_TEMPLATE_ID");
  data.CHARACTER_RANK = VornaGlobal::GetInteger(nodeData, "RANK");
  data.CHARACTER_ENHANCE = VornaGlobal::GetInteger(nodeData, "ENHANCE");
  data.CHARACTER_LEVEL = VornaGlobal::GetInteger(nodeData, "LEVEL");
  m_listInitCharacter.push_back(std::move(data));
}

void InitItemManager::_ReadItem(const json::NodePtr& nodeData) {
  stInitItemData data;
  data.ITEM_TEMPLATE_KEY = VornaGlobal::GetString(nodeData, "ITEM_TEMPLATE_ID");
  data.ITEM_LEVEL = VornaGlobal::GetInteger(nodeData, "ITEM_LEVEL");
  data.ITEM_SUPER_LEVEL = VornaGlobal::GetInteger(nodeData, "ITEM_SUPER_LEVEL");
  data.COUNT = VornaGlobal::GetDouble(nodeData, "COUNT");
  m_listInitItem.push_back(std::move(data));
}

void InitItemManager::_ReadTeam(const json::NodePtr& nodeData) {
  stInitTeamData data;
  data.TEAM_INSTANCE_TYPE = VornaGlobal::GetInteger(nodeData, "TEAM_TYPE");
  if (const json::NodePtr arrList = VornaGlobal::GetArray(nodeData, "CHAR_LIST")) {
    for (const json::NodePtr& element : arrList->Elements()) {
      // Elements that are not text, or are empty, are left out and later ones move up: ["A", "",
      // "B"] gives two members, with "B" second. Positions in the list therefore need not match
      // those in the file.
      std::string strKey = element && element->IsString() ? element->AsString() : std::string();
      if (!strKey.empty()) data.LIST_CHARACTER_TEMPLATE.push_back(std::move(strKey));
    }
  }
  m_listInitTeamData.push_back(std::move(data));
}

void InitItemManager::_ReadSpeed(const json::NodePtr& nodeData) {
  stInitSpeed data;
  // A row with an unknown speed name is dropped whole, before anything is appended.
  if (!TryParseSpeedKey(VornaGlobal::GetString(nodeData, "SPEED_ID"), data.SPEED_KEY)) return;
  data.MINUTES = VornaGlobal::GetFloat(nodeData, "MINUTE");
  m_listInitSpeed.push_back(data);
}

void InitItemManager::_ReadPostBox(const json::NodePtr& nodeData) {
  stInitPostBox data;
  data.TITLE = VornaGlobal::GetString(nodeData, "TITLE");
  data.DESC = VornaGlobal::GetString(nodeData, "DESC");
  data.ITEM_TEMPLATE_KEY = VornaGlobal::GetString(nodeData, "ITEM_TEMPLATE_ID");
  data.COUNT = VornaGlobal::GetDouble(nodeData, "COUNT");
  // The JSON name is plain "TYPE", although the field is POST_TYPE.
  data.POST_TYPE = VornaGlobal::GetInteger(nodeData, "TYPE");
  m_listInitPostBox.push_back(std::move(data));
}

void InitItemManager::_ReadTomb(const json::NodePtr& nodeData) {
  stInitTombData data;
  data.TOMB_TEMPLATE_KEY = VornaGlobal::GetString(nodeData, "TOMB_TKEY");
  data.ACCOUNT_LEVEL = VornaGlobal::GetInteger(nodeData, "ACCOUNT_LEVEL");
  m_listInitTomb.push_back(std::move(data));
}
