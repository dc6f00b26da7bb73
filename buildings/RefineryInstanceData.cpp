/*
 * Holds the state of one refinery line and works out its progress from the clock on demand;
 * nothing here counts along while a run is going. Running stores the start instant, the number of
 * runs and the material, the count and time methods derive the rest from these, and Complete
 * clears them. The percent of time saved is not stored but passed in by the caller, so calls meant
 * to agree with each other need the same value. One schema, FIELDS, drives reading and writing of
 * the stored, client and row forms.
 */
#include "buildings/RefineryInstanceData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/VornaTimeManager.h"
#include "data/RecordFields.h"

namespace {

// A tick is 100 nanoseconds, so 10,000 of them make a millisecond.
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();

int64_t NowTicks() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

// Stored and received instants are outside input: sums and differences that do not fit saturate.
int64_t SaturatingSub(int64_t lLeft, int64_t lRight) {
  // A subtraction can overflow upwards only when the right side is negative, and downwards only
  // when it is positive, so that sign picks the limit.
  int64_t lResult = 0;
  if (!__builtin_sub_overflow(lLeft, lRight, &lResult)) return lResult;
  return lRight < 0 ? kMaxTicks : std::numeric_limits<int64_t>::min();
}

// The limits are the other way round from SaturatingSub: adding a negative number can only
// overflow downwards.
int64_t SaturatingAdd(int64_t lLeft, int64_t lRight) {
  int64_t lResult = 0;
  if (!__builtin_add_overflow(lLeft, lRight, &lResult)) return lResult;
  return lRight < 0 ? std::numeric_limits<int64_t>::min() : kMaxTicks;
}

int32_t DecreaseLevelStart() {
  return RefineryTemplateManager::Instance()->REFINERY_PUBLIC_DATA().DECREASE_LEVEL_START;
}

}  // namespace

// The record keeps the key and looks the template up on each call, so it holds no pointer into the
// tables. Callers have to expect null.
const RefineryTemplateData* RefineryInstanceData::REFINERY_TEMPLATE() const {
  return RefineryTemplateManager::Instance()->GetRefineryTemplateData(m_strRefineryTemplateKey);
}

const RefineTemplateData* RefineryInstanceData::REFINE_TEMPLATE() const {
  return RefineryTemplateManager::Instance()->GetRefineTemplateData(std::string_view(m_strRefineTemplateKey));
}

// Stores the level as given, without a range check, and marks the record even if the value is the
// same.
void RefineryInstanceData::LEVEL(int32_t nLevel) {
  m_nLevel = nLevel;
  MODIFIER(true);
}

void RefineryInstanceData::BOOST_MODE(eBoostMode eMode) {
  m_eBoostMode = eMode;
  MODIFIER(true);
}

void RefineryInstanceData::RUN_TIME(int64_t lTicks) {
  m_lRunTime = lTicks;
  MODIFIER(true);
}

void RefineryInstanceData::RUN_COUNT(double dCount) {
  m_dRunCount = dCount;
  MODIFIER(true);
}

void RefineryInstanceData::MATERIAL_ITEM_TKEY(std::string strKey) {
  m_strMaterialItemTKey = std::move(strKey);
  MODIFIER(true);
}

void RefineryInstanceData::MATERIAL_ITEM_COUNT(double dCount) {
  m_dMaterialItemCount = dCount;
  MODIFIER(true);
}

// Widened to 64 bits so that adding one to the largest 32-bit level does not overflow.
bool RefineryInstanceData::IsSuperLevel(bool bAddOne) const {
  return static_cast<int64_t>(m_nLevel) + (bAddOne ? 1 : 0) >= DecreaseLevelStart();
}

