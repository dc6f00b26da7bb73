// The shared pay and charge operations of the local game server: item grants and spends with
// their mission progress and premium-currency audit, drawn loot entries, skipped time, reward
// entries and mail. The folders above the server are played by fakes that write down each call.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/InfoInstanceManager.h"
#include "data/InfoManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "platform/text/NumberFormat.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"
#include "support/TempFolder.h"

namespace {

using Calls = std::vector<std::string>;

// Whole counts come out without decimals, so 7.0 becomes "7". The expected call strings below are
// spelled that way.
std::string Num(double dValue) { return text::FormatGeneral(dValue); }

// Each hook only appends one line to the borrowed log. A test can therefore compare the kind of
// call, its arguments and the order in one equality check. The log must outlive this object, since
// only a reference is kept.
class FakeMissions : public IGrantMissionProgress {
 public:
  explicit FakeMissions(Calls& calls) : m_Calls(calls) {}
  void ApplyItemGet(PacketChangeSet&, const std::string& strKey, double dCount) override {
    m_Calls.push_back("get " + strKey + " " + Num(dCount));
  }
  void ApplyItemGroupGet(PacketChangeSet&, const std::string& strGroup, double dCount) override {
    m_Calls.push_back("group get " + strGroup + " " + Num(dCount));
  }
  void ApplyItemUse(PacketChangeSet&, const std::string& strKey, double dCount) override {
    m_Calls.push_back("use " + strKey + " " + Num(dCount));
  }
  void ApplyItemGroupUse(PacketChangeSet&, const std::string& strGroup, double dCount) override {
    m_Calls.push_back("group use " + strGroup + " " + Num(dCount));
  }
  void ApplyTombGet(PacketChangeSet&, int32_t nRankGroup, double dCount) override {
    m_Calls.push_back("tomb " + std::to_string(nRankGroup) + " " + Num(dCount));
  }
  void ApplyTombGetTotal(PacketChangeSet&, double dCount) override { m_Calls.push_back("tomb total " + Num(dCount)); }

 private:
  Calls& m_Calls;
};

// The record is kept as its JSON text, so the audit checks cover field names, values and field
// order together. Reordering the fields of an audit record makes these tests fail.
class FakeTracking : public IGrantTracking {
 public:
  explicit FakeTracking(Calls& records) : m_Records(records) {}
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override { m_Records.push_back(dicRecord->ToString()); }

 private:
  Calls& m_Records;
};

// What the feature folders would hold, set by each test.
struct stWorld {
  // Shared by the mission fake and the content fake, so a tomb or speed call and the mission
  // progress that follows it land in one sequence whose order can be checked.
  Calls m_listCall;
  // Maps an item key to the key and count that replace it. A key that is not in the map has no
  // duplicate reward.
  std::map<std::string, std::pair<std::string, double>> m_dicDuplicate;
  std::map<std::string, int32_t> m_dicTombRankGroup;
  // Tombs that may still be added. The default is far above what the tests add, so only a test
  // that lowers it meets the limit.
  int32_t m_nTombRest = 100;
  int32_t m_nFindGroup = 0;
  std::string m_strDrawnTomb;
  bool m_bDropEvent = false;
  std::vector<stPostBoxMail> m_listMail;
  // End of the automatic level-up in ticks. Zero stands for a player who never bought it, because
  // the fake has no separate way to say so.
  int64_t m_lAutoEnd = 0;
  bool m_bPass = false;
  // Start of the pass in ticks. Together with m_nPassDays it gives the end: the pass runs until
  // start plus that many days.
  int64_t m_lPassStart = 0;
  int32_t m_nPassDays = 0;
};

class FakeContent : public IGrantContent {
 public:
  explicit FakeContent(stWorld& world) : m_World(world) {}
  // Looks only at the key and does not ask whether the player already holds the item. That
  // decision stays with the caller, which is why the artifact test can register the reward before
  // the first grant. The outputs are left untouched when false is returned.
  bool GetDuplicateReward(eItemType, const std::string& strKey, std::string& strRewardKey,
                          double& dRewardCount) const override {
    const auto it = m_World.m_dicDuplicate.find(strKey);
    if (it == m_World.m_dicDuplicate.end()) return false;
    strRewardKey = it->second.first;
    dRewardCount = it->second.second;
    return true;
  }
  // Reports success even when nothing was ever bought, so the code under test has to treat an end
  // of 0 like any other end in the past.
  bool GetLevelUpAutoEnd(PacketChangeSet&, int64_t& lEndTicks) override {
    lEndTicks = m_World.m_lAutoEnd;
    return true;
  }
  void SetLevelUpAutoEnd(PacketChangeSet&, int64_t lEndTicks) override { m_World.m_lAutoEnd = lEndTicks; }
  void EnsureSpeedRecord(PacketChangeSet&, const std::string& strKey) override {
    m_World.m_listCall.push_back("speed record " + strKey);
  }
  void AddSpeedTicks(PacketChangeSet&, const std::string& strKey, int64_t lTicks) override {
    m_World.m_listCall.push_back("speed bank " + strKey + " +" + std::to_string(lTicks));
  }
  bool FindTripleSpeedPass(const BaseDataBase&, const stSpeedInfo&, int64_t& lStartTicks,
                           int32_t& nDays) const override {
    if (!m_World.m_bPass) return false;
    lStartTicks = m_World.m_lPassStart;
    nDays = m_World.m_nPassDays;
    return true;
  }
  // Writes back into the same field that FindTripleSpeedPass reads, so a moved start is seen by
  // the test and by the next lookup.
  void SetTripleSpeedPassStart(PacketChangeSet&, const stSpeedInfo&, int64_t lStartTicks) override {
    m_World.m_lPassStart = lStartTicks;
  }
  bool GetTombRankGroup(const std::string& strKey, int32_t& nRankGroup) const override {
    const auto it = m_World.m_dicTombRankGroup.find(strKey);
    if (it == m_World.m_dicTombRankGroup.end()) return false;
    nRankGroup = it->second;
    return true;
  }
  // Never refuses, even with no tombs left; the counter just stops at zero. A limit on the number
  // of tombs must therefore come from the caller reading GetTombRestCount.
  bool AddTomb(PacketChangeSet&, const std::string& strKey, int32_t nAccountLevel) override {
    if (m_World.m_nTombRest > 0) --m_World.m_nTombRest;
    m_World.m_listCall.push_back("add tomb " + strKey + " " + std::to_string(nAccountLevel));
    return true;
  }
  int32_t GetTombRestCount(const BaseDataBase&) const override { return m_World.m_nTombRest; }
  int32_t GetCampaignFindTombGroup(int32_t) const override { return m_World.m_nFindGroup; }
  std::string DrawTombOfGroup(int32_t, int32_t) const override { return m_World.m_strDrawnTomb; }

