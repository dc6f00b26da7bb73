// The chat refreshes after a chat switch changed: the world lines go, and an empty line is
// announced, only when the chat is switched off and the refresh is not forced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/device/Preferences.h"
#include "social/ChatMessageManager.h"
#include "support/CoreFixture.h"

namespace {

class ChatRefreshTest : public CoreFixture {};

TEST_F(ChatRefreshTest, OnlyAnUnforcedRefreshWithTheChatOffClearsAndAnnouncesAnEmptyLine) {
  ChatMessageManager* pChat = ChatMessageManager::Instance();
  std::vector<std::string> listWorld;
  std::vector<std::string> listGuild;
  pChat->ACTION_ADD.Add(
      ChatMessageManager::ChatAction::Item([&](const stChatMessageData& line) { listWorld.push_back(line.MESSAGE); }));
  pChat->ACTION_GUILD_ADD.Add(
      ChatMessageManager::ChatAction::Item([&](const stChatMessageData& line) { listGuild.push_back(line.MESSAGE); }));
  pChat->AddMessage({"Ann", "hello", ""});
  listWorld.clear();

  pChat->RefreshChat(false);
  pChat->RefreshGuildChat(false);
  EXPECT_EQ(pChat->LIST_MESSAGE_DATA().size(), 1u) << "the chat is on";
  platform::Services::Prefs().SetInt("CHAT_OFF", 1);
  platform::Services::Prefs().SetInt("GUILD_CHAT_OFF", 1);
  pChat->RefreshChat(true);
  pChat->RefreshGuildChat(true);
  EXPECT_EQ(pChat->LIST_MESSAGE_DATA().size(), 1u) << "forced";
  EXPECT_TRUE(listWorld.empty());
  EXPECT_TRUE(listGuild.empty());

  pChat->RefreshChat(false);
  pChat->RefreshGuildChat(false);
  EXPECT_TRUE(pChat->LIST_MESSAGE_DATA().empty());
  EXPECT_EQ(listWorld, std::vector<std::string>{""});
  EXPECT_EQ(listGuild, std::vector<std::string>{""});
}

}  // namespace
