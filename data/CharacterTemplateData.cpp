/*
 * Builds the static character data from parsed JSON. The template constructor walks the node's
 * members once, turns each name into an eField through a shared index and stores the value in the
 * matching member. The two side tables are filled by Parse and LoadData, and their getters then
 * search what was stored by rank, row index or item key. A failed search yields an empty result
 * and no error, so callers have to check for it.
 */
#include "data/CharacterTemplateData.h"

#include <unordered_map>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/text/TextHash.h"

namespace {

// Every element is taken as text, empty ones included; a value that is not an array gives none.
std::vector<std::string> ReadTextList(const json::NodePtr& array) {
  std::vector<std::string> list;
  if (!array->IsArray()) return list;
  list.reserve(array->Size());
  for (const json::NodePtr& element : array->Elements()) list.push_back(element->AsString());
  return list;
}

// Links a JSON member name to a case in the template constructor. A new field needs an enumerator
// here, an entry in FieldIndex and a case in the switch; without the entry its member is skipped
// as unknown.
enum class eField {
  SHEET,
  HAVE_SHEET,
  LEVEL_BONUS,
  CONSTANT_UPGRADE_COST,
  SYMBOL,
  COLOR_SYMBOL,
  NICK_NAME,
  DESC_1,
  DESC_2,
  NAME,
  GROUP,
  PRIORITY,
  DEFAULT_RANK,
  CHARACTER_TYPE,
  CHARACTER_SIZE,
  AI,
  NORMAL_ATTACK,
  SKILL,
  PASSIVE,
  COMPONENT,
};

// Built on the first call and then shared by every template. The keys are views that own no text,
// so the strings behind them must live as long as the map.
const std::unordered_map<std::string_view, eField, text::TextHasher>& FieldIndex() {
  static const std::unordered_map<std::string_view, eField, text::TextHasher> s_dicField = {
      {"SHEET", eField::SHEET},
      {VornaString::HAVE_SHEET, eField::HAVE_SHEET},
      {VornaString::LEVEL_BONUS, eField::LEVEL_BONUS},
      {"CONSTANT_UPGRADE_COST", eField::CONSTANT_UPGRADE_COST},
      {"SYMBOL", eField::SYMBOL},
      {"COLOR_SYMBOL", eField::COLOR_SYMBOL},
      {"NICK_NAME", eField::NICK_NAME},
      {"DESC_1", eField::DESC_1},
      {"DESC_2", eField::DESC_2},
      {"NAME", eField::NAME},
      {"GROUP", eField::GROUP},
      {"PRIORITY", eField::PRIORITY},
      {"DEFAULT_RANK", eField::DEFAULT_RANK},
      {"CHARACTER_TYPE", eField::CHARACTER_TYPE},
      {"CHARACTER_SIZE", eField::CHARACTER_SIZE},
      {"AI", eField::AI},
      {"NORMAL_ATTACK", eField::NORMAL_ATTACK},
      {"SKILL", eField::SKILL},
      {"PASSIVE", eField::PASSIVE},
      {VornaString::COMPONENT, eField::COMPONENT},
  };
  return s_dicField;
}

}  // namespace

// One pass over the node's members, each dispatched to its field, instead of a lookup per field.
// It reads what the typed getters read: the last member of a name wins and a null member (or a
// missing one) leaves the default.
CharacterTemplateData::CharacterTemplateData(std::string strKey, const json::NodePtr& nodeData)
    : m_strKey(std::move(strKey)) {
  // Set ahead of the null check, so a template without a node also ends at 0 and not at the
  // initial 1 of the member.
  m_DefaultRank = 0;  // a missing "DEFAULT_RANK" reads as 0, like every other missing number
  if (!nodeData) return;
  const auto& dicField = FieldIndex();
  for (const auto& [strName, value] : nodeData->Members()) {
    const auto it = dicField.find(strName);
    // Names outside the index are passed over, so the data may carry extra members.
    if (it == dicField.end()) continue;
    switch (it->second) {
      case eField::SHEET:
        m_strSheetName = value->AsString();
        break;
      case eField::HAVE_SHEET:
        // The data calls this sheet HAVE_SHEET, while the rest of the program reads it through
        // EQUIP_SHEET_NAME().
        m_strEquipSheetName = value->AsString();
        break;
      case eField::LEVEL_BONUS:
        m_strLevelBonusSheetName = value->AsString();
        break;
      case eField::CONSTANT_UPGRADE_COST:
        m_strConstantUpgradeCost = value->AsString();
        break;
      case eField::SYMBOL:
        m_strSymbol = value->AsString();
        break;
      case eField::COLOR_SYMBOL:
        m_strColorSymbol = value->AsString();
        break;
      case eField::NICK_NAME:
        m_strNickName = value->AsString();
        break;
      case eField::DESC_1:
        m_strDesc1 = value->AsString();
        break;
      case eField::DESC_2:
        m_strDesc2 = value->AsString();
        break;
      case eField::NAME:
        m_strName = value->AsString();
        break;
      case eField::GROUP:
        m_strGroup = value->AsString();
        break;
      case eField::PRIORITY:
        m_nPriority = value->AsInt();
        break;
      case eField::DEFAULT_RANK:
        m_DefaultRank = value->AsInt();
        break;
      case eField::CHARACTER_TYPE:
        // Not checked against the named values. A 30 has no enumerator, yet it is kept, and
        // IsHeroType then counts it as a hero because 30 < 50.
        m_CharacterType = static_cast<eCharacterType>(value->AsInt());
        break;
      case eField::CHARACTER_SIZE:
        m_CharacterSize = static_cast<eCharacterSizeType>(value->AsInt());
        break;
      case eField::AI: {
        eAIType eAI = eAIType::NONE;
        // Only text can match: the number 22 gives NONE even though PET_AI is 22. An unknown name
        // also stores NONE, so a repeated "AI" member that cannot be read overrides an earlier
        // good one.
        m_AIType = value->IsString() && TryParseAIType(value->StringView(), eAI) ? eAI : eAIType::NONE;
        break;
      }
      case eField::NORMAL_ATTACK:
        // Assigns a whole new list, so a repeated member replaces the earlier entries and does not
        // extend them.
        m_listNormalAttack = ReadTextList(value);
        break;
      case eField::SKILL:
        m_listSkill = ReadTextList(value);
        break;
      case eField::PASSIVE:
        m_listPassive = ReadTextList(value);
        break;
      case eField::COMPONENT:
        m_listComponent = ReadTextList(value);
        break;
    }
  }
}

