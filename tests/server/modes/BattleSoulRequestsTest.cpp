// The battle-soul requests of the local game server: the local ones as tables of starting
// records, request, result and changed records; the four that ask the community server for an
// opponent through its rows and answers, with the echo each answer must carry.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CharacterInstanceManager.h"
#include "data/CharacterTemplateData.h"
#include "data/CharacterTemplateSource.h"
#include "data/ItemInstanceManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceManager.h"
#include "modes/BattleSoulInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "server/GrantLinks.h"
#include "server/PacketTableFixture.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

// BS_1 climbs L (two stages); BS_LOST names no ladder, BS_EMPTY an empty one. Every CASH cost
// shows its reason text.
constexpr const char* kBattleSoul = R"({"BATTLE_SOUL_INFO":[
  {"TEMPLATE_KEY":"BS_1","BATTLE_SOUL_STAGE_LIST_KEY":"L","BATTLE_SOUL_RETURN_ITEM_TKEY":"CASH",
   "BATTLE_SOUL_RETURN_ITEM_COUNT":10,"CHAR_RECOVERY_ITEM_TKEY":"CASH","CHAR_RECOVERY_ITEM_COUNT":5,
   "CHAR_REVIVE_ITEM_TKEY":"HORN","CHAR_REVIVE_ITEM_COUNT":1,"HORN_BUY_COUNT":1,"HORN_COST_TKEY":"CASH",
   "HORN_COST_COUNT":3,"HORN_REWARD_TKEY":"HORN","HORN_REWARD_COUNT":2,"BATTLE_SOUL_REFRESH_COUNT":1,
   "BATTLE_SOUL_REFRESH_BUY_COUNT":1,"BATTLE_SOUL_REFRESH_COST_TKEY":"CASH","BATTLE_SOUL_REFRESH_COST_COUNT":4},
  {"TEMPLATE_KEY":"BS_LOST","BATTLE_SOUL_STAGE_LIST_KEY":"NOWHERE"},
  {"TEMPLATE_KEY":"BS_EMPTY","BATTLE_SOUL_STAGE_LIST_KEY":"L0"}],
  "L":[{"RELATIVE_DECREASE_LEVEL":5,"RELATIVE_INCREASE_LEVEL":0,"CLEAR_PACKAGE":"IP_CLEAR","CLEAR_PACKAGE_COUNT":2},
       {"RELATIVE_DECREASE_LEVEL":1,"RELATIVE_INCREASE_LEVEL":2,"CLEAR_PACKAGE":"IP_CLEAR","CLEAR_PACKAGE_COUNT":2,
        "BONUS_PACKAGE":"IP_BONUS","BONUS_PACKAGE_COUNT":1}],
  "L0":[]})";

// CASH is the price of a return, a recovery, a horn purchase and a refresh reset. HORN is both
// what a revive costs and what the horn purchase pays out, so those tests count the same key.
constexpr const char* kBattleSoulItems = R"({"S": {"GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002},
  "HORN": {"TYPE": 1602}, "FEED": {"TYPE": 1013}}})";

// Both packages' entries are always drawn; the clear's feed, of another kind, is skipped.
constexpr const char* kBattleSoulPackages = R"({
  "IP_CLEAR":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"GOLD","MIN":7,"MAX":7,"UNIT":1,"RATE":100},
              {"TYPE":7,"GROUP_ID":0,"DATA_ID":"FEED","MIN":50,"MAX":50,"UNIT":1,"RATE":100}],
  "IP_BONUS":[{"TYPE":1,"GROUP_ID":0,"DATA_ID":"FEED","MIN":2,"MAX":2,"UNIT":1,"RATE":100}]})";

// The names under CHAR and PET are the opponent's fighters: FOE_A, FOE_B and FOE_PET are the keys
// an enemy HP report may use, while other names in it are dropped. NICK_NAME turns up again in the
// record kept of a cleared stage.
constexpr const char* kBattleSoulRival = R"({"ACCOUNT_DATA":{"NICK_NAME":"Rival","ACCOUNT_LEVEL":3},
  "CHAR":[{"CHAR_TKEY":"FOE_A","RANK":2},{"CHAR_TKEY":"FOE_B"}],"PET":{"CHAR_TKEY":"FOE_PET"}})";

// The id travels as a number in a client request but as the text "500" in the community frames, so
// RunBody and Answer write it differently.
constexpr int64_t kBattleSoulRun = 500;

// What an opponent's arrival answers (the missions are not kept by these tests' players).
const std::vector<ePacketBodyType> kOpponentSections = {ePacketBodyType::BATTLE_SOUL_UPDATE,
                                                        ePacketBodyType::ITEM_UPDATE, ePacketBodyType::TEAM_UPDATE};

// Keeps the reason text of a tracked payment. The list is static because the registered object is
// handed over to GrantTracking and the test holds no pointer to it afterwards.
class BattleSoulLog final : public IGrantTracking {
 public:
  void TrackingPlayerLogs(const json::NodePtr& dicRecord) override {
    s_listReason.push_back(dicRecord->Get("MessageType")->AsString());
  }
  static inline std::vector<std::string> s_listReason;
};

