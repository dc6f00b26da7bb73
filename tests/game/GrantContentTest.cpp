// A reward paid through the local game server's dispatch, with the feature records the game
// wires for its grants: owned artifacts and costumes turn into their duplicate reward, the
// automatic level-up and the speed time grow, and tombs land in the storage.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameInstall.h"
#include "buildings/AltarInstanceData.h"
#include "buildings/AltarInstanceManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "missions/DailyPassInstanceManager.h"
#include "missions/MissionInstanceManager.h"
#include "server/PacketTableFixture.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerHandlerTable.h"
#include "shop/SpeedInstanceManager.h"
#include "stage/AutoInstanceManager.h"
#include "stage/StageInstanceData.h"
#include "stage/StageInstanceManager.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"

namespace {

using Body = ePacketBodyType;
using Msg = ePacketMessageType;

// The clock is pinned to this tick in SetUp, so the tests can compare end times exactly instead of
// within a margin.
constexpr int64_t kGrantNow = 639000000000000000;
constexpr int64_t kMinute = ServerGrants::kTicksPerMinute;
constexpr int64_t kHour = ServerGrants::kTicksPerHour;
constexpr int64_t kGrantDay = ServerGrants::kTicksPerDay;

// Opens the reward package named in STRING_DATA_1 the way the shop's and the chest's handlers
// pay theirs: every entry drawn, items and tombs each through their grant, the paid entries
// listed in ARRAY_DATA_1.
struct stOpenRewardPackage {
  // Carries what Check found over to Apply, so the package is looked up once.
  struct stPlan {
    ItemPackageTemplate* m_pPackage = nullptr;
  };
  // An unknown key leaves the plan's package null and is refused here. Apply uses that pointer
  // without a test of its own, so it must only run after SUCCESS.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pPackage =
        RewardPackageManager::Instance()->GetItemPackageTemplate(request.m_Data.GetString(Body::STRING_DATA_1));
    return plan.m_pPackage ? ePacketResult::SUCCESS : ePacketResult::CONDITION_FAILED;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    ServerGrants grants(changes);
    const json::NodePtr listPackage = json::Node::MakeArray();
    // Asking for as many draws as the package has entries is what brings out all five entries of
    // P_REWARD.
    const auto nCount = static_cast<int32_t>(plan.m_pPackage->LIST_TOTAL_PACKAGE_INFO().size());
    for (const stItemPackageInstance& drawn :
         plan.m_pPackage->GetPackageInstance(nCount, request.m_User.GetAccountLevel(), nullptr, 1)) {
      // The entry's type picks the grant. Two tombs of one kind become two records in the storage
      // but a single line with COUNT 2 in the list.
      if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
        grants._CalcTombPackage(drawn, listPackage, true, false);
      } else {
        // This grant deals with owned artifacts and costumes: a second ART is listed and paid as 5
        // DUST, not as ART.
        grants._CalcItemPackage(drawn, listPackage, nullptr, true, false);
      }
    }
    // What is set on EXTRA comes back at the top level of the answer, where the rows read
    // ARRAY_DATA_1.
    changes.EXTRA()->Set("ARRAY_DATA_1", listPackage);
  }
};

// Pays INT_DATA_1 tombs of skipped play time the way the rebirth does, listing the reward
// entries in ARRAY_DATA_1.
struct stPaySkippedTombs {
  struct stPlan {
    int32_t m_nTombs = 0;
  };
  // Takes any count, since the limit by storage room is applied during the grant and not here.
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_nTombs = request.m_Data.GetInteger(Body::INT_DATA_1);
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest&, const stPlan& plan, PacketChangeSet& changes) {
    const json::NodePtr listReward = json::Node::MakeArray();
    // The list gets what was really stored. With 5 tombs asked for and room for two, it holds one
    // entry with COUNT "2"; with no room it stays empty and is still sent.
    ServerGrants(changes)._SkipReward(listReward, -1, -1, 0, -1, plan.m_nTombs, 1);
    changes.EXTRA()->Set("ARRAY_DATA_1", listReward);
  }
};

