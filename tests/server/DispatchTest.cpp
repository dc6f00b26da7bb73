#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "account/AutoLevelUpPacketHandlers.h"
#include "account/WithDrawPacketHandler.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "data/InstanceManagerRegistry.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "guild/GuildPacketHandlers.h"
#include "platform/common/DateTime.h"
#include "platform/engine/GameObject.h"
#include "server/PacketTableFixture.h"
#include "server/VirtualServerBodyMaker.h"
#include "server/VirtualServerHandlerTable.h"
#include "shop/ShopPacketHandlers.h"
#include "shop/ShopRegistration.h"

namespace {

using Msg = ePacketMessageType;
using Body = ePacketBodyType;
using Result = ePacketResult;

const int64_t kNow = DateTime::FromDate(2024, 3, 10, 15).Ticks();

// A stand-in of the missions folder's manager, found by its kind as the server finds it.
class MissionStandIn : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::MISSION_MANAGER; }
};

class CountingPortraitPass final : public IPortraitMissionPass {
 public:
  explicit CountingPortraitPass(int* pCount) : m_pCount(pCount) {}
  void PayCompletedPortraits(BaseDataBase& store) override {
    (void)store;
    ++*m_pCount;
  }

 private:
  int* m_pCount;
};

// Changes one account field: shows that a served feature entry replaces the refusal.
struct stRenameForTest {
  struct stPlan {
    std::string m_strName;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_strName = request.m_Data.GetString(Body::STRING_DATA_1);
    return plan.m_strName.empty() ? Result::CONDITION_FAILED : Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    request.m_User.USER_INSTANCE().NICK_NAME(plan.m_strName);
    changes.TouchAccount();
  }
};

class DispatchTest : public PacketTableFixture {
 protected:
  void SetUp() override {
    PacketTableFixture::SetUp();
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"GOLD": {"TYPE": 1001}, "GEM": {"TYPE": 1002}}})"}});
    ItemTemplateManager::Instance();
    VornaTimeManager::Instance()->_RefreshTime(kNow);
    MakeServer(true);
  }
  static std::string Slots(const std::string& strKey, const std::string& strCount) {
    return R"({"STRING_DATA_1": {"STRING": ")" + strKey + R"("}, "DOUBLE_DATA_1": {"DOUBLE": )" + strCount + "}}";
  }
  static void Give(BaseDataBase& store, const char* pKey, double dCount) {
    ItemInstanceManager* pItems = store.GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pItems->IncreaseItem(pKey, dCount));
    pItems->GetItem(std::string_view(pKey))->MODIFIER(false);
    pItems->MODIFIER(false);
  }
};

TEST_F(DispatchTest, TheTableServesEveryTypeOnceAndNothingElse) {
  const std::vector<stHandlerTableRow>& listRow = GetHandlerTable();
  ASSERT_EQ(listRow.size(), 147u);
  std::set<int> setNumber;
  for (const stHandlerTableRow& row : listRow) {
    const int nType = static_cast<int>(row.m_eType);
    EXPECT_TRUE(setNumber.insert(nType).second) << nType;
    EXPECT_FALSE(nType >= 106 && nType <= 999) << nType;
    // Only guild, arena, the account's own and the battle-soul enemy requests travel on.
    if (row.m_eForward != eCommunityPacketType::NONE) {
      EXPECT_TRUE(nType >= 1000 || nType == 96 || nType == 99 || nType == 101);
    }
  }
  for (int nType : {0, 1, 5, 8, 57, 59, 76, 85, 1049}) EXPECT_EQ(setNumber.count(nType), 0u) << nType;
  EXPECT_EQ(m_pServer->HandlerCount(), 147u);
  EXPECT_FALSE(m_pServer->HasHandler(Msg::PING));

  // A second handler for a type is refused and the first stays.
  EXPECT_FALSE(m_pServer->_AddHandler(Msg::ECHO, std::make_shared<UnservedPacketHandler>()));
  EXPECT_TRUE(Send(Msg::ECHO, nullptr));
  EXPECT_EQ(ResultOf(Send(Msg::ECHO, nullptr)), Result::SUCCESS);
}