// Only battle-soul clears are noted here; item and tomb progress is ignored. The list is static
// for the same reason as in BattleSoulLog.
class BattleSoulMissions final : public IGrantMissionProgress {
 public:
  void ApplyItemGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupGet(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyItemGroupUse(PacketChangeSet&, const std::string&, double) override {}
  void ApplyTombGet(PacketChangeSet&, int32_t, double) override {}
  void ApplyTombGetTotal(PacketChangeSet&, double) override {}
  void ApplyBattleSoulClear(PacketChangeSet&, int32_t nEpisode, int32_t nAct, int32_t nStage, double dCount) override {
    // A clear reads as episode/act/stage and the count, for example 4000/1/2x1. The cast to int is
    // needed for that form: to_string on the double 1 would write 1.000000.
    s_listClear.push_back(std::to_string(nEpisode) + "/" + std::to_string(nAct) + "/" + std::to_string(nStage) + "x" +
                          std::to_string(static_cast<int>(dCount)));
  }
  static inline std::vector<std::string> s_listClear;
};

// The helpers are public because kBattleSoulLostTemplate, a lambda outside the class, calls Run as
// well.
class BattleSoulRequestsTest : public PacketTableFixture {
 public:
  // Templates, instance types, handlers and both recorders are in place before MakeServer runs as
  // the last step, so the new server starts with all of them.
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{"BATTLE_SOUL_TEMPLATE", kBattleSoul},
                {"ITEM_TEMPLATE", kBattleSoulItems},
                {"ITEM_PACKAGE_TEMPLATE", kBattleSoulPackages}});
    // The two heroes' templates are owned by the fixture, as the lookup below gives out bare
    // pointers to them. They must therefore stay alive as long as that lookup is registered.
    m_HeroA = std::make_unique<CharacterTemplateData>("HERO_A", json::Parse(R"({"CHARACTER_TYPE":2})").m_Node);
    m_HeroB = std::make_unique<CharacterTemplateData>("HERO_B", json::Parse(R"({"CHARACTER_TYPE":2})").m_Node);
    RegisterCharacterTemplates([this](std::string_view strKey) -> const CharacterTemplateData* {
      if (strKey == "HERO_A") return m_HeroA.get();
      return strKey == "HERO_B" ? m_HeroB.get() : nullptr;
    });
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterModesPacketHandlers();
    // The static lists outlive a test, so entries of the one before would otherwise be compared
    // with the next test's expectations.
    BattleSoulLog::s_listReason.clear();
    BattleSoulMissions::s_listClear.clear();
    GrantTracking::Register(std::make_unique<BattleSoulLog>());
    GrantMissionProgress::Register(std::make_unique<BattleSoulMissions>());
    MakeServer(true);
  }
  static stPacketRow Refused(std::string strName, std::function<void(BaseDataBase&)> fnSetUp, std::string strBody,
                             Result eResult) {
    return {std::move(strName), std::move(fnSetUp), std::move(strBody), eResult, {}, nullptr};
  }
  // A community request refused before its frame goes out.
  static stCommunityPacketRow Local(stPacketRow row) { return {std::move(row), "", "", Msg::NONE}; }
  void TearDown() override {
    // The lookup captures this fixture, so it is withdrawn before the object and its two templates
    // go away.
    RegisterCharacterTemplates(nullptr);
    GrantMissionProgress::Register(nullptr);
    PacketTableFixture::TearDown();
  }

  static BattleSoulInstanceManager& Runs(BaseDataBase& store) { return *store.GetManager<BattleSoulInstanceManager>(); }
  // Run 500 of the template at the stage, against the opponent, owed to nobody.
  static BattleSoulInstanceData& Run(BaseDataBase& store, const char* szTemplate = "BS_1", int32_t nStage = 1,
                                     const char* szEnemy = kBattleSoulRival) {
    auto pRun = std::make_unique<BattleSoulInstanceData>(kBattleSoulRun);
    pRun->TEMPLATE_KEY(szTemplate);
    pRun->STAGE_NUMBER(nStage);
    pRun->DIC_LAST_ENEMY_INFO(json::Parse(szEnemy).m_Node);
    BattleSoulInstanceData& run = *Runs(store).AddInstanceData(std::move(pRun));
    // With both marks cleared, the run starts out as unchanged, and what a request then marks is
    // its own doing. A set-up that goes on to use setters may mark it again, which is why atStage
    // in the clear test repeats the step.
    run.MODIFIER(false);
    run.FRESH_DATA(false);
    return run;
  }
  // Heroes 1 (HERO_A) and 2 (HERO_B), in team 400 with 99, whose character is gone.
  static void Heroes(BaseDataBase& store) {
    auto* pCharacters = store.GetManager<CharacterInstanceManager>();
    for (const auto& [lID, szKey] : {std::pair<int64_t, const char*>{1, "HERO_A"}, {2, "HERO_B"}}) {
      CharacterInstanceData* pHero = pCharacters->AddCharacter(
          CharacterInstanceManager::CreateInstanceData(lID, CharacterInstanceData::FindTemplate(szKey)));
      ASSERT_NE(pHero, nullptr);
      pHero->MODIFIER(false);
      pHero->FRESH_DATA(false);
    }
    // 40 is the id of this record; Team below finds it by its type instead.
    auto pTeam = TeamInstanceManager::CreateInstanceData(40, eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL);
    // No character 99 is created above, so the team begins as 1, 2, 99 with one member that cannot
    // be resolved.
    for (const int64_t lMember : {1, 2, 99}) pTeam->AddCharacter(lMember);
    pTeam->MODIFIER(false);
    pTeam->FRESH_DATA(false);
    ASSERT_TRUE(store.GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  static std::vector<int64_t> Team(BaseDataBase& store) {
    return store.GetManager<TeamInstanceManager>()
        ->GetInstanceData(eTeamInstanceType::E_TEAM_INSTANCE_TYPE_BATTLE_SOUL)
        ->LIST_CHARACTER();
  }
  static void Grant(BaseDataBase& store, const char* szKey, double dCount) {
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(szKey, dCount));
  }
  static double Count(BaseDataBase& store, const char* szKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(szKey);
  }
  // strMore is spliced in after the first member, so it has to start with a comma and leave out
  // the closing brace. Left empty, the body is just the run's id.
  static std::string RunBody(const std::string& strMore = "") {
    return R"({"LONG_DATA_1":{"LONG":500})" + strMore + "}";
  }
  static std::string KeyBody(const char* szKey) {
    return std::string(R"({"STRING_DATA_1":{"STRING":")") + szKey + "\"}}";
  }
  // Builds the community server's reply. ID and MESSAGE are the echo that is compared with the
  // request, the run as text and the type as a number. By default it brings the opponent NEW; an
  // empty strRest makes a reply with no opponent, and an error result can be put there instead.
  static std::string Answer(int32_t nMessage,
                            const std::string& strRest = R"(,"ENEMY_INFO":{"CHAR":[{"CHAR_TKEY":"NEW"}]})") {
    return R"({"ID":"500","MESSAGE":)" + std::to_string(nMessage) + strRest + "}";
  }
  // bEnemy picks the side: the opponent's HP when true, the player's heroes when false. Comparing
  // the text covers the whole map at once, so an entry that should have been dropped would be seen
  // too.
  static std::string Rest(const BattleSoulInstanceData& run, bool bEnemy) {
    return run.RestHPToDictionary(bEnemy)->ToString();
  }

  std::unique_ptr<CharacterTemplateData> m_HeroA;
  std::unique_ptr<CharacterTemplateData> m_HeroB;
};

