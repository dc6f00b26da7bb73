// The daily guild attendance as a member uses it, against the local community server over the
// loopback WebSocket: the three windows by the server clock, the paid third one, the day change,
// the reward popup, and a window the rules give no row for.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GuildCommunityScreenFixture.h"
#include "core/VornaGlobal.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/eUIType.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceManager.h"
#include "guild/GuildTemplateManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/UI_Reward_Wealth_GridItem.h"
#include "screens/guild/UI_Guild_Attend_Main.h"
#include "server/ClientNetworkManager.h"
#include "server/VirtualServerManager.h"

namespace {

using engine::GameObject;

constexpr int64_t kAttendUser = 6464;
// Clock values are counted in ticks of which a minute holds 600'000'000 and an hour sixty times
// that, so 19:00 is kAttendMidnight plus 19 of these.
constexpr int64_t kAttendHour = 36'000'000'000;
constexpr int64_t kAttendDay = 24 * kAttendHour;
// A day's 00:00 UTC.
constexpr int64_t kAttendMidnight = 638'700'000'000'000'000 - 638'700'000'000'000'000 % kAttendDay;

// Runs the attendance popups for a player who already has a guild. The base fixture calls
// SetUpScreens from its SetUp, before the UI manager exists, and the guild is founded once the
// server link is logged in.
class GuildAttendScreenTest : public GuildCommunityScreenFixture {
 protected:
  // A start time other than zero makes the game's clock and the community server's stand still at
  // 19:00 until SetNow moves both.
  GuildAttendScreenTest() : GuildCommunityScreenFixture(kAttendUser, kAttendMidnight + 19 * kAttendHour) {}
  void SetUpScreens() override {
    RegisterGuildAttendTemplates();
    UI_Reward_Wealth_GridItem::RegisterTemplate();
    std::vector<assets::stAssetEntry> listUI{{"ui", assets::eAssetType::Text},
                                             {UI_Reward_Wealth_GridItem::kTemplateName, assets::eAssetType::Template}};
    // The popups are listed under the text of their eUIType, the grid row under its own template
    // name.
    for (const eUIType eType : {eUIType::Pf_Ui_Guild_Attendance_Popup, eUIType::Pf_Ui_Guild_Attendance_Reward_Popup})
      listUI.push_back({std::string(ToString(eType)), assets::eAssetType::Template});
    assets::AssetBundleManager::SetManifest({"ui", "icon"});
    assets::AssetBundleManager::AddBundle("ui", listUI);
    assets::AssetBundleManager::AddBundle("icon", {{"icon", assets::eAssetType::Text}});
  }
  void SetUp() override {
    GuildCommunityScreenFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function. Without this check the
    // founding would go on with m_pServer possibly still null.
    if (HasFatalFailure()) return;
    FoundOwnGuild("Larks");
  }
  // Returns null when the popup was not made or is already being destroyed, so callers assert on
  // the result before using it.
  UI_Guild_Attend_Main* OpenAttend() {
    m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Attendance_Popup, nullptr, false);
    Frames(1);
    return Shown<UI_Guild_Attend_Main>(eUIType::Pf_Ui_Guild_Attendance_Popup);
  }
  // Each window: "+" usable, "-" not, then "*" when attended today.
  static std::string Buttons(const UI_Guild_Attend_Main& popup) {
    std::string strMarks;
    for (size_t n = 0; n < UI_Guild_Attend_Main::kAttendCount; ++n) {
      strMarks += popup.m_arrAttendButton[n]->IsInteractable() ? '+' : '-';
      if (popup.m_arrAttendCompleteObject[n]->ActiveSelf()) strMarks += '*';
      // One of the two marks must be showing and the other hidden. The check is not fatal, so the
      // string is still built and compared.
      EXPECT_NE(popup.m_arrAttendCompleteObject[n]->ActiveSelf(), popup.m_arrAttendInCompleteObject[n]->ActiveSelf());
    }
    return strMarks;
  }
  // The client and the local game server hold separate item stores, so the caller picks which one
  // receives the items.
  static void Give(ItemInstanceManager& items, const std::string& strKey, double dCount) {
    ASSERT_TRUE(items.IncreaseItem(strKey, dCount));
  }
};

