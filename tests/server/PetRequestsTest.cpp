// The pet requests of the local game server: opening a slot, choosing an incubator, putting an
// egg in, collecting it, finishing it at once and placing a pet in a preset; each a table of
// starting records, request, result and changed records.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "buildings/PetIncubatorInstanceManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "support/TestRuntime.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// Given sets the clock to this moment before a row runs, so a started egg can be checked against
// an exact START_TICKS.
constexpr int64_t kPetRequestsNow = test_runtime::kStartTicks;
// Given writes the same number as text into the stored slot, so both places have to change
// together. The rows use 9 as an id that no slot has.
constexpr int64_t kSlotID = 501;
// The PET_EQUIP bodies spell 7001 and 7002 out as digits, so a changed id here must be changed in
// those rows too.
constexpr int64_t kPetA = 7001;
constexpr int64_t kPetB = 7002;

// The items and the pet tables below disagree on purpose. EGG_NO_ROW and INC_NO_ROW can be owned
// but have no row in kPets, which lets a row pass the ownership check and fail on the lookup.
// PET_B is both an item and a character, while PET_A is a character alone; the equip test depends
// on that difference.
constexpr const char* kPetRequestsItems = R"({"S": {
  "CASH": {"TYPE": 1002}, "EGG_A": {"TYPE": 1014}, "EGG_NO_ROW": {"TYPE": 1014}, "INC_A": {"TYPE": 1016},
  "INC_NO_ROW": {"TYPE": 1016}, "PET_ITEM_A": {"TYPE": 1301}, "PET_ITEM_B": {"TYPE": 1302},
  "PET_ITEM_NO_CHAR": {"TYPE": 1303}, "PET_B": {"TYPE": 1304},
  "TICKET_1": {"TYPE": 6003}, "TICKET_2": {"TYPE": 6003}}})";

// EGG_A: need 75 in INC_A; its price falls 2 per 10 counted and 25 / 20 for the incubator.
constexpr const char* kPets = R"({
  "EGG_INFO": [
    {"ITEM_TKEY": "EGG_A", "TYPE": "NORMAL", "PACKAGE_NAME": "IP_EGG", "COUNT": 2, "STAGE_CONDITION": 100,
     "END_REQUIRE_ITEM_TKEY": "CASH", "END_REQUIRE_ITEM_MAX_COUNT": 100, "END_REQUIRE_ITEM_MIN_COUNT": 30,
     "END_DECREASE_COUNT_CONDITION": 10, "END_DECREASE_COUNT": 2},
    {"ITEM_TKEY": "EGG_NO_STEP", "TYPE": "NORMAL", "STAGE_CONDITION": 100, "END_REQUIRE_ITEM_TKEY": "CASH",
     "END_REQUIRE_ITEM_MAX_COUNT": 100, "END_REQUIRE_ITEM_MIN_COUNT": 30},
    {"ITEM_TKEY": "EGG_NO_PRICE", "TYPE": "NORMAL", "STAGE_CONDITION": 100}],
  "INCUBATOR_INFO": [{"ITEM_TKEY": "INC_A", "TYPE": "NORMAL", "LOOP_COUNT": 1, "DECREASE_STAGE_CONDITION": 0.25},
                     {"ITEM_TKEY": "INC_ZERO", "TYPE": "NORMAL", "LOOP_COUNT": 1}],
  "SLOT_TEMPLATE": [{"TEMPLATE_KEY": "SLOT_DONE", "MISSION_CONDITION": "MC_DONE", "BUY_COST_TKEY": "CASH", "BUY_COST_COUNT": 300},
                    {"TEMPLATE_KEY": "SLOT_BUY", "MISSION_CONDITION": "MC_OPEN", "BUY_COST_TKEY": "CASH", "BUY_COST_COUNT": 300},
                    {"TEMPLATE_KEY": "SLOT_FREE", "MISSION_CONDITION": "MC_OPEN", "BUY_COST_TKEY": "CASH"}],
  "PET_TEMPLATE": [{"TYPE": "NORMAL", "CHAR_TKEY": "PET_A", "DEPENDENCY_ITEM_TKEY": "PET_ITEM_A"},
                   {"TYPE": "NORMAL", "CHAR_TKEY": "PET_B", "DEPENDENCY_ITEM_TKEY": "PET_ITEM_B"},
                   {"TYPE": "NORMAL", "CHAR_TKEY": "PET_NONE", "DEPENDENCY_ITEM_TKEY": "PET_ITEM_NO_CHAR"}]})";

// Both entries are always drawn: one tomb and one pet.
constexpr const char* kPetRequestsPackages = R"({
  "IP_EGG": [{"TYPE": 2, "GROUP_ID": 0, "DATA_ID": "TOMB_X", "MIN": 1, "MAX": 1},
             {"TYPE": 1, "GROUP_ID": 0, "DATA_ID": "PET_ITEM_A", "MIN": 1, "MAX": 1}]})";

// The fakes are moved into the grant registries, so the tests keep no handle on them. What the
// fakes see is therefore written to this shared record, which Given clears at the start of a row.
struct stCounts {
  std::vector<std::string> m_listEquip;
  int32_t m_nTombs = 0;
  int32_t m_nTombGets = 0;
};
stCounts g_Counts;

