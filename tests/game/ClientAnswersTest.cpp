// Answers applied on the client with the game's own content and wiring: the login answer of a
// new account makes the player's records and TEAM_1 characters, owned items reach their
// characters' stats, a raised rank refreshes the looks of the record's scene characters, and the
// arena and guild records follow the community server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/GameClientAnswerLinks.h"
#include "app/game/GameInstall.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillBuffManager.h"
#include "battle/SkillInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/InitItemManager.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "growth/TeamInstanceManager.h"
#include "guild/GuildInstanceManager.h"
#include "missions/BreezeMissionInstanceManager.h"
#include "platform/engine/GameObject.h"
#include "server/ClientBodyProcess.h"
#include "server/MissionProgressReport.h"
#include "server/VirtualServerBodyMaker.h"
#include "shop/SpeedInstanceManager.h"
#include "social/ArenaInstanceManager.h"
#include "social/ChatInfoInstanceManager.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

using Body = ePacketBodyType;
using Msg = ePacketMessageType;

// Runs server answers through ClientBodyProcess and checks what they leave in the client's records
// and live characters. A server-side UserData is built from the initial rows,
// VirtualServerBodyMaker turns it into a login body, and that login creates the client's own
// player; later answers are either made from the changed server copy or written by hand as JSON.
// Every test therefore logs in first, and reads the client only afterwards. The client side is
// shared through singletons such as UserManager and CharacterManager, while the server copy
// belongs to the test. Many steps delete records that live objects still point to, or send
// sections of the wrong shape, to show that nothing stale is read and nothing valid is lost.
constexpr int64_t kUserID = 4242;
// A tick is 100 ns, so a minute is 60 * 10,000,000 ticks.
constexpr int64_t kTicksPerMinute = 600'000'000;

// The links with the look refresh counted.
struct stCountingLinks : GameClientAnswerLinks {
  // The list is borrowed: it belongs to the fixture, which reads through its own member what these
  // links append.
  explicit stCountingLinks(std::vector<const ItemInstanceData*>& listLook) : m_listLook(listLook) {}
  // Records the costume instead of refreshing anything, one entry for each scene character; a null
  // entry means a refresh without a costume.
  void _LookRefresh(Observer_Component&, const ItemInstanceData* pCostume) override { m_listLook.push_back(pCostume); }
  std::vector<const ItemInstanceData*>& m_listLook;
};

class ClientAnswersTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    InstallGame();
    // Comes after InstallGame so that the counting links are the ones in force when the tests
    // apply their answers.
    ClientAnswerLinks::Register(std::make_unique<stCountingLinks>(m_listLook));
    // The initial rows, the character templates and the tables behind items, skills and missions
    // are read from this content, so nothing below works if it fails to load.
    ASSERT_TRUE(LoadPackedGameData());
  }

  // The local game server's copy of a new account as the INIT_DATA rows give it.
  static std::unique_ptr<UserData> NewAccount() {
    auto pUser = std::make_unique<UserData>("guest-4242");
    // The managers must exist before the GetManager calls below, whose results are used without a
    // null check.
    pUser->MakeManager(eInstanceManagerUseTarget::SERVER);
    // The hand-written answers name the player as 4242, so this id and those bodies must change
    // together.
    pUser->USER_INSTANCE().USER_ID(kUserID);
    const InitItemManager* pInit = InitItemManager::Instance();
    auto* pCharacters = pUser->GetManager<CharacterInstanceManager>();
    for (const stInitCharacterData& row : pInit->LIST_INIT_CHARACTER()) {
      auto pData = CharacterInstanceManager::CreateInstanceData(
          CharacterManager::Instance()->GetTemplate(row.CHARACTER_TEMPLATE_KEY));
      // A row whose key has no template gives a record without template data; it is dropped here,
      // and a team row naming it then skips it as well.
      if (!pData->TEMPLATE_DATA()) continue;
      // The row's level is applied only if the record has a level component and the row gives a
      // level above 0; otherwise the record keeps the level it was created with.
      if (auto* pLevel =
              static_cast<CharacterLevelComponent*>(pData->GetComponent(eInstanceComponentType::CHARACTER_LEVEL));
          pLevel && row.CHARACTER_LEVEL > 0) {
        pLevel->LEVEL(row.CHARACTER_LEVEL);
      }
      pCharacters->AddCharacter(std::move(pData));
    }
    auto* pItems = pUser->GetManager<ItemInstanceManager>();
    for (const stInitItemData& row : pInit->LIST_INIT_ITEM()) pItems->IncreaseItem(row.ITEM_TEMPLATE_KEY, row.COUNT);
    // A portrait row carries no count here: each portrait is owned once, as an ordinary item.
    for (const stInitPortraitData& row : pInit->LIST_INIT_PORTRAIT()) {
      pItems->IncreaseItem(row.PORTRAIT_ITEM_TEMPLATE_TKEY, 1);
    }
    auto* pTeams = pUser->GetManager<TeamInstanceManager>();
    for (const stInitTeamData& row : pInit->LIST_INIT_TEAM()) {
      auto pTeam = TeamInstanceManager::CreateInstanceData(static_cast<eTeamInstanceType>(row.TEAM_INSTANCE_TYPE));
      for (const std::string& strKey : row.LIST_CHARACTER_TEMPLATE) {
        // Teams hold the characters' unique ids, not their template keys, so the characters must
        // have been added before this loop. A key the account does not own is left out of the
        // team.
        if (const CharacterInstanceData* pMember = pCharacters->GetCharacter(std::string_view(strKey))) {
          pTeam->AddCharacter(pMember->UNIQUE_ID());
        }
      }
      pTeams->AddInstanceData(std::move(pTeam));
    }
    auto* pSpeeds = pUser->GetManager<SpeedInstanceManager>();
    for (const stInitSpeed& row : pInit->LIST_INIT_SPEED()) {
      auto pSpeed = SpeedInstanceManager::CreateInstanceData();
      // There are two speed templates here: every key other than DOUBLE is stored as TRIPLE.
      pSpeed->SPEED_INFO_TKEY(row.SPEED_KEY == eSpeedInfoKey::DOUBLE ? "DOUBLE" : "TRIPLE");
      // The widening comes before the multiplication because 30 minutes are already 18,000,000,000
      // ticks, beyond 32 bits.
      pSpeed->IncreaseTicks(static_cast<int64_t>(row.MINUTES) * kTicksPerMinute);
      pSpeeds->AddInstanceData(std::move(pSpeed));
    }
    return pUser;
  }

  // The full login answer: the account, the characters before the items and skills, every other
  // record section, the result.
  static json::NodePtr LoginAnswer(UserData& user) {
    json::NodePtr body = json::Node::MakeObject();
    VirtualServerBodyMaker::SetChangeAccount(body, &user);
    // Characters go in ahead of the section list because items and skills refer to them; the loop
    // then skips that section so it is written once.
    VirtualServerBodyMaker::SetChangeSection(body, Body::CHARACTER_UPDATE, &user, false);
    for (const VirtualServerBodyMaker::stSectionInfo& info : VirtualServerBodyMaker::GetSectionList()) {
      if (info.m_eSection != Body::CHARACTER_UPDATE) {
        VirtualServerBodyMaker::SetChangeSection(body, info.m_eSection, &user, false);
      }
    }
    VirtualServerBodyMaker::SetResult(body, ePacketResult::SUCCESS_NEW_ACCOUNT);
    return body;
  }

  // Fetched anew on each call, since the player is there only after a login answer has been
  // applied.
  static UserData* Self() { return UserManager::Instance()->GetSelf(); }
  // Parses a hand-written body and applies it like a received one. The message type matters only
  // to tests that name one; the others leave it at NONE and rely on the sections alone.
  static ePacketResult Apply(const std::string& strBody, Msg eType = Msg::NONE) {
    return ClientBodyProcess::ProcessBody(eType, json::Parse(strBody).m_Node);
  }
  // Looks the runtime character up by template key each time, so it gives null once the character
  // is gone; a pointer kept from an earlier call would not show that.
  static GameCharacter* Rachel() {
    return CharacterManager::Instance()->GetGameCharacter(std::string_view("CHAR_RACHEL"));
  }

  // Costumes seen by the counting links, in the order of the refreshes; it starts empty for each
  // test because each has its own fixture object.
  std::vector<const ItemInstanceData*> m_listLook;
};

