/*
 * Turns two JSON tables into lookups and answers which phase template a stage runs. A stage query
 * goes from spawn key to block of 1000 stages, to the winning row, to the row's groups, to the
 * templates of those groups, and one is drawn from them. The template dictionary owns the
 * templates, while the group lists hold plain pointers into it. The editing operations change the
 * same templates in place, and saving writes them back in the shape the loader reads.
 */
#include "stage/PhaseTemplateManager.h"

#include <algorithm>
#include <utility>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "data/TableLog.h"
#include "platform/device/Files.h"

// A node without phase information still gives a usable template with its group and background,
// but with no phases.
PhaseTemplateData::PhaseTemplateData(std::string strKey, const json::NodePtr& nodeData)
    : m_strPhaseKey(std::move(strKey)) {
  m_strGroupName = VornaGlobal::GetString(nodeData, "GROUP");
  m_strBackgroundTemplate = VornaGlobal::GetString(nodeData, VornaString::BACKGROUND);
  const json::NodePtr phases = VornaGlobal::GetObject(nodeData, VornaString::PHASE_INFO);
  if (!phases) return;
  // Phases are numbered by their order in the object, not by their keys.
  for (const auto& [strPhase, phase] : phases->Members()) {
    // A member that is not an object takes no number: with members "0", "1" and "2" where "1" is
    // broken, the third one becomes phase 1.
    if (!phase || !phase->IsObject()) continue;
    PhaseDataInfo& info = m_listPhase.emplace_back();
    // Without DATA the phase keeps its defaults, NO_MONSTER and 0 seconds; without MONSTER it
    // still exists and counts, with no entries.
    if (const json::NodePtr data = VornaGlobal::GetObject(phase, "DATA")) {
      info.PHASE_CONDITION_TYPE = static_cast<ePhaseConditionType>(VornaGlobal::GetInteger(data, "TYPE"));
      info.PHASE_FLOAT_DATA_1 = VornaGlobal::GetFloat(data, "FLOAT_1");
    }
    const json::NodePtr monsters = VornaGlobal::GetArray(phase, "MONSTER");
    if (!monsters) continue;
    for (const json::NodePtr& monster : monsters->Elements()) {
      if (!monster || !monster->IsObject()) continue;
      stPhaseInfo& entry = info.LIST_PHASE_INFO.emplace_back();
      entry.AREA_TYPE = static_cast<ePhaseAreaType>(VornaGlobal::GetInteger(monster, "AREA_TYPE"));
      entry.PREFAB_KEY = VornaGlobal::GetString(monster, "PREFAB_KEY");
      entry.GROUP_NAME = VornaGlobal::GetString(monster, "GROUP_NAME");
      entry.POSITION_X = VornaGlobal::GetFloat(monster, "POS_X");
    }
  }
}

// The pointer leads into the phase vector, so adding or removing a phase can leave it dangling;
// fetch it again after such an edit.
const PhaseDataInfo* PhaseTemplateData::GetPhase(int32_t nPhase) const {
  if (nPhase < 0 || nPhase >= GetPhaseCount()) return nullptr;
  return &m_listPhase[static_cast<size_t>(nPhase)];
}

// A phase that does not exist and a phase without entries both answer 0; use GetPhase to tell them
// apart.
int32_t PhaseTemplateData::GetPhaseInfoCount(int32_t nPhase) const {
  const PhaseDataInfo* pPhase = GetPhase(nPhase);
  return pPhase ? pPhase->PHASE_INFO_COUNT() : 0;
}

const std::vector<stPhaseInfo>* PhaseTemplateData::GetListPhaseInfo(int32_t nPhase) const {
  const PhaseDataInfo* pPhase = GetPhase(nPhase);
  return pPhase ? &pPhase->LIST_PHASE_INFO : nullptr;
}

PhaseDataInfo* PhaseTemplateData::EditPhase(int32_t nPhase) {
  if (nPhase < 0 || nPhase >= GetPhaseCount()) return nullptr;
  return &m_listPhase[static_cast<size_t>(nPhase)];
}

// The reference holds only until the next phase is added or removed, since either may move the
// vector's elements.
PhaseDataInfo& PhaseTemplateData::AddPhase() { return m_listPhase.emplace_back(); }

void PhaseTemplateData::RemovePhase(int32_t nPhase) {
  PhaseDataInfo* pPhase = EditPhase(nPhase);
  if (!pPhase) return;
  pPhase->Clear();
  m_listPhase.erase(m_listPhase.begin() + nPhase);
}