// Records tomb gets and equips and ignores the other kinds of progress, so a row can check these
// two without a mission store.
class Missions final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  // Counts calls and drops the amount. A reward of two tombs is expected to give 2 here, which
  // shows that progress is reported once per tomb and not once per list entry.
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override { ++g_Counts.m_nTombGets; }
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  void ApplyEquip(PacketChangeSet&, const std::string& strKey, double) override {
    g_Counts.m_listEquip.push_back(strKey);
  }
};

// MC_DONE holds, MC_OPEN does not.
class PetRequestsConditions final : public IGrantMissionCondition {
 public:
  // A slot's MISSION_CONDITION counts as existing when its key has this prefix. Whether it also
  // holds is answered separately below, so MC_OPEN exists but leaves the slot to be paid for.
  bool HasMissionCondition(const std::string& strKey) const override { return strKey.starts_with("MC_"); }
  bool IsMissionConditionComplete(const BaseDataBase&, const std::string& strKey) const override {
    return strKey == "MC_DONE";
  }
};

// Only the tomb TOMB_X exists.
class Tombs final : public IGrantContent {
 public:
  // With no duplicate replacement, a reward list is paid with the keys it names, even when the
  // same pet item appears twice in it.
  bool GetDuplicateReward(eItemType, const std::string&, std::string&, double&) const override { return false; }
  bool GetLevelUpAutoEnd(PacketChangeSet&, int64_t&) override { return false; }
  void SetLevelUpAutoEnd(PacketChangeSet&, int64_t) override {}
  void EnsureSpeedRecord(PacketChangeSet&, const std::string&) override {}
  void AddSpeedTicks(PacketChangeSet&, const std::string&, int64_t) override {}
  bool FindTripleSpeedPass(const BaseDataBase&, const stSpeedInfo&, int64_t&, int32_t&) const override { return false; }
  void SetTripleSpeedPassStart(PacketChangeSet&, const stSpeedInfo&, int64_t) override {}
  // The rank group is written even when the key is refused, so the return value alone says whether
  // the tomb exists.
  bool GetTombRankGroup(const std::string& strKey, int32_t& nRankGroup) const override {
    nRankGroup = 1;
    return strKey == "TOMB_X";
  }
  bool AddTomb(PacketChangeSet&, const std::string&, int32_t) override {
    ++g_Counts.m_nTombs;
    return true;
  }
  // A fixed number that does not fall as tombs are added. The rows here pay at most two tombs, so
  // storage space is not what refuses them.
  int32_t GetTombRestCount(const BaseDataBase&) const override { return 10; }
  int32_t GetCampaignFindTombGroup(int32_t) const override { return 0; }
  std::string DrawTombOfGroup(int32_t, int32_t) const override { return {}; }
};