// The server copy is the yardstick: the client must end with the same records under the same ids,
// and each of them must have a runtime character in TEAM_1.
TEST_F(ClientAnswersTest, TheLoginAnswerOfANewAccountMakesThePlayerAndItsTeamOneCharacters) {
  std::unique_ptr<UserData> pServer = NewAccount();
  const json::NodePtr answer = LoginAnswer(*pServer);
  // The value returned is the result that LoginAnswer wrote into the body, so a login answer for a
  // new account reports that and not a plain success.
  EXPECT_EQ(ClientBodyProcess::ProcessBody(Msg::LOGIN, answer), ePacketResult::SUCCESS_NEW_ACCOUNT);

  ASSERT_NE(Self(), nullptr);
  EXPECT_EQ(UserManager::Instance()->SELF_USER_ID(), kUserID);
  const auto* pServerCharacters = pServer->GetManager<CharacterInstanceManager>();
  const auto* pCharacters = Self()->GetManager<CharacterInstanceManager>();
  ASSERT_EQ(pServerCharacters->DIC_CHARACTER_INSTANCE_DATA().Size(), 3u) << "the dark mage, Rachel and GodG";
  ASSERT_EQ(pCharacters->DIC_CHARACTER_INSTANCE_DATA().Size(), 3u);
  for (const auto& [lID, pServerRecord] : pServerCharacters->DIC_CHARACTER_INSTANCE_DATA()) {
    // Looked up by the server's id, which shows that the client keeps the ids it is sent instead
    // of giving out its own.
    const CharacterInstanceData* pRecord = pCharacters->GetCharacter(lID);
    ASSERT_NE(pRecord, nullptr) << pServerRecord->TEMPLATE_KEY();
    EXPECT_EQ(pRecord->TEMPLATE_KEY(), pServerRecord->TEMPLATE_KEY());
    const GameCharacter* pLive = CharacterManager::Instance()->GetGameCharacter(pRecord);
    ASSERT_NE(pLive, nullptr) << pRecord->TEMPLATE_KEY();
    EXPECT_EQ(pLive->TEAM_TYPE(), eTeamType::TEAM_1);
    EXPECT_EQ(pLive->OBSERVER_COMPONENT(), nullptr) << "the scene character comes with a run";
  }
  // Counts the runtime characters apart from the records, so a character made twice for one record
  // would show here.
  EXPECT_EQ(CharacterManager::Instance()->LIST_MY_CHARACTER().size(), 3u);
  ASSERT_NE(CharacterManager::Instance()->GetDarkMageCharacter(eTeamType::TEAM_1), nullptr);

  const auto* pItems = Self()->GetManager<ItemInstanceManager>();
  EXPECT_EQ(pItems->GetItemCount("GOLD"), 1000);
  EXPECT_EQ(pItems->GetItemCount("CASH"), 100);
  EXPECT_EQ(pItems->GetItemCount("PORTRAIT_RACHEL"), 1);
  const TeamInstanceData* pTeam = Self()->GetManager<TeamInstanceManager>()->GetInstanceData(eTeamInstanceType(0));
  ASSERT_NE(pTeam, nullptr);
  // Two of the three characters are in the team: the dark mage is owned and live but is not a team
  // member, and the order of the row is kept.
  ASSERT_EQ(pTeam->LIST_CHARACTER().size(), 2u);
  EXPECT_EQ(pCharacters->GetCharacter(pTeam->LIST_CHARACTER()[0])->TEMPLATE_KEY(), "CHAR_RACHEL");
  EXPECT_EQ(pCharacters->GetCharacter(pTeam->LIST_CHARACTER()[1])->TEMPLATE_KEY(), "CHAR_GOD_G");
  const SpeedInstanceData* pSpeed = Self()->GetManager<SpeedInstanceManager>()->GetInstanceData("DOUBLE");
  ASSERT_NE(pSpeed, nullptr);
  // The initial DOUBLE row gives 30 minutes, that is 18,000,000,000 ticks, and the login answer
  // must bring all of them over.
  EXPECT_EQ(pSpeed->REST_TICKS(), 30 * kTicksPerMinute);

  // The same answer again changes nothing: every record is found, no character is added twice.
  EXPECT_EQ(ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer)), ePacketResult::SUCCESS_NEW_ACCOUNT);
  EXPECT_EQ(pCharacters->DIC_CHARACTER_INSTANCE_DATA().Size(), 3u);
  EXPECT_EQ(CharacterManager::Instance()->LIST_MY_CHARACTER().size(), 3u);
}

// The factor table is stored under HAVE_ plus the item's template key, so its presence tells
// whether the owned item currently counts for Rachel.
TEST_F(ClientAnswersTest, AnOwnedSoulStoneAddsItsTableToItsCharacterUntilItIsDeleted) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  ASSERT_NE(Rachel(), nullptr);
  // The baseline before the item arrives; without it, the check after the update could pass on a
  // table that was there from the login.
  EXPECT_EQ(Rachel()->CHARACTER_FACTOR().GetItemFactorTable("HAVE_ITEM_SOUL_RACHEL_1"), nullptr);

  Apply(R"({"ITEM_UPDATE": {"UPDATE": {"901": {"ID": "901", "TEMPLATE": "ITEM_SOUL_RACHEL_1", "COUNT": "1",
                                                "LEVEL": "1"}}}})");
  EXPECT_NE(Rachel()->CHARACTER_FACTOR().GetItemFactorTable("HAVE_ITEM_SOUL_RACHEL_1"), nullptr);

  Apply(R"({"ITEM_UPDATE": {"UPDATE": {}, "DELETE": [901]}})");
  // Both the record and the table it fed must go. The update spells the id as a string and the
  // deletion as a number, and they have to meet on the same record.
  EXPECT_EQ(Self()->GetManager<ItemInstanceManager>()->GetItem(901), nullptr);
  EXPECT_EQ(Rachel()->CHARACTER_FACTOR().GetItemFactorTable("HAVE_ITEM_SOUL_RACHEL_1"), nullptr);
  // A later refresh of Rachel reads no dropped record.
  CharacterManager::Instance()->ApplyHaveItem(Rachel());
}