TEST_F(GuildAttendScreenTest, WindowsOpenByTheServerClockAndTheThirdNeedsItsCost) {
  EXPECT_EQ(UI_Guild_Attend_Main::AttendTimeText(0, 0), "00:00 ~ 00:00");
  // The braces make the product 64-bit: 30 * 600'000'000 is 18'000'000'000, more than a 32-bit int
  // holds.
  EXPECT_EQ(UI_Guild_Attend_Main::AttendTimeText(12 * kAttendHour, 14 * kAttendHour + 30 * int64_t{600'000'000}),
            "12:00 ~ 14:30");

  // 19:00: the all-day window and the evening one are open; the evening one lacks its cost.
  const GuildFunctionData* pBonus =
      GuildTemplateManager::Instance()->GetGuildFunctionData(eGuildFunctionType::ATTEND_3);
  ASSERT_NE(pBonus, nullptr);
  auto* pClient = UserManager::Instance()->GetSelf()->GetManager<ItemInstanceManager>();
  auto* pServer = m_pServer->DATABASE()->GetManager<ItemInstanceManager>();
  Give(*pClient, pBonus->REQUIRE_ITEM_TKEY, pBonus->REQUIRE_ITEM_COUNT - 1);
  UI_Guild_Attend_Main* pPopup = OpenAttend();
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(pPopup->m_arrAttendTimeLabel[0]->Text(), "00:00 ~ 00:00");
  // The hours come from the content table, so only their shape is checked; regex_match needs the
  // whole label to fit.
  EXPECT_TRUE(std::regex_match(pPopup->m_arrAttendTimeLabel[2]->Text(), std::regex(R"(\d\d:\d\d ~ \d\d:\d\d)")));
  EXPECT_EQ(Buttons(*pPopup), "+--") << "one short: the third is closed though its window is open";
  EXPECT_EQ(pPopup->m_BonusAttendRequireCount->GetColor(), VornaGlobal::GetFailedColor());
  Give(*pClient, pBonus->REQUIRE_ITEM_TKEY, 1);
  // The client's count decides what the popup shows, while the cost is taken from the server's
  // store. The server gets exactly one payment, so the zero checked after the evening attendance
  // means it was charged once.
  Give(*pServer, pBonus->REQUIRE_ITEM_TKEY, pBonus->REQUIRE_ITEM_COUNT);
  pPopup->Refresh();
  EXPECT_EQ(Buttons(*pPopup), "+-+");
  EXPECT_EQ(pPopup->m_BonusAttendRequireCount->GetColor(), VornaGlobal::GetSuccessColor());

  // Attending: the reward popup lists what the answer gave, in its order.
  ASSERT_TRUE(Click(*pPopup->GetGameObject(), "Attend_0/Btn_Attend"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_ATTEND));
  Frames(1);
  auto* pReward = Shown<UI_Guild_Attend_Reward_Main>(eUIType::Pf_Ui_Guild_Attendance_Reward_Popup);
  ASSERT_NE(pReward, nullptr);
  ASSERT_TRUE(pReward->ARR_REWARD() && pReward->ARR_REWARD()->IsArray());
  EXPECT_EQ(pReward->LIST_GRID_ITEM().size(), pReward->ARR_REWARD()->Size());
  EXPECT_FALSE(pReward->LIST_GRID_ITEM().empty());
  EXPECT_EQ(pPopup->REWARD(), pReward->ARR_REWARD());
  // Read window by window: the first is closed and attended, the second closed, the third still
  // usable.
  EXPECT_EQ(Buttons(*pPopup), "-*-+");
  // Closed here so that finding no reward popup after the refusal below means that no new one was
  // opened.
  pReward->OnClickExit();
  Frames(1);

  // A refusal only refreshes: the noon window is closed at 19:00.
  pPopup->OnClickAttend(1);
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_ATTEND));
  Frames(1);
  EXPECT_EQ(Shown<UI_Guild_Attend_Reward_Main>(eUIType::Pf_Ui_Guild_Attendance_Reward_Popup), nullptr);

  // The next server day the first window opens again; the evening one is paid and attended.
  ASSERT_TRUE(Click(*pPopup->GetGameObject(), "Attend_2/Btn_Attend"));
  ASSERT_TRUE(Settle(ePacketMessageType::GUILD_ATTEND));
  EXPECT_EQ(pServer->GetItemCount(pBonus->REQUIRE_ITEM_TKEY), 0) << "the cost was taken";
  EXPECT_EQ(Buttons(*pPopup), "-*--*");
  // 08:00 on the following day, set on both clocks. Yesterday's two stars must be gone, leaving
  // only the first window usable.
  SetNow(kAttendMidnight + kAttendDay + 8 * kAttendHour);
  pPopup->Refresh();
  EXPECT_EQ(Buttons(*pPopup), "+--");
}