// AUTO and SPEED point to a package of their own through PACKAGE_NAME. SPEED leads to P_HOURS,
// which always gives 2 HOURS, and that 2 is the factor in the speed results below. ART and
// COSTUME_A get their duplicate reward from the artifact and costume tables instead.
constexpr const char* kItems = R"({"S": {
  "GOLD": {"TYPE": 1001}, "DUST": {"TYPE": 1007},
  "ART": {"TYPE": 2100}, "COSTUME_A": {"TYPE": 2400},
  "AUTO": {"TYPE": 6001, "PACKAGE_NAME": "P_GOLD", "PACKAGE_COUNT": 1},
  "SPEED": {"TYPE": 6000, "PACKAGE_NAME": "P_HOURS", "PACKAGE_COUNT": 1}}})";

// MIN equals MAX in every entry, so no amount depends on chance and the rows can compare exact
// counts. The order of P_REWARD is also the order of the paid list in the answer.
constexpr const char* kPackages = R"({
  "P_REWARD": [{"TYPE": 1, "DATA_ID": "ART", "MIN": 1, "MAX": 1},
               {"TYPE": 1, "DATA_ID": "COSTUME_A", "MIN": 1, "MAX": 1},
               {"TYPE": 1, "DATA_ID": "AUTO", "MIN": 2, "MAX": 2},
               {"TYPE": 1, "DATA_ID": "SPEED", "MIN": 1, "MAX": 1},
               {"TYPE": 2, "DATA_ID": "TOMB_A", "MIN": 2, "MAX": 2}],
  "P_GOLD": [{"TYPE": 1, "DATA_ID": "GOLD", "MIN": 1, "MAX": 1}],
  "P_HOURS": [{"TYPE": 1, "DATA_ID": "HOURS", "MIN": 2, "MAX": 2}]})";