 private:
  stWorld& m_World;
};

class FakeDropEvent : public IGrantDropEvent {
 public:
  explicit FakeDropEvent(stWorld& world) : m_World(world) {}
  // Fills in the event only when the test switched it on. EVENT_ITEM is also a row of the item
  // table, so the drop can be granted like a normal item.
  bool GetCurrentDropEvent(stDropEvent& dropEvent) const override {
    if (!m_World.m_bDropEvent) return false;
    dropEvent = {"EVENT_ITEM", "MONSTER", "EVENT_NAME", 0, ePostRewardType::ITEM};
    return true;
  }

 private:
  stWorld& m_World;
};

class FakeMailbox : public IGrantMailbox {
 public:
  explicit FakeMailbox(stWorld& world) : m_World(world) {}
  // Keeps a copy of the mail so its fields can be checked after the call, and answers with an
  // empty object instead of null.
  json::NodePtr AddPostBox(PacketChangeSet&, const stPostBoxMail& mail) override {
    m_World.m_listMail.push_back(mail);
    return json::Node::MakeObject();
  }

 private:
  stWorld& m_World;
};

// GOLD and GOLD_2 share a type so that a lookup by kind has two candidates. Only GOLD and CASH
// have a GROUP, so only they cause group progress. LOST_BOX names a package that the package table
// does not hold, and ENDLESS_SPEED carries a repeat count far too large to run.
constexpr const char* kItemTable = R"({"S": {
  "GOLD": {"TYPE": 1001, "GROUP": "G_GOLD"},
  "GOLD_2": {"TYPE": 1001},
  "CASH": {"TYPE": 1002, "GROUP": "G_CASH"},
  "STONE": {"TYPE": 1003},
  "EVENT_ITEM": {"TYPE": 1005},
  "DUST": {"TYPE": 1007},
  "ART": {"TYPE": 2100},
  "BOX": {"TYPE": 1100, "PACKAGE_NAME": "P_BOX", "PACKAGE_COUNT": 1},
  "OUTER_BOX": {"TYPE": 1100, "PACKAGE_NAME": "P_OUTER", "PACKAGE_COUNT": 2},
  "INNER_BOX": {"TYPE": 1100, "PACKAGE_NAME": "P_BOX", "PACKAGE_COUNT": 1},
  "ART_BOX": {"TYPE": 1100, "PACKAGE_NAME": "P_ART", "PACKAGE_COUNT": 1},
  "MIXED_BOX": {"TYPE": 1100, "PACKAGE_NAME": "P_MIXED", "PACKAGE_COUNT": 3},
  "LOST_BOX": {"TYPE": 1100, "PACKAGE_NAME": "P_NONE", "PACKAGE_COUNT": 1},
  "AUTO": {"TYPE": 6001, "PACKAGE_NAME": "P_BOX", "PACKAGE_COUNT": 1},
  "SPEED": {"TYPE": 6000, "PACKAGE_NAME": "P_HOURS", "PACKAGE_COUNT": 1},
  "ENDLESS_SPEED": {"TYPE": 6000, "PACKAGE_NAME": "P_HOURS", "PACKAGE_COUNT": 2000000000}}})";

// MIN equals MAX in each row, so a draw has a single possible result and the tests can expect
// exact counts. For the boxes that are opened, PACKAGE_COUNT in the item table matches the number
// of rows here, and the expected results pay each row once. Adding a row means raising that count
// as well.
constexpr const char* kPackageTable = R"({
  "P_BOX": [{"TYPE": 1, "DATA_ID": "GOLD", "MIN": 3, "MAX": 3}],
  "P_OUTER": [{"TYPE": 1, "DATA_ID": "INNER_BOX", "MIN": 2, "MAX": 2},
              {"TYPE": 1, "DATA_ID": "STONE", "MIN": 1, "MAX": 1}],
  "P_ART": [{"TYPE": 1, "DATA_ID": "ART", "MIN": 1, "MAX": 1}],
  "P_MIXED": [{"TYPE": 1, "DATA_ID": "AUTO", "MIN": 1, "MAX": 1},
              {"TYPE": 1, "DATA_ID": "SPEED", "MIN": 1, "MAX": 1},
              {"TYPE": 1, "DATA_ID": "GOLD", "MIN": 5, "MAX": 5}],
  "P_HOURS": [{"TYPE": 1, "DATA_ID": "HOURS", "MIN": 2, "MAX": 2}],
  "P_CHEST": [{"TYPE": 3, "DATA_ID": "GOLD", "MIN": 4, "MAX": 4}]})";