void PhaseTemplateData::SetPhaseCondition(int32_t nPhase, ePhaseConditionType eType, float fSeconds) {
  if (PhaseDataInfo* pPhase = EditPhase(nPhase)) pPhase->SetPhaseCondition(eType, fSeconds);
}

void PhaseTemplateData::AddPhaseInfo(int32_t nPhase, ePhaseAreaType eArea, std::string strCharacterKey,
                                     std::string strGroup, float fX) {
  // The append must come before the lookup so that EditPhase finds the new phase. With 2 phases,
  // nPhase 2 creates and fills a third, while 3 finds nothing and is dropped.
  if (nPhase == GetPhaseCount()) AddPhase();
  if (PhaseDataInfo* pPhase = EditPhase(nPhase)) {
    pPhase->AddPhaseinfo(eArea, std::move(strCharacterKey), std::move(strGroup), fX);
  }
}

bool PhaseTemplateData::ReplacePhaseInfo(int32_t nPhase, int32_t nIndex, ePhaseAreaType eArea,
                                         std::string strCharacterKey, std::string strGroup, float fX) {
  PhaseDataInfo* pPhase = EditPhase(nPhase);
  if (!pPhase) return false;
  pPhase->ReplacePhaseInfo(nIndex, eArea, std::move(strCharacterKey), std::move(strGroup), fX);
  return true;
}

void PhaseTemplateData::RemovePhaseInfo(int32_t nPhase, int32_t nIndex) {
  if (PhaseDataInfo* pPhase = EditPhase(nPhase)) pPhase->RemovePhaseInfo(nIndex);
}

// Saving and loading again keeps the phases and their order but not the original phase keys, which
// the loader does not store.
json::NodePtr PhaseTemplateData::MakeJSONData() const {
  json::NodePtr node = json::Node::MakeObject();
  node->Set("GROUP", json::Node::MakeString(m_strGroupName));
  node->Set(VornaString::BACKGROUND, json::Node::MakeString(m_strBackgroundTemplate));
  json::NodePtr phases = json::Node::MakeObject();
  // Phases are set in ascending order because the loader numbers them by their position in the
  // object, not by the key written here.
  for (size_t nPhase = 0; nPhase < m_listPhase.size(); ++nPhase) {
    const PhaseDataInfo& info = m_listPhase[nPhase];
    json::NodePtr data = json::Node::MakeObject();
    data->Set("TYPE", json::Node::MakeInt(static_cast<int32_t>(info.PHASE_CONDITION_TYPE)));
    data->Set("FLOAT_1", json::Node::MakeDouble(info.PHASE_FLOAT_DATA_1));
    json::NodePtr monsters = json::Node::MakeArray();
    // Entries go out in their stored order, not in that of the sorted view, so looking at the view
    // never changes what is saved.
    for (const stPhaseInfo& entry : info.LIST_PHASE_INFO) {
      json::NodePtr monster = json::Node::MakeObject();
      monster->Set("AREA_TYPE", json::Node::MakeInt(static_cast<int32_t>(entry.AREA_TYPE)));
      monster->Set("GROUP_NAME", json::Node::MakeString(entry.GROUP_NAME));
      monster->Set("PREFAB_KEY", json::Node::MakeString(entry.PREFAB_KEY));
      monster->Set("POS_X", json::Node::MakeDouble(entry.POSITION_X));
      monsters->Add(std::move(monster));
    }
    json::NodePtr phase = json::Node::MakeObject();
    phase->Set("DATA", std::move(data));
    phase->Set("MONSTER", std::move(monsters));
    phases->Set(std::to_string(nPhase), std::move(phase));
  }
  node->Set(VornaString::PHASE_INFO, std::move(phases));
  return node;
}

// ---- PhaseDataInfo ----

// Every change of the entries drops the sorted view: a view kept across an edit would show the
// old entries, and an index valid for the new list could read past its end.
void PhaseDataInfo::SetPhaseCondition(ePhaseConditionType eType, float fSeconds) {
  // The condition plays no part in the sort, so the sorted view can stay.
  PHASE_CONDITION_TYPE = eType;
  PHASE_FLOAT_DATA_1 = fSeconds;
}

void PhaseDataInfo::AddPhaseinfo(ePhaseAreaType eArea, std::string strCharacterKey, std::string strGroup, float fX) {
  // The struct takes the group first and the character key second, the reverse of the parameters.
  // Both are strings, so a swap would compile and go unnoticed.
  LIST_PHASE_INFO.push_back(stPhaseInfo{std::move(strGroup), std::move(strCharacterKey), eArea, fX});
  m_listSortPhaseInfo.clear();
}