// The store here keeps no mission or tomb records, so the answers carry no such sections.
class PetRequestsTest : public PacketTableFixture {
 protected:
  // The tables, the character lookup, the grant fakes and the packet handlers are all put in place
  // before the server is made.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, kPetRequestsItems},
                {VornaString::PET_TEMPLATE, kPets},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kPetRequestsPackages}});
    // Both pets share one minimal template. PET_NONE, which PET_TEMPLATE links to
    // PET_ITEM_NO_CHAR, is left out, so that item can be paid while no character can be made from
    // it.
    for (const char* szKey : {"PET_A", "PET_B"}) {
      m_dicPet[szKey] = std::make_unique<CharacterTemplateData>(
          szKey, json::Parse(R"({"CHARACTER_TYPE": 50, "COMPONENT": ["CHARACTER_RANK"]})").m_Node);
    }
    // The lookup captures this fixture and answers null for an unknown key. It hands out raw
    // pointers into m_dicPet, so it must not be used after the fixture is gone.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      const auto it = m_dicPet.find(std::string(strKey));
      return it == m_dicPet.end() ? nullptr : it->second.get();
    });
    VornaTimeManager::Instance()->_RefreshTime(kPetRequestsNow);
    GrantMissionProgress::Register(std::make_unique<Missions>());
    GrantMissionCondition::Register(std::make_unique<PetRequestsConditions>());
    GrantContent::Register(std::make_unique<Tombs>());
    g_Counts = {};
    RegisterBuildingsInstanceTypes();
    RegisterBuildingsPacketHandlers();
    MakeServer(true);
  }
  // The lookup is dropped first because it points into this fixture, whose templates are destroyed
  // right after the test.
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    PacketTableFixture::TearDown();
  }

  static ItemInstanceManager& Items(BaseDataBase& store) { return *store.GetManager<ItemInstanceManager>(); }
  static double Count(BaseDataBase& store, const char* szKey) { return Items(store).GetItemCount(szKey); }
  // Dereferences the slot without a check, so it belongs in rows where slot 501 was stored by
  // Given. Slots opened by a request get another id and are looked up by their template key.
  static PetIncubatorInstanceData& Slot(BaseDataBase& store) {
    return *store.GetManager<PetIncubatorInstanceManager>()->GetInstanceData(kSlotID);
  }
  static double Info(BaseDataBase& store, eInfoDataType eInfo) {
    return store.GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfo);
  }
  // Starting records owe nothing to anybody.
  static void Settle(BaseDataBase& store) {
    // Clears the changed mark on each manager and the changed and new marks on each record. What
    // the answer then lists as updated comes from the request and not from the setup. It has to
    // run after the last starting record is written, because later writes would be reported again.
    for (BaseInstanceManager* pManager : store.GetManagerData()) {
      pManager->MODIFIER(false);
      for (BaseInstanceData* pData : pManager->GetInstanceDataList()) {
        pData->MODIFIER(false);
        pData->FRESH_DATA(false);
      }
    }
  }
  // Slot 501 in its stored form (the members after "ID"), with items to start from.
  static std::function<void(BaseDataBase&)> Given(std::string strSlot,
                                                  std::vector<std::pair<const char*, double>> listItem = {}) {
    // The closure copies the slot text and the item list, so a row can run long after the table
    // was built. The item keys are copied as pointers, which is why they should be string
    // literals.
    return [=](BaseDataBase& store) {
      // A row before may have left the clock invalid and counted.
      VornaTimeManager::Instance()->_RefreshTime(kPetRequestsNow);
      g_Counts = {};
      // The text is spliced into an object after the id, so it must be a list of members without a
      // leading or trailing comma. "SLOT_TEMPLATE":"SLOT_BUY" becomes
      // {"ID":"501","SLOT_TEMPLATE":"SLOT_BUY"}. An empty text stores no slot at all, since the
      // splice would leave a dangling comma.
      if (!strSlot.empty()) {
        ASSERT_NE(store.GetManager<PetIncubatorInstanceManager>()->ReadData(R"({"ID":"501",)" + strSlot + "}"),
                  nullptr);
      }
      // ASSERT leaves only this closure when an item cannot be added; it does not by itself end
      // the test that called it.
      for (const auto& [szKey, dCount] : listItem) {
        ASSERT_TRUE(Items(store).IncreaseItem(szKey, dCount));
      }
      // Comes last so that it also settles records the caller added before calling Given, such as
      // the characters of the equip rows.
      Settle(store);
    };
  }
  // Builds a body with an id, a key and a number. Body1(501, "EGG_A", 1) gives LONG 501, STRING
  // EGG_A and INT 1. The key is inserted without escaping, so it must not contain quotes or
  // backslashes.
  static std::string Body1(int64_t lID, const char* szKey, int32_t nInt = 0) {
    return R"({"LONG_DATA_1":{"LONG":)" + std::to_string(lID) + R"(},"STRING_DATA_1":{"STRING":")" + szKey +
           R"("},"INT_DATA_1":{"INT":)" + std::to_string(nInt) + "}}";
  }
  // Zero last request ticks make the clock count as invalid. Call it after Given, which refreshes
  // the clock and would undo it; the rows join the two with a comma operator, which runs them left
  // to right.
  static void ClockInvalid() { VornaTimeManager::Instance()->LAST_REQUEST_TICKS(0); }

  // Owns the templates behind the raw pointers of the character lookup, so entries must stay while
  // that lookup is registered.
  std::map<std::string, std::unique_ptr<CharacterTemplateData>> m_dicPet;
};

// SLOT_BUY and SLOT_DONE both ask 300 CASH and differ in their condition. Together with SLOT_FREE,
// which names a price item but no count, they separate the two ways a slot can cost nothing.
TEST_F(PetRequestsTest, OpeningASlotIsFreeOnceItsConditionHolds) {
  // A success is expected to carry both sections even when nothing was paid, so the free rows use
  // the same list as the bought one.
  const std::vector<Body> listOpened = {Body::ITEM_UPDATE, Body::PET_INCUBATOR_UPDATE};
  // Takes the slot's template key and the CASH that must be left. Buying SLOT_BUY with 500 leaves
  // 500 - 300 = 200, while SLOT_DONE leaves all 500.
  auto fnOpened = [](const char* szSlot, double dCash) {
    return [=](const json::NodePtr& answer, BaseDataBase& store) {
      EXPECT_EQ(Count(store, "CASH"), dCash);
      // The new slot's id is not known beforehand, so it is found by template key. The string_view
      // cast picks the lookup by key and not the one by id.
      const PetIncubatorInstanceData* pSlot =
          store.GetManager<PetIncubatorInstanceManager>()->GetInstanceData(std::string_view(szSlot));
      ASSERT_NE(pSlot, nullptr);
      EXPECT_EQ(UpdatedIds(answer, Body::PET_INCUBATOR_UPDATE), std::vector{std::to_string(pSlot->UNIQUE_ID())});
    };
  };
  // The row "already open" holds 500 CASH, more than the 300 asked, so the refusal cannot come
  // from the price. The row "the price short" has 299, one below it, which pins the boundary.
  RunRows(Msg::PET_INCUBATOR_OPEN,
          {
              {"no such slot",
               Given("", {{"CASH", 500}}),
               R"({"STRING_DATA_1":{"STRING":"SLOT_X"}})",
               Result::UNKNOWN_PET_SLOT,
               {},
               {}},
              {"already open",
               Given(R"("SLOT_TEMPLATE":"SLOT_BUY")", {{"CASH", 500}}),
               R"({"STRING_DATA_1":{"STRING":"SLOT_BUY"}})",
               Result::ALREADY_PET_INCUBATOR,
               {},
               {}},
              {"the price short",
               Given("", {{"CASH", 299}}),
               R"({"STRING_DATA_1":{"STRING":"SLOT_BUY"}})",
               Result::NOT_ENOUGH_ITEM,
               {},
               {}},
              {"bought", Given("", {{"CASH", 500}}), R"({"STRING_DATA_1":{"STRING":"SLOT_BUY"}})", Result::SUCCESS,
               listOpened, fnOpened("SLOT_BUY", 200)},
              {"the condition holds: free despite a price", Given("", {{"CASH", 500}}),
               R"({"STRING_DATA_1":{"STRING":"SLOT_DONE"}})", Result::SUCCESS, listOpened, fnOpened("SLOT_DONE", 500)},
              {"no price set", Given(""), R"({"STRING_DATA_1":{"STRING":"SLOT_FREE"}})", Result::SUCCESS, listOpened,
               fnOpened("SLOT_FREE", 0)},
          });
}