const auto kNoBattleSoulRun = [](BaseDataBase&) {};
// A run whose template key has no row in the tables: the run is found, its template is not.
const auto kBattleSoulLostTemplate = [](BaseDataBase& store) { BattleSoulRequestsTest::Run(store, "GONE"); };

TEST_F(BattleSoulRequestsTest, StageStartChecksTheRunTheLadderAndTheOpponent) {
  // BS_1's ladder has two stages, so stage numbers 1 and 2 are valid, while 3 and 0 both end in
  // MAX_BATTLE_SOUL_STAGE. A ladder that is not there is INVALID_BATTLE_SOUL instead, and so is an
  // opponent whose one CHAR entry has a rank but no CHAR_TKEY.
  RunRows(Msg::BATTLE_SOUL_STAGE_START,
          {Refused("no run", kNoBattleSoulRun, RunBody(), Result::INVALID_BATTLE_SOUL),
           Refused("the template is gone", kBattleSoulLostTemplate, RunBody(), Result::INVALID_BATTLE_SOUL),
           Refused(
               "no ladder", [](BaseDataBase& store) { Run(store, "BS_LOST"); }, RunBody(), Result::INVALID_BATTLE_SOUL),
           Refused(
               "past the last stage", [](BaseDataBase& store) { Run(store, "BS_1", 3); }, RunBody(),
               Result::MAX_BATTLE_SOUL_STAGE),
           Refused(
               "stage 0", [](BaseDataBase& store) { Run(store, "BS_1", 0); }, RunBody(), Result::MAX_BATTLE_SOUL_STAGE),
           Refused(
               "nobody to fight", [](BaseDataBase& store) { Run(store, "BS_1", 1, R"({"CHAR":[{"RANK":1}]})"); },
               RunBody(), Result::INVALID_BATTLE_SOUL),
           {"the last stage",
            [](BaseDataBase& store) { Run(store, "BS_1", 2); },
            RunBody(),
            Result::SUCCESS,
            {Body::BATTLE_SOUL_UPDATE},
            [](const json::NodePtr&, BaseDataBase& store) {
              // The answer carries the run although starting a stage leaves it unmarked.
              EXPECT_FALSE(Runs(store).GetInstanceData(kBattleSoulRun)->MODIFIER());
            }}});
}

TEST_F(BattleSoulRequestsTest, AFailKeepsClampedKnownHPAndTakesTheDeadOutOfTeam400) {
  RunRows(Msg::BATTLE_SOUL_STAGE_FAIL,
          {Refused("no run", kNoBattleSoulRun, RunBody(), Result::INVALID_BATTLE_SOUL),
           Refused("the template is gone", kBattleSoulLostTemplate, RunBody(), Result::INVALID_BATTLE_SOUL),
           {"a fail",
            [](BaseDataBase& store) {
              Heroes(store);
              // FOE_B is wounded beforehand to show what an unreadable value does to an existing
              // entry.
              Run(store).SetRestEnemyHP("FOE_B", 0.5F);
            },
            RunBody(R"(,"TO_DICTIONARY_1":{"HERO_A":0,"HERO_B":0.4,"STRANGER":0,"FOE_A":0.1},)"
                    R"("TO_DICTIONARY_2":{"FOE_A":1.5,"FOE_PET":-2,"HERO_A":0,"FOE_B":"dead"})"),
            Result::SUCCESS,
            {Body::BATTLE_SOUL_UPDATE, Body::TEAM_UPDATE},
            [](const json::NodePtr&, BaseDataBase& store) {
              const BattleSoulInstanceData& run = *Runs(store).GetInstanceData(kBattleSoulRun);
              // STRANGER and FOE_A are not the player's heroes and drop out. 0.4 has no exact
              // float form, so it comes back as the nearest float, written with 15 digits.
              EXPECT_EQ(Rest(run, false), R"({"HERO_A":0,"HERO_B":0.400000005960464})");
              // HP is a share from 0 to 1: 1.5 is cut to 1 and -2 raised to 0. HERO_A is no
              // opponent and is left out, and the text "dead" is no number, so FOE_B keeps its
              // 0.5.
              EXPECT_EQ(Rest(run, true), R"({"FOE_A":1,"FOE_B":0.5,"FOE_PET":0})");
              EXPECT_EQ(run.STAGE_NUMBER(), 1);
              EXPECT_EQ(Team(store), (std::vector<int64_t>{2})) << "dead A and the gone 99 leave; B stays";
            }}});
}