// Runs requests against a local server whose store has the game's own feature records. SetUp
// replaces two handlers with the small ones above, so that a package or a number of tombs can be
// paid directly, while stage clears and the maintenance request go through the game's handlers.
// Each row prepares the store, sends one request, and then checks both the answer and the store.
class GrantContentTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // Handed in before the game's own lists, so it serves the type whatever they hold.
    PacketHandlerRegistry::AddList({{Msg::CHEST_OPEN, MakePacketHandler<stOpenRewardPackage>()},
                                    {Msg::REBIRTH, MakePacketHandler<stPaySkippedTombs>()}});
    InstallGame();
    // The numbers are chosen to tell the sources apart: a duplicate artifact pays 5 DUST and a
    // duplicate costume 7. One AUTO is worth one day and one hour of SPEED puts 30 minutes in the
    // TRIPLE bank. The storage holds 1 tomb plus 1 for each storage level, so a new player has one
    // place and level 1 has two. FIND_A finds on multiples of 5 in act 1, FIND_B on multiples of 2
    // in act 2.
    LoadTables(
        {{VornaString::ITEM_TEMPLATE, kItems},
         {VornaString::ITEM_PACKAGE_TEMPLATE, kPackages},
         {VornaString::AUTO_INFO, R"({"AUTO_INFO": {"DAY": {"DAYS": 1}}})"},
         {VornaString::SPEED_INFO, R"({"S": {"TRIPLE": {"MINUTE": 30, "PACKAGE": ["SPEED_PRODUCT"]}}})"},
         {"ARTIFACT_TABLE",
          R"({"ARTIFACT_TABLE": [{"ITEM_TKEY": "ART", "ITEM_REWARD_TKEY": "DUST", "ITEM_REWARD_COUNT": 5}]})"},
         {"COSTUME_TEMPLATE",
          R"({"C": {"COSTUME_A": {"CHAR_TKEY": "CHAR_X", "ITEM_REWARD_TKEY": "DUST", "ITEM_REWARD_COUNT": 7}}})"},
         {"SHOP_TEMPLATE", R"({"A": {"SPEED_PRODUCT": {"DAILY_PASS_TKEY": ["PASS_X2", "PASS_X3"]}}})"},
         {"DAILY_PASS_TEMPLATE", R"({"S": {"PASS_X2": {"DAYS": 30}, "PASS_X3": {"DAYS": 7, "TRIPLE_SPEED": 1}}})"},
         {"TOMB_TEMPLATE", R"({"S": {"TOMB_A": {"GROUP": 1, "RANK": 1, "RANK_GROUP": 2}}})"},
         {"TOMB_PUBLIC", R"({"TOMB_PUBLIC": [{"TYPE": "MAX_TOMB_COUNT", "VALUE": "1", "DATA_TYPE": "INT"},
                                                    {"TYPE": "MAX_TOMB_COUNT_ADD", "VALUE": "1", "DATA_TYPE": "INT"}]})"},
         {"STAGE_TEMPLATE", R"({"CAMPAIGN": [
             {"EPISODE_ID": 1, "ACT_ID": 1, "LEVEL_MIN": 1, "LEVEL_MAX": 100, "FIND_TOMB_TKEY": "FIND_A"},
             {"EPISODE_ID": 1, "ACT_ID": 2, "LEVEL_MIN": 1, "LEVEL_MAX": 100, "FIND_TOMB_TKEY": "FIND_B"}]})"},
         {"TOMB_FIND_TEMPLATE",
          R"({"FIND_A": [{"MULTIPLE": 5, "MAX_CLEAR_STAGE": 0, "SEARCH_GROUP": 1, "RATE": 1}],
              "FIND_B": [{"MULTIPLE": 2, "MAX_CLEAR_STAGE": 0, "SEARCH_GROUP": 1, "RATE": 1}]})"}});
    // Set before the server is made and before any row runs, since the grants count from the
    // current time.
    VornaTimeManager::Instance()->_RefreshTime(kGrantNow);
    MakeServer(true);
  }

  // One piece is enough to count as owned, which is what turns the next one into its duplicate
  // reward.
  static void Hold(BaseDataBase& store, const std::string& strKey) {
    ASSERT_TRUE(store.GetManager<ItemInstanceManager>()->IncreaseItem(strKey, 1));
  }
  // PASS_X3 lasts 7 days from this start, so the caller decides by the start alone whether the
  // pass is running or over.
  static void PassStartedAt(BaseDataBase& store, int64_t lStartTicks) {
    auto pPass = std::make_unique<DailyPassInstanceData>();
    pPass->TEMPLATE_KEY("PASS_X3");
    pPass->START_DATE_TICKS(lStartTicks);
    // As loaded from the store: nothing owed to the client before the request.
    pPass->MODIFIER(false);
    ASSERT_TRUE(store.GetManager<DailyPassInstanceManager>()->AddInstanceData(std::move(pPass)));
  }
  static double Count(BaseDataBase& store, const std::string& strKey) {
    return store.GetManager<ItemInstanceManager>()->GetItemCount(strKey);
  }
  // Gives -1 when the player has no such record, so a missing record cannot pass for an end time.
  static int64_t AutoEnd(BaseDataBase& store) {
    const AutoInstanceData* pAuto =
        store.GetManager<AutoInstanceManager>()->GetInstanceData(eAutoInstanceType::LEVEL_UP);
    return pAuto ? pAuto->END_TICKS() : -1;
  }
  // Here -1 means no bank and 0 an empty bank. The row with the running pass relies on that
  // difference: the bank must exist and hold nothing.
  static int64_t SpeedRest(BaseDataBase& store) {
    const SpeedInstanceData* pBank = store.GetManager<SpeedInstanceManager>()->GetInstanceData("TRIPLE");
    return pBank ? pBank->REST_TICKS() : -1;
  }
  static const DailyPassInstanceData* Pass(BaseDataBase& store) {
    return store.GetManager<DailyPassInstanceManager>()->GetInstanceData(std::string_view("PASS_X3"));
  }
};

