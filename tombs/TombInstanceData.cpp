/*
 * Keeps one tomb's state and moves it between memory, the store, the local file and the client.
 * Status is worked out at each call from the pillager key and the two times against the clock, so
 * a tomb passes from reserved to running to complete with no write. Running fills in the times,
 * the pillager and the reward items; EndReserve takes the times and pillager back before the
 * start. The FIELDS table drives the plain columns, while the item map has its own writer and
 * reader. ToClientDictionary and ParseFromServer form a pair: one turns absolute times into ticks
 * left, the other adds the reader's clock again.
 */
#include "tombs/TombInstanceData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "battle/GameCharacter.h"
#include "core/VornaTimeManager.h"
#include "data/FormulaManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RecordFields.h"
#include "tombs/TombTemplateManager.h"

namespace {

int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

// Times come from stored records and peers: sums past the 64-bit range stop at its ends.
int64_t AddTicks(int64_t lA, int64_t lB) {
  int64_t lSum = 0;
  // The builtin returns true on overflow. A sum can only overflow when both operands have the same
  // sign, so the sign of lB alone tells which end was passed.
  if (!__builtin_add_overflow(lA, lB, &lSum)) return lSum;
  return lB > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Ticks left until lTicks; 0 when past or when the time is unset.
int64_t TicksLeft(int64_t lTicks, int64_t lNow) {
  if (lTicks == 0) return 0;
  int64_t lLeft = 0;
  // Overflow needs operands of opposite sign: a positive time against a negative now is further
  // off than the range holds, a negative time against a positive now is long past.
  if (__builtin_sub_overflow(lTicks, lNow, &lLeft)) return lTicks > 0 ? std::numeric_limits<int64_t>::max() : 0;
  return lLeft > 0 ? lLeft : 0;
}

// Minutes to ticks through whole milliseconds, halves away from zero; a table value too large
// for the clock stops at its range.
int64_t MinutesToTicks(double dMinutes) {
  // Ten thousand ticks make a millisecond. The limit, about 9.2e14, lies below 2^53, so the double
  // holds it exactly and the comparisons below are not off by a rounding step.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<int64_t>::max() / 10'000);
  double dMs = dMinutes * 60'000;
  // NaN fails both range comparisons and would reach the integer cast, whose result is then
  // undefined.
  if (std::isnan(dMs)) return 0;
  // Half is added away from zero and the fraction cut: 0.00001 minutes is 0.6 ms, becomes 1.1,
  // then 1 ms or 10,000 ticks. 1.5 minutes gives 90,000 ms or 900,000,000 ticks.
  dMs = std::trunc(dMs >= 0 ? dMs + 0.5 : dMs - 0.5);
  if (dMs >= kLimit) return std::numeric_limits<int64_t>::max() / 10'000 * 10'000;
  if (dMs <= -kLimit) return std::numeric_limits<int64_t>::min() / 10'000 * 10'000;
  return static_cast<int64_t>(dMs) * 10'000;
}

}  // namespace

const RecordSchema<TombInstanceData>& TombInstanceData::FIELDS() {
  using Record = TombInstanceData;
  using Field = RecordField<Record>;
  // Built at the first call and shared by all records afterwards. The setters named here run on
  // every read, so loading a record also calls MODIFIER(true); only the tomb key's setter does
  // not.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "TOMB_TKEY", eFieldKind::TEXT, [](const Record& record) -> FieldValue { return record.m_TombTKey; },
                  [](Record& record, FieldValue value) { record.TOMB_TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string())
                  .Row(eFieldKind::TEXT),
              Field(
                  "REWARD_REINFORCE_COUNT", eFieldKind::INT,
                  [](const Record& record) -> FieldValue {
                    return static_cast<int64_t>(record.m_nRewardReinforceCount);
                  },
                  [](Record& record, FieldValue value) {
                    record.REWARD_REINFORCE_COUNT(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Row(eFieldKind::INT),
              IntField<Record, &Record::m_nTimeCutCount, &Record::TIME_CUT_COUNT>("TIME_CUT_COUNT")
                  .Row(eFieldKind::INT),
              Field(
                  "TARGET_PILLAGER", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_targetPillager; },
                  [](Record& record, FieldValue value) { record.TARGET_PILLAGER(record_fields::AsText(value)); },
                  std::string())
                  .Row(eFieldKind::TEXT),
              IntField<Record, &Record::m_nAccountLevel, &Record::ACCOUNT_LEVEL>("ACCOUNT_LEVEL").Row(eFieldKind::INT),
              Field(
                  "END_TIME", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lEndTimeTicks; },
                  [](Record& record, FieldValue value) { record.END_TIME_TICKS(record_fields::AsLong(value)); },
                  int64_t{0})
                  .Row(eFieldKind::LONG),
              Field(
                  "START_TIME", eFieldKind::LONG,
                  [](const Record& record) -> FieldValue { return record.m_lStartTimeTicks; },
                  [](Record& record, FieldValue value) { record.START_TIME_TICKS(record_fields::AsLong(value)); },
                  int64_t{0})
                  .Row(eFieldKind::LONG),
              // The objects carry the item map as an object of their own (see ToDictionary); the
              // file row as one JSON text.
              Field(
                  "ITEM_TKEY", eFieldKind::NONE,
                  [](const Record& record) -> FieldValue { return record.ItemDataText(); },
                  [](Record& record, FieldValue value) {
                    // Text that fails to parse becomes a null node, which empties the item map
                    // instead of leaving earlier entries in place.
                    const std::string strText = record_fields::AsText(value);
                    const json::stParseResult parsed = json::Parse(strText);
                    record.ParseItemData(parsed.Ok() ? parsed.m_Node : nullptr);
                  },
                  std::string())
                  .Row(eFieldKind::TEXT),
          })
          .Order(eRecordForm::ROW, {"ID", "TOMB_TKEY", "END_TIME", "REWARD_REINFORCE_COUNT", "TIME_CUT_COUNT",
                                    "TARGET_PILLAGER", "ACCOUNT_LEVEL", "START_TIME", "ITEM_TKEY"});
  return s_schema;
}