class ServerGrantsTest : public DataFixture {
 protected:
  // The fakes hold references to members of this fixture, and each test gets a fixture of its own.
  // They are registered anew here so that the calls reach the current test's world and audit list.
  void SetUp() override {
    DataFixture::SetUp();
    GrantMissionProgress::Register(std::make_unique<FakeMissions>(m_World.m_listCall));
    GrantTracking::Register(std::make_unique<FakeTracking>(m_listAudit));
    GrantContent::Register(std::make_unique<FakeContent>(m_World));
    GrantMailbox::Register(std::make_unique<FakeMailbox>(m_World));
    GrantDropEvent::Register(std::make_unique<FakeDropEvent>(m_World));
  }

  // The product rows of the automatic level-up and the triple speed are left out on request.
  void Load(bool bProductRows = true) {
    // The tables must be in place before the managers, the store and the grants below are used.
    // Loading is left to each test instead of SetUp, because some tests need other tables and some
    // need none.
    LoadTables({{VornaString::ITEM_TEMPLATE, kItemTable},
                {VornaString::ITEM_PACKAGE_TEMPLATE, kPackageTable},
                {VornaString::AUTO_INFO, bProductRows ? R"({"AUTO_INFO": {"DAY": {"DAYS": 1}}})" : "{}"},
                {VornaString::SPEED_INFO, bProductRows ? R"({"S": {"TRIPLE": {"MINUTE": 30}}})" : "{}"},
                {VornaString::CHEST_PUBLIC,
                 R"({"S": [{"TYPE": "PACKAGE_NAME", "DATA_TYPE": "STRING", "VALUE": "P_CHEST"}]})"}});
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    InfoManager::Instance();
    // Built from the bottom up: the change set works on the store, and the grants work on the
    // change set.
    m_pStore = std::make_unique<BaseDataBase>();
    m_pStore->InitData();
    m_pChanges = std::make_unique<PacketChangeSet>(*m_pStore);
    m_pGrants = std::make_unique<ServerGrants>(*m_pChanges);
  }

  // Usable only after the store has been created, since m_pStore is empty until then.
  ItemInstanceManager& Items() { return *m_pStore->GetManager<ItemInstanceManager>(); }
  double Count(std::string_view strKey) { return Items().GetItemCount(strKey); }
  // Tests compare stored ticks for equality with a separate call to this function, so they rely on
  // a clock that stands still while a test runs.
  static int64_t Now() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }
  static stItemPackageInstance Entry(std::string strKey, double dCount,
                                     eItemPackageType eType = eItemPackageType::E_ITEM_PACKAGE_ITEM) {
    stItemPackageInstance entry;
    entry.ITEM_PACKAGE_TYPE = eType;
    entry.DATA_KEY(std::move(strKey));
    entry.COUNT(dCount);
    return entry;
  }

  stWorld m_World;
  Calls m_listAudit;
  // The order of these three members matters. Members are destroyed in reverse, so the grants go
  // before the change set they use, and the change set before its store.
  std::unique_ptr<BaseDataBase> m_pStore;
  std::unique_ptr<PacketChangeSet> m_pChanges;
  std::unique_ptr<ServerGrants> m_pGrants;
};

// ---- Granting and spending ----

TEST_F(ServerGrantsTest, GrantsCountProgressAndAuditOnlyThePremiumCurrency) {
  Load();
  // An empty reason falls back to the message "CASH INCREASED", while a given reason is written as
  // it stands. The amounts chain from 0 to 100 and then from 100 to 150, which shows that the old
  // balance is read before the grant.
  EXPECT_TRUE(m_pGrants->_IncreaseItemCount("CASH", 100, ""));
  EXPECT_TRUE(m_pGrants->_IncreaseItemCount("CASH", 50, "Shop: gems"));
  EXPECT_EQ(m_listAudit, (Calls{R"({"MessageType":"CASH INCREASED","CostID":"CASH","CostAmount":100,)"
                                R"("LastAmount":0,"NewAmount":100})",
                                R"({"MessageType":"Shop: gems","CostID":"CASH","CostAmount":50,)"
                                R"("LastAmount":100,"NewAmount":150})"}));
  // Both logs are emptied so that the checks below see only the gold grants and the grants by
  // kind.
  m_listAudit.clear();
  m_World.m_listCall.clear();

  EXPECT_TRUE(m_pGrants->_IncreaseItemCount("GOLD", 7, "stage"));
  // By kind: the first gold template, and never an audit, even for the premium currency.
  EXPECT_TRUE(m_pGrants->_IncreaseItemCount(eItemType::ITEM_TYPE_GOLD, 3));
  EXPECT_TRUE(m_pGrants->_IncreaseItemCount(eItemType::ITEM_TYPE_CASH, 1));
  EXPECT_TRUE(m_listAudit.empty());
  // 7 granted by key plus 3 granted by kind. GOLD_2 stays at 0 because the lookup by kind settled
  // on GOLD.
  EXPECT_EQ(Count("GOLD"), 10);
  EXPECT_EQ(Count("GOLD_2"), 0);
  EXPECT_EQ(m_World.m_listCall, (Calls{"get GOLD 7", "group get G_GOLD 7", "get GOLD 3", "group get G_GOLD 3",
                                       "get CASH 1", "group get G_CASH 1"}));
}