// Choosing an incubator only writes its key into the slot. The item must be owned at that moment
// but is not used up until an egg goes in, so a player may change the choice while the slot is
// idle.
TEST_F(PetRequestsTest, AnIncubatorGoesIntoAnIdleSlotWithoutBeingTaken) {
  // The slot counts as hatching when its stored form names an egg. That row owns INC_A, so only
  // the running egg can refuse it.
  RunRows(Msg::PET_INCUBATOR_SELECT,
          {
              {"no such slot", Given("", {{"INC_A", 1}}), Body1(9, "INC_A"), Result::UNKNOWN_PET_SLOT, {}, {}},
              {"an egg is hatching",
               Given(R"("EGG_INFO":"EGG_A","INCUBATOR_INFO":"INC_A")", {{"INC_A", 1}}),
               Body1(kSlotID, "INC_A"),
               Result::ALREADY_RUNNING_PET_INCUBATOR,
               {},
               {}},
              {"not owned",
               Given(R"("SLOT_TEMPLATE":"SLOT_BUY")"),
               Body1(kSlotID, "INC_A"),
               Result::NOT_ENOUGH_ITEM,
               {},
               {}},
              {"chosen",
               Given(R"("SLOT_TEMPLATE":"SLOT_BUY","INCUBATOR_INFO":"INC_ZERO")", {{"INC_A", 1}}),
               Body1(kSlotID, "INC_A"),
               Result::SUCCESS,
               {Body::ITEM_UPDATE, Body::PET_INCUBATOR_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The slot started with INC_ZERO, so this also proves that a new choice replaces
                 // the old one.
                 EXPECT_EQ(Slot(store).INCUBATOR_TKEY(), "INC_A");
                 EXPECT_EQ(Count(store, "INC_A"), 1);
               }},
          });
}