// All rows but the last open the same package, and only the records held beforehand differ, so
// each change in the result comes from those. Rows do not share a store: the second expects 0 DUST
// although the first was paid 12.
TEST_F(GrantContentTest, ARewardReachesEveryFeatureRecordItTouches) {
  const std::string kBody = R"({"STRING_DATA_1": {"STRING": "P_REWARD"}})";
  RunRows(Msg::CHEST_OPEN,
          {
              {"owned artifact and costume become their duplicates; new auto, speed bank and tombs",
               [](BaseDataBase& store) {
                 // Both are held before the request, so the package's ART and COSTUME_A are second
                 // pieces.
                 Hold(store, "ART");
                 Hold(store, "COSTUME_A");
               },
               kBody,
               ePacketResult::SUCCESS,
               {Body::ITEM_UPDATE, Body::AUTO_UPDATE, Body::SPEED_UPDATE, Body::TOMB_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // 5 for the artifact plus 7 for the costume.
                 EXPECT_EQ(Count(store, "DUST"), 12);
                 // Still the one piece held before, as the duplicate is replaced and not added on
                 // top.
                 EXPECT_EQ(Count(store, "ART"), 1);
                 EXPECT_EQ(Count(store, "COSTUME_A"), 1);
                 // The items themselves are counted as well as having their effect, which is
                 // checked below.
                 EXPECT_EQ(Count(store, "AUTO"), 2);
                 EXPECT_EQ(Count(store, "SPEED"), 1);
                 // An automatic level-up the player never had runs from now.
                 EXPECT_EQ(AutoEnd(store), kGrantNow + 2 * kGrantDay);
                 // 2 hours from P_HOURS at 30 minutes each, so the bank holds one hour.
                 EXPECT_EQ(SpeedRest(store), 2 * 30 * kMinute);
                 EXPECT_EQ(UpdatedIds(answer, Body::SPEED_UPDATE).size(), 1u);
                 // Tombs from a reward do not look at the storage's room (one place here).
                 const auto* pTombs = store.GetManager<TombInstanceManager>();
                 // Stops here on a wrong count, before the loop checks each tomb.
                 ASSERT_EQ(pTombs->DIC_TOMB_INSTANCE_DATA().Size(), 2u);
                 for (const auto& [lID, pTomb] : pTombs->DIC_TOMB_INSTANCE_DATA()) {
                   EXPECT_EQ(pTomb->TOMB_TEMPLATE_KEY(), "TOMB_A");
                   EXPECT_EQ(pTomb->ACCOUNT_LEVEL(), 1);
                   EXPECT_TRUE(pTomb->TARGET_PILLAGER().empty());
                 }
                 // One place less two tombs. The rest goes below zero when a grant overfills the
                 // storage, so code that reads it must test for room above 0 and not for a rest
                 // other than 0.
                 EXPECT_EQ(pTombs->GetRestCount(), -1);
                 EXPECT_EQ(UpdatedIds(answer, Body::TOMB_UPDATE).size(), 2u);
                 // The two DUST rewards stay separate entries, one for each item they replace,
                 // instead of being added up to 12. The replaced ART and COSTUME_A do not appear.
                 EXPECT_EQ(answer->Get("ARRAY_DATA_1")->ToString(),
                           R"([{"TYPE":1,"TEMPLATE":"DUST","COUNT":5},{"TYPE":1,"TEMPLATE":"DUST","COUNT":7},)"
                           R"({"TYPE":1,"TEMPLATE":"AUTO","COUNT":2},{"TYPE":1,"TEMPLATE":"SPEED","COUNT":1},)"
                           R"({"TYPE":2,"TEMPLATE":"TOMB_A","COUNT":2}])");
               }},
              {"not yet owned: the artifact and the costume are granted as themselves",
               nullptr,
               kBody,
               ePacketResult::SUCCESS,
               {Body::ITEM_UPDATE, Body::AUTO_UPDATE, Body::SPEED_UPDATE, Body::TOMB_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // First pieces are kept as they are, so no DUST is paid in this row.
                 EXPECT_EQ(Count(store, "ART"), 1);
                 EXPECT_EQ(Count(store, "COSTUME_A"), 1);
                 EXPECT_EQ(Count(store, "DUST"), 0);
               }},
              {"a running automatic level-up is extended from its end",
               [](BaseDataBase& store) {
                 // One day is still to run when the reward arrives.
                 auto pAuto = AutoInstanceManager::CreateInstanceData(eAutoInstanceType::LEVEL_UP);
                 pAuto->END_TICKS(kGrantNow + kGrantDay);
                 ASSERT_TRUE(store.GetManager<AutoInstanceManager>()->AddInstanceData(std::move(pAuto)));
               },
               kBody,
               ePacketResult::SUCCESS,
               {Body::ITEM_UPDATE, Body::AUTO_UPDATE, Body::SPEED_UPDATE, Body::TOMB_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // The two days are added to the old end: 1 + 2 gives 3 days from now. Counting
                 // from now would give 2 and lose the day that was left.
                 EXPECT_EQ(AutoEnd(store), kGrantNow + 3 * kGrantDay);
                 // The running record is moved on; a second one for the same type would be wrong.
                 EXPECT_EQ(store.GetManager<AutoInstanceManager>()->DIC_AUTO_INSTANCE_DATA().Size(), 1u);
               }},
              {"a running triple-speed pass moves on by the hours instead of filling the bank",
               [](BaseDataBase& store) { PassStartedAt(store, kGrantNow - kGrantDay); },
               kBody,
               ePacketResult::SUCCESS,
               {Body::ITEM_UPDATE, Body::AUTO_UPDATE, Body::SPEED_UPDATE, Body::DAILY_PASS_UPDATE, Body::TOMB_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // A later start moves the end by the same amount. The pass gains the full 2
                 // hours, not the 2 x 30 minutes that a bank would get.
                 EXPECT_EQ(Pass(store)->START_DATE_TICKS(), kGrantNow - kGrantDay + 2 * kHour);
                 EXPECT_EQ(UpdatedIds(answer, Body::DAILY_PASS_UPDATE).size(), 1u);
                 // The bank is still made, empty.
                 EXPECT_EQ(SpeedRest(store), 0);
               }},
              {"an ended triple-speed pass leaves the time to the bank",
               [](BaseDataBase& store) { PassStartedAt(store, kGrantNow - 7 * kGrantDay); },
               kBody,
               ePacketResult::SUCCESS,
               {Body::ITEM_UPDATE, Body::AUTO_UPDATE, Body::SPEED_UPDATE, Body::TOMB_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Started exactly 7 days ago, the pass is over at this very tick, so its start
                 // stays put and the time goes to the bank.
                 EXPECT_EQ(Pass(store)->START_DATE_TICKS(), kGrantNow - 7 * kGrantDay);
                 EXPECT_EQ(SpeedRest(store), 2 * 30 * kMinute);
               }},
              {"an unknown package pays nothing",
               nullptr,
               R"({"STRING_DATA_1": {"STRING": "P_NONE"}})",
               ePacketResult::CONDITION_FAILED,
               {},
               nullptr},
          });
}