TEST_F(ServerGrantsTest, AKeyWithoutTemplateChangesNoRecordButCountsItemGetProgress) {
  Load();
  // The grant fails, yet the mission call for the key is still made. No group call follows, as the
  // group is part of the template that is missing.
  EXPECT_FALSE(m_pGrants->_IncreaseItemCount("NO_SUCH_ITEM", 5, ""));
  EXPECT_TRUE(Items().GetInstanceDataList().empty());
  EXPECT_EQ(m_World.m_listCall, (Calls{"get NO_SUCH_ITEM 5"}));
  // The kind forms do nothing at all for a kind without template.
  EXPECT_FALSE(m_pGrants->_IncreaseItemCount(eItemType::ITEM_TYPE_BONE_PIECE, 5));
  EXPECT_FALSE(m_pGrants->_DecreaseItemCount(eItemType::ITEM_TYPE_BONE_PIECE, 5, ""));
  EXPECT_EQ(m_World.m_listCall.size(), 1u);
}

TEST_F(ServerGrantsTest, SpendsCountUseProgressAndAuditThePremiumCurrency) {
  Load();
  // The opening balances go straight into the item manager, past the grants, so neither log holds
  // anything before the spends.
  ASSERT_TRUE(Items().IncreaseItem("CASH", 100));
  ASSERT_TRUE(Items().IncreaseItem("GOLD", 10));
  // Unlike a grant by kind, a spend by kind is audited. The two cash spends chain 100 to 70 to 50,
  // and the gold spend leaves no audit although it names a reason.
  EXPECT_TRUE(m_pGrants->_DecreaseItemCount(eItemType::ITEM_TYPE_CASH, 30, "OffLineGold: 1"));
  EXPECT_TRUE(m_pGrants->_DecreaseItemCount("CASH", 20, ""));
  EXPECT_TRUE(m_pGrants->_DecreaseItemCount("GOLD", 4, "upgrade"));
  EXPECT_EQ(m_listAudit, (Calls{R"({"MessageType":"OffLineGold: 1","CostID":"CASH","CostAmount":30,)"
                                R"("LastAmount":100,"NewAmount":70})",
                                R"({"MessageType":"CASH DECREASED","CostID":"CASH","CostAmount":20,)"
                                R"("LastAmount":70,"NewAmount":50})"}));
  EXPECT_EQ(m_World.m_listCall, (Calls{"use CASH 30", "group use G_CASH 30", "use CASH 20", "group use G_CASH 20",
                                       "use GOLD 4", "group use G_GOLD 4"}));
  EXPECT_EQ(Count("GOLD"), 6);
}

TEST_F(ServerGrantsTest, ARefusedSpendTakesNothingCountsNothingAndWritesNoAudit) {
  Load();
  ASSERT_TRUE(Items().IncreaseItem("CASH", 10));
  // 11 is one more than the balance of 10. A count of -1 would pass a plain balance check and then
  // add one cash, so it has to be refused as well.
  for (double dCount : {11.0, -1.0}) {
    EXPECT_FALSE(m_pGrants->_DecreaseItemCount("CASH", dCount, "")) << dCount;
    EXPECT_FALSE(m_pGrants->_DecreaseItemCount(eItemType::ITEM_TYPE_CASH, dCount, "")) << dCount;
  }
  EXPECT_FALSE(m_pGrants->_DecreaseItemCount("NO_SUCH_ITEM", 1, ""));
  EXPECT_EQ(Count("CASH"), 10);
  EXPECT_TRUE(m_World.m_listCall.empty());
  EXPECT_TRUE(m_listAudit.empty());
}

TEST_F(ServerGrantsTest, TheChangedItemRecordsGoOutWithTheAnswer) {
  Load();
  m_pGrants->_IncreaseItemCount("GOLD", 5, "");
  const json::NodePtr answer = json::Node::MakeObject();
  m_pChanges->WriteAnswer(answer);
  // The item section is the only one, because the mission fake records its calls without touching
  // the change set.
  EXPECT_EQ(m_pChanges->GetSections(), (std::vector<ePacketBodyType>{ePacketBodyType::ITEM_UPDATE}));
  EXPECT_NE(answer->ToString().find("\"GOLD\""), std::string::npos) << answer->ToString();
}

TEST_F(ServerGrantsTest, APurchaseAuditNamesItsProductAndCost) {
  Load();
  // The balances are taken from the arguments and not from the store, which holds no cash here.
  // The field names also differ from those of a grant or spend: LastCostAmount and NewCostAmount
  // instead of LastAmount and NewAmount.
  ServerGrants::TrackingGemLogs("Shop", "PRODUCT_1", "CASH", 30, 100, 70);
  EXPECT_EQ(m_listAudit, (Calls{R"({"MessageType":"Shop","Package":"PRODUCT_1","CostID":"CASH","CostAmount":30,)"
                                R"("LastCostAmount":100,"NewCostAmount":70})"}));
}

// ---- Reward entries ----