void PhaseDataInfo::ReplacePhaseInfo(int32_t nIndex, ePhaseAreaType eArea, std::string strCharacterKey,
                                     std::string strGroup, float fX) {
  if (nIndex < 0 || nIndex >= PHASE_INFO_COUNT()) return;
  // The new entry takes the old one's place in the list; group comes before character key here as
  // well.
  LIST_PHASE_INFO[static_cast<size_t>(nIndex)] =
      stPhaseInfo{std::move(strGroup), std::move(strCharacterKey), eArea, fX};
  m_listSortPhaseInfo.clear();
}

void PhaseDataInfo::RemovePhaseInfo(int32_t nIndex) {
  if (nIndex < 0 || nIndex >= PHASE_INFO_COUNT()) return;
  LIST_PHASE_INFO.erase(LIST_PHASE_INFO.begin() + nIndex);
  m_listSortPhaseInfo.clear();
}

void PhaseDataInfo::Clear() {
  LIST_PHASE_INFO.clear();
  m_listSortPhaseInfo.clear();
}

// nIndex counts in the sorted view, so it must not be handed to ReplacePhaseInfo or
// RemovePhaseInfo, which count in the stored list.
bool PhaseDataInfo::GetSortData(int32_t nIndex, stPhaseInfo& outInfo) const {
  if (nIndex < 0 || nIndex >= PHASE_INFO_COUNT()) {
    outInfo = stPhaseInfo{};
    return false;
  }
  // The range check above has shown that there is at least one entry, so an empty view can only
  // mean that it has not been built since the last edit.
  if (m_listSortPhaseInfo.empty()) {
    m_listSortPhaseInfo = LIST_PHASE_INFO;
    // The stable sort keeps entries with the same area class and x in their stored order, so the
    // view does not shuffle them between rebuilds.
    std::stable_sort(m_listSortPhaseInfo.begin(), m_listSortPhaseInfo.end(),
                     [](const stPhaseInfo& lhs, const stPhaseInfo& rhs) {
                       const bool bLeftFly = lhs.AREA_TYPE == ePhaseAreaType::FLY_AREA;
                       const bool bRightFly = rhs.AREA_TYPE == ePhaseAreaType::FLY_AREA;
                       // Only fly against non-fly is decided here; the other areas mix by x. Fly
                       // at 8, ground at 2 and fly at 5 come out as fly 5, fly 8, ground 2.
                       if (bLeftFly != bRightFly) return bLeftFly;
                       return lhs.POSITION_X < rhs.POSITION_X;
                     });
  }
  outInfo = m_listSortPhaseInfo[static_cast<size_t>(nIndex)];
  return true;
}

// ---- PhaseTemplateManager ----

void PhaseTemplateManager::InitData() {
  // The spawn rows are requested first because the template loader ends with a check that walks
  // them; with no rows loaded yet, that check would find nothing to report.
  LoadDataFile(VornaString::PHASE_SPAWN_DATA,
               DataFileLoaderFunc::Bind(this, &PhaseTemplateManager::_LoadPhaseSpawnData));
  LoadDataFile(VornaString::PHASE_TEMPLATE, DataFileLoaderFunc::Bind(this, &PhaseTemplateManager::_LoadPhaseTemplate));
}

void PhaseTemplateManager::_LoadPhaseSpawnData(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::PHASE_SPAWN_DATA);
  if (!root) return;
  for (const auto& [strSpawnKey, rows] : root->Members()) {
    if (!rows || !rows->IsArray()) continue;
    if (!m_dicPhaseSpawnData.Add(strSpawnKey, PhaseSpawnKeyValue{})) {
      // A repeated key ends the table's read; the keys before it stay.
      LogTableError(VornaString::PHASE_SPAWN_DATA, strSpawnKey, "listed twice; the rest of the table is not read");
      return;
    }
    // Rows are added to the stored value, not to a copy, so the entry has to be in the dictionary
    // before its rows are read.
    PhaseSpawnKeyValue& dicBlock = *m_dicPhaseSpawnData.Find(strSpawnKey);
    for (const json::NodePtr& row : rows->Elements()) {
      if (!row || !row->IsObject()) continue;
      stPhaseSpawnData data;
      data.START = VornaGlobal::GetInteger(row, "START");
      data.END = VornaGlobal::GetInteger(row, "END");
      data.PRIORITY = VornaGlobal::GetFloat(row, "PRIORITY");
      if (const json::NodePtr groups = VornaGlobal::GetArray(row, "SPAWN_GROUP")) {
        for (const json::NodePtr& group : groups->Elements()) {
          if (group) data.LIST_SPAWN_GROUP.push_back(group->AsString());
        }
      }
      // A row belongs to the block of its START alone.
      const int32_t nBlock = GetBlockNumber(data.START);
      // The first row of a block creates it. A row from 900 to 1100 lands in block 1, since (900 -
      // 1) / 1000 + 1 = 1, and so answers for stages 900 to 1000 only; stage 1050 searches block
      // 2.
      PhaseSpawnData& block = dicBlock[nBlock];
      block.CALC_VALUE = nBlock;
      block.LIST_PHASE_SPAWN_DATA.push_back(std::move(data));
    }
  }
}