// Starting takes one egg and one incubator and draws the rewards at once, but only stores them in
// the slot. They are paid later by PET_INCUBATOR_END, so the draw does not change between the
// start and the collecting.
TEST_F(PetRequestsTest, AnEggGoesInAndItsRewardsAreDrawnWithoutGranting) {
  const std::string strIdle = R"("SLOT_TEMPLATE":"SLOT_BUY","INCUBATOR_INFO":"INC_A")";
  // Two eggs and one incubator make the amounts taken visible: after a start one egg and no
  // incubator remain.
  const std::vector<std::pair<const char*, double>> listOwned = {{"EGG_A", 2}, {"INC_A", 1}};
  // The argument is the expected VIEW_ADS_COUNT. The ad row starts with 1 stored and still expects
  // 1, so a count left over from before is not added to the new one.
  auto fnStarted = [](int32_t nAds) {
    return [=](const json::NodePtr& answer, BaseDataBase& store) {
      const PetIncubatorInstanceData& slot = Slot(store);
      EXPECT_TRUE(slot.IsRunning());
      // Holds for the ad row too, although its last request ticks were set to 0 before the
      // request.
      EXPECT_EQ(slot.START_TICKS(), kPetRequestsNow);
      EXPECT_EQ(slot.VIEW_ADS_COUNT(), nAds);
      EXPECT_EQ(Count(store, "EGG_A"), 1);
      EXPECT_EQ(Count(store, "INC_A"), 0);
      // PET_ITEM_A and TOMB_X are both in the drawn list checked below, so zero here shows that
      // neither was granted yet.
      EXPECT_EQ(Count(store, "PET_ITEM_A"), 0);
      EXPECT_EQ(g_Counts.m_nTombs, 0);
      // Compared as text, so the order of the entries matters: they stand in the order of the
      // package, the tomb before the pet item.
      EXPECT_EQ(slot.ItemPackageListToArray()->ToString(),
                R"([{"TYPE":2,"TEMPLATE":"TOMB_X","COUNT":1},{"TYPE":1,"TEMPLATE":"PET_ITEM_A","COUNT":1}])");
      // The drawn list also has to reach the client with the answer, not just the stored slot.
      EXPECT_NE(answer->ToString().find("ITEM_LIST"), std::string::npos);
    };
  };
  const std::vector<Body> listStarted = {Body::ITEM_UPDATE, Body::PET_INCUBATOR_UPDATE};
  // A refused row changes one thing against the start that works. The rows without a table row own
  // both items, so UNKNOWN_ITEM cannot hide a missing item. An empty incubator in the slot and one
  // that is not owned give the same NOT_ENOUGH_ITEM. The INT value selects the kind of start: 0
  // needs a valid clock, 1 is an ad start and does not.
  RunRows(
      Msg::PET_EGG_SELECT,
      {
          {"a plain start on an invalid clock",
           [=](BaseDataBase& s) { Given(strIdle, listOwned)(s), ClockInvalid(); },
           Body1(kSlotID, "EGG_A", 0),
           Result::NETWORK_DISCONNECTED,
           {},
           {}},
          {"no such slot", Given("", listOwned), Body1(9, "EGG_A"), Result::UNKNOWN_PET_SLOT, {}, {}},
          {"already hatching",
           Given(R"("EGG_INFO":"EGG_A","INCUBATOR_INFO":"INC_A")", listOwned),
           Body1(kSlotID, "EGG_A"),
           Result::ALREADY_RUNNING_PET_INCUBATOR,
           {},
           {}},
          {"no egg owned", Given(strIdle, {{"INC_A", 1}}), Body1(kSlotID, "EGG_A"), Result::NOT_ENOUGH_ITEM, {}, {}},
          {"the slot's incubator not owned",
           Given(strIdle, {{"EGG_A", 1}}),
           Body1(kSlotID, "EGG_A"),
           Result::NOT_ENOUGH_ITEM,
           {},
           {}},
          {"no incubator in the slot",
           Given(R"("SLOT_TEMPLATE":"SLOT_BUY")", listOwned),
           Body1(kSlotID, "EGG_A"),
           Result::NOT_ENOUGH_ITEM,
           {},
           {}},
          {"an egg without its row",
           Given(strIdle, {{"EGG_NO_ROW", 1}, {"INC_A", 1}}),
           Body1(kSlotID, "EGG_NO_ROW"),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"an incubator without its row",
           Given(R"("INCUBATOR_INFO":"INC_NO_ROW")", {{"EGG_A", 1}, {"INC_NO_ROW", 1}}),
           Body1(kSlotID, "EGG_A"),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"started", Given(strIdle, listOwned), Body1(kSlotID, "EGG_A", 0), Result::SUCCESS, listStarted,
           fnStarted(0)},
          {"an ad start skips the clock and counts one ad",
           [=](BaseDataBase& s) { Given(strIdle + R"(,"VIEW_ADS_COUNT":1)", listOwned)(s), ClockInvalid(); },
           Body1(kSlotID, "EGG_A", 1), Result::SUCCESS, listStarted, fnStarted(1)},
      });
}