// The boost level itself already counts as one step, hence the + 1. With a start level of 10 and 2
// percent per step, level 9 saves 0, level 10 saves 2 and level 12 saves 2 * 3 = 6.
double RefineryInstanceData::GetBounsDecreasePer() const {
  const RefineryTemplateData* pLine = REFINERY_TEMPLATE();
  if (!pLine || !IsSuperLevel(false)) return 0;
  return pLine->DECREASE_PER() * static_cast<double>(static_cast<int64_t>(m_nLevel) - DecreaseLevelStart() + 1);
}

// Equals GetBounsDecreasePer one level higher: with a start level of 10 and 2 percent per step,
// level 9 answers 2 * (9 - 10 + 2) = 2.
double RefineryInstanceData::GetNextBounsDecreasePer() const {
  const RefineryTemplateData* pLine = REFINERY_TEMPLATE();
  if (!pLine || !IsSuperLevel(true)) return 0;
  return pLine->DECREASE_PER() * static_cast<double>(static_cast<int64_t>(m_nLevel) - DecreaseLevelStart() + 2);
}

// OFF charges nothing extra at level 1, while ON charges from the first level. At level 3, with
// LEVEL_ADD 5 and LEVEL_ADD_UP 8, OFF gives 5 * 2 = 10 and ON gives 8 * 3 = 24; with bAddOne they
// give 15 and 32.
double RefineryInstanceData::GetModeCostCount(bool bAddOne) const {
  const RefineryTemplateData* pLine = REFINERY_TEMPLATE();
  if (!pLine) return 0;
  const double dAdd = bAddOne ? 1 : 0;
  switch (m_eBoostMode) {
    case eBoostMode::ON:
      return pLine->LEVEL_ADD_UP() * (m_nLevel + dAdd);
    case eBoostMode::OFF:
      return pLine->LEVEL_ADD() * (m_nLevel - 1 + dAdd);
  }
  // Reached by a mode number that is neither value, since the schema casts the number it read
  // without checking it.
  return 0;
}

// Stays true after the last run has ended, until Complete is called, so Running cannot overwrite a
// product that is still to be collected.
bool RefineryInstanceData::IsRunning() const {
  return REFINERY_TEMPLATE() && REFINE_TEMPLATE() && m_lRunTime != 0 && m_dRunCount != 0;
}

bool RefineryInstanceData::Running(double dRunCount, std::string strRefineKey, std::string strMaterialKey,
                                   double dMaterialCount) {
  if (IsRunning()) return false;
  RUN_TIME(NowTicks());
  RUN_COUNT(dRunCount);
  REFINE_TEMPLATE_KEY(std::move(strRefineKey));
  MATERIAL_ITEM_TKEY(std::move(strMaterialKey));
  MATERIAL_ITEM_COUNT(dMaterialCount);
  return true;
}

// Does not test whether the runs are over. It wipes the recipe and the run count, so read
// GetCompleteCount before calling it. The line's kind, level and mode stay.
bool RefineryInstanceData::Complete() {
  RUN_TIME(0);
  RUN_COUNT(0);
  REFINE_TEMPLATE_KEY(std::string());
  MATERIAL_ITEM_TKEY(std::string());
  MATERIAL_ITEM_COUNT(0);
  return true;
}