TEST_F(ServerGrantsTest, RewardEntriesCarryTheirCountAsText) {
  // No tables are needed, since the result depends on the arguments alone. These entries use TKEY
  // and a text count, while the package lists further down use TEMPLATE and a numeric count.
  EXPECT_EQ(ServerGrants::_ToRewardItemDictionary(eInstanceDataType::ITEM_DATA, "GOLD", 1500)->ToString(),
            R"({"TYPE":3,"TKEY":"GOLD","COUNT":"1500"})");
  EXPECT_EQ(ServerGrants::_ToRewardItemDictionary({eInstanceDataType::TOMB_DATA, "TOMB_1", 1})->ToString(),
            R"({"TYPE":12,"TKEY":"TOMB_1","COUNT":"1"})");
  // A count this large switches to exponent form, so whoever reads the text must accept "2.5E+20"
  // as well as plain digits.
  EXPECT_EQ(ServerGrants::_ToRewardItemDictionary(eInstanceDataType::ITEM_DATA, "GOLD", 2.5e20)->ToString(),
            R"({"TYPE":3,"TKEY":"GOLD","COUNT":"2.5E+20"})");
}

// ---- Loot entries ----

TEST_F(ServerGrantsTest, ABoxPaysItsDrawTimesItsCountAndAnInnerBoxByItsDrawnCount) {
  Load();
  const json::NodePtr listPackage = json::Node::MakeArray();
  // The package draws 3 gold and the entry asks for 2 boxes, which makes 6.
  m_pGrants->_CalcItemPackage(Entry("BOX", 2), listPackage, nullptr, true, false);
  EXPECT_EQ(Count("GOLD"), 6);
  EXPECT_EQ(listPackage->ToString(), R"([{"TYPE":1,"TEMPLATE":"GOLD","COUNT":6}])");

  // The outer box bought 5 times draws the inner box twice: the inner gold is 2 x 3, not x 5,
  // and the inner box itself is neither granted nor listed.
  const json::NodePtr listOuter = json::Node::MakeArray();
  m_pGrants->_CalcItemPackage(Entry("OUTER_BOX", 5), listOuter, nullptr, true, false);
  // 6 from the first box plus 2 x 3 from the two inner boxes. The stone is a plain item of the
  // outer box, so its 1 is multiplied by the 5 boxes.
  EXPECT_EQ(Count("GOLD"), 12);
  EXPECT_EQ(Count("INNER_BOX"), 0);
  EXPECT_EQ(Count("STONE"), 5);
  EXPECT_EQ(listOuter->ToString(),
            R"([{"TYPE":1,"TEMPLATE":"GOLD","COUNT":6},{"TYPE":1,"TEMPLATE":"STONE","COUNT":5}])");
}

TEST_F(ServerGrantsTest, ListingAndPayingFollowTheirFlags) {
  Load();
  struct stCase {
    const char* m_szName;
    bool m_bAddDB;
    bool m_bGameReward;
    double m_dGold;
    const char* m_szList;
  };
  // The rows share one store, so the expected gold is a running total: 0, then 3, then 6. Changing
  // the order of the rows changes these numbers.
  for (const stCase& row : std::vector<stCase>{
           // The box is still opened: what it holds is listed (eggs show their contents so).
           {"list only", false, false, 0, R"([{"TYPE":1,"TEMPLATE":"GOLD","COUNT":3}])"},
           {"pay only", true, true, 3, "[]"},
           {"pay and list", true, false, 6, R"([{"TYPE":1,"TEMPLATE":"GOLD","COUNT":3}])"},
       }) {
    SCOPED_TRACE(row.m_szName);
    const json::NodePtr listPackage = json::Node::MakeArray();
    m_pGrants->_CalcItemPackage(Entry("BOX", 1), listPackage, nullptr, row.m_bAddDB, row.m_bGameReward);
    EXPECT_EQ(Count("GOLD"), row.m_dGold);
    EXPECT_EQ(listPackage->ToString(), row.m_szList);
  }
  // An unknown key, or a box whose package is gone, pays and lists nothing.
  const json::NodePtr listPackage = json::Node::MakeArray();
  m_pGrants->_CalcItemPackage(Entry("NO_SUCH_ITEM", 1), listPackage, nullptr, true, false);
  m_pGrants->_CalcItemPackage(Entry("LOST_BOX", 1), listPackage, nullptr, true, false);
  EXPECT_EQ(listPackage->ToString(), "[]");
  // The missing package is reported in the log under the key of the box, so the table error can be
  // found even though the call itself pays nothing.
  EXPECT_TRUE(LoggedContaining("LOST_BOX"));
}

TEST_F(ServerGrantsTest, AnArtifactAlreadyHeldTurnsIntoItsDuplicateReward) {
  Load();
  m_World.m_dicDuplicate["ART"] = {"DUST", 7};
  const json::NodePtr listPackage = json::Node::MakeArray();
  // The duplicate reward is already registered, but the player holds no ART yet, so the first box
  // pays the artifact itself: 1 x 3.
  m_pGrants->_CalcItemPackage(Entry("ART_BOX", 3), listPackage, nullptr, true, false);
  EXPECT_EQ(Count("ART"), 3);
  EXPECT_EQ(Count("DUST"), 0);
  // Held now: replaced by the reward's count, whatever the box count.
  m_pGrants->_CalcItemPackage(Entry("ART_BOX", 3), listPackage, nullptr, true, false);
  m_pGrants->_CalcItemPackage(Entry("ART", 2), listPackage, nullptr, true, false);
  EXPECT_EQ(Count("ART"), 3);
  // Two payments of 7, one through the box with count 3 and one through the direct entry with
  // count 2. Multiplying by the entry count would have given 35.
  EXPECT_EQ(Count("DUST"), 14);
  EXPECT_EQ(listPackage->ToString(), R"([{"TYPE":1,"TEMPLATE":"ART","COUNT":3},{"TYPE":1,"TEMPLATE":"DUST","COUNT":7},)"
                                     R"({"TYPE":1,"TEMPLATE":"DUST","COUNT":7}])");
}