// Collecting pays the list stored at the start if there is one and otherwise draws the egg's
// package on the spot. Pets are made from the paid items through PET_TEMPLATE, so a pet item can
// be paid without a new character coming of it.
TEST_F(PetRequestsTest, CollectingPaysThePreparedRewardsAndMakesEachNewPetOnce) {
  // Counted 75 of the 75 the incubator leaves.
  const std::string strDone = R"("SLOT_TEMPLATE":"SLOT_BUY","EGG_INFO":"EGG_A","INCUBATOR_INFO":"INC_A",)"
                              R"("CONDITION_VALUE":75,"VIEW_ADS_COUNT":1)";
  // The list covers each pet case at once: PET_ITEM_A twice, PET_ITEM_B for a pet that the row
  // already owns, and PET_ITEM_NO_CHAR, whose pet has no template. The tomb entry has a count of 2
  // to show that tombs are added one by one.
  const std::string strPrepared =
      strDone +
      R"(,"ITEM_LIST":[{"TYPE":1,"TEMPLATE":"PET_ITEM_A","COUNT":1},{"TYPE":2,"TEMPLATE":"TOMB_X","COUNT":2},)"
      R"({"TYPE":1,"TEMPLATE":"PET_ITEM_A","COUNT":1},{"TYPE":1,"TEMPLATE":"PET_ITEM_B","COUNT":1},)"
      R"({"TYPE":1,"TEMPLATE":"PET_ITEM_NO_CHAR","COUNT":1}])";
  // CHARACTER_UPDATE is expected in each success row, including the one without a package, where
  // no character is made.
  const std::vector<Body> listEnded = {Body::ITEM_UPDATE, Body::PET_INCUBATOR_UPDATE, Body::CHARACTER_UPDATE,
                                       Body::INFO_UPDATE};
  // What must hold after any successful end, whatever was paid: the egg, the ads and the prepared
  // list are gone from the slot.
  auto fnEnded = [](BaseDataBase& store) {
    const PetIncubatorInstanceData& slot = Slot(store);
    EXPECT_FALSE(slot.IsRunning());
    // The slot keeps the key of its incubator although the item was used up at the start. The next
    // egg therefore needs a new INC_A to be owned, not a new choice.
    EXPECT_EQ(slot.INCUBATOR_TKEY(), "INC_A");
    EXPECT_EQ(slot.VIEW_ADS_COUNT(), 0);
    EXPECT_FALSE(slot.HasPackageItemList());
    EXPECT_EQ(Info(store, eInfoDataType::INFO_GET_COUNT), 1);
  };
  // INC_A removes a quarter of EGG_A's 100, which leaves 75. A count of 74 is refused and 75 is
  // accepted, so the limit itself belongs to the finished side. An egg without a row has no limit
  // to reach, and even 999 does not end it.
  RunRows(
      Msg::PET_INCUBATOR_END,
      {
          {"an invalid clock",
           [=](BaseDataBase& s) { Given(strDone)(s), ClockInvalid(); },
           Body1(kSlotID, ""),
           Result::NETWORK_DISCONNECTED,
           {},
           {}},
          {"no such slot", Given(strDone), Body1(9, ""), Result::UNKNOWN_PET_SLOT, {}, {}},
          {"one stage short",
           Given(R"("EGG_INFO":"EGG_A","INCUBATOR_INFO":"INC_A","CONDITION_VALUE":74)"),
           Body1(kSlotID, ""),
           Result::NOT_END_PET_INCUBATOR,
           {},
           {}},
          {"an unknown egg never ends",
           Given(R"("EGG_INFO":"EGG_NO_ROW","INCUBATOR_INFO":"INC_A","CONDITION_VALUE":999)"),
           Body1(kSlotID, ""),
           Result::NOT_END_PET_INCUBATOR,
           {},
           {}},
          {"the prepared list, a pet twice, one already owned",
           [=](BaseDataBase& s) {
             // PET_B is added before Given runs, so that Given settles it. Added afterwards, it
             // would still be marked as new and could show up in the CHARACTER_UPDATE checked
             // below.
             auto* pCharacters = s.GetManager<CharacterInstanceManager>();
             ASSERT_NE(pCharacters->AddCharacter(
                           CharacterInstanceManager::CreateInstanceData(CharacterInstanceData::FindTemplate("PET_B"))),
                       nullptr);
             Given(strPrepared)(s);
           },
           Body1(kSlotID, ""), Result::SUCCESS, listEnded,
           [=](const json::NodePtr& answer, BaseDataBase& store) {
             // Two entries of 1 each are both paid. Making the pet only once does not drop the
             // second item.
             EXPECT_EQ(Count(store, "PET_ITEM_A"), 2);
             EXPECT_EQ(Count(store, "PET_ITEM_B"), 1);
             EXPECT_EQ(Count(store, "PET_ITEM_NO_CHAR"), 1);
             // One entry with a count of 2 leads to two AddTomb calls and two progress calls.
             EXPECT_EQ(g_Counts.m_nTombs, 2);
             EXPECT_EQ(g_Counts.m_nTombGets, 2);
             auto* pCharacters = store.GetManager<CharacterInstanceManager>();
             const CharacterInstanceData* pNew = pCharacters->GetCharacter(std::string_view("PET_A"));
             ASSERT_NE(pNew, nullptr);
             // PET_A is the one character in the section, once, although its item was paid twice.
             // PET_B was there before and stays out.
             EXPECT_EQ(UpdatedIds(answer, Body::CHARACTER_UPDATE), std::vector{std::to_string(pNew->UNIQUE_ID())});
             // The stored entries come back unmerged and in their order, then one TYPE 5 entry for
             // the new character. PET_B gets no such entry because it was owned, and
             // PET_ITEM_NO_CHAR gets none because there is no character to make.
             EXPECT_EQ(
                 answer->Get("ARRAY_DATA_1")->ToString(),
                 R"([{"TYPE":1,"TEMPLATE":"PET_ITEM_A","COUNT":1},{"TYPE":2,"TEMPLATE":"TOMB_X","COUNT":2},)"
                 R"({"TYPE":1,"TEMPLATE":"PET_ITEM_A","COUNT":1},{"TYPE":1,"TEMPLATE":"PET_ITEM_B","COUNT":1},)"
                 R"({"TYPE":1,"TEMPLATE":"PET_ITEM_NO_CHAR","COUNT":1},{"TYPE":5,"TEMPLATE":"PET_A","COUNT":1}])");
             fnEnded(store);
           }},
          {"nothing prepared: the package is drawn and granted now", Given(strDone), Body1(kSlotID, ""),
           Result::SUCCESS, listEnded,
           [=](const json::NodePtr& answer, BaseDataBase& store) {
             EXPECT_EQ(Count(store, "PET_ITEM_A"), 1);
             EXPECT_EQ(g_Counts.m_nTombs, 1);
             EXPECT_NE(store.GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("PET_A")), nullptr);
             // Three entries are the tomb, the pet item and the new character PET_A.
             EXPECT_EQ(answer->Get("ARRAY_DATA_1")->Size(), 3u);
             fnEnded(store);
           }},
          {"no package: nothing paid, no list, still ended",
           Given(R"("EGG_INFO":"EGG_NO_STEP","INCUBATOR_INFO":"INC_A","CONDITION_VALUE":75)"), Body1(kSlotID, ""),
           Result::SUCCESS, listEnded,
           [=](const json::NodePtr& answer, BaseDataBase& store) {
             // EGG_NO_STEP names no package. The list is then absent from the answer, not empty,
             // so a reader has to expect a missing section.
             EXPECT_EQ(answer->Get("ARRAY_DATA_1"), nullptr);
             fnEnded(store);
           }},
      });
}