// The look refresh depends on the rank changing between the record the client holds and the one it
// receives, so the test sends a level change first and a rank change second.
TEST_F(ClientAnswersTest, ARaisedRankRefreshesTheLooksOfTheRecordsSceneCharacters) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  GameCharacter* pRachel = Rachel();
  ASSERT_NE(pRachel, nullptr);
  CharacterInstanceData* pServerRachel =
      pServer->GetManager<CharacterInstanceManager>()->GetCharacter(std::string_view("CHAR_RACHEL"));
  std::vector<Observer_Component*> listHub;
  // Two scene characters share the one runtime character, so a refresh that reached just the first
  // of them would leave one entry instead of two.
  for (int i = 0; i < 2; ++i) {
    auto* pHub = engine::GameObject::Create("Rachel")->AddComponent<Observer_Component>();
    pHub->SetCharacter(pRachel);
    ObserverManager::Instance()->AddObserver(pHub);
    listHub.push_back(pHub);
  }
  // Changes the server record and sends the whole character section, as a level-up answer would;
  // the client finds out what changed by itself.
  const auto send = [&](int32_t nLevel, int32_t nRank) {
    static_cast<CharacterLevelComponent*>(pServerRachel->GetComponent(eInstanceComponentType::CHARACTER_LEVEL))
        ->LEVEL(nLevel);
    static_cast<CharacterRankComponent*>(pServerRachel->GetComponent(eInstanceComponentType::CHARACTER_RANK))
        ->RANK(nRank);
    json::NodePtr body = json::Node::MakeObject();
    VirtualServerBodyMaker::SetChangeSection(body, Body::CHARACTER_UPDATE, pServer.get(), false);
    ClientBodyProcess::ProcessBody(Msg::CHARACTER_LEVEL_UP, body);
  };
  // Taken from the record so that the second send is a raise by one, whatever rank a new account
  // starts with.
  const int32_t nRank =
      static_cast<CharacterRankComponent*>(pServerRachel->GetComponent(eInstanceComponentType::CHARACTER_RANK))->RANK();
  send(5, nRank);
  EXPECT_TRUE(m_listLook.empty()) << "a level alone refreshes no look";
  send(5, nRank + 1);
  // Exactly two entries also proves that the earlier send and the login added none.
  EXPECT_EQ(m_listLook, (std::vector<const ItemInstanceData*>{nullptr, nullptr})) << "both, in no costume";

  // Deleted while on the field: the runtime and scene characters stay for the run, without it.
  Apply(R"({"CHARACTER_UPDATE": {"UPDATE": {}, "DELETE": [)" + pServerRachel->UNIQUE_ID_STRING() + "]}}");
  EXPECT_EQ(Self()->GetManager<CharacterInstanceManager>()->GetCharacter(pServerRachel->UNIQUE_ID()), nullptr);
  // The manager is asked about the pointer before it is read in the next line, because a removed
  // character must not be dereferenced.
  ASSERT_TRUE(CharacterManager::Instance()->HasCharacter(pRachel));
  EXPECT_EQ(pRachel->CHARACTER_INSTANCE_DATA(), nullptr);
  // The scene characters reach the record through the runtime character, so both must answer null
  // and not the deleted record.
  for (const Observer_Component* pHub : listHub) EXPECT_EQ(pHub->CHAR_INSTANCE_DATA(), nullptr);
}

TEST_F(ClientAnswersTest, ANewSkillReachesItsLiveCharacterAndADroppedOneIsLetGo) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  GameCharacter* pRachel = Rachel();
  ASSERT_NE(pRachel, nullptr);
  // Put into the bodies without quotes, so the target character arrives as a number while the
  // skill's own id is a string.
  const std::string strRachel = pRachel->CHARACTER_INSTANCE_DATA()->UNIQUE_ID_STRING();
  // Gives the first skill record held in any active slot, or null when every slot is empty. Slots
  // may exist without a record, so counting them would prove nothing.
  const auto held = [pRachel]() -> const SkillInstanceData* {
    for (const GameCharacterSkillData& skill : pRachel->LIST_ACTIVE_SKILL()) {
      if (skill.m_SkillInstanceData) return skill.m_SkillInstanceData;
    }
    return nullptr;
  };
  EXPECT_EQ(held(), nullptr);
  Apply(R"({"SKILL_UPDATE": {"UPDATE": {"31": {"ID": "31", "TARGET_CHARACTER": )" + strRachel +
        R"(, "SKILL_DATA": "RACHEL_S_1", "LEVEL": "2"}}}})");
  // The skill reaches the runtime character's slot through the answer alone, with no refresh asked
  // for by the test.
  ASSERT_NE(held(), nullptr);
  EXPECT_EQ(held()->UNIQUE_ID(), 31);

  Apply(R"({"SKILL_UPDATE": {"UPDATE": {}, "DELETE": [31]}})");
  EXPECT_EQ(held(), nullptr);
  // Goes over the character once more after the deletion; a slot still holding the dropped skill
  // would be read here.
  CharacterManager::Instance()->RefreshCharacter(pRachel->CHARACTER_INSTANCE_DATA());
}