TEST_F(BattleSoulRequestsTest, HealsPayTheirItemAndGiveFullHPBack) {
  // Holds exactly one recovery, 5 CASH, and one revive, 1 HORN, so the same start serves both
  // request types and the item paid with ends at zero.
  const auto wounded = [](BaseDataBase& store) {
    Run(store).SetRestHP("HERO_A", 0);
    Grant(store, "CASH", 5);
    Grant(store, "HORN", 1);
  };
  const auto expectHealed = [](const char* szItem) {
    return [szItem](const json::NodePtr&, BaseDataBase& store) {
      // Full HP is stored as no entry at all, so a healed hero is gone from the map instead of
      // standing at 1.
      EXPECT_TRUE(Runs(store).GetInstanceData(kBattleSoulRun)->DIC_REST_HP().empty());
      EXPECT_EQ(Count(store, szItem), 0) << "a cost equal to the stock is payable";
    };
  };
  const std::vector<Body> listSection = {Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE};
  const std::string strBody = RunBody(R"(,"STRING_DATA_1":{"STRING":"HERO_A"})");
  RunRows(Msg::BATTLE_SOUL_CHARACTER_RECOVERY,
          {Refused("no run", kNoBattleSoulRun, strBody, Result::INVALID_BATTLE_SOUL),
           Refused("the template is gone", kBattleSoulLostTemplate, strBody, Result::INVALID_BATTLE_SOUL),
           Refused(
               "short of the item",
               [](BaseDataBase& store) {
                 Run(store);
                 Grant(store, "CASH", 4);
               },
               strBody, Result::NOT_ENOUGH_ITEM),
           {"a recovery", wounded, strBody, Result::SUCCESS, listSection, expectHealed("CASH")},
           {"a hero without an entry still pays",
            [](BaseDataBase& store) {
              // HERO_B has no HP entry, hence nothing to heal, and the 5 CASH are taken all the
              // same: the request is not refused for a hero at full HP.
              Run(store);
              Grant(store, "CASH", 5);
            },
            RunBody(R"(,"STRING_DATA_1":{"STRING":"HERO_B"})"), Result::SUCCESS, listSection, expectHealed("CASH")}});
  RunRows(Msg::BATTLE_SOUL_CHARACTER_REVIVE,
          {Refused(
               "short of horns", [](BaseDataBase& store) { Run(store); }, strBody, Result::NOT_ENOUGH_ITEM),
           {"a revive", wounded, strBody, Result::SUCCESS, listSection, expectHealed("HORN")}});
  // The list covers both tables. Only the two paid recoveries are in it; refused rows leave no
  // line, and neither does the revive, whose price is HORN and not CASH.
  EXPECT_EQ(BattleSoulLog::s_listReason,
            (std::vector<std::string>{"BATTLE_SOUL_CHARACTER_RECOVERY BattleSoulRecovery HERO_A",
                                      "BATTLE_SOUL_CHARACTER_RECOVERY BattleSoulRecovery HERO_B"}));
}

TEST_F(BattleSoulRequestsTest, HornsAndReRollResetsUpToTheirLimits) {
  const std::vector<Body> listSection = {Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE};
  // Horns are bought by template key, not by run id. The first row has a run, but of BS_1 while
  // BS_LOST is asked for, so none matches.
  RunRows(Msg::BATTLE_SOUL_HORN_BUY, {Refused(
                                          "no run of the key", [](BaseDataBase& store) { Run(store); },
                                          KeyBody("BS_LOST"), Result::INVALID_BATTLE_SOUL),
                                      Refused(
                                          "bought up",
                                          [](BaseDataBase& store) {
                                            // HORN_BUY_COUNT is 1 and used up. 9 CASH would pay
                                            // the price of 3, so the refusal can only come from
                                            // the limit.
                                            Run(store).BUY_COUNT(1);
                                            Grant(store, "CASH", 9);
                                          },
                                          KeyBody("BS_1"), Result::MAX_BATTLE_SOUL_HORN_BUY),
                                      Refused(
                                          "short of cash",
                                          [](BaseDataBase& store) {
                                            Run(store);
                                            Grant(store, "CASH", 2);
                                          },
                                          KeyBody("BS_1"), Result::NOT_ENOUGH_ITEM),
                                      {"a purchase",
                                       [](BaseDataBase& store) {
                                         Run(store);
                                         Grant(store, "CASH", 3);
                                       },
                                       KeyBody("BS_1"), Result::SUCCESS, listSection,
                                       [](const json::NodePtr&, BaseDataBase& store) {
                                         // The stock of 3 CASH is exactly the price, and
                                         // HORN_REWARD_COUNT makes one purchase worth 2 horns.
                                         EXPECT_EQ(Runs(store).GetInstanceData(kBattleSoulRun)->BUY_COUNT(), 1);
                                         EXPECT_EQ(Count(store, "HORN"), 2);
                                         EXPECT_EQ(Count(store, "CASH"), 0);
                                       }}});
  RunRows(Msg::BATTLE_SOUL_REFRESH_RESET, {Refused("no run", kNoBattleSoulRun, RunBody(), Result::INVALID_BATTLE_SOUL),
                                           Refused(
                                               "reset up",
                                               [](BaseDataBase& store) {
                                                 Run(store).RESET_COUNT(1);
                                                 Grant(store, "CASH", 9);
                                               },
                                               RunBody(), Result::MAX_BATTLE_SOUL_REFRESH_RESET),
                                           Refused(
                                               "short of cash",
                                               [](BaseDataBase& store) {
                                                 Run(store);
                                                 Grant(store, "CASH", 3);
                                               },
                                               RunBody(), Result::NOT_ENOUGH_ITEM),
                                           {"a reset",
                                            [](BaseDataBase& store) {
                                              // The one re-roll allowed is already used. Paying 4
                                              // CASH sets REFRESH_COUNT back to 0 and counts one
                                              // reset, which makes room for another re-roll.
                                              Run(store).REFRESH_COUNT(1);
                                              Grant(store, "CASH", 4);
                                            },
                                            RunBody(), Result::SUCCESS, listSection,
                                            [](const json::NodePtr&, BaseDataBase& store) {
                                              const BattleSoulInstanceData& run =
                                                  *Runs(store).GetInstanceData(kBattleSoulRun);
                                              EXPECT_EQ(run.RESET_COUNT(), 1);
                                              EXPECT_EQ(run.REFRESH_COUNT(), 0);
                                            }}});
  EXPECT_EQ(BattleSoulLog::s_listReason, (std::vector<std::string>{"BattleSoulHornBuy[BATTLE_SOUL_HORN_BUY]: BS_1",
                                                                   "BATTLE_SOUL_REFRESH_RESET Battle Refresh BS_1"}));
}