// The identifier is stored even when there are no rows. The maps are not cleared, so a second call
// merges its rows over those already held.
void CharacterInfoTable::Parse(const std::string& characterTID, const json::NodePtr& arrNodeData) {
  m_CharacterTID = characterTID;
  if (!arrNodeData) return;
  for (const json::NodePtr& row : arrNodeData->Elements()) {
    if (row->IsNull()) continue;
    const int32_t nRank = VornaGlobal::GetInteger(row, "RANK");
    // Icon and skin are stored per rank even when empty: rows (1, "a") and (1, "") leave rank 1
    // with "". The two values below belong to the whole character, and there an empty text never
    // replaces an earlier one.
    m_dicIconName[nRank] = VornaGlobal::GetString(row, "ICON");
    m_dicSkinName[nRank] = VornaGlobal::GetString(row, "SKIN");
    std::string strPrefab = VornaGlobal::GetString(row, "PREFAB_CHARACTER_GET");
    if (!strPrefab.empty()) m_strPrefabCharacterGet = std::move(strPrefab);
    std::string strSkillIcon = VornaGlobal::GetString(row, "ICON_SKILL_COOL_TIME");
    if (!strSkillIcon.empty()) m_strSkillIcon = std::move(strSkillIcon);
  }
}

// Uses find because operator[] would insert a rank and cannot be called on a const map. An empty
// result can mean either no row or a row with an empty icon.
std::string CharacterInfoTable::GetIconName(int32_t nRank) const {
  const auto it = m_dicIconName.find(nRank);
  return it == m_dicIconName.end() ? std::string() : it->second;
}

std::string CharacterInfoTable::GetSkinName(int32_t nRank) const {
  const auto it = m_dicSkinName.find(nRank);
  return it == m_dicSkinName.end() ? std::string() : it->second;
}

// Appends to the list without clearing it, so after a second load the rows of the first are still
// found first.
void CharacterSoulTable::LoadData(const std::string& strKey, const json::NodePtr& arrNodeData) {
  m_strCharacterTID = strKey;
  if (!arrNodeData) return;
  const auto& listElements = arrNodeData->Elements();
  for (size_t i = 0; i < listElements.size(); ++i) {
    const json::NodePtr& row = listElements[i];
    if (row->IsNull()) continue;
    stCharacterSoulInfo info;
    info.ITEM_TKEY = VornaGlobal::GetString(row, "ITEM_TKEY");
    info.MISSION_CONDITION_TKEY = VornaGlobal::GetString(row, "MISSION_CONDITION");
    info.CONSTANT_UPGRADE_COST = VornaGlobal::GetString(row, "CONSTANT_UPGRADE_COST");
    // Takes the position in the source array, not in m_listInfo. For [A, null, C] the list holds
    // two rows with INDEX 0 and 2, so LIST_INFO()[1] is the row of index 2 and GetSoulInfo(1)
    // finds nothing.
    info.INDEX = static_cast<int32_t>(i);
    m_listInfo.push_back(std::move(info));
  }
}

// Compares INDEX and does not subscript the list, since skipped null elements leave gaps between
// the two.
bool CharacterSoulTable::GetSoulInfo(int32_t nIndex, stCharacterSoulInfo& soulInfo) const {
  for (const stCharacterSoulInfo& info : m_listInfo) {
    if (info.INDEX == nIndex) {
      soulInfo = info;
      return true;
    }
  }
  // Wipes whatever the caller's struct held before. The empty row has INDEX 0, just like a real
  // first row, so only the return value tells them apart.
  soulInfo = {};
  return false;
}

bool CharacterSoulTable::GetSoulInfo(std::string_view strItemKey, stCharacterSoulInfo& soulInfo) const {
  // IsVaild is a plain comparison, so without this guard an empty key would match a row whose
  // ITEM_TKEY is empty.
  if (!strItemKey.empty()) {
    for (const stCharacterSoulInfo& info : m_listInfo) {
      if (info.IsVaild(strItemKey)) {
        soulInfo = info;
        return true;
      }
    }
  }
  soulInfo = {};
  return false;
}
