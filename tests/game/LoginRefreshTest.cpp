// The login's refreshes with the game's wiring: a shop product whose content version moved on
// since the player bought it pays its renewal reward once per purchase, records of products that
// left the table are dropped, a running daily pass posts today's package once and an ended one
// goes without a post, and the daily dungeons reset once after a day boundary, at the login and in
// the periodic pass, which pushes the reset records; the periodic pass builds the secret shop and
// rebuilds it for another loot table, and stages skipped offline roll it; every login gives the
// first refinery line to a player without it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game/GameInstall.h"
#include "buildings/RefineryInstanceManager.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "missions/AttendanceInstanceManager.h"
#include "missions/DailyPassInstanceData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/DailyPassTemplateManager.h"
#include "missions/MissionInstanceManager.h"
#include "modes/DailyDungeonInstanceManager.h"
#include "modes/WraithInstanceManager.h"
#include "modes/WraithTowerInstanceManager.h"
#include "platform/common/DateTime.h"
#include "platform/engine/GameObject.h"
#include "server/GrantLinks.h"
#include "server/PacketHandler.h"
#include "server/ServerLifecycleLinks.h"
#include "server/VirtualServerBodyMaker.h"
#include "server/VirtualServerManager.h"
#include "shop/SecretShopInstanceManager.h"
#include "shop/SecretShopTemplateManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"
#include "support/TempFolder.h"

namespace {

// Logins and timed passes are played against a VirtualServerManager over small tables written in
// the test, and the effects are read from three places: the records in the server's database, the
// mails caught by a recording mailbox, and the bodies handed to listeners registered per message
// type. The fixture loads the tables and sets the clock before it builds the server. A test then
// adds its records, calls Login and compares, and for the periodic pass it goes on to tick the
// simulated world. A second login, or a clock moved a day on, shows what happens once and what
// happens again.
class RecordingMailbox final : public IGrantMailbox {
 public:
  explicit RecordingMailbox(std::vector<stPostBoxMail>& listMail) : m_listMail(listMail) {}
  // Keeps a copy of the mail and leaves the change set untouched, so a post is seen only in the
  // recorded list. The returned node is an empty object, not null.
  json::NodePtr AddPostBox(PacketChangeSet&, const stPostBoxMail& mail) override {
    m_listMail.push_back(mail);
    return json::Node::MakeObject();
  }

