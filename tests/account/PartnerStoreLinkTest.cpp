/*
 * Runs a FirebaseDataBase with a partner link attached against the local partner service, then
 * checks three sides: the calls the service saw, the saves it stored and what UserDataGlobal and
 * the character manager hold. A case that uses the store goes through LogIn, MakeStore and RunLoad
 * in that order, and saves only after the load. The login puts the session in
 * UserDataGlobal::userData, and the load adds the partner heroes to nftData and dictNFT. Replies
 * arrive through callbacks, so the helpers pump until a captured local has been set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PartnerLoopbackFixture.h"
#include "account/PartnerServices.h"
#include "account/PartnerStoreLink.h"
#include "account/UserDataGlobal.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "platform/cloud/Database.h"
#include "platform/services/Analytics.h"
#include "platform/text/Base64.h"
#include "store/FirebaseDataBase.h"

namespace {

using Kind = partner::stPackValue::eKind;

class PartnerStoreLinkTest : public PartnerLoopbackFixture {
 protected:
  // Both heroes belong to guest-1, but SetUp registers a template for CHAR_HERO alone. A single
  // load therefore covers a hero that becomes a record (7001) and one that stays a bare list entry
  // (7002).
  std::string Seed() const override {
    return R"({"heroes": [{"user_id": "guest-1", "unique_id": 7001, "template": "CHAR_HERO"},
                          {"user_id": "guest-1", "unique_id": 7002, "template": "CHAR_GONE"}]})";
  }
  void SetUp() override {
    PartnerLoopbackFixture::SetUp();
    m_hero =
        std::make_unique<CharacterTemplateData>("CHAR_HERO", json::Parse(R"({"CHARACTER_TYPE": 2, "DEFAULT_RANK": 1,
                                     "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]})")
                                                                 .m_Node);
    // The lookup captures this and reads m_hero at the time of the call, so it must be
    // unregistered before the fixture goes away; TearDown does that.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      return strKey == "CHAR_HERO" ? m_hero.get() : nullptr;
    });
    auto pAnalytics = std::make_unique<services::LocalAnalytics>();
    // Taken before the move, which empties the unique_ptr. Ownership passes to Services and the
    // fixture keeps a plain pointer for reading events.
    m_pAnalytics = pAnalytics.get();
    platform::Services::SetAnalytics(std::move(pAnalytics));
    cloud::Open("", "");
  }
  // The store is destroyed while the cloud database is still open, and the base fixture is torn
  // down last, after the template lookup into this object is gone.
  void TearDown() override {
    m_pStore.reset();
    cloud::Shutdown();
    RegisterCharacterTemplates(nullptr);
    PartnerLoopbackFixture::TearDown();
  }

  // The answer comes through a callback, so the helper pumps until bDone is set. A failing ASSERT
  // here leaves this helper but not the calling test, which would go on without a user.
  void LogIn() {
    Connect();
    bool bDone = false;
    m_pController->Get<AccountService>().LoginGuestAccount(
        "guest-1", [&bDone](bool, const std::string&, std::optional<UserDataModel> user) {
          UserDataGlobal::userData = user;
          bDone = true;
        });
    ASSERT_TRUE(Pump([&bDone] { return bDone; }));
    ASSERT_TRUE(UserDataGlobal::userData);
  }
  // The device id and the partner link are in place before InitData runs. The fixture owns the
  // store: a second call destroys the first one and leaves references to it dangling.
  FirebaseDataBase& MakeStore() {
    m_pStore = std::make_unique<FirebaseDataBase>();
    m_pStore->SetDeviceID("device-1");
    AttachPartnerLink(*m_pStore);
    m_pStore->InitData();
    return *m_pStore;
  }
  bool RunLoad() {
    // Three states: -1 while no answer has come, 0 for a failed load, 1 for a good one. A load
    // that does not answer before Pump gives up stays at -1 and is reported as false too.
    int nResult = -1;
    VornaGlobal::StartRoutine(m_pStore->Load(
        "guest-1", [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    Pump([&nResult] {
      // Pending cloud work is waited for on each check, before the result is looked at.
      cloud::WaitIdle();
      return nResult >= 0;
    });
    return nResult == 1;
  }
  size_t Count(const std::string& strMethod) {
    const auto list = m_pService->SeenCalls();
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [&strMethod](const partner::stSeenCall& call) {
      return call.m_strMethod == strMethod;
    }));
  }
  // Walks the calls backwards, so a method called twice yields its latest call. A method that was
  // not called gives nullopt, which a caller must test before reading fields.
  std::optional<partner::stSeenCall> Last(const std::string& strMethod) {
    const auto list = m_pService->SeenCalls();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->m_strMethod == strMethod) return *it;
    }
    return std::nullopt;
  }
  std::optional<std::string> Saved(const std::string& strKind) {
    // Dereferences userData without a check, so LogIn must have succeeded first.
    const std::string strUser = UserDataGlobal::userData->user_id.value_or("");
    return m_pService->WithStore([&](partner::PartnerStore& store) { return store.GetSave(strUser, strKind); });
  }
  size_t LoginEvents() const {
    return static_cast<size_t>(std::count_if(m_pAnalytics->Events().begin(), m_pAnalytics->Events().end(),
                                             [](const auto& event) { return event.m_strName == "login"; }));
  }

  std::unique_ptr<CharacterTemplateData> m_hero;
  services::LocalAnalytics* m_pAnalytics = nullptr;
  std::unique_ptr<FirebaseDataBase> m_pStore;
};

TEST_F(PartnerStoreLinkTest, TheLoadTakesThePartnerHeroesAndTracksTheLoginOnce) {
  LogIn();
  // Logging in alone does not mark the hero; the same check turns true after the load.
  EXPECT_FALSE(UserDataGlobal::IsNFT(7001));
  FirebaseDataBase& store = MakeStore();
  ASSERT_TRUE(RunLoad());
  EXPECT_EQ(Last("GetNFTCharacters")->m_listParameters,
            (std::vector<std::pair<std::string, Kind>>{{"session_token", Kind::eStr}}));
  ASSERT_TRUE(UserDataGlobal::nftData);
  EXPECT_EQ(UserDataGlobal::nftData->size(), 2u);
  EXPECT_TRUE(UserDataGlobal::IsNFT(7001));
  EXPECT_TRUE(UserDataGlobal::IsNFT(7002));
  // The hero of a template the game has became a record and joined the owned heroes.
  ASSERT_EQ(UserDataGlobal::dictNFT.size(), 1u);
  EXPECT_EQ(UserDataGlobal::dictNFT.at("CHAR_HERO")->UNIQUE_ID(), 7001);
  auto* pCharacters = store.GetManager<CharacterInstanceManager>();
  ASSERT_NE(pCharacters->GetCharacter(int64_t{7001}), nullptr);
  EXPECT_EQ(pCharacters->GetCharacter(int64_t{7002}), nullptr);
  // The manager and dictNFT hold two separate objects for hero 7001, so a change made to one does
  // not appear in the other.
  EXPECT_NE(pCharacters->GetCharacter(int64_t{7001}), UserDataGlobal::dictNFT.at("CHAR_HERO").get());

  ASSERT_TRUE(Settle());
  EXPECT_EQ(LoginEvents(), 1u);
  // The exact number of properties is pinned: adding one to the login tracking means changing this
  // line. Values are text, as the "0" for cash shows.
  EXPECT_EQ(m_pAnalytics->Properties().size(), 10u);
  EXPECT_EQ(m_pAnalytics->Properties().at("user_id"), "guest-1");
  EXPECT_EQ(m_pAnalytics->Properties().at("unique_id"), "guest-1");
  EXPECT_EQ(m_pAnalytics->Properties().at("cash"), "0");
  const auto tracked = Last("TrackingData");
  ASSERT_TRUE(tracked);
  EXPECT_TRUE(tracked->m_bSuccess);

  // A second load of the same store tracks nothing more.
  ASSERT_TRUE(RunLoad());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(LoginEvents(), 1u);
  EXPECT_EQ(Count("TrackingData"), 1u);
  // The hero list is fetched again by the second load, while the tracking count stays at one.
  EXPECT_EQ(Count("GetNFTCharacters"), 2u);
}

TEST_F(PartnerStoreLinkTest, ASaveSendsTheAccountRowTheHeroesAndAPing) {
  LogIn();
  FirebaseDataBase& store = MakeStore();
  ASSERT_TRUE(RunLoad());
  // The portrait and nickname set here are the values looked for in the unpacked row below.
  store.USER_INSTANCE().SELECT_PORTRAIT_TKEY("PORTRAIT_1");
  store.USER_INSTANCE().NICK_NAME("Ada");
  store.USER_INSTANCE().FRESH_DATA(true);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(Settle());

  const auto player = Last("SavePlayerData");
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->m_bSuccess);
  // The account row's six texts, in their order.
  const auto strRow = Saved("player");
  ASSERT_TRUE(strRow);
  std::string strBytes;
  partner::stPackValue row;
  std::string strError;
  // The save is Base64 text around packed bytes, so it is decoded first and unpacked second. The
  // && keeps Unpack from running on bytes that failed to decode; in that case strError stays
  // empty.
  ASSERT_TRUE(text::Base64Decode(*strRow, strBytes) && partner::Unpack(strBytes, row, strError)) << strError;
  std::vector<std::string> listKeys;
  for (const auto& entry : row.m_listEntries) listKeys.push_back(entry.m_key.m_strValue);
  EXPECT_EQ(listKeys, (std::vector<std::string>{"ID", "USER_ID", "PORTRAIT", "NICKNAME", "NICKNAME_CHANGE_COUNT",
                                                "LAST_REQUEST_TICKS"}));
  EXPECT_EQ(row.Find("PORTRAIT")->m_strValue, "PORTRAIT_1");
  EXPECT_EQ(row.Find("NICKNAME")->m_strValue, "Ada");
  const auto sync = Last("SaveCharacterSync");
  ASSERT_TRUE(sync);
  EXPECT_TRUE(sync->m_bSuccess);
  // The guest owns no ordinary characters, which is sent as an empty array. The partner hero goes
  // into its own list with its numbers written as text, and 7002, having no record, is left out.
  EXPECT_EQ(Saved("characters"), "[]");
  EXPECT_EQ(Saved("nft_characters"),
            R"([{"unique_id":"7001","template_key":"CHAR_HERO","level":"1","rank":"1","enhance":"1"}])");
  EXPECT_EQ(Count("Ping"), 1u);
  // The three went out in this order.
  std::vector<std::string> listOrder;
  for (const auto& call : m_pService->SeenCalls()) {
    if (call.m_strMethod == "SavePlayerData" || call.m_strMethod == "SaveCharacterSync" || call.m_strMethod == "Ping")
      listOrder.push_back(call.m_strMethod);
  }
  EXPECT_EQ(listOrder, (std::vector<std::string>{"SavePlayerData", "SaveCharacterSync", "Ping"}));
  // The session token went with each of them and never into the log.
  const std::string strToken = UserDataGlobal::SessionToken();
  // An empty token would be found at position 0 of every line, so the search below means something
  // only for a non-empty one.
  ASSERT_FALSE(strToken.empty());
  for (const auto& strLine : m_listLog) EXPECT_EQ(strLine.find(strToken), std::string::npos) << strLine;

  // Nothing changed since: no row, no sync, and no ping within the interval.
  world.Tick(1);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(Settle());
  // The counts run from the start of the test, so 1 here means that the second save added no call.
  EXPECT_EQ(Count("SavePlayerData"), 1u);
  EXPECT_EQ(Count("SaveCharacterSync"), 1u);
  EXPECT_EQ(Count("Ping"), 1u);
}

TEST_F(PartnerStoreLinkTest, AFailedHeroListLeavesItAbsentAndTheLoadGoesOn) {
  LogIn();
  MakeStore();
  // Set after LogIn, so the login gets its normal answer and the fault meets the calls of the
  // load.
  m_pService->SetFault(partner::eFault::eStatus502);
  ASSERT_TRUE(RunLoad());
  // Absent, not an empty list: a failed fetch can be told apart from a player without heroes.
  EXPECT_FALSE(UserDataGlobal::nftData);
  EXPECT_FALSE(UserDataGlobal::IsNFT(7001));
  EXPECT_TRUE(UserDataGlobal::dictNFT.empty());
  EXPECT_EQ(m_pStore->GetManager<CharacterInstanceManager>()->GetCharacter(int64_t{7001}), nullptr);
  EXPECT_TRUE(m_pStore->LOAD_COMPLETE());
}

TEST_F(PartnerStoreLinkTest, WithoutAPartnerClientThereAreNoHeroesAndNothingIsSent) {
  // nftData and listSeen both start out holding an empty list, so finding them absent afterwards
  // proves that the call reset them.
  UserDataGlobal::nftData = RecordList<CharacterNFTData>{};
  PartnerStoreLink link;
  int nCalls = 0;
  std::optional<std::vector<stNftHero>> listSeen = std::vector<stNftHero>{};
  link.GetNFTCharacters([&](std::optional<std::vector<stNftHero>> list) {
    ++nCalls;
    listSeen = std::move(list);
  });
  // Checked without pumping: with no client the callback has to run before GetNFTCharacters
  // returns.
  EXPECT_EQ(nCalls, 1);
  EXPECT_FALSE(listSeen);
  EXPECT_FALSE(UserDataGlobal::nftData);
  link.SavePlayerData({{"ID", "x"}});
  link.Ping();
  EXPECT_TRUE(m_pService->SeenCalls().empty());
}

}  // namespace