// Unlike tombs from a reward package, these stop at the storage's limit. The request succeeds
// either way, and the answer tells how many were really found.
TEST_F(GrantContentTest, SkippedTimeFindsCampaignTombsOnlyWhileTheStorageHasRoom) {
  RunRows(Msg::REBIRTH, {
                            {"five finds, room for two (storage level 1)",
                             [](BaseDataBase& store) { store.GetManager<TombInstanceManager>()->STORAGE_LEVEL(1); },
                             R"({"INT_DATA_1": {"INT": 5}})",
                             ePacketResult::SUCCESS,
                             {Body::TOMB_UPDATE},
                             [](const json::NodePtr& answer, BaseDataBase& store) {
                               const auto* pTombs = store.GetManager<TombInstanceManager>();
                               EXPECT_EQ(pTombs->DIC_TOMB_INSTANCE_DATA().Size(), 2u);
                               // Filled exactly to the limit, never below zero as a package grant
                               // may leave it.
                               EXPECT_EQ(pTombs->GetRestCount(), 0);
                               // The count is the two that were stored and not the five asked for.
                               // It is written as a string here, while the package list above uses
                               // a number.
                               EXPECT_EQ(answer->Get("ARRAY_DATA_1")->ToString(),
                                         R"([{"TYPE":12,"TKEY":"TOMB_A","COUNT":"2"}])");
                             }},
                            {"a full storage finds none",
                             [](BaseDataBase& store) {
                               // At storage level 0 a single tomb takes the only place.
                               ASSERT_NE(store.GetManager<TombInstanceManager>()->AddInstanceData(
                                             TombTemplateManager::Instance()->GetTemplateData("TOMB_A"), 1),
                                         nullptr);
                             },
                             R"({"INT_DATA_1": {"INT": 3}})",
                             ePacketResult::SUCCESS,
                             {},
                             [](const json::NodePtr& answer, BaseDataBase& store) {
                               EXPECT_EQ(store.GetManager<TombInstanceManager>()->DIC_TOMB_INSTANCE_DATA().Size(), 1u);
                               // The list is present but empty, and no tomb update goes with it.
                               EXPECT_EQ(answer->Get("ARRAY_DATA_1")->ToString(), "[]");
                             }},
                        });
}

