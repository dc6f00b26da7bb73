/*
 * Checks how the server's store of a player is put together: which managers it holds and in what
 * order, which packet sets it has, and how the log's target user follows its lifetime. The stores
 * are objects of the tests, while the manager makers, the log manager and the client's user are
 * shared through registries and singletons. Makers are registered before a store is constructed,
 * because construction is when the managers are made. InitData is a separate, later step, and the
 * packet sets exist only after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "buildings/BuildingsRegistration.h"
#include "core/VornaLogManager.h"
#include "data/CharacterInstanceManager.h"
#include "data/InstanceManagerRegistry.h"
#include "data/UserManager.h"
#include "modes/ModesRegistration.h"
#include "server/BaseDataBase.h"
#include "support/CoreFixture.h"

namespace {

// Stand-ins for the client-only managers of the guild and social folders.
template <int N>
class ClientOnlyManager : public BaseInstanceManager {};

class BaseDataBaseTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Each number makes a type of its own, so GetManager can tell the four apart.
    InstanceManagerRegistry::Register<ClientOnlyManager<1>>("GuildInstanceManager");
    InstanceManagerRegistry::Register<ClientOnlyManager<2>>("ArenaInstanceManager");
    InstanceManagerRegistry::Register<ClientOnlyManager<3>>("BreezeMissionInstanceManager");
    InstanceManagerRegistry::Register<ClientOnlyManager<4>>("ChatInfoInstanceManager");
  }
};

TEST_F(BaseDataBaseTest, TheStoreCopyHasNoClientOnlyManagers) {
  // InitData is not called here; the managers are there from construction.
  const BaseDataBase store;
  EXPECT_NE(store.GetManager<CharacterInstanceManager>(), nullptr);
  EXPECT_EQ(store.GetManager<ClientOnlyManager<1>>(), nullptr);
  EXPECT_EQ(store.GetManager<ClientOnlyManager<2>>(), nullptr);
  EXPECT_EQ(store.GetManager<ClientOnlyManager<3>>(), nullptr);
  EXPECT_EQ(store.GetManager<ClientOnlyManager<4>>(), nullptr);
  EXPECT_FALSE(store.DUPLICATE_LOGIN());

  UserData* pClient = UserManager::Instance()->GetUserData(1, true);
  EXPECT_NE(pClient->GetManager<ClientOnlyManager<1>>(), nullptr);
  EXPECT_NE(pClient->GetManager<ClientOnlyManager<4>>(), nullptr);
  // The four client-only managers must be the whole difference between the two copies.
  EXPECT_EQ(pClient->GetManagerData().size(), store.GetManagerData().size() + 4);
}

TEST_F(BaseDataBaseTest, TheRemoteLogFollowsTheStoresUserAndForgetsItWhenItGoes) {
  auto pStore = std::make_unique<BaseDataBase>("user-key");
  EXPECT_EQ(pStore->USER_INSTANCE().UNIQUE_STRING_ID(), "user-key");
  pStore->InitData();
  EXPECT_EQ(VornaLogManager::Instance()->TARGET_USER_DATA(), pStore.get());
  EXPECT_FALSE(pStore->Save());
  // The log manager holds a plain pointer to the store, so it must be cleared on destruction or it
  // would point at freed memory.
  pStore.reset();
  EXPECT_EQ(VornaLogManager::Instance()->TARGET_USER_DATA(), nullptr);
}

TEST_F(BaseDataBaseTest, InitDataGivesEveryMessageNumberItsSetAndTheManagersTheirOrder) {
  RegisterModesInstanceTypes();
  RegisterBuildingsInstanceTypes();
  BaseDataBase store;
  EXPECT_EQ(store.GetPacketData(ePacketMessageType::ECHO), nullptr);
  store.InitData();
  store.InitData();  // a second call keeps the sets
  EXPECT_EQ(store.PacketDataCount(), 1048u);
  EXPECT_NE(store.GetPacketData(static_cast<ePacketMessageType>(500)), nullptr);  // no type uses 500
  for (ePacketMessageType eType : {ePacketMessageType::NONE, ePacketMessageType::MAX}) {
    // Neither value has a set, so the number added here must be dropped without creating one.
    store.AddPacketInt(eType, ePacketBodyType::INT_DATA_1, 7);
    EXPECT_EQ(store.GetPacketData(eType), nullptr);
  }

  // The registered managers, in the order of the list; those not landed yet are left out, as are
  // those another test of the program switched off with a maker that makes nothing.
  std::vector<std::string> listExpected;
  for (std::string_view strName : UserData::GetManagerClassNames(eInstanceManagerUseTarget::SERVER)) {
    // A name counts when its maker really yields a manager, so each one is made once and thrown
    // away.
    if (InstanceManagerRegistry::Create(strName)) listExpected.emplace_back(strName);
  }
  EXPECT_EQ(UserData::GetManagerClassNames(eInstanceManagerUseTarget::SERVER).size(), 24u);
  std::vector<std::string> listMade;
  for (const BaseInstanceManager* pManager : store.GetManagerData()) {
    for (const std::string& strName : listExpected) {
      // The managers are matched by type: one is made for each expected name and compared with the
      // stored one. Names whose maker gives null were left out above, so the dereference below
      // holds. Going through references makes typeid report the derived type.
      const auto pProbe = InstanceManagerRegistry::Create(strName);
      const BaseInstanceManager& probe = *pProbe;
      if (typeid(probe) == typeid(*pManager)) listMade.push_back(strName);
    }
  }
  EXPECT_EQ(listMade, listExpected);
  // The side modes' and buildings' managers sit between the others at their places in the list.
  for (const char* pName :
       {"WraithInstanceManager", "AltarInstanceManager", "RefineryInstanceManager", "PetIncubatorInstanceManager",
        "WraithTowerInstanceManager", "DailyDungeonInstanceManager", "BattleSoulInstanceManager"}) {
    // A name without a maker would be missing from both lists, and the comparison above would
    // still pass. These names are therefore looked for one by one.
    EXPECT_NE(std::find(listMade.begin(), listMade.end(), pName), listMade.end()) << pName;
  }

  EXPECT_FALSE(store.ACCOUNT_VALID());
  EXPECT_FALSE(store.LOAD_COMPLETE());
  EXPECT_FALSE(store.DUPLICATE_LOGIN());
}

}  // namespace