TEST_F(DispatchTest, PlayerBuildsDoNotServeTheMaintenanceRequests) {
  MakeServer(false);
  EXPECT_EQ(m_pServer->HandlerCount(), 144u);
  Give(Store(), "GOLD", 10);
  const std::string strBefore = Snapshot(Store());
  for (Msg eType : {Msg::ADMIN_ADD_ITEM, Msg::ADMIN_DECREASE_ITEM, Msg::ADMIN_ADD_TOMB}) {
    EXPECT_FALSE(m_pServer->HasHandler(eType));
    EXPECT_FALSE(Send(eType, json::Parse(Slots("GOLD", "5")).m_Node));
  }
  EXPECT_EQ(Snapshot(Store()), strBefore);
}

TEST_F(DispatchTest, EveryHandlerSurvivesEmptyAndGarbageBodiesWithoutChangingARecord) {
  // The features' handlers that read these bodies, as the game serves them.
  RegisterShopInstanceTypes();
  PacketHandlerRegistry::AddList(GetShopPacketHandlers());
  PacketHandlerRegistry::AddList(GetWithDrawPacketHandlers());
  PacketHandlerRegistry::AddList(GetAutoLevelUpPacketHandlers());
  PacketHandlerRegistry::AddList(GetGuildPacketHandlers());
  MakeServer(true);
  Give(Store(), "GOLD", 10);
  const std::string strBefore = Snapshot(Store());
  const std::vector<std::string> listBody = {
      "",
      "{}",
      "[]",
      "\"text\"",
      "12",
      "null",
      R"({"STRING_DATA_1": 5, "LONG_DATA_1": "x", "INT_DATA_1": [], "DOUBLE_DATA_1": {"DOUBLE": "5"}})",
      R"({"TO_DICTIONARY_1": [1], "TO_ARRAY_1": {"ARRAY": {}}, "PACKET_RESULT": {"RESULT": 0}, "x": 1})",
      R"({"STRING_DATA_1": {"STRING": "GOLD"}, "DOUBLE_DATA_1": {"DOUBLE": -5}})",
      R"({"STRING_DATA_1": {"STRING": "GOLD"}, "DOUBLE_DATA_1": {"DOUBLE": [1e308]}})",
  };
  for (const stHandlerTableRow& row : GetHandlerTable()) {
    // Any text is a user id a login may load; the login has its own tests.
    if (row.m_eType == Msg::LOGIN) continue;
    for (const std::string& strBody : listBody) {
      SCOPED_TRACE(GetPacketMessageTypeName(row.m_eType) + " " + strBody);
      const json::NodePtr body = strBody.empty() ? nullptr : json::Parse(strBody).m_Node;
      const json::NodePtr answer = Send(row.m_eType, body);
      if (VirtualServerCommunity::IsForwarded(row.m_eType) ||
          (!answer && row.m_eForward != eCommunityPacketType::NONE)) {
        // Answered once the community server answers; no socket here, so the frame waits.
        EXPECT_FALSE(answer);
        EXPECT_EQ(Snapshot(Store()), strBefore);
        continue;
      }
      ASSERT_TRUE(answer);
      // A slot of the wrong shape reads as its default, which may be a valid request that finds
      // nothing to change; either way no record goes out.
      for (const VirtualServerBodyMaker::stSectionInfo& info : VirtualServerBodyMaker::GetSectionList()) {
        EXPECT_TRUE(UpdatedIds(answer, info.m_eSection).empty()) << answer->ToString();
      }
      EXPECT_EQ(Snapshot(Store()), strBefore);
    }
  }
}

TEST_F(DispatchTest, TypesWithoutAHandlerGetNoAnswerButStillDriveTheOfflineCheckAndASave) {
  engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
  for (int nType : {1, 0, 5, 106, 999, 1049, -3, 5000}) {
    SCOPED_TRACE(nType);
    MakeServer(true);
    Store().USER_INSTANCE().LAST_REQUEST_TICKS(0);
    const std::string strBefore = Snapshot(Store());
    m_pServer->ReceivedMessage(static_cast<Msg>(nType), json::Parse(R"({"INT_DATA_1": {"INT": 3}})").m_Node);
    EXPECT_TRUE(m_listAnswer.empty());
    // Before the login has loaded the store, nothing is touched and no save is scheduled.
    EXPECT_EQ(Snapshot(Store()), strBefore);
    EXPECT_FALSE(m_pServer->IsSavePending());

    m_pServer->m_bLoadComplete = true;
    m_pServer->ReceivedMessage(static_cast<Msg>(nType), nullptr);
    EXPECT_TRUE(m_listAnswer.empty());
    EXPECT_EQ(Store().USER_INSTANCE().LAST_REQUEST_TICKS(), kNow);
    EXPECT_TRUE(m_pServer->IsSavePending());
  }
}