// REFINERY_TIME is in minutes, as 60,000 turns it into milliseconds: 10 minutes with 25 percent
// saved are 450,000 ms, or 4,500,000,000 ticks. An unknown line gives 0, which GetCurrentCount
// tests before dividing.
int64_t RefineryInstanceData::GetRunTicks(double dTimePer) const {
  const RefineryTemplateData* pLine = REFINERY_TEMPLATE();
  if (!pLine) return 0;
  const double dMilliseconds = std::round((1 - 0.01 * dTimePer) * pLine->REFINERY_TIME() * 60'000);
  // A saving of 100 % or more (or a run time that is no number) would end every run at once and
  // count runs backwards; a run takes at least a millisecond.
  if (!(dMilliseconds >= 1)) return kTicksPerMillisecond;
  constexpr double kMaxMilliseconds = static_cast<double>(kMaxTicks / kTicksPerMillisecond);
  // Longer times are held at the largest whole millisecond that fits in 64-bit ticks; the
  // multiplication below would overflow otherwise.
  if (dMilliseconds >= kMaxMilliseconds) return kMaxTicks / kTicksPerMillisecond * kTicksPerMillisecond;
  return static_cast<int64_t>(dMilliseconds) * kTicksPerMillisecond;
}

double RefineryInstanceData::GetCompleteCount(eBoostMode eMode) const {
  const RefineTemplateData* pRefine = REFINE_TEMPLATE();
  if (!pRefine) return 0;
  return RefineryTemplateManager::GetMakeItemCount(eMode, pRefine) * m_dRunCount;
}

double RefineryInstanceData::GetCurrentCount(eBoostMode eMode, double dTimePer) const {
  if (m_lRunTime == 0) return 0;
  const double dPerRun = RefineryTemplateManager::GetMakeItemCount(eMode, REFINE_TEMPLATE());
  const int64_t lRunTicks = GetRunTicks(dTimePer);
  // A start after now (a clock set back) has made nothing yet.
  const int64_t lElapsed = std::max<int64_t>(0, SaturatingSub(NowTicks(), m_lRunTime));
  // Only whole runs count: after 35 minutes of 10-minute runs, 3 are done. Time goes on past the
  // last run, so the next line caps the result at the ordered total; with 5 runs ordered, 80
  // minutes still yield 5.
  const int64_t lRunsDone = lRunTicks == 0 ? 0 : lElapsed / lRunTicks;
  return std::min(dPerRun * static_cast<double>(lRunsDone), GetCompleteCount(eMode));
}

int64_t RefineryInstanceData::_EndTicks(double dTimePer) const {
  // A fraction of a run adds no time.
  const double dRuns = std::trunc(m_dRunCount);
  const int64_t lRunTicks = GetRunTicks(dTimePer);
  const double dSpan = dRuns * static_cast<double>(lRunTicks);
  int64_t lSpan = 0;
  // The span is estimated in doubles first, because the integer product could overflow. The bound
  // of 9.0e18 lies a little inside the 64-bit range to leave room for rounding. The negated
  // comparison also sends a span that is no number into this branch.
  if (!(dSpan > -9.0e18)) {
    lSpan = std::numeric_limits<int64_t>::min();
  } else if (!(dSpan < 9.0e18)) {
    lSpan = kMaxTicks;
  } else {
    lSpan = static_cast<int64_t>(dRuns) * lRunTicks;
  }
  return SaturatingAdd(m_lRunTime, lSpan);
}

// IsRunning comes first because an idle line has start 0 and so an end long past. At the exact end
// tick this is still false although GetRestTicks already answers 0.
bool RefineryInstanceData::IsComplete(double dTimePer) const { return IsRunning() && _EndTicks(dTimePer) < NowTicks(); }

int64_t RefineryInstanceData::GetRestTicks(double dTimePer) const {
  return std::max<int64_t>(0, SaturatingSub(_EndTicks(dTimePer), NowTicks()));
}

const RecordSchema<RefineryInstanceData>& RefineryInstanceData::FIELDS() {
  using Record = RefineryInstanceData;
  using Field = RecordField<Record>;
  // "RUN_TIME" is the start instant in the store form and the row and the elapsed ticks in the
  // client form, where it comes last; so it has a row for each.
  static const RecordSchema<Record> s_schema =
      RecordSchema<Record>(
          {
              IdField<Record>(),
              Field(
                  "REFINERY", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strRefineryTemplateKey; },
                  [](Record& record, FieldValue value) { record.REFINERY_TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "REFINE", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strRefineTemplateKey; },
                  [](Record& record, FieldValue value) { record.REFINE_TEMPLATE_KEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "LEVEL", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_nLevel); },
                  [](Record& record, FieldValue value) {
                    record.LEVEL(static_cast<int32_t>(record_fields::AsLong(value)));
                  },
                  int64_t{1}),
              Field(
                  "BOOST_MODE", eFieldKind::INT,
                  [](const Record& record) -> FieldValue { return static_cast<int64_t>(record.m_eBoostMode); },
                  [](Record& record, FieldValue value) {
                    record.BOOST_MODE(static_cast<eBoostMode>(static_cast<int32_t>(record_fields::AsLong(value))));
                  },
                  int64_t{0}),
              Field(
                  "RUN_COUNT", eFieldKind::NUMBER,
                  [](const Record& record) -> FieldValue { return record.m_dRunCount; },
                  [](Record& record, FieldValue value) { record.RUN_COUNT(record_fields::AsDouble(value)); }, 0.0),
              Field(
                  "RUN_TIME", eFieldKind::LONG, [](const Record& record) -> FieldValue { return record.m_lRunTime; },
                  [](Record& record, FieldValue value) { record.RUN_TIME(record_fields::AsLong(value)); }, int64_t{0})
                  .Client(eFieldKind::NONE),
              Field(
                  "MATERIAL_TKEY", eFieldKind::TEXT,
                  [](const Record& record) -> FieldValue { return record.m_strMaterialItemTKey; },
                  [](Record& record, FieldValue value) { record.MATERIAL_ITEM_TKEY(record_fields::AsText(value)); },
                  std::string()),
              Field(
                  "MATERIAL_COUNT", eFieldKind::NUMBER,
                  [](const Record& record) -> FieldValue { return record.m_dMaterialItemCount; },
                  [](Record& record, FieldValue value) { record.MATERIAL_ITEM_COUNT(record_fields::AsDouble(value)); },
                  0.0),
              Field(
                  "RUN_TIME", eFieldKind::NONE,
                  [](const Record& record) -> FieldValue {
                    // Idle is answered separately, as now minus 0 would look like a run begun at
                    // tick 0.
                    return record.m_lRunTime == 0 ? int64_t{0} : SaturatingSub(NowTicks(), record.m_lRunTime);
                  },
                  [](Record& record, FieldValue value) {
                    // Elapsed ticks let the two clocks differ: 600,000 elapsed, read when this
                    // clock shows 5,000,000, gives a start of 4,400,000.
                    record.RUN_TIME(SaturatingSub(NowTicks(), record_fields::AsLong(value)));
                  },
                  int64_t{0})
                  .Client(eFieldKind::LONG),
          })
          .RowLikeStore()
          .Order(eRecordForm::ROW, {"ID", "REFINERY", "REFINE", "LEVEL", "BOOST_MODE", "RUN_TIME", "RUN_COUNT",
                                    "MATERIAL_TKEY", "MATERIAL_COUNT"});
  return s_schema;
}

json::NodePtr RefineryInstanceData::ToDictionary() const { return FIELDS().WriteObject(*this, eRecordForm::STORE); }

json::NodePtr RefineryInstanceData::ToClientDictionary() const {
  return FIELDS().WriteObject(*this, eRecordForm::CLIENT);
}

bool RefineryInstanceData::Parse(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  const bool bRead = FIELDS().ReadObject(*this, nodeData, eRecordForm::STORE);
  // Marked whatever the result, because the two key setters do not mark the record themselves.
  MODIFIER(true);
  return bRead;
}

// Takes the form ToClientDictionary writes. The stored form would be misread here, its start
// instant being taken for elapsed ticks.
bool RefineryInstanceData::ParseFromServer(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return false;
  const bool bRead = FIELDS().ReadObject(*this, nodeData, eRecordForm::CLIENT);
  MODIFIER(true);
  return bRead;
}

stDBStatement RefineryInstanceData::GetSaveQuery(int64_t lUserID) const {
  return FIELDS().WriteRowStatement(*this, GetSaveQueryFirst(), {AnyValue(lUserID)});
}