// ---- The opponent ----

TEST_F(BattleSoulRequestsTest, ARerolledCandidateIsCountedOnArrivalAndAppliedOrDropped) {
  // A community row adds the frame that goes out and the reply fed in. MIN and MAX come from the
  // stage's RELATIVE values around a base of 1: stage 1 gives 1 - 5 = -4 and 1 + 0 = 1. The reply
  // must echo run 500 as text and type 101 as a number; type 1048, run 501, "101" as text or
  // broken JSON all end in EXPIRATION_DATE.
  RunCommunityRows(
      Msg::BATTLE_SOUL_ENEMY_REFRESH,
      {Local(Refused("no run", kNoBattleSoulRun, RunBody(), Result::INVALID_BATTLE_SOUL)),
       Local(Refused(
           "re-rolled up", [](BaseDataBase& store) { Run(store).REFRESH_COUNT(1); }, RunBody(),
           Result::MAX_BATTLE_SOUL_REFRESH)),
       Local(Refused(
           "past the last stage", [](BaseDataBase& store) { Run(store, "BS_1", 3); }, RunBody(),
           Result::MAX_BATTLE_SOUL_STAGE)),
       {{"a candidate", [](BaseDataBase& store) { Run(store); }, RunBody(), Result::SUCCESS, kOpponentSections,
         [](const json::NodePtr& answer, BaseDataBase& store) {
           // The re-roll is counted when the candidate arrives, not when it is asked for, so a
           // reply that brings nobody does not use it up, as the next row shows.
           EXPECT_EQ(Runs(store).GetInstanceData(kBattleSoulRun)->REFRESH_COUNT(), 1);
           EXPECT_EQ(Runs(store).GetInstanceData(kBattleSoulRun)->DIC_LAST_ENEMY_INFO()->ToString(),
                     json::Parse(kBattleSoulRival).m_Node->ToString())
               << "the opponent stays until the candidate is applied";
           // The candidate waits in the manager, apart from the run, and is shown to the client in
           // DICTIONARY_DATA_1.
           ASSERT_NE(Runs(store).DIC_ENEMY_DUMMY(), nullptr);
           EXPECT_EQ(answer->Get("DICTIONARY_DATA_1")->ToString(), R"({"CHAR":[{"CHAR_TKEY":"NEW"}]})");
         }},
        R"({"ID":"500","MESSAGE":101,"MIN":-4,"MAX":1})",
        Answer(101)},
       {{"no candidate", [](BaseDataBase& store) { Run(store); }, RunBody(), Result::SUCCESS, kOpponentSections,
         [](const json::NodePtr& answer, BaseDataBase& store) {
           // Nothing arrived, so nothing is counted or kept, and yet the result is a success with
           // the dictionary left out entirely. Only the missing key tells the client that nobody
           // was found.
           EXPECT_EQ(Runs(store).GetInstanceData(kBattleSoulRun)->REFRESH_COUNT(), 0);
           EXPECT_EQ(Runs(store).DIC_ENEMY_DUMMY(), nullptr);
           EXPECT_FALSE(answer->Has("DICTIONARY_DATA_1"));
           EXPECT_EQ(answer->Get("PACKET_RESULT")->ToString(), R"({"RESULT":0})");
         }},
        "",
        Answer(101, "")},
       {{"an error", [](BaseDataBase& store) { Run(store); }, RunBody(), Result::CONDITION_FAILED, {}, nullptr, true},
        "",
        Answer(101,
               R"(,"PACKET_RESULT":{"RESULT":)" + std::to_string(static_cast<int>(Result::CONDITION_FAILED)) + "}")},
       {{"another type echoed",
         [](BaseDataBase& store) { Run(store); },
         RunBody(),
         Result::EXPIRATION_DATE,
         {},
         [](const json::NodePtr&, BaseDataBase& store) { EXPECT_EQ(Runs(store).DIC_ENEMY_DUMMY(), nullptr); },
         true},
        "",
        Answer(1048)},
       {{"a foreign run echoed",
         [](BaseDataBase& store) { Run(store); },
         RunBody(),
         Result::EXPIRATION_DATE,
         {},
         nullptr,
         true},
        "",
        R"({"ID":"501","MESSAGE":101,"ENEMY_INFO":{"CHAR":[]}})"},
       {{"the type as text",
         [](BaseDataBase& store) { Run(store); },
         RunBody(),
         Result::EXPIRATION_DATE,
         {},
         nullptr,
         true},
        "",
        R"({"ID":"500","MESSAGE":"101","ENEMY_INFO":{"CHAR":[]}})"},
       {{"a garbled answer",
         [](BaseDataBase& store) { Run(store); },
         RunBody(),
         Result::EXPIRATION_DATE,
         {},
         nullptr,
         true},
        "",
        "not json"}});

  // An opponent wounded to 0.5 with a candidate waiting: enough to see whether applying swaps the
  // opponent and forgets the old HP.
  const auto withCandidate = [](BaseDataBase& store) {
    Run(store).SetRestEnemyHP("FOE_A", 0.5F);
    Runs(store).DIC_ENEMY_DUMMY(json::Parse(R"({"CHAR":[{"CHAR_TKEY":"NEW"}]})").m_Node);
  };
  RunRows(Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY,
          {Refused("no run", kNoBattleSoulRun, RunBody(), Result::INVALID_BATTLE_SOUL),
           Refused(
               "no candidate", [](BaseDataBase& store) { Run(store); }, RunBody(), Result::INVALID_BATTLE_SOUL),
           {"a candidate",
            withCandidate,
            RunBody(),
            Result::SUCCESS,
            {Body::BATTLE_SOUL_UPDATE},
            [](const json::NodePtr&, BaseDataBase& store) {
              const BattleSoulInstanceData& run = *Runs(store).GetInstanceData(kBattleSoulRun);
              EXPECT_EQ(run.DIC_LAST_ENEMY_INFO()->ToString(), R"({"CHAR":[{"CHAR_TKEY":"NEW"}]})");
              // The old opponent's HP has to go with it, or a new fighter with the same key would
              // start wounded.
              EXPECT_TRUE(run.DIC_REST_ENEMY_HP().empty());
              EXPECT_NE(Runs(store).DIC_ENEMY_DUMMY(), nullptr) << "the candidate stays";
            }}});
  RunRows(Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL,
          {Refused("no run", kNoBattleSoulRun, RunBody(), Result::INVALID_BATTLE_SOUL),
           {"a cancel", withCandidate, RunBody(), Result::SUCCESS, {}, [](const json::NodePtr&, BaseDataBase& store) {
              EXPECT_EQ(Runs(store).DIC_ENEMY_DUMMY(), nullptr);
            }}});

  // A reply without a candidate leaves nothing to apply.
  MakeServer(true);
  // MakeServer gave a new store, so the run has to be put in again. From here on the steps share
  // one server, because each request depends on what the reply before it left behind.
  Run(Store());
  // Send returns nothing while the reply is outstanding; the answer to the client comes out of
  // AnswerCommunity.
  ASSERT_FALSE(Send(Msg::BATTLE_SOUL_ENEMY_REFRESH, json::Parse(RunBody()).m_Node));
  ASSERT_TRUE(AnswerCommunity(Answer(101, ""), Msg::BATTLE_SOUL_ENEMY_REFRESH));
  EXPECT_EQ(ResultOf(Send(Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, json::Parse(RunBody()).m_Node)),
            Result::INVALID_BATTLE_SOUL);

  // A candidate applied twice is set twice, at full HP each time; a cancel drops it.
  ASSERT_FALSE(Send(Msg::BATTLE_SOUL_ENEMY_REFRESH, json::Parse(RunBody()).m_Node));
  ASSERT_TRUE(AnswerCommunity(Answer(101), Msg::BATTLE_SOUL_ENEMY_REFRESH));
  BattleSoulInstanceData& run = *Runs(Store()).GetInstanceData(kBattleSoulRun);
  for (int nTimes = 0; nTimes < 2; ++nTimes) {
    // Wounded anew in each round, so that the empty map below is the work of that round's apply.
    run.SetRestEnemyHP("NEW", 0.5F);
    const json::NodePtr answer = Send(Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, json::Parse(RunBody()).m_Node);
    EXPECT_EQ(ResultOf(answer), Result::SUCCESS);
    EXPECT_EQ(SectionsOf(answer), (std::vector<Body>{Body::BATTLE_SOUL_UPDATE}));
    EXPECT_EQ(run.DIC_LAST_ENEMY_INFO()->ToString(), R"({"CHAR":[{"CHAR_TKEY":"NEW"}]})");
    EXPECT_TRUE(run.DIC_REST_ENEMY_HP().empty());
  }
  const json::NodePtr cancel = Send(Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, json::Parse(RunBody()).m_Node);
  EXPECT_EQ(ResultOf(cancel), Result::SUCCESS);
  EXPECT_TRUE(SectionsOf(cancel).empty());
  EXPECT_EQ(Runs(Store()).DIC_ENEMY_DUMMY(), nullptr);
  // Id 1 belongs to no run, and even a cancel is refused then.
  EXPECT_EQ(ResultOf(Send(Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, json::Parse(R"({"LONG_DATA_1":{"LONG":1}})").m_Node)),
            Result::INVALID_BATTLE_SOUL);
}