const TombTemplateData* TombInstanceData::TOMB_TEMPLATE_DATA() const {
  return TombTemplateManager::Instance()->GetTemplateData(m_TombTKey);
}

void TombInstanceData::TOMB_TEMPLATE_DATA(const TombTemplateData* pKind) {
  if (pKind) m_TombTKey = pKind->KEY();
}

eTombStatus TombInstanceData::GetTombStatus() const {
  // The pillager is tested first, so times left on a tomb without one have no effect. With start
  // 100 and end 200, a pillager's tomb is RESERVE at 99, RUNNING from 100 to 199 and COMPLETE at
  // 200.
  if (m_targetPillager.empty()) return eTombStatus::WAIT;
  const int64_t lNow = NowTicks();
  if (lNow < m_lStartTimeTicks) return eTombStatus::RESERVE;
  if (m_lEndTimeTicks <= lNow) return eTombStatus::COMPLETE;
  return eTombStatus::RUNNING;
}

bool TombInstanceData::Running(int64_t lStartTicks, GameCharacter* pPillager, FactorTable* pTeamFactorTable,
                               int32_t nAccountLevel, const std::vector<std::string>& listHaveCharacter) {
  if (!pPillager || !m_targetPillager.empty()) return false;
  // A level stored when the tomb was found wins over the caller's: stored 12 with 30 passed uses
  // 12, stored 0 uses 30.
  const int32_t nLevel = m_nAccountLevel != 0 ? m_nAccountLevel : nAccountLevel;
  stFormulaReturnValue result;
  FormulaManager::Instance()->GetTombTime(result, TOMB_TEMPLATE_DATA(), pPillager, nLevel, pTeamFactorTable);
  START_TIME_TICKS(lStartTicks);
  // The duration counts from lStartTicks, not from now, so a tomb reserved for later keeps its
  // full digging time.
  END_TIME_TICKS(AddTicks(lStartTicks, MinutesToTicks(result.VALUE)));
  const CharacterTemplateData* pTemplate = pPillager->CHARACTER_TEMPLATE();
  TARGET_PILLAGER(pTemplate ? pTemplate->KEY() : std::string());
  // The items follow from the rank, reinforcements included, as it stands at this moment. A later
  // change of the reinforcement count does not touch the list until this is called again.
  MakeTombItemTKEY(nAccountLevel, listHaveCharacter);
  return true;
}

void TombInstanceData::MakeTombItemTKEY(int32_t nAccountLevel, const std::vector<std::string>& listHaveCharacter) {
  (void)nAccountLevel;
  (void)listHaveCharacter;
  m_dicItemTKEY.clear();
  const TombPublicData* pPublic = TombTemplateManager::Instance()->GetTombPublicData();
  const TombTemplateData* pKind = TOMB_TEMPLATE_DATA();
  // Without a kind the lookup is made with an empty seed name and rank 0.
  stTombRewardSeed seed;
  (void)pPublic->GetRewardSeed(pKind ? pKind->REWARD_SEED() : std::string(), GetTombRank(), seed);
  // Counting down yields the top-grade-first order that ParseItemData also keeps. The grade index
  // doubles as the eTombPublicDataType value naming that grade's item, so the enum's values from 0
  // must stay in step with the grades.
  for (int32_t nGrade = stTombRewardSeed::RANK_COUNT - 1; nGrade >= 0; --nGrade) {
    const std::string strKey = pPublic->GetPublicDataString(static_cast<eTombPublicDataType>(nGrade));
    const BaseItemTemplate* pItem = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
    if (pItem && seed.IsValid(nGrade)) m_dicItemTKEY.emplace_back(nGrade, pItem->KEY());
  }
  MODIFIER(true);
}