void PhaseTemplateManager::_LoadPhaseTemplate(const std::string& textAsset) {
  const json::NodePtr root = ParseTableRoot(textAsset, VornaString::PHASE_TEMPLATE);
  if (!root) return;
  for (const auto& [strKey, node] : root->Members()) {
    if (!node || !node->IsObject()) continue;
    // AddPhaseTemplate would quietly return the existing template, so the duplicate has to be
    // caught here to be logged. Unlike in the spawn table, reading goes on afterwards.
    if (HasPhaseTemplate(strKey)) {
      LogTableError(VornaString::PHASE_TEMPLATE, strKey, "listed twice; the first entry is kept");
      continue;
    }
    // The group argument stays empty because the constructor that takes a node reads the group
    // from GROUP.
    AddPhaseTemplate(strKey, std::string(), node);
  }
  // This waits for the whole table, as a group may get its first template from the last entry.
  _CheckSpawnGroups();
}

void PhaseTemplateManager::_CheckSpawnGroups() const {
  for (const auto& [strSpawnKey, dicBlock] : m_dicPhaseSpawnData) {
    for (const auto& [nBlock, block] : dicBlock) {
      for (const stPhaseSpawnData& row : block.LIST_PHASE_SPAWN_DATA) {
        for (const std::string& strGroup : row.LIST_SPAWN_GROUP) {
          // A group is registered only together with its first template, so a group that is found
          // is never empty.
          if (GetGroupTemplates(strGroup)) continue;
          LogTableError(VornaString::PHASE_SPAWN_DATA, strSpawnKey,
                        "group \"" + strGroup + "\" of the row " + std::to_string(row.START) + "-" +
                            std::to_string(row.END) + " has no phase template");
        }
      }
    }
  }
}

bool PhaseTemplateManager::GetPhaseSpawnData(std::string_view strSpawnKey, int32_t nStage,
                                             stPhaseSpawnData& outData) const {
  // Clearing the output first means that every false return below leaves a default row, not the
  // caller's old one.
  outData = stPhaseSpawnData{};
  const PhaseSpawnKeyValue* pBlocks = GetPhaseSpawnKeyValue(strSpawnKey);
  if (!pBlocks) return false;
  const int32_t nBlock = GetBlockNumber(nStage);
  const auto it = pBlocks->find(nBlock);
  if (it == pBlocks->end()) return false;
  // Only stages below 1 fall outside their own block.
  const int64_t lBlockEnd = static_cast<int64_t>(nBlock) * 1000;
  // Integer division truncates toward zero, so stage 0 gets block 1, whose stages are 1 to 1000,
  // and is refused here. The block end is 64-bit because the block of the highest int32 stages
  // ends at 2147484000, beyond int32.
  if (nStage > lBlockEnd || nStage < lBlockEnd - 999) return false;
  float fBest = -1.0f;
  const stPhaseSpawnData* pChoice = nullptr;
  for (const stPhaseSpawnData& row : it->second.LIST_PHASE_SPAWN_DATA) {
    // The strict comparison lets the earlier row win a tie: priorities 1, 3 and 3 choose the
    // second row. Both ends of the range count as covered.
    if (row.START <= nStage && nStage <= row.END && row.PRIORITY > fBest) {
      pChoice = &row;
      fBest = row.PRIORITY;
    }
  }
  if (!pChoice) return false;
  outData = *pChoice;
  return true;
}