// A clear finds by its own stage's find key at the stage being cleared, while the storage has room.
TEST_F(GrantContentTest, AClearFindsATombOnlyOnTheStagesItsOwnFindKeyNames) {
  // Makes the set-up step for one row. The inner function copies the act, stage and flag, because
  // it runs long after this call has returned and references to them would dangle.
  const auto at = [](int32_t nAct, int32_t nStage, bool bFull) {
    return [=](BaseDataBase& store) {
      StageInstanceData* pRecord = store.GetManager<StageInstanceManager>()->AddStageInstanceData(1, nAct);
      ASSERT_NE(pRecord, nullptr);
      // The find rule is tested against this stage number, so it has to be set before the request
      // is sent.
      pRecord->CURRENT_STAGE(nStage);
      if (bFull) {
        ASSERT_NE(store.GetManager<TombInstanceManager>()->AddInstanceData(
                      TombTemplateManager::Instance()->GetTemplateData("TOMB_A"), 1),
                  nullptr);
      }
    };
  };
  // The stored number and the listed find are checked apart, because a full storage already holds
  // one tomb without anything being found.
  const auto found = [](size_t nTombs, bool bFound) {
    return [=](const json::NodePtr& answer, BaseDataBase& store) {
      EXPECT_EQ(store.GetManager<TombInstanceManager>()->DIC_TOMB_INSTANCE_DATA().Size(), nTombs);
      // An answer without the list counts as an empty text, so a row that finds nothing passes in
      // either form.
      const std::string strReward = answer->Get("ARRAY_DATA_1") ? answer->Get("ARRAY_DATA_1")->ToString() : "";
      // Looks for the tomb entry inside the text instead of comparing the whole list, so other
      // rewards of the clear do not disturb the check.
      const bool bListed = strReward.find(R"({"TYPE":12,"TKEY":"TOMB_A","COUNT":"1"})") != std::string::npos;
      EXPECT_EQ(bListed, bFound) << strReward;
    };
  };
  // The act goes into the request and must be the one given to the set-up step, or the clear would
  // be for an act without the prepared record. The empty list of expected updates is not looked at
  // by this test's loop.
  const auto row = [](const char* szName, std::function<void(BaseDataBase&)> fnSetUp, int32_t nAct,
                      std::function<void(const json::NodePtr&, BaseDataBase&)> fnExpect) {
    return stPacketRow{szName,
                       std::move(fnSetUp),
                       R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":)" + std::to_string(nAct) + "}}",
                       ePacketResult::SUCCESS,
                       {},
                       std::move(fnExpect)};
  };
  // Stage 10 is a multiple of 5 and finds; 7 is not and finds nothing. Stage 4 would find nothing
  // in act 1, but act 2 has FIND_B with multiples of 2. The last row repeats the first with the
  // storage full, so only the missing room can stop the find.
  std::vector<stPacketRow> listRow = {
      row("act 1 finds on its multiples of 5", at(1, 10, false), 1, found(1, true)),
      row("act 1 finds nothing on stage 7", at(1, 7, false), 1, found(0, false)),
      row("act 2 finds on its even stages", at(2, 4, false), 2, found(1, true)),
      row("a full storage finds nothing", at(1, 10, true), 1, found(1, false)),
  };
  for (stPacketRow& r : listRow) {
    SCOPED_TRACE(r.m_strName);
    // A new server for each row, made before the set-up step writes to its store, so no stage
    // record or tomb is left from the row before.
    MakeServer(true);
    r.m_fnSetUp(Store());
    const json::NodePtr answer = Send(Msg::STAGE_END, json::Parse(r.m_strBody).m_Node);
    // The answer is used without further tests below, so a missing one ends the test here.
    ASSERT_TRUE(answer);
    EXPECT_EQ(ResultOf(answer), ePacketResult::SUCCESS) << answer->ToString();
    r.m_fnExpect(answer, Store());
  }
}

// The maintenance request adds through the game's own tomb grant, whatever room is left.
TEST_F(GrantContentTest, TheMaintenanceRequestAddsAStampedTomb) {
  // Fills the only place, so that both rows begin with no room left.
  const auto full = [](BaseDataBase& store) {
    ASSERT_NE(store.GetManager<TombInstanceManager>()->AddInstanceData(
                  TombTemplateManager::Instance()->GetTemplateData("TOMB_A"), 1),
              nullptr);
    // Clears the mark that adding the tomb may have left, so the update in the answer comes from
    // the request and not from this step.
    store.GetManager<TombInstanceManager>()->MODIFIER(false);
  };
  RunRows(Msg::ADMIN_ADD_TOMB, {
                                   {"a kind into a full storage",
                                    full,
                                    R"({"STRING_DATA_1": {"STRING": "TOMB_A"}})",
                                    ePacketResult::SUCCESS,
                                    {Body::TOMB_UPDATE},
                                    [](const json::NodePtr&, BaseDataBase& store) {
                                      const auto* pTombs = store.GetManager<TombInstanceManager>();
                                      EXPECT_EQ(pTombs->DIC_TOMB_INSTANCE_DATA().Size(), 2u);
                                      // One place and two tombs: the request went past the limit
                                      // instead of being refused.
                                      EXPECT_EQ(pTombs->GetRestCount(), -1);
                                    }},
                                   {"an unknown kind",
                                    full,
                                    R"({"STRING_DATA_1": {"STRING": "TOMB_NONE"}})",
                                    ePacketResult::SUCCESS,
                                    {Body::TOMB_UPDATE},
                                    [](const json::NodePtr&, BaseDataBase& store) {
                                      // Nothing is added for a key without a template, yet the
                                      // request still succeeds and its answer still carries the
                                      // tomb part.
                                      EXPECT_EQ(
                                          store.GetManager<TombInstanceManager>()->DIC_TOMB_INSTANCE_DATA().Size(), 1u);
                                    }},
                               });
}