TEST_F(BattleSoulRequestsTest, ThePlainRequestAsksForTheDefaultRunsStage) {
  // The request has no body, so the run is picked by the default template: a BS_1 run serves, a
  // BS_EMPTY run does not. The window follows stage 2's row, from 1 - 1 = 0 to 1 + 2 = 3, with the
  // same base of 1 as for stage 1. The base is therefore not the stage number.
  RunCommunityRows(
      Msg::GET_BATTLE_SOUL_ENEMY,
      {Local(Refused(
           "no run of the default template", [](BaseDataBase& store) { Run(store, "BS_EMPTY"); }, "",
           Result::INVALID_BATTLE_SOUL)),
       Local(Refused(
           "past the last stage", [](BaseDataBase& store) { Run(store, "BS_1", 3); }, "",
           Result::MAX_BATTLE_SOUL_STAGE)),
       {{"an opponent", [](BaseDataBase& store) { Run(store, "BS_1", 2); }, "", Result::SUCCESS, kOpponentSections,
         [](const json::NodePtr&, BaseDataBase& store) {
           // Unlike a re-roll, this reply replaces the opponent at once, with no candidate to
           // apply.
           EXPECT_EQ(Runs(store).GetInstanceData(kBattleSoulRun)->DIC_LAST_ENEMY_INFO()->ToString(),
                     R"({"CHAR":[{"CHAR_TKEY":"NEW"}]})");
         }},
        R"({"ID":"500","MESSAGE":1048,"MIN":0,"MAX":3})",
        Answer(1048)}});
}

