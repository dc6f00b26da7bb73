#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "data/DataFixture.h"
#include "platform/device/Files.h"
#include "social/ChatInfoManager.h"
#include "support/PackedContent.h"

namespace {

class ChatInfoManagerTest : public DataFixture {};

TEST_F(ChatInfoManagerTest, TheFirstInfoRowAndEveryBlockRowAreRead) {
  LoadTables({{"CHAT_INFO", R"({
      "CHAT_INFO":[7,{"MAX_REPORT_COUNT":5,"RETRY_REPORT_HOUR":24,"GM":["GM_VORNA"]},{"MAX_REPORT_COUNT":9}],
      "BLOCK":[{"START_BLOCK_NUM":1,"END_BLOCK_NUM":3,"BLOCK_MINUTE":60},null,{"START_BLOCK_NUM":4,"END_BLOCK_NUM":10}]})"}});
  const ChatInfoManager* pManager = ChatInfoManager::Instance();
  EXPECT_EQ(pManager->CHAT_INFO_DATA().MAX_REPORT_COUNT, 5);
  EXPECT_EQ(pManager->CHAT_INFO_DATA().RETRY_REPORT_HOUR, 24);
  EXPECT_EQ(pManager->CHAT_INFO_DATA().MAX_BLOCK_COUNT, 0);
  EXPECT_TRUE(pManager->IsGM("GM_VORNA"));
  EXPECT_FALSE(pManager->IsGM("gm_vorna"));
  ASSERT_EQ(pManager->LIST_BLOCK_INFO().size(), 2u);
  EXPECT_EQ(pManager->LIST_BLOCK_INFO()[0].BLOCK_MINUTE, 60);
  EXPECT_EQ(pManager->LIST_BLOCK_INFO()[1].BLOCK_MINUTE, 0);
}

TEST_F(ChatInfoManagerTest, ASheetThatIsNotAnArrayEndsTheReadAndIsLogged) {
  ChatInfoManager manager;
  manager._LoadChatInfo(
      R"({"BLOCK":[{"BLOCK_MINUTE":5}],"BROKEN":{},"CHAT_INFO":[{"MAX_REPORT_COUNT":5,"GM":["A"]}]})");
  EXPECT_EQ(manager.LIST_BLOCK_INFO().size(), 1u);
  EXPECT_EQ(manager.CHAT_INFO_DATA().MAX_REPORT_COUNT, 0);
  EXPECT_FALSE(manager.CHAT_INFO_DATA().LIST_GM.has_value());
  EXPECT_FALSE(manager.IsGM("A"));
  EXPECT_TRUE(LoggedContaining("BROKEN"));
}

// The game's own tables, as the build packs them.
TEST_F(ChatInfoManagerTest, ThePackedContentLoadsWithoutTableErrors) {
  ASSERT_TRUE(LoadPackedGameData());
  EXPECT_GT(ChatInfoManager::Instance()->CHAT_INFO_DATA().MAX_REPORT_COUNT, 0);
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
}

}  // namespace