 private:
  // A reference to the fixture's list: the list has to outlive every post made through this
  // mailbox.
  std::vector<stPostBoxMail>& m_listMail;
};

// GoogleTest builds a new fixture for each test, so the mail list and the server with its database
// are not shared between tests.
class LoginRefreshTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Set before InstallGame and before the server is built, so that both already find the
    // temporary folder as the data path.
    m_pDevice->m_strDataPath = m_data.Path();
    InstallGame();
    // Comes after InstallGame, so that the recording mailbox is the one registered last.
    GrantMailbox::Register(std::make_unique<RecordingMailbox>(m_listMail));
    // The expected numbers of the tests come from here: P is at version 3 and pays 5 GOLD per
    // purchase, while NO_REWARD has the same version and names no reward. P_DAY has MIN equal to
    // MAX, so its amount is 7 whatever the draw. The pass lasts 30 days, and the secret shop rolls
    // at a condition value of 10.
    LoadTables(
        {{VornaString::ITEM_TEMPLATE, R"({"S": {"GOLD": {"TYPE": 1001}}})"},
         {VornaString::SHOP_TEMPLATE,
          R"({"S": {"P": {"BUY_TYPE": 0, "NAME": "P", "RENEWAL_VERSION": 3, "RENEWAL_REWARD_TKEY": "GOLD",
                                 "RENEWAL_REWARD_COUNT": 5},
                           "NO_REWARD": {"BUY_TYPE": 0, "RENEWAL_VERSION": 3}}})"},
         {VornaString::ITEM_PACKAGE_TEMPLATE,
          R"({"P_DAY": [{"TYPE": 1, "DATA_ID": "GOLD", "MIN": 7, "MAX": 7}],
              "P_SECRET": [{"TYPE": 6, "DATA_ID": "S_1", "MIN": 1, "MAX": 1},
                           {"TYPE": 6, "DATA_ID": "S_2", "MIN": 1, "MAX": 1}]})"},
         {VornaString::SECRET_SHOP_TEMPLATE,
          R"({"SECRET_SHOP_TEMPLATE": [{"PACKAGE_NAME": "P_SECRET", "PACKAGE_COUNT": 2, "REQUIRE_CONDITION_VALUE": 10}]})"},
         {VornaString::DAILY_PASS_TEMPLATE,
          R"({"S": {"PASS": {"DAYS": 30, "DAILY": 1, "DAILY_ITEM_PACKAGE_NAME": "P_DAY",
                                    "DAILY_ITEM_PACKAGE_COUNT": 1, "DAILY_TITLE_NAME": "Day"}}})"}});
    // The results are dropped: the calls are there so that the table managers are in place before
    // the server is built.
    ItemTemplateManager::Instance();
    RewardPackageManager::Instance();
    DailyPassTemplateManager::Instance();
    ShopTemplateManager::Instance();
    SecretShopTemplateManager::Instance();
    // The game clock is taken from the simulated world, not from the machine. The tests work out
    // their dates from this same manager, so server and test agree on what today is.
    VornaTimeManager::Instance()->_RefreshTime(world.UtcNowTicks());
    engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
    m_pServer = std::make_unique<VirtualServerManager>();
    // The database has to be in place before InitData, and the helpers below reach every instance
    // manager through it.
    m_pServer->m_Database = std::make_unique<BaseDataBase>();
    m_pServer->InitData();
    m_pServer->m_Database->ACCOUNT_VALID(true);
  }
  void TearDown() override {
    // The server goes first, while the runtime that the base fixture set up still stands.
    m_pServer.reset();
    DataFixture::TearDown();
  }
  ShopInstanceManager& Shops() { return *m_pServer->m_Database->GetManager<ShopInstanceManager>(); }
  // Adds a purchase record: the step is the content version the player has been served up to, the
  // count is how often the product was bought. The manager owns the record, so the returned
  // pointer is good only until the record is removed.
  ShopInstanceData* Bought(const char* szKey, int32_t nStep, int32_t nBuyCount) {
    auto pShop = std::make_unique<ShopInstanceData>();
    pShop->TEMPLATE_KEY(szKey);
    pShop->REWARD_STEP(nStep);
    pShop->BUY_COUNT(nBuyCount);
    return Shops().AddInstanceData(std::move(pShop));
  }
  DailyPassInstanceData* Pass(int64_t lStartTicks) {
    auto pPass = std::make_unique<DailyPassInstanceData>();
    pPass->TEMPLATE_KEY("PASS");
    pPass->START_DATE_TICKS(lStartTicks);
    // Taken before the move, which leaves pPass empty; the object itself stays at the same
    // address.
    DailyPassInstanceData* pAdded = pPass.get();
    m_pServer->m_Database->GetManager<DailyPassInstanceManager>()->AddInstanceData(std::move(pPass));
    return pAdded;
  }
  // The pushes of the periodic passes in that many seconds.
  std::vector<std::string> PassesFor(double dSeconds) {
    std::vector<std::string> listPush;
    // Only the type NONE is kept, and a push without a body is left out. The text is stored
    // instead of the node, so later changes to a record cannot alter what was caught.
    m_pServer->Register(ePacketMessageType::NONE, [&listPush](ePacketMessageType eType, const json::NodePtr& body) {
      if (eType == ePacketMessageType::NONE && body) listPush.push_back(body->ToString());
    });
    m_pServer->m_bLoadComplete = true;
    // Time moves in steps of 0.1 s, so 3.5 s makes about 35 ticks, which the tests count on to
    // hold a periodic pass.
    for (double d = 0; d < dSeconds; d += 0.1) world.Tick(0.1);
    // The listener refers to the local list, so it must be taken off before the function returns.
    m_pServer->Register(ePacketMessageType::NONE, nullptr);
    return listPush;
  }
  void Login() {
    // The login takes the same entry as a client's message. The tests read records, mails and
    // answers right after this call, so they rely on the work being finished when it returns.
    m_pServer->ReceivedMessage(ePacketMessageType::LOGIN, json::Parse(R"({"STRING_DATA_1": {"STRING": "7"}})").m_Node);
  }

  TempFolder m_data;
  std::vector<stPostBoxMail> m_listMail;
  std::unique_ptr<VirtualServerManager> m_pServer;
};