TEST_F(DispatchTest, UnservedSubsystemsRefuseWithTheirOwnCode) {
  Give(Store(), "GOLD", 10);
  RunRows(Msg::CHARACTER_LEVEL_UP, {{"growth not served", nullptr, "{}", Result::UNSERVED_REQUEST, {}, nullptr}});
  RunRows(Msg::GUILD_MAKE, {{"community not served", nullptr, "", Result::UNSERVED_REQUEST, {}, nullptr}});
  // The login is served: one without a user id is refused with the user's code.
  RunRows(Msg::LOGIN, {{"login without a user", nullptr, "{}", Result::INVALID_USER, {}, nullptr}});
}

TEST_F(DispatchTest, EchoAnswersAnEmptyObject) {
  const json::NodePtr answer = Send(Msg::ECHO, json::Parse(R"({"STRING_DATA_1": {"STRING": "x"}})").m_Node);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ToString(), "{}");
  EXPECT_TRUE(Store().GetPacketData(Msg::ECHO)->IsEmpty());
}

TEST_F(DispatchTest, AdminAddItem) {
  auto gold = [](double dCount) {
    return [dCount](const json::NodePtr& answer, BaseDataBase& store) {
      const ItemInstanceManager* pItems = store.GetManager<ItemInstanceManager>();
      EXPECT_EQ(pItems->GetItemCount("GOLD"), dCount);
      const ItemInstanceData* pGold = pItems->GetItem(std::string_view("GOLD"));
      ASSERT_TRUE(pGold);
      EXPECT_EQ(UpdatedIds(answer, Body::ITEM_UPDATE), std::vector<std::string>{pGold->UNIQUE_ID_STRING()});
    };
  };
  auto owedGem = [](BaseDataBase& store) {
    ItemInstanceManager* pItems = store.GetManager<ItemInstanceManager>();
    ASSERT_TRUE(pItems->IncreaseItem("GEM", 1));  // still owed to the client
    ASSERT_TRUE(pItems->IncreaseItem("GOLD", 2));
    pItems->GetItem(std::string_view("GOLD"))->MODIFIER(false);
  };
  RunRows(Msg::ADMIN_ADD_ITEM,
          {
              {"new stack", nullptr, Slots("GOLD", "5"), Result::SUCCESS, {Body::ITEM_UPDATE}, gold(5)},
              // Only this request's record goes out; the gem owed from before waits for a later push.
              {"onto a stack", owedGem, Slots("GOLD", "5"), Result::SUCCESS, {Body::ITEM_UPDATE}, gold(7)},
              {"no template",
               nullptr,
               Slots("NOPE", "5"),
               Result::SUCCESS,
               {Body::ITEM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase&) {
                 EXPECT_TRUE(UpdatedIds(answer, Body::ITEM_UPDATE).empty());
               }},
              {"zero count", nullptr, Slots("GOLD", "0"), Result::CONDITION_FAILED, {}, nullptr},
              {"negative count", owedGem, Slots("GOLD", "-5"), Result::CONDITION_FAILED, {}, nullptr},
              {"count of the wrong type",
               nullptr,
               R"({"STRING_DATA_1": {"STRING": "GOLD"}, "DOUBLE_DATA_1": {"DOUBLE": [5]}})",
               Result::CONDITION_FAILED,
               {},
               nullptr},
              {"no count", nullptr, R"({"STRING_DATA_1": {"STRING": "GOLD"}})", Result::CONDITION_FAILED, {}, nullptr},
              {"not an object", owedGem, R"(["GOLD", 5])", Result::CONDITION_FAILED, {}, nullptr},
          });
}

TEST_F(DispatchTest, AdminDecreaseItem) {
  auto tenGold = [](BaseDataBase& store) { Give(store, "GOLD", 10); };
  RunRows(Msg::ADMIN_DECREASE_ITEM,
          {
              {"takes",
               tenGold,
               Slots("GOLD", "4"),
               Result::SUCCESS,
               {Body::ITEM_UPDATE},
               [](const json::NodePtr& answer, BaseDataBase& store) {
                 EXPECT_EQ(store.GetManager<ItemInstanceManager>()->GetItemCount("GOLD"), 6);
                 EXPECT_EQ(UpdatedIds(answer, Body::ITEM_UPDATE).size(), 1u);
               }},
              {"negative count", tenGold, Slots("GOLD", "-0.5"), Result::CONDITION_FAILED, {}, nullptr},
              {"no key",
               tenGold,
               R"({"DOUBLE_DATA_1": {"DOUBLE": 4}})",
               Result::SUCCESS,
               {Body::ITEM_UPDATE},
               [](const json::NodePtr&, BaseDataBase& store) {
                 EXPECT_EQ(store.GetManager<ItemInstanceManager>()->GetItemCount("GOLD"), 10);
               }},
          });
}

