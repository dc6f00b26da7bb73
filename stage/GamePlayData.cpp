/*
 * Tallies skill uses and monster kills by key, turns the tally and the play time into JSON text,
 * and reads such text back. Both counters pass through one add-or-create helper, so recording a
 * use, recording a kill and parsing all merge repeated keys the same way. ToDictionary and Parse
 * share the key constants below; a member renamed in one direction only would be dropped by the
 * other. The reward list at the end merges by item key in the same spirit, but over a plain
 * vector.
 */
#include "stage/GamePlayData.h"

#include <utility>

namespace {

constexpr const char* kSkill = "SKILL";
constexpr const char* kSkillName = "SKILL_NAME";
constexpr const char* kMonsterList = "MONSTER_LIST";
constexpr const char* kCharacterTKEY = "CHARACTER_TKEY";
constexpr const char* kCount = "COUNT";
constexpr const char* kElapsedTime = "ELAPSED_TIME";

// Both lists have the same shape and differ only in the member that holds the key, so the caller
// names it through pKeyName.
json::NodePtr CountList(const OrderedDictionary<int32_t>& dicCount, const char* pKeyName) {
  json::NodePtr arrList = json::Node::MakeArray();
  for (const auto& [strKey, nCount] : dicCount) {
    json::NodePtr dicEntry = json::Node::MakeObject();
    dicEntry->Set(pKeyName, json::Node::MakeString(strKey));
    dicEntry->Set(kCount, json::Node::MakeInt(nCount));
    arrList->Add(std::move(dicEntry));
  }
  return arrList;
}

}  // namespace

void GamePlayData::ClearData() {
  m_dicSkillUse.Clear();
  m_dicMonsterKill.Clear();
  m_lElapsedPlayTime = 0;
}

void GamePlayData::_Add(OrderedDictionary<int32_t>& dicCount, const std::string& strKey, int32_t nCount) {
  // Find returns a pointer to the stored count, so a known key is raised in place: kills of 3 and
  // then 2 under one key leave a single entry of 5.
  if (int32_t* pCount = dicCount.Find(strKey)) {
    *pCount += nCount;
  } else {
    dicCount.Add(strKey, nCount);
  }
}

void GamePlayData::AddSkillUse(const std::string& strSkillDataName) { _Add(m_dicSkillUse, strSkillDataName, 1); }

void GamePlayData::AddKillMonster(const std::string& strCharTKEY, int32_t nCount) {
  _Add(m_dicMonsterKill, strCharTKEY, nCount);
}

// Play time alone makes the record non-empty, even with no skill use and no kill.
bool GamePlayData::IsEmpty() const {
  return m_dicSkillUse.Empty() && m_dicMonsterKill.Empty() && m_lElapsedPlayTime == 0;
}

json::NodePtr GamePlayData::ToDictionary() const {
  json::NodePtr dicData = json::Node::MakeObject();
  if (!m_dicSkillUse.Empty()) dicData->Set(kSkill, CountList(m_dicSkillUse, kSkillName));
  if (!m_dicMonsterKill.Empty()) dicData->Set(kMonsterList, CountList(m_dicMonsterKill, kCharacterTKEY));
  if (m_lElapsedPlayTime > 0) dicData->Set(kElapsedTime, json::Node::MakeInt(m_lElapsedPlayTime));
  return dicData;
}

std::string GamePlayData::ToString() const { return ToDictionary()->ToString(); }

// Nothing is cleared first. Parsing the same text twice doubles every count, so call ClearData
// before loading into a used record.
void GamePlayData::Parse(std::string_view strData) {
  const json::stParseResult parsed = json::Parse(strData);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return;
  const json::NodePtr& dicData = parsed.m_Node;
  auto readList = [&dicData](const char* pListKey, const char* pKeyName, OrderedDictionary<int32_t>& dicCount) {
    const json::NodePtr arrList = dicData->Get(pListKey);
    if (!arrList || !arrList->IsArray()) return;
    for (const json::NodePtr& dicEntry : arrList->Elements()) {
      if (!dicEntry || !dicEntry->IsObject()) continue;
      _Add(dicCount, VornaGlobal::GetString(dicEntry, pKeyName), VornaGlobal::GetInteger(dicEntry, kCount));
    }
  };
  readList(kSkill, kSkillName, m_dicSkillUse);
  readList(kMonsterList, kCharacterTKEY, m_dicMonsterKill);
  const json::NodePtr elapsed = dicData->Get(kElapsedTime);
  if (elapsed && (elapsed->IsNumber() || elapsed->IsString())) {
    // Unlike the counts, the time replaces the stored value instead of adding to it; a text
    // without a usable time leaves the old one.
    m_lElapsedPlayTime = VornaGlobal::GetLong(dicData, kElapsedTime);
  }
}

void GameRewardItem::AddItem(const stGameRewardItem& gameRewardItemData) {
  for (stGameRewardItem& item : m_listRewardItem) {
    if (item.ITEM_TKEY == gameRewardItemData.ITEM_TKEY) {
      item.ITEM_COUNT += gameRewardItemData.ITEM_COUNT;
      return;
    }
  }
  m_listRewardItem.push_back(gameRewardItemData);
}