TEST_F(BattleSoulRequestsTest, InitStartsForFreeOrPaysTheReturnAndTakesEveryRevive) {
  const std::vector<Body> listSection = {Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE};
  // A start and a return use the same request: without a run of the key one is created for free,
  // with one it is set back for the price. A missing ladder is INVALID_BATTLE_SOUL, an empty one
  // MAX_BATTLE_SOUL_STAGE, since it lacks even stage 1.
  RunCommunityRows(
      Msg::BATTLE_SOUL_INIT,
      {Local(Refused("a key without template", kNoBattleSoulRun, KeyBody("BS_NONE"), Result::INVALID_BATTLE_SOUL)),
       Local(Refused("no ladder", kNoBattleSoulRun, KeyBody("BS_LOST"), Result::INVALID_BATTLE_SOUL)),
       Local(Refused("an empty ladder", kNoBattleSoulRun, KeyBody("BS_EMPTY"), Result::MAX_BATTLE_SOUL_STAGE)),
       Local(Refused(
           "short of the return",
           [](BaseDataBase& store) {
             Run(store, "BS_1", 2);
             Grant(store, "CASH", 9);
             Grant(store, "HORN", 3);
           },
           KeyBody("BS_1"), Result::NOT_ENOUGH_ITEM)),
       // Its id is new, so the row's answer cannot echo it: the start stands all the same.
       {{"the first start",
         kNoBattleSoulRun,
         KeyBody("BS_1"),
         Result::EXPIRATION_DATE,
         {Body::BATTLE_SOUL_UPDATE, Body::ITEM_UPDATE},
         [](const json::NodePtr& answer, BaseDataBase& store) {
           // The new run has its own id, not 500, so it is found by its template key.
           const BattleSoulInstanceData* pRun = Runs(store).GetInstanceData(std::string_view("BS_1"));
           ASSERT_NE(pRun, nullptr);
           EXPECT_EQ(pRun->STAGE_NUMBER(), 1);
           EXPECT_EQ(UpdatedIds(answer, Body::BATTLE_SOUL_UPDATE),
                     (std::vector<std::string>{pRun->UNIQUE_ID_STRING()}));
         },
         true},
        "",
        "first"},
       {{"a return",
         [](BaseDataBase& store) {
           // A run with traces of what a return may reset: stage 2, one horn purchase, a dead hero
           // and a snapshot of the opponent under stage 2.
           BattleSoulInstanceData& run = Run(store, "BS_1", 2);
           run.BUY_COUNT(1);
           run.SetRestHP("HERO_A", 0);
           run.SetCurrentEnemyClearData();
           Grant(store, "CASH", 10);
           Grant(store, "HORN", 3);
         },
         KeyBody("BS_1"), Result::SUCCESS, kOpponentSections,
         [](const json::NodePtr&, BaseDataBase& store) {
           // The run keeps its id 500 and starts over at stage 1, and the frame already asks with
           // that stage's window, -4 to 1, not with the 0 to 3 of stage 2.
           const BattleSoulInstanceData& run = *Runs(store).GetInstanceData(kBattleSoulRun);
           EXPECT_EQ(run.STAGE_NUMBER(), 1);
           EXPECT_EQ(run.BUY_COUNT(), 0);
           EXPECT_TRUE(run.DIC_REST_HP().empty());
           EXPECT_NE(run.GetClearData(2), nullptr) << "the snapshots stay";
           EXPECT_EQ(Count(store, "CASH"), 0);
           EXPECT_EQ(Count(store, "HORN"), 0) << "every revive item goes";
         }},
        R"({"ID":"500","MESSAGE":96,"MIN":-4,"MAX":1})",
        Answer(96)}});
  // Only the paid return is logged; the first start costs nothing.
  EXPECT_EQ(BattleSoulLog::s_listReason, (std::vector<std::string>{"Battle Soul Init BS_1"}));
}

TEST_F(BattleSoulRequestsTest, AStartWhoseReplyFailsStillStartsTheRun) {
  // No answer yet, since the opponent is still being asked for, but the run is already in the
  // store, as the next step shows.
  ASSERT_FALSE(Send(Msg::BATTLE_SOUL_INIT, json::Parse(KeyBody("BS_1")).m_Node));
  const BattleSoulInstanceData* pRun = Runs(Store()).GetInstanceData(std::string_view("BS_1"));
  ASSERT_NE(pRun, nullptr);
  const json::NodePtr answer = AnswerCommunity(R"({"ID":"1","MESSAGE":96})", Msg::BATTLE_SOUL_INIT);
  ASSERT_TRUE(answer);
  EXPECT_EQ(ResultOf(answer), Result::EXPIRATION_DATE) << "an echo of another run applies nothing";
  // The failed answer still carries the new run, which is how the client learns the id it needs
  // for later requests.
  EXPECT_EQ(UpdatedIds(answer, Body::BATTLE_SOUL_UPDATE), (std::vector<std::string>{pRun->UNIQUE_ID_STRING()}));
  EXPECT_EQ(pRun->DIC_LAST_ENEMY_INFO()->ToString(), "{}");
}