TEST_F(LoginRefreshTest, EachPurchaseBeforeTheRenewalIsMadeGoodOnceAndGoneProductsAreDropped) {
  // Two purchases made at version 2, one behind the table's version 3: the only one of these
  // records that is owed a reward.
  ShopInstanceData* pRenewed = Bought("P", 2, 2);
  // Behind the version as well, but with no purchase there is nothing to make good.
  ShopInstanceData* pNeverBought = Bought("P", 2, 0);
  ShopInstanceData* pNoReward = Bought("NO_REWARD", 2, 4);
  // Only the id is kept, because the login drops this record and a pointer to it would dangle.
  const int64_t lGone = Bought("GONE", 1, 1)->UNIQUE_ID();
  Login();

  ASSERT_EQ(m_listMail.size(), 1u);
  EXPECT_EQ(m_listMail[0].REWARD_TKEY, "GOLD");
  // Two purchases at 5 GOLD each come as a single mail of 10.
  EXPECT_EQ(m_listMail[0].REWARD_COUNT, 10);
  EXPECT_EQ(m_listMail[0].DESC, "");
  // The step has caught up with the table's version, and this is what keeps the second login from
  // paying again.
  EXPECT_EQ(pRenewed->REWARD_STEP(), 3);
  // A condition that fails leaves the step where it was.
  EXPECT_EQ(pNeverBought->REWARD_STEP(), 2);
  EXPECT_EQ(pNoReward->REWARD_STEP(), 2);
  EXPECT_EQ(Shops().GetInstanceData(lGone), nullptr);

  Login();
  EXPECT_EQ(m_listMail.size(), 1u);
}

TEST_F(LoginRefreshTest, ARunningDailyPassPostsTodaysPackageOnceAndAnEndedOneGoesSilently) {
  const int64_t lToday = VornaTimeManager::Instance()->TODAY_DATE_TICKS();
  // Started two days before today, so today is day 3 of 30.
  DailyPassInstanceData* pRunning = Pass(lToday - 2 * DateTime::kTicksPerDay);
  // Forty days back is past the 30 days of the pass. The id is kept instead of the pointer since
  // the login removes the record.
  const int64_t lEnded = Pass(lToday - 40 * DateTime::kTicksPerDay)->UNIQUE_ID();
  Login();

  // One mail in all: the running pass gets today's package and nothing for its first two days, and
  // the ended pass adds none.
  ASSERT_EQ(m_listMail.size(), 1u);
  EXPECT_EQ(m_listMail[0].REWARD_TKEY, "GOLD");
  EXPECT_EQ(m_listMail[0].REWARD_COUNT, 7);
  // A search from the end that may only match at position 0 is a test for a prefix: the title
  // begins with the day's number, 3.
  EXPECT_EQ(m_listMail[0].TITLE.rfind("3 ", 0), 0u) << m_listMail[0].TITLE;
  // Counts the packages posted, not the days gone by: 1 on day 3.
  EXPECT_EQ(pRunning->RECEIVE_COUNT(), 1);
  EXPECT_EQ(pRunning->DailyAvailable(), eDailyPassStatus::TODAY_COMPLETE);
  EXPECT_EQ(m_pServer->m_Database->GetManager<DailyPassInstanceManager>()->GetInstanceData(lEnded), nullptr);

  Login();
  EXPECT_EQ(m_listMail.size(), 1u);
}