TEST_F(DispatchTest, FeatureListsServeTheirTypesOnceAndOnlyTableTypes) {
  PacketHandlerRegistry::AddList({
      {Msg::NICK_NAME_CHANGE, MakePacketHandler<stRenameForTest>()},
      {Msg::NICK_NAME_CHANGE, std::make_shared<UnservedPacketHandler>()},  // a second one is dropped
      {Msg::PING, MakePacketHandler<stRenameForTest>()},                   // not a served type
  });
  MakeServer(true);
  EXPECT_FALSE(m_pServer->HasHandler(Msg::PING));
  RunRows(Msg::NICK_NAME_CHANGE, {
                                     {"renames",
                                      nullptr,
                                      R"({"STRING_DATA_1": {"STRING": "Ada"}})",
                                      Result::SUCCESS,
                                      {Body::ACCOUNT_UPDATE},
                                      [](const json::NodePtr&, BaseDataBase& store) {
                                        EXPECT_EQ(store.USER_INSTANCE().NICK_NAME(), "Ada");
                                        EXPECT_FALSE(store.USER_INSTANCE().MODIFIER());
                                      }},
                                     {"no name", nullptr, "{}", Result::CONDITION_FAILED, {}, nullptr},
                                 });
}

TEST_F(DispatchTest, PortraitPassRunsAtMostOncePerThirtySecondsAndAlwaysPushes) {
  InstanceManagerRegistry::Register<MissionStandIn>("MissionInstanceManager");
  int nPasses = 0;
  VirtualServerManager::PortraitMissions::Register(std::make_unique<CountingPortraitPass>(&nPasses));
  MakeServer(true);  // its warm-up answer ran the first pass
  EXPECT_EQ(nPasses, 1);

  Give(Store(), "GOLD", 1);
  ItemInstanceManager* pItems = Store().GetManager<ItemInstanceManager>();
  ASSERT_TRUE(pItems->IncreaseItem("GEM", 1));  // owed to the client
  Send(Msg::ECHO, nullptr);
  EXPECT_EQ(nPasses, 1);
  VornaTimeManager::Instance()->_RefreshTime(kNow + VirtualServerManager::kPortraitCheckTicks - 1);
  Send(Msg::ECHO, nullptr);
  EXPECT_EQ(nPasses, 1);
  ASSERT_EQ(m_listAnswer.size(), 1u);

  VornaTimeManager::Instance()->_RefreshTime(kNow + VirtualServerManager::kPortraitCheckTicks);
  Send(Msg::ECHO, nullptr);
  EXPECT_EQ(nPasses, 2);
  ASSERT_EQ(m_listAnswer.size(), 2u);
  EXPECT_EQ(m_listAnswer[1].first, Msg::NONE);
  const json::NodePtr push = m_listAnswer[1].second;
  EXPECT_EQ(SectionsOf(push), (std::vector<ePacketBodyType>{Body::ITEM_UPDATE, Body::MISSION_UPDATE}));
  EXPECT_EQ(UpdatedIds(push, Body::ITEM_UPDATE),
            std::vector<std::string>{pItems->GetItem(std::string_view("GEM"))->UNIQUE_ID_STRING()});
}

TEST_F(DispatchTest, WithoutAMissionManagerThePortraitPassPushesNothing) {
  // The registry outlives the runtime reset: make sure no earlier case left a maker behind.
  InstanceManagerRegistry::Register("MissionInstanceManager", [] { return std::unique_ptr<BaseInstanceManager>(); });
  int nPasses = 0;
  VirtualServerManager::PortraitMissions::Register(std::make_unique<CountingPortraitPass>(&nPasses));
  MakeServer(true);
  VornaTimeManager::Instance()->_RefreshTime(kNow + VirtualServerManager::kPortraitCheckTicks);
  Send(Msg::ECHO, nullptr);
  EXPECT_EQ(nPasses, 0);
  ASSERT_EQ(m_listAnswer.size(), 1u);
  EXPECT_EQ(m_listAnswer[0].first, Msg::ECHO);
}

}  // namespace