TEST_F(ServerGrantsTest, AnAutoProductExtendsARunningAutoOrStartsFromNow) {
  Load();
  constexpr int64_t kServerGrantsDay = ServerGrants::kTicksPerDay;
  struct stCase {
    const char* m_szName;
    int64_t m_lEnd;
    int64_t m_lExpected;
  };
  // Each entry buys 2 x 1 day. A running end moves from +1 to +3 days, whereas an end 5 days ago
  // must count from now, or the player would get an end still in the past. The last row would
  // overflow int64 when the days are added, so the result stays at INT64_MAX.
  for (const stCase& row : std::vector<stCase>{
           {"running until tomorrow", Now() + kServerGrantsDay, Now() + 3 * kServerGrantsDay},
           {"ended", Now() - 5 * kServerGrantsDay, Now() + 2 * kServerGrantsDay},
           {"never bought", 0, Now() + 2 * kServerGrantsDay},
           {"a stored end at the clock's limit", INT64_MAX - 1, INT64_MAX},
       }) {
    SCOPED_TRACE(row.m_szName);
    m_World.m_lAutoEnd = row.m_lEnd;
    m_pGrants->_CalcItemPackage(Entry("AUTO", 2), nullptr, nullptr, true, false);
    EXPECT_EQ(m_World.m_lAutoEnd, row.m_lExpected);
  }
  // The item itself is granted as well.
  EXPECT_EQ(Count("AUTO"), 8);
}

TEST_F(ServerGrantsTest, ASpeedProductMovesARunningTripleSpeedPassOrFillsTheSpeedBank) {
  Load();
  constexpr int64_t kServerGrantsDay = ServerGrants::kTicksPerDay;
  // The speed package draws 2 hours: a running pass starts 2 h later, otherwise the bank gains
  // 2 x 30 minutes; once per PACKAGE_COUNT, whatever the entry count.
  const std::string strBank = "speed bank TRIPLE +" + std::to_string(60 * ServerGrants::kTicksPerMinute);
  struct stCase {
    const char* m_szName;
    bool m_bPass;
    int64_t m_lStart;
    int64_t m_lExpectedStart;
    Calls m_listCall;
  };
  // A 30-day pass with this start ends at Now() + 1, the shortest time that still counts as
  // running. One tick earlier the end equals Now(), and the second row expects that to count as
  // ended.
  const int64_t lRunning = Now() - 30 * kServerGrantsDay + 1;
  for (const stCase& row : std::vector<stCase>{
           {"running, one tick left",
            true,
            lRunning,
            lRunning + 2 * ServerGrants::kTicksPerHour,
            {"speed record TRIPLE"}},
           {"ended just now",
            true,
            Now() - 30 * kServerGrantsDay,
            Now() - 30 * kServerGrantsDay,
            {"speed record TRIPLE", strBank}},
           {"no pass", false, 0, 0, {"speed record TRIPLE", strBank}},
       }) {
    SCOPED_TRACE(row.m_szName);
    m_World.m_listCall.clear();
    m_World.m_bPass = row.m_bPass;
    m_World.m_lPassStart = row.m_lStart;
    m_World.m_nPassDays = 30;
    m_pGrants->_CalcItemPackage(Entry("SPEED", 4), nullptr, nullptr, true, true);
    // Granting the SPEED item also logs mission progress. Only the speed calls matter here, so the
    // other lines are dropped before comparing.
    std::erase_if(m_World.m_listCall, [](const std::string& strCall) { return strCall.rfind("speed", 0) != 0; });
    EXPECT_EQ(m_World.m_listCall, row.m_listCall);
    EXPECT_EQ(m_World.m_lPassStart, row.m_lExpectedStart);
  }
  // Three rows with a count of 4. The item count follows the entry count, although the hours do
  // not.
  EXPECT_EQ(Count("SPEED"), 12);

  // A repeat count no table should give is a data error, not two billion draws.
  m_World.m_listCall.clear();
  // The refusal has to come before the item is granted and before the speed record is created, as
  // both are checked to be absent.
  m_pGrants->_CalcItemPackage(Entry("ENDLESS_SPEED", 1), nullptr, nullptr, true, false);
  EXPECT_EQ(Count("ENDLESS_SPEED"), 0);
  EXPECT_TRUE(m_World.m_listCall.empty());
  EXPECT_TRUE(LoggedContaining("ENDLESS_SPEED"));
}

TEST_F(ServerGrantsTest, AMissingProductRowSkipsOnlyThatEntry) {
  Load(false);
  const json::NodePtr listPackage = json::Node::MakeArray();
  // The box holds AUTO, SPEED and GOLD. The first two find no product row and are neither granted
  // nor listed, but the box goes on and still pays its 5 gold.
  m_pGrants->_CalcItemPackage(Entry("MIXED_BOX", 1), listPackage, nullptr, true, false);
  EXPECT_EQ(Count("AUTO"), 0);
  EXPECT_EQ(Count("SPEED"), 0);
  EXPECT_EQ(Count("GOLD"), 5);
  EXPECT_EQ(listPackage->ToString(), R"([{"TYPE":1,"TEMPLATE":"GOLD","COUNT":5}])");
  EXPECT_TRUE(LoggedContaining("AUTO_INFO"));
  EXPECT_TRUE(LoggedContaining("SPEED_INFO"));

  m_pGrants->_CalcItemPackage(Entry("AUTO", 1), listPackage, nullptr, true, false);
  EXPECT_EQ(Count("AUTO"), 0);
  // The one element is the gold line from the box above; the direct AUTO entry added nothing.
  EXPECT_EQ(listPackage->Elements().size(), 1u);
}