TEST_F(LoginRefreshTest, EveryLoginRefreshesTheMissionSetsAndItsAnswerCarriesThem) {
  // One free mission for each of the five sets, so a full refresh makes exactly five records.
  LoadTables({{VornaString::MISSION_CONDITION, R"({"A": {"FREE": {"TYPE": 0}}})"},
              {VornaString::MISSION_TEMPLATE, R"({"D": [{"CONDITION_KEY": "FREE"}], "W": [{"CONDITION_KEY": "FREE"}],
                                                 "A": [{"CONDITION_KEY": "FREE"}], "G": [{"CONDITION_KEY": "FREE"}],
                                                 "E": [{"CONDITION_KEY": "FREE"}]})"},
              {VornaString::MISSION_INFO, R"({"DAILY": [{"MISSION_TKEY": "D"}], "WEEKLY": [{"MISSION_TKEY": "W"}],
                                             "ACHIEVEMENT": [{"MISSION_TKEY": "A"}], "GUIDE": [{"MISSION_TKEY": "G"}],
                                             "EVENT_MISSION": [{"MISSION_TKEY": "E"}]})"}});
  std::vector<json::NodePtr> listAnswer;
  m_pServer->Register(ePacketMessageType::LOGIN,
                      [&listAnswer](ePacketMessageType, const json::NodePtr& body) { listAnswer.push_back(body); });
  Login();
  const auto* pMissions = m_pServer->m_Database->GetManager<MissionInstanceManager>();
  ASSERT_EQ(pMissions->GetInstanceDataList().size(), 5u);
  ASSERT_EQ(listAnswer.size(), 1u);
  const json::Node* pSection = listAnswer[0]->Find(GetPacketBodyTypeName(ePacketBodyType::MISSION_UPDATE));
  ASSERT_NE(pSection, nullptr);
  // On the first login all five records are new, so all of them are in the update part.
  EXPECT_EQ(pSection->Find(BaseInstanceManager::UPDATE_DATA)->Size(), 5u);

  // The next day's login rebuilds the daily set and tells the client the old record is gone.
  const int64_t lOldDaily = pMissions->DIC_DAILY().begin()->first;
  // One day and one tick past the world's clock, which puts the manager on a later date than at
  // the first login.
  VornaTimeManager::Instance()->_RefreshTime(world.UtcNowTicks() + DateTime::kTicksPerDay + 1);
  Login();
  ASSERT_EQ(listAnswer.size(), 2u);
  // The count stays at five because a rebuilt set replaces its record. It cannot show that a
  // rebuild took place, which is why the old id is looked up next.
  EXPECT_EQ(pMissions->GetInstanceDataList().size(), 5u);
  EXPECT_EQ(pMissions->GetInstanceData(lOldDaily), nullptr);
  pSection = listAnswer[1]->Find(GetPacketBodyTypeName(ePacketBodyType::MISSION_UPDATE));
  ASSERT_NE(pSection, nullptr);
  const json::Node* pDelete = pSection->Find(BaseInstanceManager::DELETE_DATA);
  ASSERT_NE(pDelete, nullptr) << listAnswer[1]->ToString();
  EXPECT_NE(pDelete->ToString().find(std::to_string(lOldDaily)), std::string::npos);

  // A day later the periodic pass rebuilds it again and pushes the change.
  std::vector<json::NodePtr> listPush;
  m_pServer->Register(ePacketMessageType::NONE, [&listPush](ePacketMessageType eType, const json::NodePtr& body) {
    if (eType == ePacketMessageType::NONE) listPush.push_back(body);
  });
  const int64_t lSecondDaily = pMissions->DIC_DAILY().begin()->first;
  // Counted from the manager's own time, which is already a day ahead of the world's; starting
  // from the world's clock would not reach a new date.
  VornaTimeManager::Instance()->_RefreshTime(VornaTimeManager::Instance()->CURRENT_TICKS() + DateTime::kTicksPerDay);
  // Ends as soon as the old record is gone, and after 40 ticks, or 4 s, at the latest, so a pass
  // that never comes fails the check below instead of hanging.
  for (int i = 0; i < 40 && pMissions->GetInstanceData(lSecondDaily); ++i) world.Tick(0.1);
  EXPECT_EQ(pMissions->GetInstanceData(lSecondDaily), nullptr);
  bool bPushed = false;
  // Other pushes may arrive in the same stretch, so it is enough that one of them lists the old id
  // as deleted.
  for (const json::NodePtr& push : listPush) {
    const json::Node* pPushed = push->Find(GetPacketBodyTypeName(ePacketBodyType::MISSION_UPDATE));
    const json::Node* pGone = pPushed ? pPushed->Find(BaseInstanceManager::DELETE_DATA) : nullptr;
    bPushed = bPushed || (pGone && pGone->ToString().find(std::to_string(lSecondDaily)) != std::string::npos);
  }
  EXPECT_TRUE(bPushed);
}