TEST_F(BattleSoulRequestsTest, AClearRecordsTheOpponentPaysTheRowAndAsksForTheNext) {
  // Hero A is still in the team although its HP entry is 0, so the clear has to take it out
  // without a new report. The enemy's 0.3 is there to show that a clear forgets it.
  const auto atStage = [](int32_t nStage) {
    return [nStage](BaseDataBase& store) {
      Heroes(store);
      BattleSoulInstanceData& run = Run(store, "BS_1", nStage);
      run.SetRestHP("HERO_A", 0);
      run.SetRestEnemyHP("FOE_A", 0.3F);
      // The two HP setters ran after Run had cleared the mark, so it is cleared once more.
      run.MODIFIER(false);
    };
  };
  // A, dead since the fail, is not reported; B is, and a stranger is ignored.
  const std::string strBody = RunBody(R"(,"TO_DICTIONARY_1":{"HERO_B":0.5,"STRANGER":0})");
  const std::vector<Body> listSection = {Body::BATTLE_SOUL_UPDATE, Body::TEAM_UPDATE, Body::ITEM_UPDATE};
  RunCommunityRows(
      Msg::BATTLE_SOUL_STAGE_COMPLETE,
      {Local(Refused("no run", kNoBattleSoulRun, strBody, Result::INVALID_BATTLE_SOUL)),
       Local(Refused(
           "past the last stage", [](BaseDataBase& store) { Run(store, "BS_1", 3); }, strBody,
           Result::MAX_BATTLE_SOUL_STAGE)),
       Local(Refused(
           "nobody was fought", [](BaseDataBase& store) { Run(store, "BS_1", 1, "{}"); }, strBody,
           Result::INVALID_BATTLE_SOUL)),
       Local({"the last stage answers at once", atStage(2), strBody, Result::SUCCESS, listSection,
              [](const json::NodePtr& answer, BaseDataBase& store) {
                const BattleSoulInstanceData& run = *Runs(store).GetInstanceData(kBattleSoulRun);
                // Stage 3 is past the two-stage ladder: nobody is asked for, and the beaten
                // opponent stays on record. The request is therefore answered at once, without a
                // community frame.
                EXPECT_EQ(run.STAGE_NUMBER(), 3);
                EXPECT_NE(run.GetClearData(2), nullptr);
                EXPECT_EQ(run.DIC_LAST_ENEMY_INFO()->ToString(), json::Parse(kBattleSoulRival).m_Node->ToString());
                EXPECT_FALSE(answer->Has("DICTIONARY_DATA_1"));
                EXPECT_EQ(answer->Get("ARRAY_DATA_1")->Size(), 2u) << "the clear's gold and the bonus's feed";
                // The entry's 7 gold comes once, although CLEAR_PACKAGE_COUNT is 2. FEED is 2 from
                // the bonus package alone; the skipped entry would have added its 50.
                EXPECT_EQ(Count(store, "GOLD"), 7);
                EXPECT_EQ(Count(store, "FEED"), 2) << "the entry of another kind is skipped";
              }}),
       {{"a clear waits for the next opponent", atStage(1), strBody, Result::SUCCESS, kOpponentSections,
         [](const json::NodePtr& answer, BaseDataBase& store) {
           // The snapshot is filed under the stage that was cleared, 1, while the run already
           // stands at 2. The frame then asks with stage 2's window, 0 to 3.
           const BattleSoulInstanceData& run = *Runs(store).GetInstanceData(kBattleSoulRun);
           EXPECT_EQ(run.STAGE_NUMBER(), 2);
           EXPECT_EQ(run.GetClearData(1)->NICK_NAME, "Rival");
           // The heroes' HP carries over to the next stage and the report is merged into it: A is
           // missing from the report and keeps 0, B takes the reported 0.5.
           EXPECT_EQ(Rest(run, false), R"({"HERO_A":0,"HERO_B":0.5})") << "A keeps its 0";
           EXPECT_TRUE(run.DIC_REST_ENEMY_HP().empty());
           EXPECT_EQ(run.DIC_LAST_ENEMY_INFO()->ToString(), R"({"CHAR":[{"CHAR_TKEY":"NEW"}]})");
           EXPECT_EQ(answer->Get("DICTIONARY_DATA_1")->ToString(), R"({"CHAR":[{"CHAR_TKEY":"NEW"}]})");
           // Stage 1 names no bonus package, so only the gold is listed.
           EXPECT_EQ(answer->Get("ARRAY_DATA_1")->Size(), 1u);
           EXPECT_EQ(Team(store), (std::vector<int64_t>{2})) << "A stays out, and the gone 99 leaves";
         }},
        R"({"ID":"500","MESSAGE":99,"MIN":0,"MAX":3})",
        Answer(99)},
       {{"a failed reply keeps what the clear granted", atStage(1), strBody, Result::NETWORK_DISCONNECTED, listSection,
         [](const json::NodePtr& answer, BaseDataBase& store) {
           // The clear is settled before the community's reply is looked at. A bad reply then
           // costs only the next opponent: stage, gold and reward list remain, and the beaten
           // opponent stays in place.
           EXPECT_EQ(Runs(store).GetInstanceData(kBattleSoulRun)->STAGE_NUMBER(), 2);
           EXPECT_EQ(answer->Get("ARRAY_DATA_1")->Size(), 1u);
           EXPECT_EQ(Count(store, "GOLD"), 7);
           EXPECT_EQ(Runs(store).GetInstanceData(kBattleSoulRun)->DIC_LAST_ENEMY_INFO()->ToString(),
                     json::Parse(kBattleSoulRival).m_Node->ToString());
         },
         true},
        "",
        Answer(99, R"(,"PACKET_RESULT":{"RESULT":)" + std::to_string(static_cast<int>(Result::NETWORK_DISCONNECTED)) +
                       "}")}});
  // In the order of the rows: the last stage first, then the two clears of stage 1. The one whose
  // reply failed counts as well, and the refused rows leave nothing.
  EXPECT_EQ(BattleSoulMissions::s_listClear, (std::vector<std::string>{"4000/1/2x1", "4000/1/1x1", "4000/1/1x1"}));
}

TEST_F(BattleSoulRequestsTest, TwoRequestsInFlightAreAnsweredInSendOrder) {
  Run(Store());
  ASSERT_FALSE(Send(Msg::GET_BATTLE_SOUL_ENEMY, nullptr));
  ASSERT_FALSE(Send(Msg::BATTLE_SOUL_ENEMY_REFRESH, json::Parse(RunBody()).m_Node));
  // Both frames are out before any reply; the second request did not wait for the first.
  ASSERT_EQ(m_pServer->m_listSent.size(), 2u);
  // Replies are taken in send order and the type echo has to fit the request they meet: 1048 for
  // the first, 101 for the second. Swapped, they would run into the echo check seen in the re-roll
  // rows.
  EXPECT_TRUE(AnswerCommunity(Answer(1048), Msg::GET_BATTLE_SOUL_ENEMY));
  EXPECT_TRUE(AnswerCommunity(Answer(101), Msg::BATTLE_SOUL_ENEMY_REFRESH));
}

}  // namespace
