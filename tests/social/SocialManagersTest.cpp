#include <gtest/gtest.h>

#include "core/VornaTimeManager.h"
#include "data/InstanceManagerRegistry.h"
#include "data/UserData.h"
#include "social/ArenaInstanceManager.h"
#include "social/SocialRegistration.h"
#include "support/CoreFixture.h"

namespace {

class SocialManagersTest : public CoreFixture {};

// The kinds are the store's path segments, so each manager must answer its own.
TEST_F(SocialManagersTest, TheRegistrationMakesEveryManagerWithItsKinds) {
  RegisterSocialInstanceTypes();
  struct stCase {
    const char* m_pName;
    eInstanceManagerType m_eManager;
    eInstanceDataType m_eData;
  };
  for (const stCase& c : {
           stCase{"ArenaInstanceManager", eInstanceManagerType::NONE, eInstanceDataType::NONE},
           {"ChatInfoInstanceManager", eInstanceManagerType::CHAT_INFO_MANAGER, eInstanceDataType::CHAT_INFO_DATA},
       }) {
    const auto pManager = InstanceManagerRegistry::Create(c.m_pName);
    ASSERT_NE(pManager, nullptr) << c.m_pName;
    EXPECT_EQ(pManager->MANAGER_TYPE(), c.m_eManager) << c.m_pName;
    EXPECT_EQ(pManager->INSTANCE_DATA_TYPE(), c.m_eData) << c.m_pName;
  }
}

// The request layer asks for the league state only once the retry tick has passed, and sends the
// arena team only for a player whose own profile is held.
TEST_F(SocialManagersTest, ArenaRetryTickAndTheOwnProfile) {
  UserData user;
  user.USER_INSTANCE().USER_ID(7);
  EXPECT_EQ(user.GetArenaRecords(), nullptr);
  EXPECT_EQ(user.GetMyArenaData(), nullptr);

  auto* pArena = user.AddManager<ArenaInstanceManager>(eInstanceManagerUseTarget::CLIENT);
  ASSERT_EQ(user.GetArenaRecords(), pArena);
  EXPECT_EQ(pArena->TRY_REQUEST_TICKS(), 0);
  pArena->DelayLeagueStateRequest();
  EXPECT_EQ(pArena->TRY_REQUEST_TICKS(), VornaTimeManager::Instance()->CURRENT_TICKS() + 300'000'000);

  ArenaInstanceData* pOther = pArena->AddArenaInstanceData(8);
  EXPECT_EQ(pArena->AddArenaInstanceData(8), pOther);
  EXPECT_EQ(user.GetMyArenaData(), nullptr);
  ArenaInstanceData* pMine = pArena->AddArenaInstanceData(7);
  EXPECT_EQ(user.GetMyArenaData(), pMine);
  EXPECT_EQ(pMine->UNIQUE_ID(), 7);
}

}  // namespace