// The client mirrors only what the login sends: a section left out leaves a restarted game with
// none of those records (a daily dungeon's panel offered a start the server then refused).
TEST_F(LoginRefreshTest, TheLoginAnswerCarriesEveryRecordSection) {
  std::vector<json::NodePtr> listAnswer;
  m_pServer->Register(ePacketMessageType::LOGIN,
                      [&listAnswer](ePacketMessageType, const json::NodePtr& body) { listAnswer.push_back(body); });
  Login();
  ASSERT_EQ(listAnswer.size(), 1u);
  // The expected sections come from the server's own list, so a section added there is checked
  // here without a change to this test.
  for (const VirtualServerBodyMaker::stSectionInfo& info : VirtualServerBodyMaker::GetSectionList()) {
    const std::string strSection = GetPacketBodyTypeName(info.m_eSection);
    // Only the presence of the section is asked for. It has to be there even when the account
    // holds no record of that kind.
    EXPECT_NE(listAnswer[0]->Find(strSection), nullptr) << strSection;
  }
}

TEST_F(LoginRefreshTest, TheLoginAndThePeriodicPassResetTheDailyDungeonsOnceADay) {
  auto& dungeons = *m_pServer->m_Database->GetManager<DailyDungeonInstanceManager>();
  std::unique_ptr<DailyDungeonInstanceData> pNew = DailyDungeonInstanceManager::CreateInstanceData();
  pNew->EPISODE(7000);
  // All three values start above zero, so the login's reset shows in the two counts, and the
  // third, which must survive it, can be told from a cleared one.
  pNew->INIT_COUNT(1);
  pNew->JOIN_COUNT(2);
  pNew->LIMIT_CLEAR_ACT(3);
  DailyDungeonInstanceData* pDungeon = dungeons.AddInstanceData(std::move(pNew));
  ASSERT_NE(pDungeon, nullptr);
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  // Three days without a reset still lead to a single one, which sets the date to today.
  dungeons.INIT_DATE(pTime->TODAY_DATE_TICKS() - 3 * DateTime::kTicksPerDay);
  Login();
  EXPECT_EQ(dungeons.INIT_DATE(), pTime->TODAY_DATE_TICKS());
  EXPECT_EQ(pDungeon->INIT_COUNT(), 0);
  EXPECT_EQ(pDungeon->JOIN_COUNT(), 0);
  EXPECT_EQ(pDungeon->LIMIT_CLEAR_ACT(), 3);

  // A day later, the next pass resets, pushes the record and saves.
  std::vector<std::string> listPush;
  m_pServer->Register(ePacketMessageType::NONE, [&listPush](ePacketMessageType eType, const json::NodePtr& body) {
    if (eType == ePacketMessageType::NONE && body) listPush.push_back(body->ToString());
  });
  pDungeon->JOIN_COUNT(2);
  // Marks the record as unchanged, so that its place in the push comes from the reset and not from
  // the value set just above.
  pDungeon->MODIFIER(false);
  // A full day and one tick back falls on an earlier date whatever the time of day is, so the
  // reset is due without moving the clock.
  dungeons.INIT_DATE(pTime->CURRENT_TICKS() - DateTime::kTicksPerDay - 1);
  m_pServer->m_bLoadComplete = true;
  for (int i = 0; i < 40 && listPush.empty(); ++i) world.Tick(0.1);
  ASSERT_EQ(listPush.size(), 1u);
  // The match runs from the section's name to the record's id, so it also proves that the record
  // is the first entry of the update part.
  EXPECT_NE(listPush[0].find("\"DAILY_DUNGEON_UPDATE\":{\"UPDATE\":{\"" + pDungeon->UNIQUE_ID_STRING()),
            std::string::npos)
      << listPush[0];
  EXPECT_EQ(pDungeon->JOIN_COUNT(), 0);
  EXPECT_TRUE(m_pServer->IsSavePending());
}