// Three orders of events are tried: passive and deletion in one answer, deletion in a later
// answer, and the owner deleted before its skill. Each must leave no buff behind.
TEST_F(ClientAnswersTest, ADeletedPassiveSkillOrCharacterTakesItsBuffWithIt) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  GameCharacter* pRachel = Rachel();
  ASSERT_NE(pRachel, nullptr);
  const CharacterInstanceData* pRecord = pRachel->CHARACTER_INSTANCE_DATA();
  // A copy of the id, because the record it comes from is deleted further down and the same id is
  // then used for a new one.
  const std::string strRachel = pRecord->UNIQUE_ID_STRING();
  const std::string strPassive =
      R"({"ID": "21", "TARGET_CHARACTER": )" + strRachel + R"(, "SKILL_DATA": "RACHEL_P_1"})";
  // Captures pRecord by reference, so it follows the pointer when it is set to the new record near
  // the end. A record without a list counts as 0 buffs.
  const auto buffs = [&] {
    const SkillBuffManager::BuffList* pList = SkillBuffManager::Instance()->GetBuffList(pRecord);
    return pList ? pList->size() : 0u;
  };
  // The combat total without the passive. It is compared exactly later, since the same inputs must
  // give the same sum.
  const double dWithout = CharacterManager::Instance()->GetCalcTotalCombat();

  // Made a passive and deleted in one answer: the combat read after it must not reach the record.
  Apply(R"({"SKILL_UPDATE": {"UPDATE": {"21": )" + strPassive + R"(}, "DELETE": [21]}})");
  EXPECT_EQ(buffs(), 0u);
  EXPECT_EQ(CharacterManager::Instance()->GetCalcTotalCombat(), dWithout);

  // Its own answer later: the character's stats drop the buff at once.
  Apply(R"({"SKILL_UPDATE": {"UPDATE": {"21": )" + strPassive + "}}}");
  // Makes sure the buff was really there; otherwise the 0 after the deletion would prove nothing.
  ASSERT_EQ(buffs(), 1u);
  Apply(R"({"SKILL_UPDATE": {"UPDATE": {}, "DELETE": [21]}})");
  EXPECT_EQ(buffs(), 0u);
  EXPECT_EQ(CharacterManager::Instance()->GetCalcTotalCombat(), dWithout);

  // The character deleted under its passive: the buff goes with its owner, though the skill record
  // stays (and is deleted after it); a new record under the same id starts without it.
  Apply(R"({"SKILL_UPDATE": {"UPDATE": {"22": {"ID": "22", "TARGET_CHARACTER": )" + strRachel +
        R"(, "SKILL_DATA": "RACHEL_P_1"}}}})");
  ASSERT_EQ(buffs(), 1u);
  Apply(R"({"CHARACTER_UPDATE": {"UPDATE": {}, "DELETE": [)" + strRachel + "]}}");
  // With no scene character attached the runtime character goes along with its record, unlike the
  // case where it is on the field. From here on pRachel must not be used.
  EXPECT_EQ(Rachel(), nullptr);
  // Deletes a skill whose owner no longer exists, which has to pass without looking for the
  // owner's buff or slots.
  Apply(R"({"SKILL_UPDATE": {"UPDATE": {}, "DELETE": [22]}})");
  Apply(R"({"CHARACTER_UPDATE": {"UPDATE": {")" + strRachel + R"(": {"ID": ")" + strRachel +
        R"(", "TEMPLATE": "CHAR_RACHEL"}}}})");
  ASSERT_NE(Rachel(), nullptr);
  // The old pointer belonged to the deleted record, so it is replaced before buffs() reads it
  // again.
  pRecord = Rachel()->CHARACTER_INSTANCE_DATA();
  EXPECT_EQ(buffs(), 0u);
  // The value is not compared; the call walks the characters and their buffs, and so would read a
  // skill record that had been left behind.
  CharacterManager::Instance()->GetCalcTotalCombat();
}

TEST_F(ClientAnswersTest, AStageAnswerGivesTheDarkMageThePlayersDarkMageLevel) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  GameCharacter* pDarkMage = CharacterManager::Instance()->GetDarkMageCharacter(eTeamType::TEAM_1);
  ASSERT_NE(pDarkMage, nullptr);
  // Level 77, enhance 3 and rank 2 are markers: the answer must replace the first and leave the
  // other two.
  pDarkMage->CHARACTER_FACTOR().SetChange(77, 3, 2);
  Apply(R"({"STAGE_UPDATE": {"UPDATE": {"5": {"ID": "5", "EPISODE": 1, "ACT": 1, "STAGE": 40}},
                             "MANAGER": {"CAMPAIGN_TEAM": 0}}})");
  EXPECT_EQ(pDarkMage->CHARACTER_FACTOR().LEVEL(), Self()->GetDarkMageLevel());
  // Without this the equality above could hold because nothing was updated and the player's level
  // happened to be 77.
  EXPECT_NE(pDarkMage->CHARACTER_FACTOR().LEVEL(), 77);
  EXPECT_EQ(pDarkMage->CHARACTER_FACTOR().ENHANCE(), 3) << "enhance and rank stay";
  EXPECT_EQ(pDarkMage->CHARACTER_FACTOR().RANK(), 2);
}