TEST_F(ServerGrantsTest, ATombEntryAddsOneTombPerWholeNumberBelowItsCount) {
  Load();
  m_World.m_dicTombRankGroup["TOMB_1"] = 2;
  // Tombs are added for 0, 1, 2 and so on while the number is below the count. So 2.5 gives three
  // tombs, 0.5 gives one, and zero or less gives none.
  for (const auto& [dCount, nTombs] : std::vector<std::pair<double, size_t>>{{2.5, 3}, {0.5, 1}, {0, 0}, {-1, 0}}) {
    SCOPED_TRACE(dCount);
    m_World.m_listCall.clear();
    const json::NodePtr listPackage = json::Node::MakeArray();
    m_pGrants->_CalcTombPackage(Entry("TOMB_1", dCount, eItemPackageType::E_ITEM_PACKAGE_TOMB), listPackage, true,
                                false);
    // Each tomb makes three calls: the tomb itself, progress for its rank group and progress for
    // the total. Progress is reported per tomb, not once with the summed count. The list gets its
    // one line even when no tomb is added.
    EXPECT_EQ(m_World.m_listCall.size(), 3 * nTombs);
    EXPECT_EQ(listPackage->Elements().size(), 1u);
  }
  m_World.m_listCall.clear();
  m_pGrants->_CalcTombPackage(Entry("TOMB_1", 1, eItemPackageType::E_ITEM_PACKAGE_TOMB), nullptr, true, true);
  EXPECT_EQ(m_World.m_listCall, (Calls{"add tomb TOMB_1 1", "tomb 2 1", "tomb total 1"}));

  const json::NodePtr listPackage = json::Node::MakeArray();
  // A key without rank group is left out entirely. A count of 1e12 is rejected with a log line
  // instead of starting a loop of that length.
  m_pGrants->_CalcTombPackage(Entry("NO_TOMB", 1, eItemPackageType::E_ITEM_PACKAGE_TOMB), listPackage, true, false);
  m_pGrants->_CalcTombPackage(Entry("TOMB_1", 1e12, eItemPackageType::E_ITEM_PACKAGE_TOMB), listPackage, true, false);
  EXPECT_EQ(listPackage->ToString(), "[]");
  EXPECT_TRUE(LoggedContaining("out of range"));
}

// ---- Skipped time ----

TEST_F(ServerGrantsTest, SkippedTimeFloorsItsCountsAndPaysOnlyWholeParts) {
  Load();
  m_World.m_nFindGroup = 1;
  m_World.m_strDrawnTomb = "TOMB_1";
  m_World.m_dicTombRankGroup["TOMB_1"] = 2;
  const json::NodePtr listReward = json::Node::MakeArray();
  // 10.9 gold is paid as 10. The half stone is less than one whole and the counts of zero or -1
  // buy nothing, so none of them leaves a line, even though a tomb could be drawn.
  m_pGrants->_SkipReward(listReward, 10.9, -1, 0.5, 0, -1, 1);
  EXPECT_EQ(listReward->ToString(), R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"10"}])");
  EXPECT_EQ(Count("GOLD"), 10);
  EXPECT_EQ(Count("STONE"), 0);
  EXPECT_EQ(m_pStore->LAST_OFFLINE_GOLD(), 10);
  EXPECT_EQ(m_pStore->GetManager<InfoInstanceManager>()->GetInstanceDataValue(eInfoDataType::INFO_TOTAL_GOLD), 10);
  EXPECT_EQ(m_World.m_listCall, (Calls{"get GOLD 10", "group get G_GOLD 10"}));
}

TEST_F(ServerGrantsTest, SkippedTimePaysEventChestsStonesAndTombsInOneLinePerKey) {
  Load();
  m_World.m_bDropEvent = true;
  m_World.m_nFindGroup = 1;
  m_World.m_strDrawnTomb = "TOMB_1";
  m_World.m_dicTombRankGroup["TOMB_1"] = 2;
  m_World.m_nTombRest = 2;
  const json::NodePtr listReward = json::Node::MakeArray();
  // Counts other than gold scale by the percentage: 1.5 x 2 stones, 1 x 2 chests, 2.5 x 2 tombs.
  m_pGrants->_SkipReward(listReward, 1, 3.2, 1.5, 1, 2.5, 2);
  // The gold line joins 1 paid gold with 2 chests of 4 gold each, making 9. The 2.5 x 2 tombs
  // would be 5, but only 2 may still be added, so the line says 2 and the remaining count ends at
  // 0.
  EXPECT_EQ(listReward->ToString(), R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"9"},)"
                                    R"({"TYPE":3,"TKEY":"EVENT_ITEM","COUNT":"6"},)"
                                    R"({"TYPE":3,"TKEY":"STONE","COUNT":"3"},)"
                                    R"({"TYPE":12,"TKEY":"TOMB_1","COUNT":"2"}])");
  // Only the paid gold can be claimed again, not the chests' gold.
  EXPECT_EQ(m_pStore->LAST_OFFLINE_GOLD(), 1);
  EXPECT_EQ(Count("GOLD"), 9);
  EXPECT_EQ(m_World.m_nTombRest, 0);
}