TEST_F(LoginRefreshTest, TheLoginAndThePeriodicPassResetTheTowersSequentialStartsOnceADay) {
  auto& towers = *m_pServer->m_Database->GetManager<WraithTowerInstanceManager>();
  std::unique_ptr<WraithTowerInstanceData> pNew = WraithTowerInstanceManager::CreateInstanceData();
  pNew->EPISODE(6000);
  pNew->SEQUENTIAL_COUNT(4);
  WraithTowerInstanceData* pTower = towers.AddInstanceData(std::move(pNew));
  ASSERT_NE(pTower, nullptr);
  const VornaTimeManager* pTime = VornaTimeManager::Instance();
  // The tower manager's reset date has not been set here, unlike the dungeons' above: the first
  // login must take that as a reset that is due.
  Login();
  EXPECT_EQ(towers.INIT_DATE(), pTime->TODAY_DATE_TICKS()) << "never reset before";
  EXPECT_EQ(pTower->SEQUENTIAL_COUNT(), 0);

  std::vector<std::string> listPush;
  m_pServer->Register(ePacketMessageType::NONE, [&listPush](ePacketMessageType eType, const json::NodePtr& body) {
    if (eType == ePacketMessageType::NONE && body) listPush.push_back(body->ToString());
  });
  pTower->SEQUENTIAL_COUNT(3);
  pTower->MODIFIER(false);
  // Makes the reset due again for the pass, since the login has just set the date to today.
  towers.INIT_DATE(pTime->CURRENT_TICKS() - DateTime::kTicksPerDay - 1);
  m_pServer->m_bLoadComplete = true;
  for (int i = 0; i < 40 && listPush.empty(); ++i) world.Tick(0.1);
  ASSERT_EQ(listPush.size(), 1u);
  EXPECT_NE(listPush[0].find("\"WRAITH_TOWER_UPDATE\":{\"UPDATE\":{\"" + pTower->UNIQUE_ID_STRING()), std::string::npos)
      << listPush[0];
  // The listener kept only text, so the push is parsed again to look into its section.
  const json::NodePtr push = json::Parse(listPush[0]).m_Node;
  ASSERT_TRUE(push);
  const json::NodePtr section = push->Get(GetPacketBodyTypeName(ePacketBodyType::WRAITH_TOWER_UPDATE));
  ASSERT_TRUE(section);
  EXPECT_EQ(section->Find("MANAGER"), nullptr) << "the manager is never sent";
  EXPECT_EQ(pTower->SEQUENTIAL_COUNT(), 0);
  EXPECT_TRUE(m_pServer->IsSavePending());
}