// The keys of ARENA_UPDATE are the user ids, so a key that is not a whole decimal number makes no
// record, whatever its value holds.
TEST_F(ClientAnswersTest, ArenaRecordsComeOnlyUnderDecimalUserIds) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  const auto* pArena = Self()->GetManager<ArenaInstanceManager>();
  ASSERT_NE(pArena, nullptr);
  Apply(R"({"ARENA_UPDATE": {"77": {}, "x77": {}, "7.5": {}, "-3": 4}})", Msg::ARENA_GET_INFO);
  EXPECT_NE(pArena->GetArenaInstanceData(77), nullptr);
  // A negative id is still decimal, and a value of 4 in place of an object does not stop its
  // record from being made.
  EXPECT_NE(pArena->GetArenaInstanceData(-3), nullptr);
  // Shows that 7.5 is refused as a whole and not cut down to 7.
  EXPECT_EQ(pArena->GetArenaInstanceData(7), nullptr);

  // The own profile is updated in place.
  const ArenaInstanceData* pOwn = pArena->GetArenaInstanceData(77);
  Apply(
      R"({"ARENA_UPDATE": {"77": {"ID": "77", "SCORE": 1020, "CHAR": [{"CHAR_TKEY": "CHAR_A"}]}, "abc": {"SCORE": 5}}})",
      Msg::ARENA_END);
  // The same address before and after: code that holds a pointer to the profile sees the new score
  // without fetching it again.
  EXPECT_EQ(pArena->GetArenaInstanceData(77), pOwn);
  EXPECT_EQ(pOwn->SCORE(), 1020);
  // Only 77 and -3 remain; the key abc added nothing, even with a well-formed object behind it.
  EXPECT_EQ(pArena->DIC_ARENA_INSTANCE_DATA().size(), 2u);

  Apply(R"({"ARENA_LEAGUE_STATE": {"SEASON": 3, "CHECK_TICKS": 99, "STATE": 1}})", Msg::ARENA_LEAGUE_STATE);
  EXPECT_EQ(pArena->RUNNING_SEASON(), 3);
  EXPECT_EQ(pArena->SEASON_CHECK_TICKS(), 99);
  EXPECT_EQ(pArena->ARENA_STATE(), eArenaState::ING);
  EXPECT_GT(pArena->TRY_REQUEST_TICKS(), 0) << "the next request waits";

  Apply(R"({"ARENA_RANKING": {"LEAGUE": 1, "SEASON": 3, "RANKING": [{"ID": "8", "SCORE": 990}, {"ID": 0}, null]}})",
        Msg::ARENA_RANKING);
  ASSERT_NE(pArena->GetRankingData(1, 3), nullptr);
  // Three rows are sent and one is kept: the row with ID 0 and the null are dropped, while the id
  // given as a string is accepted.
  EXPECT_EQ(pArena->GetRankingData(1, 3)->size(), 1u);
  EXPECT_TRUE(pArena->IsValidRankingData(1, 3));
  // Rankings are held by league and season, so the answer for league 1 says nothing about league
  // 0.
  EXPECT_FALSE(pArena->IsValidRankingData(0, 3));
  Apply(R"({"ARENA_RANKING": {"LEAGUE": 0, "SEASON": 3, "RANKING": {"ID": "8"}}})", Msg::ARENA_RANKING);
  ASSERT_NE(pArena->GetRankingData(0, 3), nullptr);
  // RANKING is an object here instead of a list. An entry is still made for league 0, but with no
  // rows it does not count as valid.
  EXPECT_FALSE(pArena->IsValidRankingData(0, 3)) << "no rows: never fresh";
}

// A report answer's standing updates the held record of its id before the callback runs; one of
// the wrong type is skipped.
TEST_F(ClientAnswersTest, AChatInfoSectionUpdatesTheStandingOfItsId) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  const auto* pChatInfo = Self()->GetManager<ChatInfoInstanceManager>();
  ASSERT_NE(pChatInfo, nullptr);
  // The first answer for user 77 makes the record; the next ones must find it again through the
  // same ID.
  Apply(R"({"CHAT_INFO_UPDATE": {"ID": "77", "SEND_REPORT_COUNT": 1, "REPORT_USER": {"9": 5}}})",
        Msg::SEND_REPORT_USER);
  const ChatInfoInstanceData* pRecord = pChatInfo->GetChatInfoInstanceData(77);
  ASSERT_NE(pRecord, nullptr);
  // Leaves REPORT_USER out, and the one reported user from the first answer must survive: a
  // missing part is not taken as an empty one.
  Apply(R"({"CHAT_INFO_UPDATE": {"ID": "77", "SEND_REPORT_COUNT": 2,
      "BLOCK_INFO": {"ADD_BLOCK_TICKS": 0, "TARGET_NICKNAME": "Troll"}}})",
        Msg::SEND_REPORT_USER);
  // A list in place of the object is passed over, so the count stays at 2 and no second record
  // appears.
  Apply(R"({"CHAT_INFO_UPDATE": [1, 2]})", Msg::SEND_REPORT_USER);
  EXPECT_EQ(pChatInfo->GetChatInfoInstanceData(77), pRecord);
  EXPECT_EQ(pRecord->SEND_REPORT_COUNT(), 2);
  EXPECT_EQ(pRecord->DIC_REPORT_USER().size(), 1u);
  EXPECT_EQ(pChatInfo->DIC_CHAT_INFO_INSTANCE_DATA().size(), 1u);
}