std::vector<const PhaseTemplateData*> PhaseTemplateManager::GetStagePhaseCandidates(std::string_view strSpawnKey,
                                                                                    int32_t nStage) const {
  std::vector<const PhaseTemplateData*> listCandidate;
  if (strSpawnKey.empty()) return listCandidate;
  stPhaseSpawnData row;
  if (!GetPhaseSpawnData(strSpawnKey, nStage, row)) return listCandidate;
  // Repeats are kept on purpose of the weighting: groups A, B, A with two templates in A and one
  // in B give five candidates, so B's template has one chance in five and each of A's has two.
  for (const std::string& strGroup : row.LIST_SPAWN_GROUP) {
    if (const auto* pGroup = GetGroupTemplates(strGroup)) {
      listCandidate.insert(listCandidate.end(), pGroup->begin(), pGroup->end());
    }
  }
  return listCandidate;
}

const PhaseTemplateData* PhaseTemplateManager::GetStagePhaseTemplate(std::string_view strSpawnKey,
                                                                     int32_t nStage) const {
  const std::vector<const PhaseTemplateData*> listCandidate = GetStagePhaseCandidates(strSpawnKey, nStage);
  // Leaving here also means that a stage without candidates takes no number from the shared
  // generator.
  if (listCandidate.empty()) return nullptr;
  // The result indexes the list unchecked, so the second argument has to be an exclusive bound.
  const int32_t nIndex = VornaGlobal::IntRandom(0, static_cast<int32_t>(listCandidate.size()));
  return listCandidate[static_cast<size_t>(nIndex)];
}

const PhaseTemplateData* PhaseTemplateManager::AddPhaseTemplate(const std::string& strKey, const std::string& strGroup,
                                                                const json::NodePtr& nodeData) {
  if (strKey.empty()) return nullptr;
  // For a known key both the group and the node are ignored; an existing template is never merged
  // or overwritten.
  if (const PhaseTemplateData* pKnown = GetPhaseTemplate(strKey)) return pKnown;
  // With a node, strGroup is not used, and the group comes from the node alone.
  auto pTemplate = nodeData ? std::make_unique<PhaseTemplateData>(strKey, nodeData)
                            : std::make_unique<PhaseTemplateData>(strKey, strGroup);
  // The address is taken before ownership moves into the dictionary. It stays valid when the
  // dictionary grows because the template lives on the heap, and the group lists rely on that.
  const PhaseTemplateData* pRaw = pTemplate.get();
  m_dicTemplateData.Add(strKey, std::move(pTemplate));
  // A template without a group can be reached by its key but is never drawn for a stage.
  if (!pRaw->GROUP_NAME().empty()) {
    if (!m_dicGroupTemplate.Contains(pRaw->GROUP_NAME())) m_dicGroupTemplate.Add(pRaw->GROUP_NAME(), {});
    m_dicGroupTemplate.Find(pRaw->GROUP_NAME())->push_back(pRaw);
  }
  return pRaw;
}

PhaseTemplateData* PhaseTemplateManager::AddPhaseTemplate(const std::string& strKey, const std::string& strGroup) {
  // The empty node selects the constructor that takes the group. The call returns a const pointer,
  // so the editable one is looked up by key afterwards; for an empty key both steps yield null.
  AddPhaseTemplate(strKey, strGroup, json::NodePtr{});
  return EditPhaseTemplate(strKey);
}

PhaseTemplateData* PhaseTemplateManager::EditPhaseTemplate(std::string_view strKey) {
  if (strKey.empty()) return nullptr;
  auto* ppTemplate = m_dicTemplateData.Find(strKey);
  return ppTemplate ? ppTemplate->get() : nullptr;
}

bool PhaseTemplateManager::SavePhaseData(const std::string& strPath) const {
  json::NodePtr root = json::Node::MakeObject();
  for (const auto& [strKey, pTemplate] : m_dicTemplateData) {
    if (!strKey.empty()) root->Set(strKey, pTemplate->MakeJSONData());
  }
  // Returning before the write leaves an existing file untouched instead of replacing it with an
  // empty table.
  if (root->Size() == 0) return true;
  return device::WriteText(strPath, root->ToIndentedString());
}

const PhaseTemplateData* PhaseTemplateManager::GetPhaseTemplate(std::string_view strKey) const {
  if (strKey.empty()) return nullptr;
  const auto* ppTemplate = m_dicTemplateData.Find(strKey);
  return ppTemplate ? ppTemplate->get() : nullptr;
}

const std::vector<const PhaseTemplateData*>* PhaseTemplateManager::GetGroupTemplates(std::string_view strGroup) const {
  return m_dicGroupTemplate.Find(strGroup);
}

const PhaseTemplateManager::PhaseSpawnKeyValue* PhaseTemplateManager::GetPhaseSpawnKeyValue(
    std::string_view strSpawnKey) const {
  return m_dicPhaseSpawnData.Find(strSpawnKey);
}