// The wraith area's stored records travel to the client whole with the login answer, once.
TEST_F(LoginRefreshTest, TheLoginAnswerSendsEveryWraithRecordAndNeverTheirManager) {
  auto& wraiths = *m_pServer->m_Database->GetManager<WraithInstanceManager>();
  // The records are read in the stored form, as an account loaded from storage would bring them,
  // and not built through setters.
  ASSERT_TRUE(wraiths.ReadStoreRecord(R"({"ID":"41","EPISODE":1000,"INIT_COUNT":1,"JOIN_COUNT":2})"));
  ASSERT_TRUE(wraiths.ReadStoreRecord(R"({"ID":"42","EPISODE":1001,"INIT_COUNT":0,"JOIN_COUNT":3})"));
  ASSERT_TRUE(wraiths.ReadManager(std::string(R"({"INIT_DATE":638700000000000000})")));
  json::NodePtr answer;
  m_pServer->Register(ePacketMessageType::LOGIN,
                      [&answer](ePacketMessageType, const json::NodePtr& body) { answer = body; });
  Login();
  ASSERT_TRUE(answer);
  const json::NodePtr section = answer->Get(GetPacketBodyTypeName(ePacketBodyType::WRAITH_UPDATE));
  ASSERT_TRUE(section);
  // The whole section is compared as text, which fixes the order of records and fields and leaves
  // no room for a manager entry or a changed count.
  EXPECT_EQ(section->ToString(), R"({"UPDATE":{"41":{"ID":"41","EPISODE":1000,"INIT_COUNT":1,"JOIN_COUNT":2},)"
                                 R"("42":{"ID":"42","EPISODE":1001,"INIT_COUNT":0,"JOIN_COUNT":3}}})");
  // With the flags clear after the answer, the records do not count as changed and have no reason
  // to be sent a second time.
  for (const int64_t lID : {41, 42}) EXPECT_FALSE(wraiths.GetInstanceData(lID)->MODIFIER()) << lID;
  // The dungeons and towers get today's date at a login; here the stored date has to come through
  // as it was read.
  EXPECT_EQ(wraiths.INIT_DATE(), 638'700'000'000'000'000) << "nothing resets the area";
}

TEST_F(LoginRefreshTest, ThePeriodicPassBuildsTheSecretShopAndStagesSkippedOfflineRollIt) {
  Login();
  auto& shops = *m_pServer->m_Database->GetManager<SecretShopInstanceManager>();
  EXPECT_EQ(shops.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET), nullptr) << "none before the first pass";
  // Long enough for the first pass, which builds the shop and pushes it once.
  std::vector<std::string> listPush = PassesFor(3.5);
  SecretShopInstanceData* pShop = shops.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  ASSERT_NE(pShop, nullptr);
  ASSERT_EQ(listPush.size(), 1u);
  EXPECT_NE(listPush[0].find("\"SECRET_SHOP_UPDATE\":{\"UPDATE\":{\"" + pShop->UNIQUE_ID_STRING()), std::string::npos)
      << listPush[0];
  EXPECT_EQ(pShop->LIST_SECRET_SHOP_DATA().size(), 2u);
  // A second, longer stretch takes in further passes: an existing shop that still fits its
  // template is not pushed again.
  EXPECT_TRUE(PassesFor(6.5).empty()) << "nothing changed";

  // Fifty stages skipped offline roll a shop of ten once.
  pShop->RefreshRedPointCondition(eRedPointType::NO);
  {
    // The block ends the change set before the shop is looked at.
    PacketChangeSet changes(*m_pServer->m_Database);
    ServerLinks().JumpStageValue(changes, 50);
  }
  // Fifty stages against a condition of 10 leave 0: the 40 beyond the first roll are not carried
  // over.
  EXPECT_EQ(pShop->CONDITION_VALUE(), 0);
  // The red point was set to NO before the jump, so YES can only come from the roll.
  EXPECT_EQ(pShop->REDPOINT_TYPE(), eRedPointType::YES);

  // A shop drawn from a loot table the template no longer names is replaced under a new id.
  const std::string strOld = pShop->UNIQUE_ID_STRING();
  // The template names P_SECRET, so any other name makes the shop out of date for the next pass.
  pShop->PACKAGE_NAME("P_OLD");
  listPush = PassesFor(3.5);
  // Fetched anew, because the old record is deleted by the pass and the earlier pointer no longer
  // holds.
  pShop = shops.GetInstanceData(eSecretShopDataType::ZOZIZ_SECRET);
  ASSERT_NE(pShop, nullptr);
  ASSERT_EQ(listPush.size(), 1u);
  EXPECT_NE(listPush[0].find("\"UPDATE\":{\"" + pShop->UNIQUE_ID_STRING()), std::string::npos) << listPush[0];
  // The closing bracket is part of the match: the old id is the only one in the list. It stands
  // there as a bare number, while the update part has its ids as quoted keys.
  EXPECT_NE(listPush[0].find("\"DELETE\":[" + strOld + "]"), std::string::npos) << listPush[0];
  EXPECT_TRUE(m_pServer->IsSavePending());
}

}  // namespace