// The community server's competition sections reach the client copy, and the reports read the
// player's own standings from it in dictionary order, with their competition's state and condition.
TEST_F(ClientAnswersTest, CompetitionSectionsFillTheStandingsTheReportsRead) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  // Of the four mission rows two are the player's with a template, one with its id as a string and
  // one as a number. The third belongs to user 9 and the fourth names a competition that is not in
  // the table.
  Apply(R"({"BREEZE_STATE_UPDATE": {"NEW": [{"TKEY": "BREEZE_KILL", "STATE": 1}, {"TKEY": "BREEZE_GOLD", "STATE": 3}]},
      "BREEZE_MISSION_UPDATE": {"NEW": [{"TKEY": "BREEZE_GOLD", "USER_ID": "4242", "STATE": 1},
          {"TKEY": "BREEZE_KILL", "USER_ID": 4242, "STATE": 1, "VALUE": 8}, {"TKEY": "BREEZE_KILL", "USER_ID": 9, "STATE": 1},
          {"TKEY": "NOT_IN_TABLE", "USER_ID": 4242, "STATE": 1}]}})",
        Msg::ECHO);
  const IMissionReportRecords* pRecords = MissionReportRecords::Get();
  ASSERT_NE(pRecords, nullptr);
  stGuildMissionView guild;
  EXPECT_FALSE(pRecords->GetOwnGuildMission(guild)) << "the player is in no guild";
  std::vector<stBreezeMissionView> listView;
  ASSERT_TRUE(pRecords->GetOwnBreezeMissions(listView));
  // Both filters show in this size: a row of another user or one without a template would make it
  // 3 or more.
  ASSERT_EQ(listView.size(), 2u) << "a competition without a template is never reported on";
  EXPECT_EQ(listView[0].m_nConditionType, static_cast<int32_t>(eMissionConditionType::ITEM_GET));
  EXPECT_EQ(listView[0].m_strTargetKey, "GOLD");
  // The 3 comes from BREEZE_STATE_UPDATE, not from the player's own row, whose STATE is 1: the
  // view reports the state of the competition.
  EXPECT_EQ(listView[0].m_nMissionState, 3);
  EXPECT_EQ(listView[1].m_nConditionType, static_cast<int32_t>(eMissionConditionType::MONSTER_KILL_TOTAL));
  // The kill competition is in state 1 and accepts MON_ANY, a key that its row does not name.
  EXPECT_TRUE(IsBreezeMissionProgress(listView, listView[1].m_nConditionType, "MON_ANY"));
  // Condition and target both fit here, so it is the state of 3 alone that holds the report back.
  EXPECT_FALSE(IsBreezeMissionProgress(listView, listView[0].m_nConditionType, "GOLD")) << "being calculated";

  Apply(R"({"BREEZE_RANKING": {"TKEY": "BREEZE_KILL", "RANKING": [{"USER_ID": "9", "RANKING": 1, "VALUE": 30}]}})",
        Msg::BREEZE_RANKING);
  // One row is enough to make the ranking valid, here too with the user id given as a string.
  EXPECT_TRUE(Self()->GetManager<BreezeMissionInstanceManager>()->IsValidRankingData("BREEZE_KILL"));
}