// The unlock test's stage clears and altar levels come from the game's own stage and altar records.
TEST_F(GrantContentTest, TheUnlockTestReadsTheGamesStageAndAltarRecords) {
  // Each condition names the record it looks for and the smallest value that meets it. ALTAR_GONE
  // has a condition but no row in the altar table, which the last check needs.
  LoadTables({{VornaString::MISSION_CONDITION, R"({"A": {
      "CLEARS": {"TYPE": 1001, "EPISODE": 1, "ACT": 1, "COUNT": 2},
      "STORAGE_2": {"TYPE": 4000, "ALTAR_TKEY": "ALTAR_1", "LEVEL": 2},
      "MAKE_3": {"TYPE": 4001, "ALTAR_TKEY": "ALTAR_1", "LEVEL": 3},
      "GONE_1": {"TYPE": 4000, "ALTAR_TKEY": "ALTAR_GONE", "LEVEL": 1}}})"},
              {VornaString::ALTAR_TEMPLATE, R"({"ALTAR_TEMPLATE": {"ALTAR_1": {"STORAGE_SEED": 1000}}})"}});
  // The test reads a plain UserData with only these two managers, without a server or a request.
  // The user owns the managers, so the pointers are good as long as it lives.
  UserData user;
  auto* pStages = user.AddManager<StageInstanceManager>(eInstanceManagerUseTarget::SERVER);
  auto* pAltars = user.AddManager<AltarInstanceManager>(eInstanceManagerUseTarget::SERVER);
  // Holds the user by reference and evaluates the key anew on each call, so a change to a record
  // shows up in the next check.
  const auto holds = [&user](const char* szKey) { return IsMissionConditionKeyComplete(szKey, 0, user); };
  EXPECT_FALSE(holds("CLEARS"));
  auto pStage = std::make_unique<StageInstanceData>();
  pStage->EPISODE_ID(1);
  pStage->ACT_ID(1);
  pStage->CLEAR_COUNT(1);
  // The returned pointer is the record the manager holds, so setting its clear count below changes
  // what the test reads.
  StageInstanceData* pAdded = pStages->AddStageInstanceData(std::move(pStage));
  ASSERT_NE(pAdded, nullptr);
  // A record exists now, but one clear is below the COUNT of 2.
  EXPECT_FALSE(holds("CLEARS"));
  pAdded->CLEAR_COUNT(2);
  // Reaching the number is enough, it need not be exceeded.
  EXPECT_TRUE(holds("CLEARS"));

  // Without any altar record the condition is simply not met.
  EXPECT_FALSE(holds("STORAGE_2"));
  AltarInstanceData* pAltar = pAltars->ReadData(7, "ALTAR_1", 2, 2, 0);
  ASSERT_NE(pAltar, nullptr);
  // Both levels are 2 at this point, which meets the condition for level 2 but not the one for
  // level 3.
  EXPECT_TRUE(holds("STORAGE_2"));
  EXPECT_FALSE(holds("MAKE_3"));
  // Raises the make level alone, so the change in MAKE_3 can only come from it.
  pAltar->MAKE_LEVEL(3);
  EXPECT_TRUE(holds("MAKE_3"));
  // An altar whose template is gone counts as missing.
  ASSERT_NE(pAltars->ReadData(8, "ALTAR_GONE", 5, 5, 0), nullptr);
  // The record's level 5 is well above the 1 asked for, so only the missing template can make this
  // fail.
  EXPECT_FALSE(holds("GONE_1"));
}

}  // namespace
