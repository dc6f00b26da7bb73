// The login's shop renewal compensation with the game's wiring: a product whose content version
// moved on since the player bought it pays its renewal reward once per purchase, and the records
// of products that left the table are dropped.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game/GameInstall.h"
#include "core/StateManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/DataFixture.h"
#include "data/ItemTemplateManager.h"
#include "platform/engine/GameObject.h"
#include "server/GrantLinks.h"
#include "server/VirtualServerManager.h"
#include "shop/ShopInstanceManager.h"
#include "shop/ShopTemplateManager.h"
#include "support/TempFolder.h"

namespace {

// Logs a virtual server in over hand-made shop records, then checks the mails and records that are
// left. The mailbox registered here copies each mail into a list the fixture owns, so rewards can
// be counted directly. Records go straight into the server database's shop manager before the
// login, which both pays and cleans up.
class RecordingMailbox final : public IGrantMailbox {
 public:
  explicit RecordingMailbox(std::vector<stPostBoxMail>& listMail) : m_listMail(listMail) {}
  json::NodePtr AddPostBox(PacketChangeSet&, const stPostBoxMail& mail) override {
    m_listMail.push_back(mail);
    return json::Node::MakeObject();
  }

 private:
  // A reference, because registering hands the mailbox itself away; the list must outlive its last
  // AddPostBox call.
  std::vector<stPostBoxMail>& m_listMail;
};

class LoginShopRenewalTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    m_pDevice->m_strDataPath = m_data.Path();
    InstallGame();
    GrantMailbox::Register(std::make_unique<RecordingMailbox>(m_listMail));
    // Both products stand at version 3, so a record at step 2 is one renewal behind.
    LoadTables({{VornaString::ITEM_TEMPLATE, R"({"S": {"GOLD": {"TYPE": 1001}}})"},
                {VornaString::SHOP_TEMPLATE,
                 R"({"S": {"P": {"BUY_TYPE": 0, "NAME": "P", "RENEWAL_VERSION": 3, "RENEWAL_REWARD_TKEY": "GOLD",
                                 "RENEWAL_REWARD_COUNT": 5},
                           "NO_REWARD": {"BUY_TYPE": 0, "RENEWAL_VERSION": 3}}})"}});
    ItemTemplateManager::Instance();
    ShopTemplateManager::Instance();
    VornaTimeManager::Instance()->_RefreshTime(world.UtcNowTicks());
    engine::GameObject::Create("StateManager")->AddComponent<StateManager>();
    m_pServer = std::make_unique<VirtualServerManager>();
    m_pServer->m_Database = std::make_unique<BaseDataBase>();
    m_pServer->InitData();
    m_pServer->m_Database->ACCOUNT_VALID(true);
  }
  void TearDown() override {
    // Destroys the server while the base fixture is still set up; left to the member's destructor,
    // it would go only after TearDown.
    m_pServer.reset();
    DataFixture::TearDown();
  }
  ShopInstanceManager& Shops() { return *m_pServer->m_Database->GetManager<ShopInstanceManager>(); }
  // The manager takes ownership, so the returned pointer is only borrowed and must not be used
  // once the record is dropped.
  ShopInstanceData* Bought(const char* szKey, int32_t nStep, int32_t nBuyCount) {
    auto pShop = std::make_unique<ShopInstanceData>();
    pShop->TEMPLATE_KEY(szKey);
    pShop->REWARD_STEP(nStep);
    pShop->BUY_COUNT(nBuyCount);
    return Shops().AddInstanceData(std::move(pShop));
  }
  void Login() {
    m_pServer->ReceivedMessage(ePacketMessageType::LOGIN, json::Parse(R"({"STRING_DATA_1": {"STRING": "7"}})").m_Node);
  }

  TempFolder m_data;
  std::vector<stPostBoxMail> m_listMail;
  std::unique_ptr<VirtualServerManager> m_pServer;
};

TEST_F(LoginShopRenewalTest, EachPurchaseBeforeTheRenewalIsMadeGoodOnceAndGoneProductsAreDropped) {
  ShopInstanceData* pRenewed = Bought("P", 2, 2);
  // Differs from the record above only in its buy count, which isolates the zero-purchase case.
  ShopInstanceData* pNeverBought = Bought("P", 2, 0);
  ShopInstanceData* pNoReward = Bought("NO_REWARD", 2, 4);
  // Keeps the id rather than the pointer, since the login removes this record.
  const int64_t lGone = Bought("GONE", 1, 1)->UNIQUE_ID();
  Login();

  ASSERT_EQ(m_listMail.size(), 1u);
  EXPECT_EQ(m_listMail[0].REWARD_TKEY, "GOLD");
  // 5 per purchase times 2 purchases, sent as one mail.
  EXPECT_EQ(m_listMail[0].REWARD_COUNT, 10);
  EXPECT_EQ(m_listMail[0].DESC, "");
  EXPECT_EQ(pRenewed->REWARD_STEP(), 3);
  // A condition that fails leaves the step where it was.
  EXPECT_EQ(pNeverBought->REWARD_STEP(), 2);
  EXPECT_EQ(pNoReward->REWARD_STEP(), 2);
  EXPECT_EQ(Shops().GetInstanceData(lGone), nullptr);

  // The renewed record is now at step 3, equal to the product's version, so the uncleared list
  // must still hold just the first mail.
  Login();
  EXPECT_EQ(m_listMail.size(), 1u);
}

}  // namespace