// Stands between two blocks of the unnamed namespace; the fixture can still be used here, as its
// names are visible throughout this translation unit.
TEST_F(LoginRefreshTest, EveryLoginGivesTheFirstRefineryLineOnlyWhenMissing) {
  auto* pLines = m_pServer->m_Database->GetManager<RefineryInstanceManager>();
  std::vector<json::NodePtr> listAnswer;
  m_pServer->Register(ePacketMessageType::LOGIN,
                      [&listAnswer](ePacketMessageType, const json::NodePtr& body) { listAnswer.push_back(body); });
  Login();
  ASSERT_EQ(pLines->DIC_REFINERY_INSTANCE_DATA().Size(), 1u);
  const RefineryInstanceData* pLine = pLines->GetInstanceData("REFINERY_1");
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->LEVEL(), 1);
  EXPECT_EQ(pLine->RUN_TIME(), 0);
  ASSERT_EQ(listAnswer.size(), 1u);
  // The line is given before the answer is put together, so the client learns of it from the same
  // login.
  const json::Node* pSection = listAnswer[0]->Find(GetPacketBodyTypeName(ePacketBodyType::REFINERY_UPDATE));
  ASSERT_NE(pSection, nullptr);
  EXPECT_NE(pSection->ToString().find("REFINERY_1"), std::string::npos);

  Login();
  EXPECT_EQ(pLines->DIC_REFINERY_INSTANCE_DATA().Size(), 1u) << "a second login adds none";
  // An account stored before the line was given gets it at its next login.
  pLines->RemoveInstanceData(pLines->GetInstanceData("REFINERY_1"));
  // Looked up again by its key, since the record pLine pointed to has been removed.
  Login();
  EXPECT_NE(pLines->GetInstanceData("REFINERY_1"), nullptr);
  EXPECT_EQ(pLines->DIC_REFINERY_INSTANCE_DATA().Size(), 1u);
}
namespace {

TEST_F(LoginRefreshTest, TheSpecialCalendarIsGrantedOnceAndAHeldClosedOneBlocksIt) {
  // The calendar's year is taken from the game clock, so the test does not depend on when it is
  // run.
  const DateTime now(VornaTimeManager::Instance()->CURRENT_TICKS());
  const std::string strYear = std::to_string(now.Year());
  // Both calendars belong to group 1. CLOSED ended in 2001, and NEW runs from the first to the
  // last day of the current year, so it is open on whichever day the test falls.
  LoadTables({{"ATTENDANCE_TEMPLATE", R"({"ATTEND": [
      {"ATTEND_KEY": "CLOSED", "TYPE": "PERIOD", "GROUP": 1, "START_DATE": "2001-01-01", "END_DATE": "2001-01-31",
       "NEW_ATTEND_LEVEL": 99},
      {"ATTEND_KEY": "NEW", "TYPE": "PERIOD", "GROUP": 1, "START_DATE": ")" +
                                          strYear + R"(-01-01", "END_DATE": ")" + strYear +
                                          R"(-12-31", "NEW_ATTEND_LEVEL": 99}]})"}});
  std::vector<json::NodePtr> listAnswer;
  m_pServer->Register(ePacketMessageType::LOGIN,
                      [&listAnswer](ePacketMessageType, const json::NodePtr& body) { listAnswer.push_back(body); });
  auto& records = *m_pServer->m_Database->GetManager<AttendanceInstanceManager>();
  Login();
  // Two calendars in the table but one record: the closed one is passed over.
  ASSERT_EQ(records.DIC_ATTENDANCE_INSTANCE_DATA().Size(), 1u);
  const AttendanceInstanceData* pGranted = records.GetInstanceData(eAttendanceGroup::SPECIAL);
  EXPECT_EQ(pGranted->ATTEND_TEMPLATE_KEY(), "NEW");
  ASSERT_EQ(listAnswer.size(), 1u);
  EXPECT_NE(listAnswer[0]->ToString().find(pGranted->UNIQUE_ID_STRING()), std::string::npos)
      << "the login answer carries it";
  Login();
  EXPECT_EQ(records.DIC_ATTENDANCE_INSTANCE_DATA().Size(), 1u) << "at most one, ever";

  // From here on pGranted must not be used, as its record is gone.
  records.RemoveInstanceData(pGranted->UNIQUE_ID());
  // Added by hand, because a login grants no calendar whose period is over.
  records.AddInstanceData(AttendanceTemplateManager::Instance()->GetTemplateData("CLOSED"));
  Login();
  // NEW is still open and no longer held, yet it is not granted: a held record of the group is
  // enough to block it, even when its own period has ended.
  ASSERT_EQ(records.DIC_ATTENDANCE_INSTANCE_DATA().Size(), 1u);
  EXPECT_EQ(records.GetInstanceData(eAttendanceGroup::SPECIAL)->ATTEND_TEMPLATE_KEY(), "CLOSED");
}

}  // namespace
