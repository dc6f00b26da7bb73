// The headless player in a guild, in the whole game against the local community server: once a
// run it attends what is open and makes a weapon chest from its first offer, as a new member
// would from the guild home's buttons.

#include <gtest/gtest.h>

#include <string>

#include "core/ui/eUIType.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildScreenFixture.h"

namespace {

class GameGuildRunTest : public GuildScreenFixture {};

TEST_F(GameGuildRunTest, TheHeadlessPlayerAttendsAndMakesAWeaponChestOnceARun) {
  m_PlayChoices.m_bGuild = true;
  PlayToTheStage();
  ASSERT_NE(Found("Runners", 0), 0);
  ASSERT_TRUE(WaitFor([&] { return PlayedStep("guild weapon chest:"); }, 6000)) << Lines();
  EXPECT_TRUE(PlayedStep("guild home: Lv. ")) << "opened from the quick menu" << Lines();
  EXPECT_TRUE(PlayedStep("guild attendance 1: ")) << "the all-day window" << Lines();
  EXPECT_FALSE(PlayedStep("guild weapon chest: no")) << Lines();
  EXPECT_FALSE(PlayedStep("guild run given up")) << Lines();
  const GuildInstanceData* pGuild = OwnGuild();
  ASSERT_NE(pGuild, nullptr);
  EXPECT_EQ(pGuild->DIC_GUILD_CHEST().Size(), 1u);
  const GuildMemberInstanceData* pOwn = Model().GetMemberData(m_lSelf);
  EXPECT_TRUE(pOwn && pOwn->IsCompleteAttend(eGuildFunctionType::ATTEND_1));

  // Once a run: nothing more is attended or made, and every guild popup is closed again.
  Wait(300);
  EXPECT_EQ(pGuild->DIC_GUILD_CHEST().Size(), 1u);
  for (const eUIType eType : {eUIType::Pf_Ui_Guild_Attendance_Popup, eUIType::Pf_Ui_Guild_Attendance_Reward_Popup,
                              eUIType::Pf_Ui_Guild_Weapon_Popup, eUIType::Pf_Ui_Guild_Weapon_Reward_Popup})
    EXPECT_EQ(ShownScreen(eType), nullptr) << ToString(eType);
}

}  // namespace
