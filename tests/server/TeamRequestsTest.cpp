/*
 * Checks both ends of three requests: saving teams, choosing the campaign team and naming an
 * equipment preset. The first three tests feed JSON bodies to a server built by the fixture,
 * seeding its store before each row, then compare the result code, the answer's sections and the
 * managers left in the store. The last test swaps in a server that only records, so it sees what
 * the client sends and what it holds back. The two ends meet in the JSON text: the bodies expected
 * from the client have the shape that the server rows take in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ItemInstanceManager.h"
#include "growth/GrowthRegistration.h"
#include "growth/TeamInstanceManager.h"
#include "growth/TeamPacketHandlers.h"
#include "server/ClientNetworkManager.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/StageInstanceManager.h"
#include "stage/StageRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;
using Kind = eTeamInstanceType;

// Shares the server setup and the store shortcuts. The helpers are static and work on whichever
// store they are handed, so row callbacks can call them without capturing the fixture.
class TeamRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    RegisterGrowthInstanceTypes();
    // The instance types and the team handlers are registered before the server is made, because
    // the rows fetch the team and stage managers from its store and send it team messages.
    RegisterStageInstanceTypes();
    PacketHandlerRegistry::AddList(GetTeamPacketHandlers());
    MakeServer(true);
  }
  // A stored team of the kind with these members, owed to nobody.
  static void Team(BaseDataBase& store, int64_t lID, Kind eKind, const std::vector<int64_t>& listMember) {
    auto pTeam = TeamInstanceManager::CreateInstanceData(lID, eKind);
    for (const int64_t lMember : listMember) pTeam->AddCharacter(lMember);
    // Both flags are cleared after the members are added, so a flag found raised later comes from
    // the request under test and not from this seeding.
    pTeam->MODIFIER(false);
    pTeam->FRESH_DATA(false);
    // The manager takes ownership, so pTeam is empty from here on. ASSERT_TRUE needs a function
    // returning void, and a failure leaves only this helper, not the test that called it.
    ASSERT_TRUE(store.GetManager<TeamInstanceManager>()->AddInstanceData(std::move(pTeam)));
  }
  static TeamInstanceManager& Teams(BaseDataBase& store) { return *store.GetManager<TeamInstanceManager>(); }
  static StageInstanceManager& Stages(BaseDataBase& store) { return *store.GetManager<StageInstanceManager>(); }
  // Answer sections are keyed by the name of their body type. A caller that can't be sure of the
  // section has to test the result before using it, as managerOf does below.
  static json::NodePtr Section(const json::NodePtr& answer, Body eSection) {
    return answer->Get(GetPacketBodyTypeName(eSection));
  }
};

TEST_F(TeamRequestsTest, TeamUpdateStoresEachEditOnTheServersTeamOfItsKind) {
  const auto campaignTeam = [](BaseDataBase& store) { Team(store, 50, Kind::E_TEAM_INSTANCE_TYPE_1, {1}); };
  // Each row gives a name, a seeding step, the request, the expected result, the expected answer
  // sections and an optional check. Slots are judged together: one object without a valid kind or
  // without a nonzero member fails the whole request, even beside a good one. A slot that is no
  // object at all is skipped instead.
  RunRows(Msg::TEAM_UPDATE,
          {
              {"the server's id wins",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"999": {"ID":"999","TYPE":0,"EQUIP":8,"CHAR_LIST":[1,2,3,4,5,6,7]}}})",
               Result::SUCCESS,
               {Body::TEAM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // Both the slot key and the ID field say 999, yet the edit lands on team 50,
                 // because the team is found by its kind, TYPE 0.
                 EXPECT_EQ(UpdatedIds(answer, Body::TEAM_UPDATE), (std::vector<std::string>{"50"}));
                 const TeamInstanceData* pTeam = Teams(store).GetInstanceData(int64_t{50});
                 // No cap on the server: the team screen keeps to it.
                 EXPECT_EQ(pTeam->CHARACTER_COUNT(), 7);
                 // EQUIP is a single bit, not an index: 8 is 1 << 3, which is the fourth preset.
                 EXPECT_EQ(pTeam->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_4);
                 EXPECT_EQ(Teams(store).GetInstanceData(int64_t{999}), nullptr);
                 // The two flags track different debts: MODIFIER is what the client has yet to be
                 // told, FRESH_DATA what has yet to be stored. Answering settles only the first.
                 EXPECT_FALSE(pTeam->MODIFIER()) << "sent with the answer";
                 EXPECT_TRUE(pTeam->FRESH_DATA()) << "owed to the store";
               }},
              {"a new kind gets a server-made id, a preset that is none reads as the first",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"5": {"ID":"5","TYPE":600,"EQUIP":3,"CHAR_LIST":[9]}, "6": 7, "7": [1]}})",
               Result::SUCCESS,
               {Body::TEAM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // Looked up by kind, since the test can't know the id in advance; it only knows
                 // that the client's 5 must not be used.
                 const TeamInstanceData* pTower = Teams(store).GetInstanceData(Kind::E_TEAM_INSTANCE_TYPE_WRAITH_TOWER);
                 ASSERT_NE(pTower, nullptr);
                 EXPECT_NE(pTower->UNIQUE_ID(), 5);
                 // 3 is 1 + 2, so it names two presets at once and falls back to the first. The
                 // rename request below refuses the same value.
                 EXPECT_EQ(pTower->SELECT_EQUIP_INSTANCE_TYPE(), eItemStorageType::EQUIP_1);
                 EXPECT_EQ(UpdatedIds(answer, Body::TEAM_UPDATE),
                           (std::vector<std::string>{pTower->UNIQUE_ID_STRING()}));
                 // The two are the seeded team 50 and the new tower team.
                 EXPECT_EQ(Teams(store).DIC_TEAM_INSTANCE_DATA().Size(), 2u) << "slots that are no object skipped";
               }},
              {"two edits of one kind: the later wins",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"1": {"TYPE":0,"CHAR_LIST":[2]}, "2": {"TYPE":0,"CHAR_LIST":[3]}}})",
               Result::SUCCESS,
               {Body::TEAM_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 // Members are replaced, not merged: the list goes from 1 to 2 to 3, and neither
                 // earlier member remains.
                 EXPECT_EQ(Teams(store).GetInstanceData(int64_t{50})->LIST_CHARACTER(), (std::vector<int64_t>{3}));
               }},
              {"an empty team", campaignTeam, R"({"TO_DICTIONARY_1": {"x": {}}})", Result::CONDITION_FAILED, {}, {}},
              {"members without a kind",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"1": {"CHAR_LIST":[2]}}})",
               Result::CONDITION_FAILED,
               {},
               {}},
              {"a kind that is none",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"1": {"TYPE":42,"CHAR_LIST":[2]}}})",
               Result::CONDITION_FAILED,
               {},
               {}},
              {"a kind written as text",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"1": {"TYPE":"0","CHAR_LIST":[2]}}})",
               Result::CONDITION_FAILED,
               {},
               {}},
              {"a kind without members",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"1": {"TYPE":0}}})",
               Result::CONDITION_FAILED,
               {},
               {}},
              {"only zero members",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"1": {"TYPE":0,"CHAR_LIST":[0]}}})",
               Result::CONDITION_FAILED,
               {},
               {}},
              {"a good edit beside a bad one changes nothing either",
               campaignTeam,
               R"({"TO_DICTIONARY_1": {"1": {"TYPE":600,"CHAR_LIST":[2]}, "2": {"TYPE":0,"CHAR_LIST":[]}}})",
               Result::CONDITION_FAILED,
               {},
               {}},
              {"no body changes nothing",
               campaignTeam,
               "{}",
               Result::SUCCESS,
               {Body::TEAM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 // The section is still present in the answer, just without ids, and the seeded
                 // team keeps its one member.
                 EXPECT_TRUE(UpdatedIds(answer, Body::TEAM_UPDATE).empty());
                 EXPECT_EQ(Teams(store).GetInstanceData(int64_t{50})->CHARACTER_COUNT(), 1);
               }},
          });
}

// The number sent is the kind, not a team id: 1 finds team 50 with its two members, while 2 finds
// team 51, which has none and is refused just like a kind with no team.
TEST_F(TeamRequestsTest, TheCampaignFightsWithAStoredTeamThatHasMembers) {
  const auto teams = [](BaseDataBase& store) {
    Team(store, 50, Kind::E_TEAM_INSTANCE_TYPE_2, {1, 2});
    Team(store, 51, Kind::E_TEAM_INSTANCE_TYPE_3, {});
    // Starting from 0 with the flag cleared makes the 1 checked below a real change, and leaves
    // the request as the only reason for the manager to appear in the answer.
    Stages(store).CAMPAIGN_TEAM_INSTANCE_TYPE(0);
    Stages(store).MODIFIER(false);
  };
  RunRows(Msg::TEAM_CAMPAIGN_SELECT,
          {
              {"a team with members",
               teams,
               R"({"INT_DATA_1": {"INT": 1}})",
               Result::SUCCESS,
               {Body::STAGE_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(Stages(store).CAMPAIGN_TEAM_INSTANCE_TYPE(), 1);
                 const json::NodePtr manager = Section(answer, Body::STAGE_UPDATE)->Get("MANAGER");
                 ASSERT_TRUE(manager);
                 // The whole text is compared, so an extra field in the manager's part would fail
                 // too.
                 EXPECT_EQ(manager->ToString(), R"({"CAMPAIGN_TEAM":1})");
               }},
              {"an empty team", teams, R"({"INT_DATA_1": {"INT": 2}})", Result::UNKNOWN_TEAM, {}, nullptr},
              {"no team of the kind", teams, R"({"INT_DATA_1": {"INT": 100}})", Result::UNKNOWN_TEAM, {}, nullptr},
              {"no kind is kind 0, which has no team", teams, "{}", Result::UNKNOWN_TEAM, {}, nullptr},
          });
}

// The request must carry exactly one preset bit, from 1 for EQUIP_1 to 512 for EQUIP_10. That
// rules out 0, a sum such as 3, and 1024, the next bit up.
TEST_F(TeamRequestsTest, APresetIsNamedOnlyWhenItIsOneOfTheTen) {
  const auto named = [](BaseDataBase& store) {
    ItemInstanceManager* pItems = store.GetManager<ItemInstanceManager>();
    pItems->SetStorageTypeName(eItemStorageType::EQUIP_2, "Boss");
    // Without this the seeded name would still count as unsent, and the rows that expect no
    // manager in the answer would fail.
    pItems->MODIFIER(false);
  };
  // Gives null both when the section is missing and when it holds no manager. The checks capture
  // this lambda by value, so they don't depend on the local variable.
  const auto managerOf = [](const json::NodePtr& answer) {
    const json::NodePtr section = Section(answer, Body::ITEM_UPDATE);
    return section ? section->Get("MANAGER") : nullptr;
  };
  RunRows(
      Msg::PRESET_NAME_CHANGE,
      {
          {"a new name",
           named,
           R"({"STRING_DATA_1": {"STRING": "Farm"}, "INT_DATA_1": {"INT": 512}})",
           Result::SUCCESS,
           {Body::ITEM_UPDATE},
           [managerOf](const json::NodePtr& answer, BaseDataBase& store) {
             // 512 is 1 << 9, hence the tenth preset.
             EXPECT_EQ(store.GetManager<ItemInstanceManager>()->GetStorageTypeName(eItemStorageType::EQUIP_10), "Farm");
             ASSERT_TRUE(managerOf(answer));
             // One new name brings the full set of stored names, so the untouched "Boss" is sent
             // along with "Farm".
             EXPECT_EQ(managerOf(answer)->ToString(), R"({"EQUIP_2":"Boss","EQUIP_10":"Farm"})");
           }},
          {"the stored name again",
           named,
           R"({"STRING_DATA_1": {"STRING": "Boss"}, "INT_DATA_1": {"INT": 2}})",
           Result::SUCCESS,
           {Body::ITEM_UPDATE},
           [managerOf](const json::NodePtr& answer, BaseDataBase&) { EXPECT_FALSE(managerOf(answer)); }},
          {"an empty name",
           named,
           R"({"INT_DATA_1": {"INT": 2}})",
           Result::SUCCESS,
           {Body::ITEM_UPDATE},
           [managerOf](const json::NodePtr& answer, BaseDataBase& store) {
             // A request without a string reads as an empty name. It succeeds but is ignored, so
             // it can't be used to erase a stored name.
             EXPECT_FALSE(managerOf(answer));
             EXPECT_EQ(store.GetManager<ItemInstanceManager>()->GetStorageTypeName(eItemStorageType::EQUIP_2), "Boss");
           }},
          {"no preset", named, R"({"STRING_DATA_1": {"STRING": "X"}})", Result::CONDITION_FAILED, {}, nullptr},
          {"the inventory",
           named,
           R"({"STRING_DATA_1": {"STRING": "X"}, "INT_DATA_1": {"INT": 0}})",
           Result::CONDITION_FAILED,
           {},
           nullptr},
          {"two presets at once",
           named,
           R"({"STRING_DATA_1": {"STRING": "X"}, "INT_DATA_1": {"INT": 3}})",
           Result::CONDITION_FAILED,
           {},
           nullptr},
          {"the costume bit",
           named,
           R"({"STRING_DATA_1": {"STRING": "X"}, "INT_DATA_1": {"INT": 1024}})",
           Result::CONDITION_FAILED,
           {},
           nullptr},
      });
}

// Keeps every request it is handed and answers none.
class TeamRequestsRecordingServer final : public VirtualServerManager {
 public:
  // Type and body are pushed together, so the same index in both lists belongs to one request.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listType.push_back(eType);
    m_listBody.push_back(body);
  }
  std::vector<ePacketMessageType> m_listType;
  std::vector<json::NodePtr> m_listBody;
};

TEST_F(TeamRequestsTest, TheClientSendsChangedTeamsCampaignChoicesAndPresetNames) {
  ClientNetworkManager* pNet = ClientNetworkManager::Instance();
  auto pServer = std::make_unique<TeamRequestsRecordingServer>();
  // The reference is taken before the move, which empties pServer. It stays valid for as long as
  // the network manager holds the server.
  TeamRequestsRecordingServer& server = *pServer;
  pNet->m_VirtualServerManager = std::move(pServer);
  // In this mode the sends below go to the server just installed.
  pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);

  TeamInstanceData changed(10);
  changed.AddCharacter(4);
  TeamInstanceData unchanged(11);
  // A newly built team counts as changed, so the flag has to be lowered by hand to get one with
  // nothing to send.
  unchanged.MODIFIER(false);
  EXPECT_FALSE(pNet->SendTeamInstanceUpdate({}, {}));
  EXPECT_TRUE(server.m_listType.empty());
  // Of the three entries only team 10 goes out: the unchanged team and the null pointer are passed
  // over. With nothing to send, as in the call above, the result is false and no message leaves.
  ASSERT_TRUE(pNet->SendTeamInstanceUpdate({&changed, &unchanged, nullptr}, {}));
  // The flag drops on sending, without waiting for an answer; the recording server never gives
  // one.
  EXPECT_FALSE(changed.MODIFIER());
  pNet->SendCampaignTeamSelect(2, {});
  // Preset 0 and an empty name are both dropped on the client, so of these three calls only "Raid"
  // reaches the server.
  pNet->SendPresetNameChange(0, "X", {});
  pNet->SendPresetNameChange(4, "", {});
  pNet->SendPresetNameChange(4, "Raid", {});

  // Stops the test on a mismatch, since the lines below index the first three bodies.
  ASSERT_EQ(server.m_listType,
            (std::vector<Msg>{Msg::TEAM_UPDATE, Msg::TEAM_CAMPAIGN_SELECT, Msg::PRESET_NAME_CHANGE}));
  // TYPE 0 and EQUIP 1 were never set here; they are what a new team starts with, the first kind
  // and the first preset.
  EXPECT_EQ(server.m_listBody[0]->ToString(),
            R"({"TO_DICTIONARY_1":{"10":{"ID":"10","TYPE":0,"EQUIP":1,"CHAR_LIST":[4]}}})");
  EXPECT_EQ(server.m_listBody[1]->ToString(), R"({"INT_DATA_1":{"INT":2}})");
  EXPECT_EQ(server.m_listBody[2]->ToString(), R"({"STRING_DATA_1":{"STRING":"Raid"},"INT_DATA_1":{"INT":4}})");
}

}  // namespace