int32_t TombInstanceData::GetTombRank() const {
  const TombTemplateData* pKind = TOMB_TEMPLATE_DATA();
  // A kind of rank 3 reinforced twice gives 5. No upper bound is applied here.
  return pKind ? m_nRewardReinforceCount + pKind->RANK() : 0;
}

std::string TombInstanceData::GetTombItemTKEY(eTombPublicDataType eGrade) const {
  for (const auto& [nGrade, strKey] : m_dicItemTKEY) {
    if (nGrade == static_cast<int32_t>(eGrade)) return strKey;
  }
  return {};
}

bool TombInstanceData::EndReserve() {
  // Tested before anything is cleared, because the status is derived from the very fields reset
  // below. A running or complete tomb keeps its pillager and times.
  if (GetTombStatus() != eTombStatus::RESERVE) return false;
  START_TIME_TICKS(0);
  END_TIME_TICKS(0);
  TARGET_PILLAGER(std::string());
  return true;
}

stDBStatement TombInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}

json::NodePtr TombInstanceData::ToDictionary() const {
  json::NodePtr node = FIELDS().WriteObject(*this, eRecordForm::STORE);
  // An empty map writes no member at all; Parse then finds none and clears its map, so emptiness
  // survives the round trip.
  if (!m_dicItemTKEY.empty()) {
    json::NodePtr dicItem = json::Node::MakeObject();
    for (const auto& [nGrade, strKey] : m_dicItemTKEY)
      dicItem->Set(std::to_string(nGrade), json::Node::MakeString(strKey));
    node->Set("DIC_TOMB_ITEM", dicItem);
  }
  return node;
}

json::NodePtr TombInstanceData::ToClientDictionary() const {
  json::NodePtr node = ToDictionary();
  // One reading of the clock serves both times, so they stay consistent with each other. With
  // start 100, end 400 and now 150 the client gets 0 and 250, replacing the absolute values from
  // the store form.
  const int64_t lNow = NowTicks();
  node->Set("END_TIME", json::Node::MakeInt(TicksLeft(m_lEndTimeTicks, lNow)));
  node->Set("START_TIME", json::Node::MakeInt(TicksLeft(m_lStartTimeTicks, lNow)));
  return node;
}

std::string TombInstanceData::ItemDataText() const {
  // Must come before the lookup, since ToDictionary leaves the member out for an empty map.
  // ITEM_TKEY has to stay out of the object form: if WriteObject read it, this method and
  // ToDictionary would call each other without end.
  if (m_dicItemTKEY.empty()) return {};
  return ToDictionary()->Get("DIC_TOMB_ITEM")->ToString();
}

bool TombInstanceData::Parse(const json::NodePtr& nodeData) {
  FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  ParseItemData(nodeData ? nodeData->Get("DIC_TOMB_ITEM") : nullptr);
  return true;
}

void TombInstanceData::ParseFromServer(const json::NodePtr& nodeData) {
  Parse(nodeData);
  const int64_t lNow = NowTicks();
  END_TIME_TICKS(AddTicks(m_lEndTimeTicks, lNow));
  START_TIME_TICKS(AddTicks(m_lStartTimeTicks, lNow));
}

void TombInstanceData::ParseItemData(const json::NodePtr& nodeData) {
  m_dicItemTKEY.clear();
  if (!nodeData) return;
  // The cloud store hands an object whose names are the numbers 0 .. n back as an array: an
  // entry's place is its grade.
  std::vector<std::pair<std::string, json::NodePtr>> listMember;
  if (nodeData->IsArray()) {
    for (size_t n = 0; n < nodeData->Size(); ++n) listMember.emplace_back(std::to_string(n), nodeData->At(n));
  } else if (nodeData->IsObject()) {
    for (const auto& [strName, value] : nodeData->Members()) listMember.emplace_back(strName, value);
  }
  for (const auto& [strName, value] : listMember) {
    int32_t nGrade = 0;
    const char* pEnd = strName.data() + strName.size();
    const auto [ptr, ec] = std::from_chars(strName.data(), pEnd, nGrade);
    // The whole name must be a number that fits 32 bits: "3" passes, "3x", "+3" and an overflowing
    // number are skipped, and the remaining members are still read.
    if (ec != std::errc{} || ptr != pEnd || strName.empty()) continue;
    std::string strKey = value ? value->AsString() : std::string();
    if (strKey.empty()) continue;
    // Kept top grade first whatever order the text came in: the cloud store hands objects back
    // with their names sorted, and a reloaded tomb must write what it wrote before.
    auto it = std::find_if(m_dicItemTKEY.begin(), m_dicItemTKEY.end(),
                           [nGrade](const auto& item) { return item.first <= nGrade; });
    // The search stops at the first grade not above the new one. In a list of 6, 3, 1, grade 4
    // goes in before 3, grade 3 replaces the existing key and grade 0 lands at the end.
    if (it != m_dicItemTKEY.end() && it->first == nGrade) {
      it->second = std::move(strKey);
    } else {
      m_dicItemTKEY.emplace(it, nGrade, std::move(strKey));
    }
  }
}