// Finishing at once only completes the counting. The egg stays in the slot and the rewards still
// have to be collected with PET_INCUBATOR_END.
TEST_F(PetRequestsTest, FinishingAtOnceCostsATicketOrTheFallingPrice) {
  // 35 counted: 100 - 6 - 1 = 93.
  const std::string strRunning = R"("EGG_INFO":"EGG_A","INCUBATOR_INFO":"INC_A","CONDITION_VALUE":35)";
  const std::vector<Body> listEnded = {Body::ITEM_UPDATE, Body::PET_INCUBATOR_UPDATE, Body::INFO_UPDATE};
  // Takes the item that pays and how much of it must be left. With 100 CASH and a price of 93, 7
  // remain.
  auto fnPaid = [](const char* szItem, double dLeft) {
    return [=](const json::NodePtr&, BaseDataBase& store) {
      EXPECT_EQ(Count(store, szItem), dLeft);
      // The 35 counted before are kept and 100 is added, so the value ends above the 75 needed and
      // is not cut down to it.
      EXPECT_EQ(Slot(store).CONDITION_VALUE(), 135);
      EXPECT_TRUE(Slot(store).IsComplete());
      EXPECT_EQ(Info(store, eInfoDataType::INFO_GET_COUNT), 1);
    };
  };
  // A ticket key selects payment by ticket, another known item the price, and an empty or unknown
  // key is refused. The price has a floor: 999 counted would take off 99 x 2 = 198 from 100, yet
  // 30 is still paid. EGG_NO_STEP has no steps, so it costs the full 100 with INC_ZERO and the
  // minimum 30 with INC_A, leaving 70 of 100. Holding CASH does not help a request that names a
  // missing ticket.
  RunRows(
      Msg::PET_IMMEDIATELY_END,
      {
          {"an invalid clock",
           [=](BaseDataBase& s) {
             Given(strRunning, {{"CASH", 100}})(s), ClockInvalid();
           },
           Body1(kSlotID, "CASH"),
           Result::NETWORK_DISCONNECTED,
           {},
           {}},
          {"no such slot", Given(strRunning, {{"CASH", 100}}), Body1(9, "CASH"), Result::UNKNOWN_PET_SLOT, {}, {}},
          {"an egg without its row",
           Given(R"("EGG_INFO":"EGG_NO_ROW","INCUBATOR_INFO":"INC_A")", {{"CASH", 100}}),
           Body1(kSlotID, "CASH"),
           Result::UNKNOWN_PET_SLOT,
           {},
           {}},
          {"no payment chosen", Given(strRunning, {{"CASH", 100}}), Body1(kSlotID, ""), Result::UNKNOWN_ITEM, {}, {}},
          {"an unknown payment",
           Given(strRunning, {{"CASH", 100}}),
           Body1(kSlotID, "NO_SUCH"),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"the price short",
           Given(strRunning, {{"CASH", 92}}),
           Body1(kSlotID, "CASH"),
           Result::NOT_ENOUGH_ITEM,
           {},
           {}},
          {"no ticket",
           Given(strRunning, {{"CASH", 100}}),
           Body1(kSlotID, "TICKET_1"),
           Result::NOT_ENOUGH_ITEM,
           {},
           {}},
          {"an egg without a price item",
           Given(R"("EGG_INFO":"EGG_NO_PRICE","INCUBATOR_INFO":"INC_A")"),
           Body1(kSlotID, "CASH"),
           Result::UNKNOWN_ITEM,
           {},
           {}},
          {"paid at the falling price", Given(strRunning, {{"CASH", 100}}), Body1(kSlotID, "CASH"), Result::SUCCESS,
           listEnded, fnPaid("CASH", 7)},
          {"the price key chose the branch, the egg's item pays", Given(strRunning, {{"CASH", 100}, {"EGG_A", 1}}),
           Body1(kSlotID, "EGG_A"), Result::SUCCESS, listEnded, fnPaid("CASH", 7)},
          {"discounts past the minimum",
           Given(R"("EGG_INFO":"EGG_A","INCUBATOR_INFO":"INC_A","CONDITION_VALUE":999)"
                 R"(,"VIEW_ADS_COUNT":0)",
                 {{"CASH", 30}}),
           Body1(kSlotID, "CASH"), Result::SUCCESS, listEnded,
           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "CASH"), 0); }},
          {"no steps, nothing removed: the full price",
           Given(R"("EGG_INFO":"EGG_NO_STEP","INCUBATOR_INFO":"INC_ZERO")", {{"CASH", 100}}), Body1(kSlotID, "CASH"),
           Result::SUCCESS, listEnded,
           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "CASH"), 0); }},
          {"no steps, a quarter removed: the minimum",
           Given(R"("EGG_INFO":"EGG_NO_STEP","INCUBATOR_INFO":"INC_A")", {{"CASH", 100}}), Body1(kSlotID, "CASH"),
           Result::SUCCESS, listEnded,
           [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Count(store, "CASH"), 70); }},
          {"a ticket of either key takes the first ticket template",
           Given(strRunning, {{"TICKET_1", 2}, {"TICKET_2", 1}}), Body1(kSlotID, "TICKET_2"), Result::SUCCESS,
           listEnded,
           [=](const json::NodePtr& answer, BaseDataBase& store) {
             // The request names TICKET_2, but TICKET_1 falls from 2 to 1 and TICKET_2 stays at 1.
             // The key only says that a ticket pays, not which one.
             fnPaid("TICKET_1", 1)(answer, store);
             EXPECT_EQ(Count(store, "TICKET_2"), 1);
           }},
      });
}