TEST_F(ServerGrantsTest, SkippedTimeWithoutGoldTemplateLeavesNothingToClaim) {
  // This test skips Load because it needs an item table without any gold, and it therefore builds
  // its own store and change set.
  LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"STONE": {"TYPE": 1003}}})"}});
  m_pStore = std::make_unique<BaseDataBase>();
  m_pStore->InitData();
  // An amount left from an earlier payout. It must be overwritten with 0 when no gold could be
  // paid, or the player could claim the old 50 again.
  m_pStore->LAST_OFFLINE_GOLD(50);
  PacketChangeSet changes(*m_pStore);
  const json::NodePtr listReward = json::Node::MakeArray();
  ServerGrants(changes)._SkipReward(listReward, 20, 0, 2, 0, 0, 1);
  EXPECT_EQ(listReward->ToString(), R"([{"TYPE":3,"TKEY":"STONE","COUNT":"2"}])");
  EXPECT_EQ(m_pStore->LAST_OFFLINE_GOLD(), 0);
}

// ---- Mail ----

TEST_F(ServerGrantsTest, MailKeepsItsRewardAsGivenAndExpiresInFourteenDays) {
  // The remote log keeps its lines in the data folder when no account server is set.
  TempFolder folder;
  m_pDevice->m_strDataPath = folder.Path();
  Load();
  // The arguments reach the mail unchecked: the key has no template, the count keeps its fraction,
  // and type 1 arrives as the TOMB reward type.
  m_pGrants->PushPostBox("Title", "Desc", 1, "ANY_KEY", 2.5);
  // A partner answer of nothing or less mails nothing, like a reward of an unknown item.
  m_pGrants->AddCouponItems({{"GOLD", 0}, {"GOLD", 100}, {"NO_SUCH_ITEM", 5}, {"GOLD", -5}, {"GOLD", INT32_MIN}});
  RewardPackageTemplate referral;
  referral.ITEM_TKEY("GOLD");
  // SEED is the field that ends up as the reward count of the referral mail, here 500.
  referral.SEED(500);
  m_pGrants->AddReferralReward(&referral);
  referral.ITEM_TKEY("NO_SUCH_ITEM");
  m_pGrants->AddReferralReward(&referral);
  m_pGrants->AddReferralReward(nullptr);

  // One mail from PushPostBox, one from the five coupon rewards and one from the three referral
  // calls. The unknown items, the counts of zero or less and the null template add none.
  ASSERT_EQ(m_World.m_listMail.size(), 3u);
  const stPostBoxMail& mail = m_World.m_listMail[0];
  EXPECT_EQ(mail.TITLE, "Title");
  EXPECT_EQ(mail.DESC, "Desc");
  EXPECT_EQ(mail.REWARD_TYPE, ePostRewardType::TOMB);
  EXPECT_EQ(mail.REWARD_TKEY, "ANY_KEY");
  EXPECT_EQ(mail.REWARD_COUNT, 2.5);
  const stPostBoxMail& coupon = m_World.m_listMail[1];
  EXPECT_EQ(std::tie(coupon.TITLE, coupon.DESC, coupon.REWARD_TKEY, coupon.REWARD_COUNT),
            std::make_tuple(std::string("Claim code reward"), std::string(), std::string("GOLD"), 100.0));
  const stPostBoxMail& reward = m_World.m_listMail[2];
  EXPECT_EQ(std::tie(reward.TITLE, reward.REWARD_TKEY, reward.REWARD_COUNT),
            std::make_tuple(std::string("Referral reward"), std::string("GOLD"), 500.0));
  for (const stPostBoxMail& each : m_World.m_listMail) {
    EXPECT_EQ(each.DELETE_TICKS, Now() + 14 * ServerGrants::kTicksPerDay);
    // The comparison is by address: only the first mail is expected to carry a type other than
    // ITEM. The reference stays valid because no mail is added after it was taken.
    EXPECT_EQ(each.REWARD_TYPE == ePostRewardType::ITEM, &each != &mail);
  }
}

TEST_F(ServerGrantsTest, ACouponAnswerKeepsOnlyRewardsWithATextKey) {
  const json::NodePtr arrReward =
      json::Parse(R"([{"template": "GOLD", "amount": 3}, {"template": 5}, 7, null, {"amount": 1},
                     {"template": "CASH", "amount": "x"}, {"template": "STONE", "amount": 2.9}])")
          .m_Node;
  const std::vector<stCouponReward> listReward = ServerGrants::ParseCouponRewards(arrReward);
  // Three of the seven elements survive. The numeric template, the bare number, the null and the
  // object without a template are dropped, while the order of the others is kept.
  ASSERT_EQ(listReward.size(), 3u);
  EXPECT_EQ(listReward[0].m_strTemplate, "GOLD");
  EXPECT_EQ(listReward[0].m_nAmount, 3);
  // An amount that is not a number becomes 0 and the reward stays in the list; AddCouponItems then
  // mails nothing for it. A fraction is cut off, so 2.9 becomes 2.
  EXPECT_EQ(listReward[1].m_nAmount, 0);
  EXPECT_EQ(listReward[2].m_nAmount, 2);
  // A single object is not accepted in place of an array, even if it has a valid template key. It
  // gives an empty list, just as null does.
  EXPECT_TRUE(ServerGrants::ParseCouponRewards(json::Parse(R"({"template": "GOLD"})").m_Node).empty());
  EXPECT_TRUE(ServerGrants::ParseCouponRewards(nullptr).empty());
}

}  // namespace
