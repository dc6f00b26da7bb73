// What the local game server's grants reach in the missions folder: the mailbox (the mail record's
// store form, the time left that answers add to it, the stored form read back) and the drop event.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemInstanceManager.h"
#include "missions/MissionsRegistration.h"
#include "missions/PostBoxInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"
#include "support/TempFolder.h"

namespace {

class MissionsGrantLinksTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // The remote log keeps its lines in the data folder when no account server is set.
    m_pDevice->m_strDataPath = m_folder.Path();
    LoadTables(
        {{VornaString::ITEM_TEMPLATE, R"({"S": {"GOLD": {"TYPE": 1001}, "EVENT_ITEM": {"TYPE": 1005}}})"},
         {"GAME_EVENT_DATA", R"({"DROP": [{"STRING_TABLE": "EVT", "TARGET": 1, "REWARD_TKEY": "EVENT_ITEM"}]})"}});
    RegisterMissionsInstanceTypes();
    m_pStore = std::make_unique<BaseDataBase>();
    m_pStore->InitData();
  }
  PostBoxInstanceManager& PostBox() { return *m_pStore->GetManager<PostBoxInstanceManager>(); }
  static int64_t Now() { return VornaTimeManager::Instance()->CURRENT_TICKS(); }

  TempFolder m_folder;
  std::unique_ptr<BaseDataBase> m_pStore;
};

TEST_F(MissionsGrantLinksTest, APostedMailGoesOutWithTheAnswerAndTheTimeLeftOnIt) {
  ASSERT_NE(m_pStore->GetManager<PostBoxInstanceManager>(), nullptr);
  PacketChangeSet changes(*m_pStore);
  ServerGrants(changes).PushPostBox("Title", "Desc", ePostRewardType::TOMB, "TOMB_1", 2);
  ASSERT_EQ(PostBox().GetInstanceDataList().size(), 1u);
  const PostBoxInstanceData& mail = *PostBox().DIC_POSTBOX_INSTANCE_DATA().begin()->second;
  EXPECT_TRUE(mail.MODIFIER());
  EXPECT_EQ(mail.DATE_TO_DELETE(), Now() + 14 * ServerGrants::kTicksPerDay);

  const json::NodePtr answer = json::Node::MakeObject();
  changes.WriteAnswer(answer);
  const json::NodePtr update = answer->Get("POSTBOX_UPDATE")->Get(BaseInstanceManager::UPDATE_DATA);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->Get(mail.UNIQUE_ID_STRING())->ToString(),
            R"({"ID":")" + mail.UNIQUE_ID_STRING() +
                R"(","SENDER":"","TITLE":"Title","DESC":"Desc","REWARD_TYPE":1,"REWARD_TKEY":"TOMB_1",)"
                R"("REWARD_COUNT":2,"RECV":0,"DATE":)" +
                std::to_string(mail.DATE_TO_DELETE()) + R"(,"REST_DATE":)" +
                std::to_string(14 * ServerGrants::kTicksPerDay) + "}");
}

TEST_F(MissionsGrantLinksTest, AStoredMailReadsBackAndAPastDateLeavesNoTime) {
  PostBoxInstanceData* pMail = PostBox().AddInstanceData("T", "", 0, "GOLD", 2.5, 100);
  ASSERT_TRUE(pMail);
  pMail->RECV_COMPLETE(true);
  const std::string strStored = pMail->ToString();
  const int64_t lID = pMail->UNIQUE_ID();
  PostBox().RemoveInstanceData(lID);

  PostBoxInstanceData* pRead = PostBox().ReadData(strStored);
  ASSERT_TRUE(pRead);
  EXPECT_EQ(pRead->ToString(), strStored);
  EXPECT_FALSE(pRead->FRESH_DATA());
  EXPECT_EQ(PostBox().ToAnswerDictionary(*pRead)->Get("REST_DATE")->AsLong(), 0);

  // A damaged row reads as an empty mail instead of failing the load.
  EXPECT_TRUE(PostBox().ReadData(R"({"ID": "7", "REWARD_COUNT": "many", "DATE": [1]})"));
  EXPECT_EQ(PostBox().GetInstanceData(7)->REWARD_COUNT(), 0);
  EXPECT_FALSE(PostBox().ReadData(strStored)) << "an id held already";
}

TEST_F(MissionsGrantLinksTest, SkippedTimePaysTheDropEventInForce) {
  PacketChangeSet changes(*m_pStore);
  const json::NodePtr listReward = json::Node::MakeArray();
  ServerGrants(changes)._SkipReward(listReward, -1, 2.7, 0, -1, -1, 1);
  EXPECT_EQ(listReward->ToString(), R"([{"TYPE":3,"TKEY":"EVENT_ITEM","COUNT":"2"}])");
  EXPECT_EQ(m_pStore->GetManager<ItemInstanceManager>()->GetItemCount("EVENT_ITEM"), 2);
}

}  // namespace