// The six guild sections reach the guild model, and the dark mage carries the artifacts of the
// guild the player is a member of: from the login on, until a membership update takes the player
// out of it.
TEST_F(ClientAnswersTest, GuildSectionsFillTheModelAndTheDarkMageWearsTheGuildsArtifacts) {
  std::unique_ptr<UserData> pServer = NewAccount();
  ClientBodyProcess::ProcessBody(Msg::LOGIN, LoginAnswer(*pServer));
  const auto* pModel = Self()->GetManager<GuildInstanceManager>();
  ASSERT_NE(pModel, nullptr) << "the client copy holds the guild model";
  GameCharacter* pDarkMage = CharacterManager::Instance()->GetDarkMageCharacter(eTeamType::TEAM_1);
  ASSERT_NE(pDarkMage, nullptr);
  // The table's key is GUILD_ plus the artifact's own key, GUILD_ARTIFACT_14, which is why GUILD
  // stands in it twice. Read anew on each call, since the updates add and remove the table.
  auto fnTable = [&] { return pDarkMage->CHARACTER_FACTOR().GetItemFactorTable("GUILD_GUILD_ARTIFACT_14"); };

  Apply(R"({"GUILD_UPDATE": {"ID": 8, "NAME": "Owls", "EXP": 0,
      "ARTIFACT": [{"ID": 1, "ITEM_TKEY": "GUILD_ARTIFACT_14", "LEVEL": 1}],
      "MEMBER": [{"ID": 4242, "STATUS": 2, "GUILD_ID": 8}, {"ID": 9, "STATUS": 1000, "GUILD_ID": 8,
                  "ACCOUNT_DATA": {"NICK_NAME": "Ana"}}]}})",
        Msg::GUILD_UPDATE);
  const GuildInstanceData* pGuild = pModel->GetGuildData(int64_t{8});
  ASSERT_NE(pGuild, nullptr);
  EXPECT_EQ(Self()->GetMyGuildData(), pGuild);
  // The name comes from the member with STATUS 1000, found through its ACCOUNT_DATA; the player's
  // own row has neither.
  EXPECT_EQ(pGuild->GetMasterName(), "Ana");
  EXPECT_EQ(pGuild->GetMaxMember(), 25) << "the first level's 20 and the artifact's 5.9 rounded down";
  // No run or refresh was started, so the guild update by itself put the artifact on the dark
  // mage.
  ASSERT_NE(fnTable(), nullptr);

  // A section or element of the wrong kind changes nothing.
  Apply(R"({"GUILD_UPDATE": 5, "SELF_MEMBER": [1], "REFRESH_RAID": null, "GUILD_DELETE": "8"})", Msg::ECHO);
  // Guild 8 is found, but its artifact and member parts have the wrong shape, so the lists already
  // held must stay as they are and not be emptied.
  Apply(R"({"GUILD_UPDATE": {"ID": 8, "NAME": "Owls", "ARTIFACT": "x", "MEMBER": {"ID": 4242}}})", Msg::ECHO);
  EXPECT_EQ(pGuild->GetMemberCount(), 2);
  EXPECT_EQ(pGuild->DIC_ARTIFACT().Size(), 1u);

  // M_D names the daily mission and M_V is the progress on it. The condition type 202 and the
  // required 100 read below are not in the answer: they come from the mission's table row.
  Apply(R"({"REFRESH_RAID": {"ID": 30, "INDEX": 1, "STATUS": 1, "M_D": "MISSION_DAILY_KILL", "M_V": 40}})", Msg::ECHO);
  ASSERT_NE(pGuild->GetCurrentRaid(), nullptr);
  const IMissionReportRecords* pRecords = MissionReportRecords::Get();
  stGuildMissionView view;
  ASSERT_TRUE(pRecords->GetOwnGuildMission(view));
  EXPECT_EQ(view.m_nMemberStatus, 2);
  ASSERT_EQ(view.m_listRaid.size(), 1u);
  EXPECT_TRUE(view.m_listRaid[0].m_bHasCondition);
  EXPECT_EQ(view.m_listRaid[0].m_nConditionType, 202);
  EXPECT_EQ(view.m_listRaid[0].m_dRequireCount, 100);
  EXPECT_EQ(view.m_listRaid[0].m_dMissionValue, 40);
  // The player is a member and the mission stands at 40 of 100, so a kill still counts towards it.
  EXPECT_TRUE(IsGuildMissionProgress(view, 202, ""));

  // Only a member leaving re-applies the artifacts: a table left behind by the member-info list,
  // which re-applies nothing, shows which updates did.
  Apply(R"({"MEMBER_INFO_LIST": {"a": {"ID": 4242, "STATUS": 1, "GUILD_ID": 8}}})", Msg::ECHO);
  // The list above has made the player an applicant without touching the table, so this step
  // leaves from STATUS 1 and the table must still be there.
  Apply(R"({"SELF_MEMBER": {"ID": 4242, "STATUS": 0}})", Msg::ECHO);
  EXPECT_NE(fnTable(), nullptr) << "from an applicant to no guild";
  // Back to a full member first, so that the next update is a real departure from STATUS 2.
  Apply(R"({"SELF_MEMBER": {"ID": 4242, "STATUS": 2, "GUILD_ID": 8}})", Msg::ECHO);
  Apply(R"({"SELF_MEMBER": {"ID": 4242, "STATUS": 0}})", Msg::ECHO);
  // The same message as before now removes the table; the difference lies only in the status the
  // player had.
  EXPECT_EQ(fnTable(), nullptr) << "from a member to no guild";
  EXPECT_EQ(Self()->GetMyGuildData(), nullptr);
  // Either outcome is accepted: no view at all, or a view that allows no progress. If the first
  // call fails, the view filled earlier is not read.
  EXPECT_FALSE(pRecords->GetOwnGuildMission(view) && IsGuildMissionProgress(view, 202, ""));
}

}  // namespace