// Placing a pet adds the requested preset bits to it and removes them from another pet only if
// that pet holds all of them. The bits are asked for as a number, 1 for EQUIP_1, 2 for EQUIP_2 and
// 3 for both.
TEST_F(PetRequestsTest, APetTakesPresetBitsOnlyFromCharactersHoldingThemAll) {
  // Takes the bits each pet starts with. The characters get fixed ids here because the request
  // names the pet by id.
  auto fnPets = [](eItemStorageType eA, eItemStorageType eB) {
    return [=](BaseDataBase& store) {
      auto* pCharacters = store.GetManager<CharacterInstanceManager>();
      for (const auto& [lID, szKey, eBits] : {std::tuple{kPetA, "PET_A", eA}, std::tuple{kPetB, "PET_B", eB}}) {
        auto pPet = CharacterInstanceManager::CreateInstanceData(lID, CharacterInstanceData::FindTemplate(szKey));
        pPet->STORAGE_TYPE(eBits);
        ASSERT_NE(pCharacters->AddCharacter(std::move(pPet)), nullptr);
      }
      // Called with no slot and no items, just to reset the clock and the counters and to settle
      // the two new characters.
      Given("")(store);
    };
  };
  const auto e1 = eItemStorageType::EQUIP_1;
  const auto e2 = eItemStorageType::EQUIP_2;
  // Stands for a pet in no preset, that is, one without any equip bit.
  const auto eNone = eItemStorageType::INVENTORY;
  // Takes the bits both pets must end with and the expected equip count. With A empty and B
  // holding both, asking EQUIP_2 for A leaves A with EQUIP_2 and B with EQUIP_1.
  auto fnPlaced = [](eItemStorageType eA, eItemStorageType eB, double dEquipCount) {
    return [=](const json::NodePtr&, BaseDataBase& store) {
      auto* pCharacters = store.GetManager<CharacterInstanceManager>();
      EXPECT_EQ(pCharacters->GetCharacter(kPetA)->STORAGE_TYPE(), eA);
      EXPECT_EQ(pCharacters->GetCharacter(kPetB)->STORAGE_TYPE(), eB);
      // The mission progress is told about an equip once in every success row, also for PET_A,
      // which is no item.
      ASSERT_EQ(g_Counts.m_listEquip.size(), 1u);
      // This counter moves only for a pet that is an item as well: 1 for PET_B, 0 for PET_A.
      EXPECT_EQ(Info(store, eInfoDataType::INFO_EQUIP_COUNT), dEquipCount);
    };
  };
  // INFO_UPDATE is missing here because PET_A leaves the equip counter alone. The PET_B row names
  // that section itself.
  const std::vector<Body> listPlaced = {Body::CHARACTER_UPDATE};
  // Asking 3 for PET_A while PET_B holds only EQUIP_1 leaves PET_B untouched, so afterwards both
  // have EQUIP_1. In the last row PET_B asks for a bit it already has: its bits stay as they are,
  // and the equip is still counted.
  RunRows(Msg::PET_EQUIP, {
                              {"no such character",
                               fnPets(eNone, e1),
                               R"({"LONG_DATA_1":{"LONG":9},"INT_DATA_1":{"INT":2}})",
                               Result::UNKNOWN_CHARACTER,
                               {},
                               {}},
                              {"no bits",
                               fnPets(eNone, e1),
                               R"({"LONG_DATA_1":{"LONG":7001},"INT_DATA_1":{"INT":0}})",
                               Result::CONDITION_FAILED,
                               {},
                               {}},
                              {"a costume bit",
                               fnPets(eNone, e1),
                               R"({"LONG_DATA_1":{"LONG":7001},"INT_DATA_1":{"INT":1024}})",
                               Result::CONDITION_FAILED,
                               {},
                               {}},
                              {"EQUIP_2 from a pet holding EQUIP_1 and EQUIP_2", fnPets(eNone, e1 | e2),
                               R"({"LONG_DATA_1":{"LONG":7001},"INT_DATA_1":{"INT":2}})", Result::SUCCESS, listPlaced,
                               fnPlaced(e2, e1, 0)},
                              {"two bits come only from a holder of both", fnPets(eNone, e1),
                               R"({"LONG_DATA_1":{"LONG":7001},"INT_DATA_1":{"INT":3}})", Result::SUCCESS, listPlaced,
                               fnPlaced(e1 | e2, e1, 0)},
                              {"a pet that is also an item counts an equip",
                               fnPets(eNone, e1 | e2),
                               R"({"LONG_DATA_1":{"LONG":7002},"INT_DATA_1":{"INT":1}})",
                               Result::SUCCESS,
                               {Body::CHARACTER_UPDATE, Body::INFO_UPDATE},
                               fnPlaced(eNone, e1 | e2, 1)},
                          });
}

}  // namespace
