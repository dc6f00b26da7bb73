/*
 * Checks how the mode managers keep a user's records and the date of their last daily reset.
 * Records are built by a manager's own factory and handed over to it, then written as JSON, as a
 * client dictionary or as a bound SQL row, and read back by a second manager to show that nothing
 * is lost. Two flags are followed along the way: MODIFIER, for what the client is owed, and
 * FRESH_DATA, for what the store is owed. The reset tests work on the shared VornaTimeManager
 * clock, so the time has to be set before a refresh is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "data/InstanceManagerRegistry.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "modes/WraithInstanceManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "platform/common/DateTime.h"
#include "stage/StageManager.h"
#include "support/CoreFixture.h"

namespace {

class ModeManagersTest : public CoreFixture {};

// The kinds are the store's path segments, so each manager must answer its own.
TEST_F(ModeManagersTest, TheRegistrationMakesEveryManagerWithItsKinds) {
  // The managers are created by name below, so the registration has to run first.
  RegisterModesInstanceTypes();
  struct stCase {
    const char* m_pName;
    eInstanceManagerType m_eManager;
    eInstanceDataType m_eData;
  };
  // The first element spells out stCase so that the list's type can be deduced; the others can
  // then be plain braces.
  for (const stCase& c : {
           stCase{"WraithInstanceManager", eInstanceManagerType::WRAITH_MANAGER, eInstanceDataType::WRAITH_DATA},
           {"WraithTowerInstanceManager", eInstanceManagerType::WRAITH_TOWER_MANAGER,
            eInstanceDataType::WRAITH_TOWER_DATA},
           {"DailyDungeonInstanceManager", eInstanceManagerType::DAILY_DUNGEON_MANAGER,
            eInstanceDataType::DAILY_DUNGEON_DATA},
           {"BattleSoulInstanceManager", eInstanceManagerType::BATTLE_SOUL_MANAGER,
            eInstanceDataType::BATTLE_SOUL_DATA},
       }) {
    const auto pManager = InstanceManagerRegistry::Create(c.m_pName);
    // Fatal, because the checks after it dereference the manager.
    ASSERT_NE(pManager, nullptr) << c.m_pName;
    EXPECT_EQ(pManager->MANAGER_TYPE(), c.m_eManager) << c.m_pName;
    EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), c.m_eData) << c.m_pName;
    EXPECT_TRUE(pManager->GetInstanceDataList().empty()) << c.m_pName;
  }
}

// The three reset-dated managers share one store form; each must read back what it wrote, from the
// JSON text and from a local-file row, and a damaged form must not leave an old date behind.
template <class T>
void CheckInitDateRoundTrip() {
  const int64_t lTicks = 638'700'000'000'000'000;  // beyond 32 bits, as real ticks are
  T written;
  written.INIT_DATE(lTicks);
  T read;
  ASSERT_TRUE(read.ReadManager(written.ToString()));
  EXPECT_EQ(read.INIT_DATE(), lTicks);
  EXPECT_FALSE(read.ReadManager(std::string("not json")));
  EXPECT_EQ(read.INIT_DATE(), lTicks);  // a rejected text changes nothing
  // Well-formed JSON with a wrongly typed date is accepted, unlike the text above: the call
  // succeeds and the date drops from lTicks to 0.
  ASSERT_TRUE(read.ReadManager(std::string(R"({"INIT_DATE":"soon"})")));
  EXPECT_EQ(read.INIT_DATE(), 0);

  T fromRow;
  // The date is taken from index 1, behind the user id that a manager's save statement binds
  // first.
  fromRow.ReadManager(std::vector<AnyValue>{AnyValue(int64_t{7}), AnyValue(lTicks)});
  EXPECT_EQ(fromRow.INIT_DATE(), lTicks);
  // fromRow still holds lTicks here, so the 0 shows that a row without the date column clears the
  // old one.
  fromRow.ReadManager(std::vector<AnyValue>{AnyValue(int64_t{7})});  // a short row
  EXPECT_EQ(fromRow.INIT_DATE(), 0);
}

TEST_F(ModeManagersTest, TheLastResetDateSurvivesTheStoreForm) {
  CheckInitDateRoundTrip<WraithInstanceManager>();
  CheckInitDateRoundTrip<WraithTowerInstanceManager>();
  CheckInitDateRoundTrip<DailyDungeonInstanceManager>();
}

// A new date must be saved, whether set by the reset or read from the store.
TEST_F(ModeManagersTest, SettingOrReadingTheResetDateMarksTheManager) {
  DailyDungeonInstanceManager set;
  // Setting the date raises both flags, so the new date goes to the client and to the store.
  set.INIT_DATE(5);
  EXPECT_TRUE(set.MODIFIER());
  EXPECT_TRUE(set.FRESH_DATA());
  DailyDungeonInstanceManager read;
  ASSERT_TRUE(read.ReadManager(std::string(R"({"INIT_DATE":7})")));
  EXPECT_TRUE(read.MODIFIER());
}

class DailyDungeonRecordsTest : public CoreFixture {
 protected:
  // Builds a record as a manager would and returns a reference to the one the manager now owns,
  // good until that record is removed.
  static DailyDungeonInstanceData& Add(DailyDungeonInstanceManager& manager, int32_t nEpisode, int32_t nInit,
                                       int32_t nJoin, int32_t nAct) {
    std::unique_ptr<DailyDungeonInstanceData> pData = DailyDungeonInstanceManager::CreateInstanceData();
    pData->EPISODE(nEpisode);
    pData->INIT_COUNT(nInit);
    pData->JOIN_COUNT(nJoin);
    pData->LIMIT_CLEAR_ACT(nAct);
    // Cleared after the setters, so that marks left by this setup do not pass for marks made by
    // the code under test.
    pData->MODIFIER(false);
    pData->FRESH_DATA(false);
    return *manager.AddInstanceData(std::move(pData));
  }
  // Puts the shared clock at a chosen moment, which the refresh calls then take as now.
  static void SetNow(DateTime at) { VornaTimeManager::Instance()->_RefreshTime(at.Ticks()); }
};

TEST_F(DailyDungeonRecordsTest, TheStoreAndClientFormIsOneObjectWithTheIdAsText) {
  DailyDungeonInstanceManager manager;
  DailyDungeonInstanceData& data = Add(manager, 7001, 1, 2, 3);
  // An id beyond 32 bits, so a narrowed copy would show. It is changed after the record was added,
  // and the lookups by id are made on other managers.
  data.UNIQUE_ID(9'000'000'000'123);
  const std::string strForm = R"({"ID":"9000000000123","EPISODE":7001,"INIT_COUNT":1,"JOIN_COUNT":2,"ACT":3})";
  EXPECT_EQ(data.ToString(), strForm);
  EXPECT_EQ(data.ToClientDictionary()->ToString(), strForm);

  // Six values are bound: the user id 42 and the record's five members. They go straight back into
  // ReadRowRecord, so writer and reader have to agree on the column order.
  const stDBStatement row = data.GetSaveQuery(42);
  EXPECT_EQ(row.QUERY, "INSERT OR REPLACE INTO DAILY_DUNGEON_DATA VALUES (?,?,?,?,?,?)");
  ASSERT_EQ(row.PARAMS.size(), 6u);
  DailyDungeonInstanceManager fromRow;
  ASSERT_TRUE(fromRow.ReadRowRecord(row.PARAMS));
  // The int64_t picks the lookup by record id. A plain int or an eEpisodeType picks the lookup by
  // episode, so dropping the type here would search for another thing.
  const DailyDungeonInstanceData* pRow = fromRow.GetInstanceData(int64_t{9'000'000'000'123});
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->ToString(), strForm);
  EXPECT_FALSE(pRow->FRESH_DATA()) << "read from the store, owed to it no more";
  EXPECT_FALSE(fromRow.ReadRowRecord({AnyValue(int64_t{42}), AnyValue(int64_t{1})})) << "a short row";

  // A stored record: the id as text or number, missing or wrongly typed members as 0.
  DailyDungeonInstanceManager stored;
  ASSERT_TRUE(stored.ReadStoreRecord(strForm));
  EXPECT_EQ(stored.GetInstanceData(7001)->ToString(), strForm);
  // JOIN_COUNT and ACT are wrongly typed and INIT_COUNT is missing, yet the record is accepted
  // with 0 in all three.
  ASSERT_TRUE(stored.ReadStoreRecord(R"({"ID":77,"EPISODE":7000,"JOIN_COUNT":"two","ACT":[1]})"));
  EXPECT_EQ(stored.GetInstanceData(eEpisodeType::DAILY_DUNGEON_BONE)->ToString(),
            R"({"ID":"77","EPISODE":7000,"INIT_COUNT":0,"JOIN_COUNT":0,"ACT":0})");
  EXPECT_FALSE(stored.ReadStoreRecord(strForm)) << "an id already held";
}

TEST_F(DailyDungeonRecordsTest, TheClientCopyFollowsTheAnswersUpdatesAndDeletions) {
  DailyDungeonInstanceManager client;
  const json::NodePtr value = json::Parse(R"({"ID":"5","EPISODE":7000,"INIT_COUNT":1,"JOIN_COUNT":2,"ACT":4})").m_Node;
  // The answer path files the record under the id passed in, and both lookups, by id 5 and by
  // episode 7000, then lead to it.
  BaseInstanceData* pAdded = client.AddAnswerRecord(5, value);
  ASSERT_NE(pAdded, nullptr);
  EXPECT_EQ(client.GetAnswerRecord(5), pAdded);
  EXPECT_EQ(client.GetInstanceData(7000)->LIMIT_CLEAR_ACT(), 4);
  client.RemoveAnswerRecord(5);
  EXPECT_EQ(client.GetInstanceData(7000), nullptr);

  // The server's removal is owed to both sides.
  DailyDungeonInstanceManager server;
  DailyDungeonInstanceData& data = Add(server, 7000, 0, 0, 0);
  // Copied before the removal, since the reference may no longer be used once the manager has
  // dropped the record.
  const int64_t lID = data.UNIQUE_ID();
  server.RemoveInstanceData(&data);
  // A null record is ignored: the deletion list below still holds the one id.
  server.RemoveInstanceData(static_cast<const DailyDungeonInstanceData*>(nullptr));
  EXPECT_EQ(server.DBDeleteDataEnumerable(), std::vector<int64_t>{lID});
}

TEST_F(DailyDungeonRecordsTest, AFreshManagerResetsAtItsFirstCheckAndDatesItToday) {
  // An afternoon time, so that the INIT_DATE expected below, 00:00 of the same day, shows the time
  // of day being cut off.
  SetNow(DateTime::FromDate(2026, 3, 4, 15, 30));
  DailyDungeonInstanceManager manager;
  DailyDungeonInstanceData& bone = Add(manager, 7000, 1, 2, 3);
  DailyDungeonInstanceData& feed = Add(manager, 7001, 0, 1, 0);
  // The reset takes the first record from 1 and 2 to 0 and 0 but keeps ACT at 3: the daily
  // counters go, the progress stays.
  ASSERT_TRUE(manager.RefreshDailyDungeon());
  EXPECT_EQ(manager.INIT_DATE(), DateTime::FromDate(2026, 3, 4).Ticks());
  EXPECT_TRUE(manager.MODIFIER());
  EXPECT_EQ(bone.ToString(), R"({"ID":")" + bone.UNIQUE_ID_STRING() +
                                 R"(","EPISODE":7000,"INIT_COUNT":0,)"
                                 R"("JOIN_COUNT":0,"ACT":3})");
  EXPECT_TRUE(bone.MODIFIER());
  EXPECT_EQ(feed.JOIN_COUNT(), 0);
  EXPECT_TRUE(feed.MODIFIER());
  EXPECT_FALSE(manager.RefreshDailyDungeon()) << "once a day";
}

TEST_F(DailyDungeonRecordsTest, TheResetComesOneTickAfterADayAndOnceForDaysAway) {
  const int64_t lToday = DateTime::FromDate(2026, 3, 4).Ticks();
  DailyDungeonInstanceManager manager;
  DailyDungeonInstanceData& bone = Add(manager, 7000, 1, 2, 3);
  manager.INIT_DATE(lToday);
  // Setting the date has just marked the manager. With the mark cleared, the check after the
  // refused refresh shows that a refusal leaves no trace.
  manager.MODIFIER(false);
  // The reset needs now to be greater than the stored date plus one day. At exactly one day it is
  // refused, and one tick later it runs and moves the date to the 00:00 just passed.
  SetNow(DateTime(lToday + DateTime::kTicksPerDay));
  EXPECT_FALSE(manager.RefreshDailyDungeon()) << "tomorrow 00:00 exactly";
  EXPECT_EQ(bone.JOIN_COUNT(), 2);
  EXPECT_FALSE(manager.MODIFIER());
  SetNow(DateTime(lToday + DateTime::kTicksPerDay + 1));
  ASSERT_TRUE(manager.RefreshDailyDungeon());
  EXPECT_EQ(manager.INIT_DATE(), lToday + DateTime::kTicksPerDay);
  EXPECT_EQ(bone.JOIN_COUNT(), 0);

  bone.JOIN_COUNT(2);
  // The stored date is day 1 and now is day 5 plus 7 ticks. The date jumps straight to day 5
  // instead of advancing a day per call, so the second call finds nothing to do.
  SetNow(DateTime(lToday + 5 * DateTime::kTicksPerDay + 7));
  ASSERT_TRUE(manager.RefreshDailyDungeon());
  EXPECT_EQ(manager.INIT_DATE(), lToday + 5 * DateTime::kTicksPerDay);
  EXPECT_FALSE(manager.RefreshDailyDungeon());
  EXPECT_EQ(bone.LIMIT_CLEAR_ACT(), 3);
}

class WraithTowerRecordsTest : public CoreFixture {
 protected:
  // The tower's counterpart of Add: one counter instead of three numbers, with the flags cleared
  // after the setters for the same reason.
  static WraithTowerInstanceData& AddTower(WraithTowerInstanceManager& manager, int32_t nEpisode, int32_t nCount) {
    std::unique_ptr<WraithTowerInstanceData> pData = WraithTowerInstanceManager::CreateInstanceData();
    pData->EPISODE(nEpisode);
    pData->SEQUENTIAL_COUNT(nCount);
    pData->MODIFIER(false);
    pData->FRESH_DATA(false);
    return *manager.AddInstanceData(std::move(pData));
  }
};

TEST_F(WraithTowerRecordsTest, TheFormsCarryTheIdAsTextTheEpisodeAndTheCount) {
  WraithTowerInstanceManager manager;
  WraithTowerInstanceData& data = AddTower(manager, 6000, 2);
  data.UNIQUE_ID(9'000'000'000'321);
  // Cleared so that the next check sees the effect of the episode setter alone.
  data.MODIFIER(false);
  data.EPISODE(6001);
  EXPECT_FALSE(data.MODIFIER()) << "the episode alone marks nothing";
  // Put back, because the expected form below names episode 6000.
  data.EPISODE(6000);
  const std::string strForm = R"({"ID":"9000000000321","EPISODE":6000,"SEQUENTIAL_COUNT":2})";
  EXPECT_EQ(data.ToString(), strForm);
  EXPECT_EQ(data.ToClientDictionary()->ToString(), strForm);

  // The user id followed by the record's three members; the manager's own statement further down
  // binds just two values.
  const stDBStatement row = data.GetSaveQuery(42);
  EXPECT_EQ(row.QUERY, "INSERT OR REPLACE INTO WRAITH_TOWER_DATA VALUES (?,?,?,?)");
  ASSERT_EQ(row.PARAMS.size(), 4u);
  WraithTowerInstanceManager fromRow;
  ASSERT_TRUE(fromRow.ReadRowRecord(row.PARAMS));
  const WraithTowerInstanceData* pRow = fromRow.GetInstanceData(int64_t{9'000'000'000'321});
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->ToString(), strForm);
  EXPECT_FALSE(pRow->FRESH_DATA());
  EXPECT_FALSE(fromRow.ReadRowRecord({AnyValue(int64_t{42}), AnyValue(int64_t{1})})) << "a short row";
  const stDBStatement manager_row = manager.GetSaveQuery(42);
  EXPECT_EQ(manager_row.QUERY, "INSERT OR REPLACE INTO WRAITH_TOWER_MANAGER VALUES (?,?)");

  WraithTowerInstanceManager stored;
  ASSERT_TRUE(stored.ReadStoreRecord(strForm));
  EXPECT_FALSE(stored.GetInstanceData(6000)->FRESH_DATA()) << "loaded, not to be written back";
  EXPECT_FALSE(stored.ReadStoreRecord(strForm)) << "an id already held";
  // Without an EPISODE the record lands on episode 0, so it is looked up by its id.
  ASSERT_TRUE(stored.ReadStoreRecord(R"({"ID":77,"SEQUENTIAL_COUNT":"two"})"));
  EXPECT_EQ(stored.GetInstanceData(int64_t{77})->ToString(), R"({"ID":"77","EPISODE":0,"SEQUENTIAL_COUNT":0})");

  WraithTowerInstanceManager client;
  // The form carries the id 9000000000321 but the record is added as 5, and removing 5 is what
  // takes it out: the id passed by the caller counts here.
  ASSERT_NE(client.AddAnswerRecord(5, json::Parse(strForm).m_Node), nullptr);
  // WRAITH_TOWER is episode 6000, the one in the form.
  EXPECT_EQ(client.GetInstanceData(eEpisodeType::WRAITH_TOWER)->SEQUENTIAL_COUNT(), 2);
  client.RemoveAnswerRecord(5);
  EXPECT_EQ(client.GetInstanceData(6000), nullptr);
}

TEST_F(WraithTowerRecordsTest, TheDailyResetZeroesEveryCountOneTickAfterADay) {
  const int64_t lToday = DateTime::FromDate(2026, 3, 4).Ticks();
  VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2026, 3, 4, 15, 30).Ticks());
  WraithTowerInstanceManager manager;
  WraithTowerInstanceData& tower = AddTower(manager, 6000, 3);
  // A second episode shows that the reset goes over each record held and not just the one for
  // 6000.
  WraithTowerInstanceData& other = AddTower(manager, 6001, 1);
  ASSERT_TRUE(manager.RefreshWraithTower()) << "never reset";
  EXPECT_EQ(manager.INIT_DATE(), lToday);
  EXPECT_TRUE(manager.MODIFIER());
  EXPECT_EQ(tower.SEQUENTIAL_COUNT(), 0);
  EXPECT_EQ(other.SEQUENTIAL_COUNT(), 0);
  EXPECT_TRUE(tower.MODIFIER());

  // Gives the count a value again, so that the refused refresh can be seen to keep 3 and the
  // accepted one to zero it.
  tower.SEQUENTIAL_COUNT(3);
  manager.MODIFIER(false);
  VornaTimeManager::Instance()->_RefreshTime(lToday + DateTime::kTicksPerDay);
  EXPECT_FALSE(manager.RefreshWraithTower()) << "exactly a day";
  EXPECT_EQ(tower.SEQUENTIAL_COUNT(), 3);
  EXPECT_FALSE(manager.MODIFIER());
  // From the stored 00:00, one day and one tick have passed: the strict comparison now holds and
  // the date moves on by exactly one day, without the extra tick.
  VornaTimeManager::Instance()->_RefreshTime(lToday + DateTime::kTicksPerDay + 1);
  ASSERT_TRUE(manager.RefreshWraithTower());
  EXPECT_EQ(manager.INIT_DATE(), lToday + DateTime::kTicksPerDay);
  EXPECT_EQ(tower.SEQUENTIAL_COUNT(), 0);
}

class WraithRecordsTest : public CoreFixture {
 protected:
  // Same pattern as the helpers above with the two counters of this record; the reference stays
  // good while the manager holds the record.
  static WraithInstanceData& AddWraith(WraithInstanceManager& manager, int32_t nEpisode, int32_t nInit, int32_t nJoin) {
    std::unique_ptr<WraithInstanceData> pData = WraithInstanceManager::CreateInstanceData();
    pData->EPISODE(nEpisode);
    pData->INIT_COUNT(nInit);
    pData->JOIN_COUNT(nJoin);
    pData->MODIFIER(false);
    pData->FRESH_DATA(false);
    return *manager.AddInstanceData(std::move(pData));
  }
};

TEST_F(WraithRecordsTest, TheFormsCarryTheIdAsTextTheEpisodeAndBothCounters) {
  WraithInstanceManager manager;
  WraithInstanceData& data = AddWraith(manager, 1003, 1, 2);
  data.UNIQUE_ID(9'000'000'000'456);
  // The setters before this may have marked the record, which would hide whether changing the
  // episode does.
  data.MODIFIER(false);
  data.EPISODE(1004);
  EXPECT_FALSE(data.MODIFIER()) << "the episode alone marks nothing";
  data.EPISODE(1003);
  const std::string strForm = R"({"ID":"9000000000456","EPISODE":1003,"INIT_COUNT":1,"JOIN_COUNT":2})";
  EXPECT_EQ(data.ToString(), strForm);
  EXPECT_EQ(data.ToClientDictionary()->ToString(), strForm);

  // The local file store binds (user, id, episode, init, join); the manager (user, date).
  const stDBStatement row = data.GetSaveQuery(42);
  EXPECT_EQ(row.QUERY, "INSERT OR REPLACE INTO WRAITH_DATA VALUES (?,?,?,?,?)");
  ASSERT_EQ(row.PARAMS.size(), 5u);
  EXPECT_EQ(VornaGlobal::GetLong(row.PARAMS[0]), 42);
  WraithInstanceManager fromRow;
  // The bound values serve as the row read back, so a column moved in the statement without the
  // same move in the reader would change strForm below.
  ASSERT_TRUE(fromRow.ReadRowRecord(row.PARAMS));
  const WraithInstanceData* pRow = fromRow.GetInstanceData(int64_t{9'000'000'000'456});
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->ToString(), strForm);
  EXPECT_TRUE(pRow->MODIFIER()) << "still owed to the client";
  EXPECT_FALSE(pRow->FRESH_DATA()) << "read from the store, owed to it no more";
  EXPECT_FALSE(fromRow.ReadRowRecord({AnyValue(int64_t{42}), AnyValue(int64_t{1})})) << "a short row";
  // A date is given first so that the second bound value can be told from an unset one.
  manager.INIT_DATE(638'700'000'000'000'000);
  const stDBStatement managerRow = manager.GetSaveQuery(42);
  EXPECT_EQ(managerRow.QUERY, "INSERT OR REPLACE INTO WRAITH_MANAGER VALUES (?,?)");
  ASSERT_EQ(managerRow.PARAMS.size(), 2u);
  EXPECT_EQ(VornaGlobal::GetLong(managerRow.PARAMS[1]), 638'700'000'000'000'000);

  // A stored record: parsing marks it for the client, the load clears what the store is owed.
  WraithInstanceManager stored;
  ASSERT_TRUE(stored.ReadStoreRecord(strForm));
  // WRAITH_EMILY is episode 1003, the one in the form.
  const WraithInstanceData* pStored = stored.GetInstanceData(eEpisodeType::WRAITH_EMILY);
  ASSERT_NE(pStored, nullptr);
  EXPECT_TRUE(pStored->MODIFIER());
  EXPECT_FALSE(pStored->FRESH_DATA());
  EXPECT_FALSE(stored.ReadStoreRecord(strForm)) << "an id already held";
  ASSERT_TRUE(stored.ReadStoreRecord(R"({"ID":77,"EPISODE":1000,"JOIN_COUNT":"two"})"));
  EXPECT_EQ(stored.GetInstanceData(int64_t{77})->ToString(),
            R"({"ID":"77","EPISODE":1000,"INIT_COUNT":0,"JOIN_COUNT":0})");
  EXPECT_EQ(stored.GetInstanceData(1009), nullptr);
}

TEST_F(WraithRecordsTest, TheClientCopyReReadsKnownIdsAndFollowsDeletions) {
  WraithInstanceManager client;
  const json::NodePtr first = json::Parse(R"({"ID":"5","EPISODE":1000,"INIT_COUNT":1,"JOIN_COUNT":2})").m_Node;
  BaseInstanceData* pAdded = client.AddAnswerRecord(5, first);
  ASSERT_NE(pAdded, nullptr);
  ASSERT_EQ(client.GetAnswerRecord(5), pAdded);
  // The update is written into the record already held. Callers that keep its pointer see
  // JOIN_COUNT go from 2 to 3 without looking it up again.
  client.ReadAnswerRecord(*pAdded, json::Parse(R"({"ID":"5","EPISODE":1000,"INIT_COUNT":0,"JOIN_COUNT":3})").m_Node);
  EXPECT_EQ(client.GetInstanceData(1000), pAdded) << "re-read in place";
  EXPECT_EQ(client.GetInstanceData(1000)->JOIN_COUNT(), 3);
  client.RemoveAnswerRecord(5);
  EXPECT_EQ(client.GetInstanceData(1000), nullptr);

  // The server's removal is owed to both sides, once, and only for a record it held.
  WraithInstanceManager server;
  WraithInstanceData& data = AddWraith(server, 1000, 0, 0);
  const int64_t lID = data.UNIQUE_ID();
  server.RemoveInstanceData(&data);
  // The record is already gone, so this id is unknown and must not be listed a second time. The
  // null after it adds nothing either, which leaves one entry for three calls.
  server.RemoveInstanceData(lID);
  server.RemoveInstanceData(static_cast<const WraithInstanceData*>(nullptr));
  EXPECT_EQ(server.DBDeleteDataEnumerable(), std::vector<int64_t>{lID});
}

TEST_F(WraithRecordsTest, TheDailyResetZeroesEntriesThenResetsOneTickAfterADay) {
  const int64_t lToday = DateTime::FromDate(2026, 3, 4).Ticks();
  WraithInstanceManager manager;
  WraithInstanceData& rachel = AddWraith(manager, 1000, 2, 3);
  WraithInstanceData& raul = AddWraith(manager, 1001, 1, 1);
  struct stBoundaryCase {
    const char* m_pName;
    int64_t m_lNow;
  };
  // With the reset hour 0 the boundary is today's at 00:00 exactly and still at 23:59.
  for (const stBoundaryCase& c :
       {stBoundaryCase{"00:00", lToday}, {"23:59", DateTime::FromDate(2026, 3, 4, 23, 59).Ticks()}}) {
    // A new manager for each time: one that had reset at 00:00 would refuse at 23:59 of the same
    // day.
    WraithInstanceManager fresh;
    VornaTimeManager::Instance()->_RefreshTime(c.m_lNow);
    ASSERT_TRUE(fresh.RefreshWraith()) << c.m_pName << ": never reset";
    EXPECT_EQ(fresh.INIT_DATE(), lToday) << c.m_pName;
    EXPECT_TRUE(fresh.MODIFIER()) << c.m_pName;
  }

  VornaTimeManager::Instance()->_RefreshTime(DateTime::FromDate(2026, 3, 4, 15, 30).Ticks());
  // Both records are zeroed and marked for the client, whatever they held: 2 and 3 in the first, 1
  // and 1 in the second.
  ASSERT_TRUE(manager.RefreshWraith());
  EXPECT_EQ(manager.INIT_DATE(), lToday);
  for (const WraithInstanceData* pData : {&rachel, &raul}) {
    EXPECT_EQ(pData->JOIN_COUNT(), 0);
    EXPECT_EQ(pData->INIT_COUNT(), 0);
    EXPECT_TRUE(pData->MODIFIER());
  }

  rachel.JOIN_COUNT(3);
  // Cleared because the first reset marked the manager; the refusal at exactly one day has to
  // leave it unmarked and the 3 in place.
  manager.MODIFIER(false);
  VornaTimeManager::Instance()->_RefreshTime(lToday + DateTime::kTicksPerDay);
  EXPECT_FALSE(manager.RefreshWraith()) << "exactly a day";
  EXPECT_EQ(rachel.JOIN_COUNT(), 3);
  EXPECT_FALSE(manager.MODIFIER());
  VornaTimeManager::Instance()->_RefreshTime(lToday + DateTime::kTicksPerDay + 1);
  ASSERT_TRUE(manager.RefreshWraith());
  EXPECT_EQ(manager.INIT_DATE(), lToday + DateTime::kTicksPerDay);
  EXPECT_EQ(rachel.JOIN_COUNT(), 0);
}

}  // namespace