TEST_F(GuildAttendScreenTest, TheRewardPopupShowsTheRowsItIsGivenAndNoneForNoList) {
  m_pUI->MakeUI(eUIType::Pf_Ui_Priority_2, eUIType::Pf_Ui_Guild_Attendance_Reward_Popup, nullptr, false);
  Frames(1);
  auto* pReward = Shown<UI_Guild_Attend_Reward_Main>(eUIType::Pf_Ui_Guild_Attendance_Reward_Popup);
  ASSERT_NE(pReward, nullptr);
  // An empty array, an object instead of an array, and an array whose number and null must be
  // skipped, leaving one row.
  for (const char* szList : {"[]", "{}", R"([{"TYPE":1,"TEMPLATE":"GUILD_EXP","COUNT":10},5,null])"}) {
    SCOPED_TRACE(szList);
    pReward->ARR_REWARD(json::Parse(szList).m_Node);
    pReward->Refresh();
    // Length tells the cases apart: the first two texts have 2 characters and expect no row, the
    // long one expects one.
    EXPECT_EQ(pReward->LIST_GRID_ITEM().size(), std::string(szList).size() > 4 ? 1u : 0u);
  }
  // The last list left one row behind, so a null list must also clear what was shown before.
  pReward->ARR_REWARD(nullptr);
  pReward->Refresh();
  EXPECT_TRUE(pReward->LIST_GRID_ITEM().empty());
}

// Rules without a row for the noon window.
class GuildAttendMissingRowTest : public GuildAttendScreenTest {
 protected:
  // The base fixture calls this for each table before packing it, and loads the same packed text
  // into the game and the community server, so the row is absent on both sides.
  void EditTable(const std::string& strKey, std::string& strText) override {
    if (strKey != "GUILD_TEMPLATE") return;
    // Matches from the opening brace to the first closing one, so the row must begin with TYPE and
    // hold no nested object. The comma after it is removed too, which keeps the remaining list
    // valid.
    const std::regex noon(R"(\{\s*"TYPE":\s*"ATTEND_2"[^}]*\},?)");
    // Stops the set-up if the table's layout no longer fits the pattern; otherwise the replacement
    // would silently change nothing.
    ASSERT_TRUE(std::regex_search(strText, noon));
    strText = std::regex_replace(strText, noon, "");
  }
};

TEST_F(GuildAttendMissingRowTest, AWindowWithoutARowShowsClosed) {
  ASSERT_EQ(GuildTemplateManager::Instance()->GetGuildFunctionData(eGuildFunctionType::ATTEND_2), nullptr);
  // The clock is moved before the popup is made, so its first drawing already uses 13:00.
  SetNow(kAttendMidnight + 13 * kAttendHour);
  UI_Guild_Attend_Main* pPopup = OpenAttend();
  ASSERT_NE(pPopup, nullptr);
  EXPECT_FALSE(pPopup->m_arrAttendButton[1]->IsInteractable());
  EXPECT_EQ(pPopup->m_arrAttendTimeLabel[1]->Text(), "");
  EXPECT_TRUE(pPopup->m_arrAttendInCompleteObject[1]->ActiveSelf());
  EXPECT_FALSE(pPopup->m_arrAttendCompleteObject[1]->ActiveSelf());
  EXPECT_TRUE(pPopup->m_arrAttendButton[0]->IsInteractable()) << "the others as usual";
}

}  // namespace
