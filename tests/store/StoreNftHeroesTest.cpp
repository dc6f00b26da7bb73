/*
 * Checks how a FirebaseDataBase load merges the heroes a partner lists as NFTs with those the
 * player owns, and what a save reports back. NftPartner stands in for the partner: the store asks
 * it for the list, reads each listed hero's record, keeps the best per template, hands those over
 * through SetNFTHeroes and then lets them compete with the owned heroes. Tests seed records with
 * StoreNft and StoreOwned and set the partner's list before RunLoad, since the load reads both.
 * The last test drives time by hand to pin the wait for a slow partner to the wall clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaGlobal.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "platform/cloud/Database.h"
#include "store/FirebaseDataBase.h"
#include "support/CoreFixture.h"

namespace {

class NftPartner final : public IStorePartnerLink {
 public:
  void GetNFTCharacters(std::function<void(std::optional<std::vector<stNftHero>>)> fnDone) override {
    if (m_bHold) {
      // Parks the callback, so the load stays waiting until Answer runs it or its own time limit
      // ends it.
      m_fnPending = std::move(fnDone);
    } else {
      fnDone(m_list);
    }
  }
  // A partner that has not answered yet answers now.
  void Answer() {
    // The exchange empties the slot before the call, so a second Answer does nothing and a request
    // made from inside the callback is not wiped.
    if (m_fnPending) std::exchange(m_fnPending, nullptr)(m_list);
  }
  bool m_bHold = false;
  std::function<void(std::optional<std::vector<stNftHero>>)> m_fnPending;
  void SavePlayerData(const std::vector<std::pair<std::string, std::string>>&) override {}
  void SaveCharacterSync(const std::string& strCharacters, const std::string& strNft) override {
    m_strCharacters = strCharacters;
    m_strNft = strNft;
  }
  void Ping() override {}
  // Looks in the same list the load was given, so which heroes a save reports as NFTs follows what
  // the test put in m_list.
  bool IsNFT(int64_t lUniqueID) const override {
    if (!m_list) return false;
    return std::any_of(m_list->begin(), m_list->end(),
                       [lUniqueID](const stNftHero& hero) { return hero.m_lUniqueID == lUniqueID; });
  }
  void SetNFTHeroes(const std::vector<std::pair<std::string, const CharacterInstanceData*>>& listHeroes) override {
    m_listHeroes.clear();
    // Keeps IDs rather than pointers, so a later check does not depend on the heroes outliving
    // this call.
    for (const auto& [strKey, pHero] : listHeroes) m_listHeroes.emplace_back(strKey, pHero->UNIQUE_ID());
  }
  void TrackLogin(const UserData& storeUser) override {
    ++m_nLogins;
    m_strLoginUser = storeUser.USER_INSTANCE().UNIQUE_STRING_ID();
  }
  // Unset means the partner has no list at all, which is not the same as a list with no heroes; it
  // is unset until a test fills it.
  std::optional<std::vector<stNftHero>> m_list;
  std::string m_strCharacters;
  std::string m_strNft;
  std::vector<std::pair<std::string, int64_t>> m_listHeroes;
  int m_nLogins = 0;
  std::string m_strLoginUser;
};

// The three values heroes are compared by. Brace order is rank, level, enhance: {5, 30, 0} is rank
// 5 at level 30 with no enhance.
struct stHero {
  int32_t m_nRank;
  int32_t m_nLevel;
  int32_t m_nEnhance;
};

class StoreNftHeroesTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    AddTemplate("CHAR_HERO", R"({"CHARACTER_TYPE": 2, "DEFAULT_RANK": 1,
                                 "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]})");
    AddTemplate("CHAR_ARCHER", R"({"CHARACTER_TYPE": 3, "DEFAULT_RANK": 3,
                                   "COMPONENT": ["CHARACTER_LEVEL", "CHARACTER_ENHANCE", "CHARACTER_RANK"]})");
    // Looks the key up at each call, so a template added later in a test is found too; an unknown
    // key such as CHAR_GONE gives null. The lambda holds the fixture, hence the reset to nullptr
    // in TearDown.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      const auto it = m_dicTemplate.find(std::string(strKey));
      return it == m_dicTemplate.end() ? nullptr : it->second.get();
    });
    cloud::Open("", "");
  }
  void TearDown() override {
    // Stores are released while the database and the templates they were loaded with are still
    // there.
    m_listStores.clear();
    cloud::Shutdown();
    RegisterCharacterTemplates(nullptr);
    CoreFixture::TearDown();
  }
  void AddTemplate(const std::string& strKey, const std::string& strNode) {
    m_dicTemplate[strKey] = std::make_unique<CharacterTemplateData>(strKey, json::Parse(strNode).m_Node);
  }
  static std::string HeroJson(int64_t lID, const std::string& strTemplate, const stHero& hero) {
    // IS_AURA is written as false throughout, so a hero that has it set after a load got it from
    // the load and not from its record.
    return R"({"ID":")" + std::to_string(lID) + R"(","TEMPLATE":")" + strTemplate +
           R"(","COMPONENT":{"CHARACTER_LEVEL":{"LEVEL":)" + std::to_string(hero.m_nLevel) +
           R"(},"CHARACTER_ENHANCE":{"ENHANCE":)" + std::to_string(hero.m_nEnhance) + R"(},"CHARACTER_RANK":{"RANK":)" +
           std::to_string(hero.m_nRank) + R"(}},"INVEN_TYPE":0,"IS_AURA":false})";
  }
  // The NFT hero's record as an earlier save left it.
  static void StoreNft(int64_t lID, const std::string& strTemplate, const stHero& hero) {
    cloud::Database::DefaultInstance()
        .GetReference("CHARACTER_DATA_NFT/" + std::to_string(lID))
        .SetRawJsonValueAsync(HeroJson(lID, strTemplate, hero));
    cloud::WaitIdle();
  }
  // An owned hero of the player as an earlier save left it, with the account it belongs to.
  static void StoreOwned(int64_t lID, const std::string& strJson) {
    cloud::Database& db = cloud::Database::DefaultInstance();
    // The login "nft.player" used by RunLoad is stored as "nft-player", and the USER_ID found
    // there, 77, names the folder of the owned heroes. With another ID the load would not find
    // them.
    db.GetReference("USER_DATA/nft-player").SetRawJsonValueAsync(R"({"ID":"nft-player","USER_ID":"77"})");
    db.GetReference("CHARACTER_DATA/77/" + std::to_string(lID)).SetRawJsonValueAsync(strJson);
    cloud::WaitIdle();
  }
  FirebaseDataBase& MakeStore() {
    auto pStore = std::make_unique<FirebaseDataBase>();
    pStore->SetDeviceID("device-1");
    pStore->SetPartnerLink(m_pPartner);
    pStore->InitData();
    m_listStores.push_back(std::move(pStore));
    return *m_listStores.back();
  }
  bool RunLoad(FirebaseDataBase& store) {
    int nResult = -1;
    VornaGlobal::StartRoutine(store.Load(
        "nft.player", [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    for (int i = 0; i < 200 && nResult < 0; ++i) {
      cloud::WaitIdle();
      world.Tick(0.01);
    }
    return nResult == 1;
  }
  // Ask only for a component the hero has, as the pointer is used unchecked. A type other than
  // level or rank is read as the enhance component.
  static int32_t Value(const CharacterInstanceData& data, eInstanceComponentType eType) {
    const InstanceComponent* p = data.GetComponent(eType);
    if (eType == eInstanceComponentType::CHARACTER_LEVEL)
      return static_cast<const CharacterLevelComponent*>(p)->LEVEL();
    if (eType == eInstanceComponentType::CHARACTER_RANK) return static_cast<const CharacterRankComponent*>(p)->RANK();
    return static_cast<const CharacterEnhanceComponent*>(p)->ENHANCE();
  }
  bool LoggedStarting(const std::string& strStart) const {
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    return std::any_of(m_listLog.begin(), m_listLog.end(),
                       [&strStart](const std::string& str) { return str.rfind(strStart, 0) == 0; });
  }

  std::map<std::string, std::unique_ptr<CharacterTemplateData>> m_dicTemplate;
  std::shared_ptr<NftPartner> m_pPartner = std::make_shared<NftPartner>();
  std::vector<std::unique_ptr<FirebaseDataBase>> m_listStores;
};

TEST_F(StoreNftHeroesTest, AnNftHeroReplacesTheOwnedHeroItBeats) {
  struct stCase {
    stHero m_owned;
    stHero m_nft;
    bool m_bReplaced;
    bool m_bLevelsCompared;
  };
  // A higher rank or a higher enhance wins at once; otherwise the levels are compared, and only a
  // higher one wins. In the first case the owned rank 5 beats 3, but the NFT's level 40 beats 30,
  // so the NFT hero still replaces it. m_bLevelsCompared tells whether that second step was
  // reached.
  const stCase arrCases[] = {
      {{5, 30, 0}, {3, 40, 0}, true, true},   // level decides when rank and enhance do not
      {{3, 30, 0}, {5, 30, 0}, true, false},  // a higher rank is enough
      {{3, 30, 1}, {3, 20, 2}, true, false},  // a higher enhance is enough
      {{3, 30, 2}, {3, 30, 2}, false, true},  // equal: the owned hero stays
      {{4, 50, 0}, {3, 40, 0}, false, true},  // lower in everything
  };
  int64_t lNftID = 900;
  for (const stCase& c : arrCases) {
    // The database stays open across the cases, so each gets its own NFT record, from 901 on,
    // while the owned hero 7 is overwritten.
    ++lNftID;
    m_listLog.clear();
    m_pPartner->m_list = std::vector<stNftHero>{{lNftID, "CHAR_HERO"}};
    StoreNft(lNftID, "CHAR_HERO", c.m_nft);
    StoreOwned(7, HeroJson(7, "CHAR_HERO", c.m_owned));
    FirebaseDataBase& store = MakeStore();
    ASSERT_TRUE(RunLoad(store));
    auto* pCharacters = store.GetManager<CharacterInstanceManager>();
    ASSERT_NE(pCharacters, nullptr);

    const CharacterInstanceData* pHeld = pCharacters->GetCharacter(std::string_view("CHAR_HERO"));
    ASSERT_NE(pHeld, nullptr);
    EXPECT_EQ(pHeld->UNIQUE_ID(), c.m_bReplaced ? lNftID : 7) << lNftID;
    EXPECT_EQ(pHeld->IS_AURA(), c.m_bReplaced) << lNftID;
    // The loser must be gone by its ID as well, not just hidden behind the winner of the template.
    EXPECT_EQ(pCharacters->GetCharacter(c.m_bReplaced ? int64_t{7} : lNftID), nullptr) << lNftID;
    // The log line shows which way the decision went: it is expected only where neither rank nor
    // enhance settled the matter.
    EXPECT_EQ(LoggedStarting("Compare[7] - [" + std::to_string(lNftID) + "] - CHAR_HERO:"), c.m_bLevelsCompared)
        << lNftID;
  }
}

TEST_F(StoreNftHeroesTest, TheListKeepsTheBestHeroPerTemplateAndStartsUnstoredOnes) {
  // Three heroes compete for one template; 601 has a template but no stored record, and 701 has
  // neither.
  m_pPartner->m_list = std::vector<stNftHero>{
      {501, "CHAR_HERO"}, {502, "CHAR_HERO"}, {503, "CHAR_HERO"}, {601, "CHAR_ARCHER"}, {701, "CHAR_GONE"}};
  StoreNft(501, "CHAR_HERO", {3, 10, 0});
  StoreNft(502, "CHAR_HERO", {3, 12, 0});  // better: replaces the first
  StoreNft(503, "CHAR_HERO", {3, 12, 0});  // equal: dropped
  FirebaseDataBase& store = MakeStore();
  ASSERT_TRUE(RunLoad(store));
  EXPECT_TRUE(store.LOAD_COMPLETE());
  // The partner is handed the best hero per template before they join the owned ones.
  EXPECT_EQ(m_pPartner->m_listHeroes,
            (std::vector<std::pair<std::string, int64_t>>{{"CHAR_HERO", 502}, {"CHAR_ARCHER", 601}}));

  auto* pCharacters = store.GetManager<CharacterInstanceManager>();
  const CharacterInstanceData* pBest = pCharacters->GetCharacter(std::string_view("CHAR_HERO"));
  ASSERT_NE(pBest, nullptr);
  EXPECT_EQ(pBest->UNIQUE_ID(), 502);
  EXPECT_TRUE(pBest->IS_AURA());
  EXPECT_TRUE(pBest->FRESH_DATA()) << "a read NFT record is written back at the next save";
  EXPECT_EQ(pCharacters->GetCharacter(int64_t{501}), nullptr);
  EXPECT_EQ(pCharacters->GetCharacter(int64_t{503}), nullptr);

  // Never stored: its first level and enhance, the template's rank, no aura yet.
  const CharacterInstanceData* pNew = pCharacters->GetCharacter(int64_t{601});
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(Value(*pNew, eInstanceComponentType::CHARACTER_LEVEL), 1);
  EXPECT_EQ(Value(*pNew, eInstanceComponentType::CHARACTER_ENHANCE), 1);
  // Comes from DEFAULT_RANK of CHAR_ARCHER; CHAR_HERO's would be 1, so a mixed-up template would
  // show.
  EXPECT_EQ(Value(*pNew, eInstanceComponentType::CHARACTER_RANK), 3);
  EXPECT_FALSE(pNew->IS_AURA());
  EXPECT_EQ(pCharacters->GetCharacter(int64_t{701}), nullptr) << "no template and nothing stored";
  EXPECT_TRUE(pCharacters->FRESH_DATA());

  // The save sends the heroes to the partner with their level, rank and enhance, NFT ones apart,
  // and writes the NFT records under their own root.
  ASSERT_TRUE(store.Save());
  cloud::WaitIdle();
  // The player owns no hero of their own here, so the first list is empty and both heroes go out
  // in the NFT list.
  EXPECT_EQ(m_pPartner->m_strCharacters, "[]");
  // Searched for as a part of the text, so the order of the heroes in the list does not matter.
  // The numbers travel as quoted strings.
  EXPECT_NE(m_pPartner->m_strNft.find(
                R"({"unique_id":"601","template_key":"CHAR_ARCHER","level":"1","rank":"3","enhance":"1"})"),
            std::string::npos)
      << m_pPartner->m_strNft;
  EXPECT_NE(m_pPartner->m_strNft.find(
                R"({"unique_id":"502","template_key":"CHAR_HERO","level":"12","rank":"3","enhance":"0"})"),
            std::string::npos)
      << m_pPartner->m_strNft;
}

TEST_F(StoreNftHeroesTest, TheSyncNamesOnlyThePartsAHeroHasAndTheLoginIsTrackedOnce) {
  AddTemplate("CHAR_PET", R"({"CHARACTER_TYPE": 4, "COMPONENT": ["CHARACTER_LEVEL"]})");
  // Written out by hand because HeroJson adds all three components, while this template has a
  // level only.
  StoreOwned(44, R"({"ID":"44","TEMPLATE":"CHAR_PET","COMPONENT":{"CHARACTER_LEVEL":{"LEVEL":6}},"INVEN_TYPE":0})");
  FirebaseDataBase& store = MakeStore();
  ASSERT_TRUE(RunLoad(store));
  EXPECT_EQ(m_pPartner->m_nLogins, 1);
  EXPECT_EQ(m_pPartner->m_strLoginUser, "nft-player");
  EXPECT_TRUE(m_pPartner->m_listHeroes.empty());
  auto* pPet = store.GetManager<CharacterInstanceManager>()->GetCharacter(int64_t{44});
  ASSERT_NE(pPet, nullptr);
  // Marks the hero as changed; the save must both report it and clear the mark again.
  pPet->FRESH_DATA(true);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(m_pPartner->m_strCharacters, R"([{"unique_id":"44","template_key":"CHAR_PET","level":"6"}])");
  EXPECT_EQ(m_pPartner->m_strNft, "[]");
  EXPECT_FALSE(pPet->FRESH_DATA());

  // A second load of the same store must leave the login count at 1.
  ASSERT_TRUE(RunLoad(store));
  EXPECT_EQ(m_pPartner->m_nLogins, 1);
}

TEST_F(StoreNftHeroesTest, NoListMeansNoNftReadsAndNoMerge) {
  // The partner answers at once but with an unset list, so the load has to succeed without it.
  FirebaseDataBase& store = MakeStore();
  ASSERT_TRUE(RunLoad(store));
  EXPECT_TRUE(store.GetManager<CharacterInstanceManager>()->GetInstanceDataList().empty());
  EXPECT_FALSE(LoggedStarting("LOAD NFT DATA"));
}

// At a time factor of 1000 a second of the machine's clock is 1,000 s of game time and of UTC now:
// the partner's answer, 2 s away, still comes in time, and only 30 s of the machine's own time
// without one fail the login.
TEST_F(StoreNftHeroesTest, ASlowPartnerIsAwaitedOnTheMachinesClockWhateverTheTimeFactor) {
  double dWall = 0;
  // One frame is 1 s of game time but 0.001 s of wall time, which makes the factor of 1000.
  auto fnFrame = [this, &dWall] {
    cloud::WaitIdle();
    world.Tick(1.0);
    dWall += 0.001;
  };
  for (const bool bAnswers : {true, false}) {
    m_pPartner->m_bHold = true;
    world.SetWallClock([&dWall] { return dWall; });
    FirebaseDataBase& store = MakeStore();
    // Taken before the load starts, so the limit worked out from it cannot lie after the store's
    // own.
    const double dAsked = dWall;
    int nResult = -1;
    VornaGlobal::StartRoutine(store.Load(
        "slow.partner", [&nResult](bool bOk) { nResult = bOk ? 1 : 0; }, false));
    // 2000 frames make 2,000 s of game time but 2 s of wall time. A wait measured in game time
    // would have ended long before, so the load must still be undecided.
    for (int i = 0; i < 2000 && nResult < 0; ++i) fnFrame();
    EXPECT_EQ(nResult, -1) << "gave up after " << world.RealTimeSinceStartup() << " s of game time";
    if (bAnswers) {
      m_pPartner->Answer();
      // At most 0.1 s more of wall time, far short of the limit, so a result here comes from the
      // answer.
      for (int i = 0; i < 100 && nResult < 0; ++i) fnFrame();
      EXPECT_EQ(nResult, 1);
    } else {
      // Frames go on to 1 s past the limit at most, so a load that never gives up fails the check
      // below instead of hanging the test.
      const double dGiveUp = dAsked + FirebaseDataBase::NFT_LIST_WAIT_SECONDS;
      while (nResult < 0 && dWall < dGiveUp + 1) fnFrame();
      EXPECT_EQ(nResult, 0);
      // The margin of ten frames absorbs the rounding of many added 0.001 steps.
      EXPECT_GE(dWall, dGiveUp - 0.01);
    }
    // Drops the callback left over when no answer was given, so nothing can call into that
    // finished load.
    m_pPartner->m_fnPending = nullptr;
  }
}

}  // namespace
