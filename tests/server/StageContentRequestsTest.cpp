// The stage requests of the local game server against the game's own tables, as the build packs
// them: a campaign is started, cleared, failed, jumped, set, fought in, reported and reborn.

#include <gtest/gtest.h>

#include <string>

#include "battle/BattleRegistration.h"
#include "data/ItemInstanceManager.h"
#include "growth/GrowthRegistration.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerHandlerTable.h"
#include "stage/StageInstanceManager.h"
#include "stage/StagePacketHandlers.h"
#include "stage/StageRegistration.h"
#include "support/PackedContent.h"

#ifdef VORNA_PACKED_CONTENT_DIR
namespace {

using Msg = ePacketMessageType;
using Result = ePacketResult;

class StageContentRequestsTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no request is
    // sent without the tables.
    ASSERT_TRUE(LoadPackedGameData());
    RegisterBattleInstanceTypes();
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    PacketHandlerRegistry::AddList(GetStagePacketHandlers());
    MakeServer(true);
  }
  // A missing answer fails the expectation with the body as its message and comes back as
  // UNSERVED_REQUEST, so ResultOf never gets an empty node and a caller expecting SUCCESS fails
  // too.
  Result Request(Msg eType, const std::string& strBody) {
    const json::NodePtr answer = Send(eType, json::Parse(strBody).m_Node);
    EXPECT_TRUE(answer) << strBody;
    return answer ? ResultOf(answer) : Result::UNSERVED_REQUEST;
  }
  // The third slot is the number of stages for a jump and the target stage for a set; the start,
  // clear and failure pass 0.
  static std::string Ints(int32_t nEpisode, int32_t nAct, int32_t nThird) {
    return R"({"INT_DATA_1":{"INT":)" + std::to_string(nEpisode) + R"(},"INT_DATA_2":{"INT":)" + std::to_string(nAct) +
           R"(},"INT_DATA_3":{"INT":)" + std::to_string(nThird) + "}}";
  }
};

// All requests share one store, so their order matters: the start makes the record that the later
// ones work on, which is why only the start is an ASSERT.
TEST_F(StageContentRequestsTest, ACampaignRunsThroughEveryStageRequestWithTheGamesTables) {
  ASSERT_EQ(Request(Msg::STAGE_START, Ints(1, 1, 0)), Result::SUCCESS);
  EXPECT_EQ(Request(Msg::STAGE_END, Ints(1, 1, 0)), Result::SUCCESS);
  EXPECT_EQ(Request(Msg::STAGE_FAILED, Ints(1, 1, 0)), Result::SUCCESS);
  EXPECT_EQ(Request(Msg::STAGE_JUMP, Ints(1, 1, 5)), Result::SUCCESS);
  EXPECT_EQ(Request(Msg::STAGE_SET, Ints(1, 1, 120)), Result::SUCCESS);
  EXPECT_EQ(
      Request(Msg::MONSTER_KILL,
              R"({"STRING_DATA_1":{"STRING":"MON_SKELETON_SWORD"},"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":1}})"),
      Result::SUCCESS);
  EXPECT_EQ(Request(Msg::PLAY_DATA, R"({"STRING_DATA_1":{"STRING":"{\"ELAPSED_TIME\":350000000}"}})"), Result::SUCCESS);
  // The pointer is kept across the rebirth below, so the last check also needs the rebirth to
  // change this record in place instead of replacing it.
  const StageInstanceData* pRecord = Store().GetManager<StageInstanceManager>()->GetStageInstanceData(1, 1);
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->CURRENT_STAGE(), 120);
  // Past the game's rebirth stage, the free rebirth restarts the campaign.
  EXPECT_EQ(Request(Msg::REBIRTH, R"({"INT_DATA_1":{"INT":0}})"), Result::SUCCESS);
  EXPECT_LT(pRecord->CURRENT_STAGE(), 120);
}

}  // namespace
#endif
