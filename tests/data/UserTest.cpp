/*
 * Checks how an account row is written and read back, which record managers a user gets, and what
 * the user works out from them. The row tests need no fixture; the others run on UserDataTest,
 * which loads a small cost table and registers the lookups for character templates and team stats.
 * A test adds managers to a user, sets the record behind them and compares the level or flag the
 * user then reports. The fakes stand behind record interfaces, so a missing manager and a missing
 * record can be tried apart. The last test goes through UserManager, whose instance must hold no
 * users when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/DataFixture.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/InstanceManagerRegistry.h"
#include "data/ItemInstanceManager.h"
#include "data/UserManager.h"

namespace {

// Stand-ins for the stage and subscription managers of the feature folders.
class FakeCampaignManager : public BaseInstanceManager, public ICampaignProgressRecords {
 public:
  // Leaves nCurrentStage alone when there is no record, so a caller must look at the result before
  // it reads the stage.
  bool GetCampaignCurrentStage(int32_t& nCurrentStage) const override {
    if (!m_nStage) return false;
    nCurrentStage = *m_nStage;
    return true;
  }
  // Empty means no record at all, which differs from a record that holds stage 0.
  std::optional<int32_t> m_nStage;
};

class FakeAutoManager : public BaseInstanceManager, public IAutoLevelUpRecords {
 public:
  // Follows the same contract as the campaign fake: false without a record, and lEndTicks is then
  // not written.
  bool GetLevelUpEndTicks(int64_t& lEndTicks) const override {
    if (!m_lEndTicks) return false;
    lEndTicks = *m_lEndTicks;
    return true;
  }
  std::optional<int64_t> m_lEndTicks;
};

TEST(UserInstanceTest, ANewAccountRowHasFreshIdsAndBothFlags) {
  // The index is only bound to a range, so a single account would say little; twenty of them make
  // a value outside 0 to 2 likelier to show.
  for (int i = 0; i < 20; ++i) {
    const UserInstance account;
    EXPECT_GE(account.DATA_INDEX(), 0);
    EXPECT_LE(account.DATA_INDEX(), 2);
    EXPECT_TRUE(account.FRESH_DATA());
    EXPECT_TRUE(account.MODIFIER());
    EXPECT_EQ(account.UNIQUE_STRING_ID().empty(), false);
    EXPECT_EQ(account.DATA_TYPE(), eInstanceDataType::USER_DATA);
  }
  EXPECT_EQ(UserInstance("a-b").UNIQUE_STRING_ID(), "a-b");
}

TEST(UserInstanceTest, TheAccountFormsKeepTheirMemberOrder) {
  UserInstance account("player-1");
  // This is -(2^53 + 1), which a double cannot hold: a pass through floating point would give
  // ...992. The JSON form carries it as a quoted string.
  account.USER_ID(-9007199254740993);
  account.SELECT_PORTRAIT_TKEY("PORTRAIT_RACHEL");
  account.NICK_NAME("Nyx");
  account.NICKNAME_CHANGE_COUNT(2);
  // The ticks are written as a bare number. Doubles of this size lie 128 apart, so reading them as
  // one would drop the final 1.
  account.LAST_REQUEST_TICKS(638400000000000001);
  account.DATA_INDEX(1);
  EXPECT_EQ(account.ToString(),
            R"({"ID":"player-1","USER_ID":"-9007199254740993","PORTRAIT":"PORTRAIT_RACHEL","NICKNAME":"Nyx",)"
            R"("NICKNAME_CHANGE_COUNT":2,"LAST_REQUEST_TICKS":638400000000000001,"D_I":1})");

  // This form has six entries and leaves out D_I, while ToString and ToNewDictionary both carry
  // it.
  const auto listText = account.ToStrDictionary();
  ASSERT_EQ(listText.size(), 6u);
  EXPECT_EQ(listText[1], (std::pair<std::string, std::string>{"USER_ID", "-9007199254740993"}));
  EXPECT_EQ(listText[5], (std::pair<std::string, std::string>{"LAST_REQUEST_TICKS", "638400000000000001"}));
  const AnyDictionary dicNew = account.ToNewDictionary();
  EXPECT_EQ(std::get<int32_t>(dicNew.at("D_I")), 1);
  EXPECT_EQ(std::get<int64_t>(dicNew.at("LAST_REQUEST_TICKS")), 638400000000000001);

  UserInstance read;
  // A new account already starts with the flag set, so it is cleared first; otherwise the last
  // check on it could not show that Parse sets it.
  read.FRESH_DATA(false);
  ASSERT_TRUE(read.Parse(account.ToString()));
  EXPECT_EQ(read.ToString(), account.ToString());
  EXPECT_TRUE(read.FRESH_DATA());

  const stDBStatement statement = account.GetSaveQuery();
  EXPECT_EQ(statement.QUERY, "INSERT OR REPLACE INTO USER_DATA VALUES (?,?,?,?,?,?)");
  // One parameter for each placeholder. They are bound by position, so USER_ID at 1 and the
  // nickname at 3 must stay in the table's column order.
  ASSERT_EQ(statement.PARAMS.size(), 6u);
  EXPECT_EQ(std::get<int64_t>(statement.PARAMS[1]), -9007199254740993);
  EXPECT_EQ(std::get<std::string>(statement.PARAMS[3]), "Nyx");
}

TEST(UserInstanceTest, TheParserNeverFails) {
  // Three kinds of bad input: text that is not JSON, a root that is not an object, and a member of
  // the wrong type.
  for (const char* pText : {"not json", "[1,2]", R"({"ID": 5})"}) {
    UserInstance account("keep");
    // Values other than the defaults go in first, so the checks below prove that Parse resets the
    // row instead of leaving the old content.
    account.NICK_NAME("old");
    account.FRESH_DATA(false);
    account.MODIFIER(false);
    EXPECT_TRUE(account.Parse(std::string(pText)));
    EXPECT_EQ(account.NICK_NAME(), "");
    EXPECT_EQ(account.USER_ID(), 0);
    // A new account may start with an index from 0 to 2, so the 0 expected here has to come from
    // Parse.
    EXPECT_EQ(account.DATA_INDEX(), 0);
    EXPECT_TRUE(account.MODIFIER());
  }
  UserInstance account;
  account.Parse(std::string(R"({"USER_ID": "77", "NICKNAME_CHANGE_COUNT": 3})"));
  EXPECT_EQ(account.USER_ID(), 77);
  EXPECT_EQ(account.NICKNAME_CHANGE_COUNT(), 3);

  // The arguments follow the JSON member order up to the ticks. None of them supplies D_I, which
  // is expected to be 0.
  account.ReadData("k", 8, "P", "N", 4, 5);
  EXPECT_EQ(account.ToString(), R"({"ID":"k","USER_ID":"8","PORTRAIT":"P","NICKNAME":"N","NICKNAME_CHANGE_COUNT":4,)"
                                R"("LAST_REQUEST_TICKS":5,"D_I":0})");
}

class UserDataTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The part of a level entry after '#' names a row here: "CHARACTER_LEVEL#UC_CAP_30" leads to
    // MAX 30. UC_NO_ROW, used further down, is left out on purpose.
    LoadTables({{"UPGRADE_COST", R"({"CHARACTER": {"UC_CAP_30": {"MAX": 30}, "UC_CAP_5": {"MAX": 5}}})"}});
    // The lookup captures this fixture, so TearDown has to replace it before the map it reads is
    // gone. An unknown key answers nullptr.
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      const auto it = m_dicTemplate.find(std::string(strKey));
      return it == m_dicTemplate.end() ? nullptr : it->second.get();
    });
    UserData::TeamStats::Register(std::make_unique<TeamStats>(*this));
  }
  void TearDown() override {
    RegisterCharacterTemplates(nullptr);
    DataFixture::TearDown();
  }
  // Team 1's stat table while m_bTeamStat is set.
  struct TeamStats : ITeamStatSource {
    explicit TeamStats(const UserDataTest& test) : m_test(test) {}
    const FactorTable* GetTeamStat(eTeamType eTeam) const override {
      // With the flag off there is no table at all, which is a different case from a table whose
      // limit bonus is 0.
      return eTeam == eTeamType::TEAM_1 && m_test.m_bTeamStat ? &m_test.m_teamStat : nullptr;
    }
    const UserDataTest& m_test;
  };
  // A user with a character manager and a campaign record at the given stage (none: no record).
  void MakeDarkMageUser(std::optional<int32_t> nStage) {
    m_pCharacters = m_user.AddManager<CharacterInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    // The result of AddManager is used without a check. A second manager of the same class yields
    // nullptr, so call this only once for a user.
    m_user.AddManager<FakeCampaignManager>(eInstanceManagerUseTarget::CLIENT)->m_nStage = nStage;
  }
  void AddRachel(const std::string& strLevelEntry) {
    // The map's size makes each key new: CHAR_RACHEL_0, then CHAR_RACHEL_1. This holds because
    // templates are never taken out during a test.
    const std::string strKey = "CHAR_RACHEL_" + std::to_string(m_dicTemplate.size());
    // An empty entry gives an empty COMPONENT list, that is, a hero without any level limit of its
    // own.
    const std::string strComponent = strLevelEntry.empty() ? "" : "\"" + strLevelEntry + "\"";
    auto pTemplate = std::make_unique<CharacterTemplateData>(
        strKey, json::Parse(R"({"CHARACTER_TYPE": 2, "COMPONENT": [)" + strComponent + "]}").m_Node);
    m_pCharacters->AddCharacter(CharacterInstanceManager::CreateInstanceData(pTemplate.get()));
    // Moving the unique_ptr does not move the template, so the address handed to
    // CreateInstanceData above stays valid while the map holds it.
    m_dicTemplate[strKey] = std::move(pTemplate);
  }

  // Declared before m_user, so it is destroyed after it: the templates outlive the characters made
  // from them.
  std::map<std::string, std::unique_ptr<CharacterTemplateData>> m_dicTemplate;
  FactorTable m_teamStat;
  bool m_bTeamStat = false;
  UserData m_user;
  // Points into the user that received the last character manager and does not own it. Set it
  // before calling AddRachel.
  CharacterInstanceManager* m_pCharacters = nullptr;
};

TEST_F(UserDataTest, TheCopiesListTheirManagerClassesInOrder) {
  const std::vector<std::string_view> listClient = UserData::GetManagerClassNames(eInstanceManagerUseTarget::CLIENT);
  const std::vector<std::string_view> listExpected = {
      "ItemInstanceManager",          "CharacterInstanceManager",  "StageInstanceManager",
      "SkillInstanceManager",         "TeamInstanceManager",       "MissionInstanceManager",
      "PostBoxInstanceManager",       "WraithInstanceManager",     "SpeedInstanceManager",
      "AltarInstanceManager",         "TombInstanceManager",       "InfoInstanceManager",
      "ShopInstanceManager",          "DailyPassInstanceManager",  "AutoInstanceManager",
      "GuildInstanceManager",         "RefineryInstanceManager",   "ArenaInstanceManager",
      "SecretShopInstanceManager",    "AttendanceInstanceManager", "PetIncubatorInstanceManager",
      "BreezeMissionInstanceManager", "ChatInfoInstanceManager",   "QuizInstanceManager",
      "WraithTowerInstanceManager",   "ExchangeInstanceManager",   "DailyDungeonInstanceManager",
      "BattleSoulInstanceManager"};
  EXPECT_EQ(listClient, listExpected);

  std::vector<std::string_view> listServer = listExpected;
  // Erasing keeps the order of what remains, so the server list must match in sequence too: 28
  // names less these four leaves 24.
  std::erase_if(listServer, [](std::string_view strName) {
    return strName == "GuildInstanceManager" || strName == "ArenaInstanceManager" ||
           strName == "BreezeMissionInstanceManager" || strName == "ChatInfoInstanceManager";
  });
  EXPECT_EQ(UserData::GetManagerClassNames(eInstanceManagerUseTarget::SERVER), listServer);
  EXPECT_EQ(listServer.size(), 24u);
}

TEST_F(UserDataTest, MakingManagersTakesTheRegisteredClassesInListOrder) {
  UserData user;
  user.MakeManager(eInstanceManagerUseTarget::CLIENT);
  // The data model's own managers are always there; feature folders register theirs elsewhere.
  size_t nRegistered = 0;
  // Which classes are registered depends on what is linked into the test program, so the expected
  // count is taken from the registry and not written as a number.
  for (std::string_view strName : UserData::GetManagerClassNames(eInstanceManagerUseTarget::CLIENT)) {
    if (InstanceManagerRegistry::IsRegistered(strName)) ++nRegistered;
  }
  const std::vector<BaseInstanceManager*> listManager = user.GetManagerData();
  ASSERT_EQ(listManager.size(), nRegistered);
  // Gives the list's size for a manager that is not in it, so a missing one would seem to come
  // last.
  const auto Position = [&listManager](const BaseInstanceManager* pManager) {
    return std::find(listManager.begin(), listManager.end(), pManager) - listManager.begin();
  };
  // Needed before the order checks: a null info manager would get the end position and pass the
  // "comes later" test below.
  ASSERT_NE(user.GetManager<InfoInstanceManager>(), nullptr);
  EXPECT_EQ(Position(user.GetManager<ItemInstanceManager>()), 0);
  EXPECT_EQ(Position(user.GetManager<CharacterInstanceManager>()), 1);
  EXPECT_LT(Position(user.GetManager<CharacterInstanceManager>()), Position(user.GetManager<InfoInstanceManager>()));
  EXPECT_EQ(user.GetManager<FakeAutoManager>(), nullptr);
  EXPECT_TRUE(Logged("No record manager is registered as GuildInstanceManager; the user has none"));
  EXPECT_EQ(listManager[0]->USE_TARGET(), eInstanceManagerUseTarget::NONE);

  // Made once: a second pass or a second manager of one class adds nothing.
  user.MakeManager(eInstanceManagerUseTarget::CLIENT);
  EXPECT_EQ(user.AddManager<InfoInstanceManager>(eInstanceManagerUseTarget::CLIENT), nullptr);
  EXPECT_EQ(user.GetManagerData().size(), nRegistered);
}

TEST_F(UserDataTest, TheAccountLevelIsTheRoundedHighestStageByAHundred) {
  // Without an info manager, and then with one that has no stage record, the level falls back to
  // 1.
  EXPECT_EQ(m_user.GetAccountLevel(), 1);
  InfoInstanceManager* pInfo = m_user.AddManager<InfoInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  EXPECT_EQ(m_user.GetAccountLevel(), 1);
  struct stCase {
    double m_dMaxStage;
    int32_t m_nLevel;
  };
  // The stage is rounded, then divided by 100 without the remainder, and is at least 1: 199.5
  // becomes 200 and gives 2, while 99 gives 0 and is raised to 1. 1e300 is held at the largest
  // int32_t, 2147483647, which gives 21474836.
  for (const stCase& row : {stCase{199.5, 2}, {198.5, 1}, {99, 1}, {100, 1}, {250, 2}, {1e300, 21474836}}) {
    // Drops the record of the row before, so a smaller stage is not judged against an earlier,
    // larger one. On the first pass there is no record and the id passed is 0.
    pInfo->RemoveInstanceData(pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE)
                                  ? pInfo->GetInstanceData(eInfoDataType::INFO_MAX_STAGE)->UNIQUE_ID()
                                  : 0);
    pInfo->SetInstanceDataValue(eInfoDataType::INFO_MAX_STAGE, row.m_dMaxStage);
    EXPECT_EQ(m_user.GetAccountLevel(), row.m_nLevel) << row.m_dMaxStage;
  }
}

TEST_F(UserDataTest, TheDarkMageLevelFollowsTheCampaignStage) {
  EXPECT_EQ(m_user.GetDarkMageLevel(), 1);  // no managers
  MakeDarkMageUser(std::nullopt);
  EXPECT_EQ(m_user.GetDarkMageLevel(), 1);  // no campaign record
  // Stage 9 holds no full ten, so the level stays at its minimum of 1; the hero's limit of 30 does
  // not raise it.
  m_user.GetManager<FakeCampaignManager>()->m_nStage = 9;
  AddRachel("CHARACTER_LEVEL#UC_CAP_30");
  EXPECT_EQ(m_user.GetDarkMageLevel(), 1);
}

TEST_F(UserDataTest, TheFirstHerosLevelLimitCapsTheDarkMage) {
  struct stCase {
    const char* m_pLevelEntry;  // nullptr: no hero
    bool m_bTeamStat;
    double m_dLimitAdd;
    int32_t m_nStage;
    int32_t m_nLevel;
  };
  // Both the stage and the limit count in tens, and the lower one wins: stage 57 gives 5, limit 30
  // gives 3. The team bonus joins the limit before the division, so 30 with 10.5 gives 4 and 30
  // with 8.5 still gives 3. A limit of 5 or a missing row comes to 0 tens and does not cap.
  // Without a level entry the bonus of 20 alone caps at 2.
  for (const stCase& row : {stCase{nullptr, false, 0, 57, 5},
                            {"CHARACTER_LEVEL#UC_CAP_30", false, 0, 57, 3},
                            {"CHARACTER_LEVEL#UC_CAP_30", false, 0, 25, 2},
                            {"CHARACTER_LEVEL#UC_CAP_5", false, 0, 57, 5},
                            {"CHARACTER_LEVEL#UC_CAP_30", true, 10.5, 57, 4},
                            {"CHARACTER_LEVEL#UC_CAP_30", true, 8.5, 57, 3},
                            {"CHARACTER_LEVEL#UC_NO_ROW", false, 0, 57, 5},
                            {"", true, 20, 57, 2}}) {
    // A new user for each row, so the hero added here is the first one, whose limit counts.
    UserData user;
    CharacterInstanceManager* pCharacters =
        user.AddManager<CharacterInstanceManager>(eInstanceManagerUseTarget::CLIENT);
    user.AddManager<FakeCampaignManager>(eInstanceManagerUseTarget::CLIENT)->m_nStage = row.m_nStage;
    if (row.m_pLevelEntry) {
      m_pCharacters = pCharacters;
      AddRachel(row.m_pLevelEntry);
    }
    m_bTeamStat = row.m_bTeamStat;
    m_teamStat.SetData(eStatType::TEAM_LEVEL_LIMIT_ADD, row.m_dLimitAdd);
    EXPECT_EQ(user.GetDarkMageLevel(), row.m_nLevel)
        << (row.m_pLevelEntry ? row.m_pLevelEntry : "no hero") << " stage " << row.m_nStage;
  }
}

TEST_F(UserDataTest, TheAutoLevelUpRunsUntilItsEndInstant) {
  VornaTimeManager::Instance()->_RefreshTime(638400000000000000);
  // Read back from the manager, so the margins below are measured from its own value. The one-tick
  // step needs CURRENT_TICKS to stay put until the next refresh.
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  EXPECT_FALSE(m_user.IsValidAuto());  // no manager
  FakeAutoManager* pAuto = m_user.AddManager<FakeAutoManager>(eInstanceManagerUseTarget::CLIENT);
  EXPECT_FALSE(m_user.IsValidAuto());  // no record
  // An end equal to the present instant is already over; one tick later still counts as running.
  pAuto->m_lEndTicks = lNow;
  EXPECT_FALSE(m_user.IsValidAuto());
  pAuto->m_lEndTicks = lNow + 1;
  EXPECT_TRUE(m_user.IsValidAuto());
}

TEST_F(UserDataTest, TheRemoteLogReadsTheAccountsUserId) {
  // The account row is enough for the log id: this user has no managers.
  m_user.USER_INSTANCE().USER_ID(4242);
  int64_t lUserID = 0;
  ASSERT_TRUE(m_user.GetLogUserID(lUserID));
  EXPECT_EQ(lUserID, 4242);
}

TEST_F(UserDataTest, TheUserManagerKnowsThePlayerOnlyAfterAnAccountUpdate) {
  UserManager* pUsers = UserManager::Instance();
  // Neither call may create a user: with false, GetUserData only looks one up.
  EXPECT_EQ(pUsers->GetSelf(), nullptr);
  EXPECT_EQ(pUsers->GetUserData(5, false), nullptr);

  // An account update asks for its user, reads into its row and makes it the player.
  const auto applyUpdate = [pUsers](int64_t lUserID, const std::string& strNick) {
    // Passing true makes the user when it is missing, so the result can be used at once. A
    // repeated id gives back the same object with its row read anew.
    UserData* pUser = pUsers->GetUserData(lUserID, true);
    pUser->USER_INSTANCE().Parse(std::string(R"({"USER_ID": ")") + std::to_string(lUserID) + R"(", "NICKNAME": ")" +
                                 strNick + "\"}");
    pUsers->SELF_USER_ID(lUserID);
    return pUser;
  };
  UserData* pFirst = applyUpdate(5, "one");
  EXPECT_NE(pFirst->GetManager<CharacterInstanceManager>(), nullptr);
  EXPECT_EQ(applyUpdate(5, "two"), pFirst);
  EXPECT_EQ(pUsers->GetSelf(), pFirst);
  EXPECT_EQ(pFirst->USER_INSTANCE().NICK_NAME(), "two");

  UserData* pSecond = applyUpdate(6, "three");
  EXPECT_NE(pSecond, pFirst);
  // Switching the player keeps the earlier user, which can still be found by its id.
  EXPECT_EQ(pUsers->GetSelf(), pSecond);
  EXPECT_EQ(pUsers->GetUserData(5, false), pFirst);
  // Adding an id that is already there returns the existing user, so pointers held elsewhere stay
  // good.
  EXPECT_EQ(pUsers->AddUserData(6), pSecond);
}

}  // namespace
