// The partner's coupon answer on any text: never a crash, each kept reward is an element of the
// array with a text key, and only rewards of a positive amount whose key names an item template
// become mail.

#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "data/ItemTemplateManager.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/BaseDataBase.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"

namespace {

// Stands in for the real mailbox and keeps a copy of each mail in arrival order, so the test can
// count what AddCouponItems sends.
class CountingMailbox final : public IGrantMailbox {
 public:
  json::NodePtr AddPostBox(PacketChangeSet&, const stPostBoxMail& mail) override {
    m_listMail.push_back(mail);
    return nullptr;
  }
  std::vector<stPostBoxMail> m_listMail;
};

// Built on the first input and reused by every later one. The packed item table is loaded before
// the item manager is first asked for, and it holds just two templates, GOLD and CASH.
BaseDataBase& _User() {
  static BaseDataBase* pUser = [] {
    const std::string strItems = R"({"S": {"GOLD": {"TYPE": 1001}, "CASH": {"TYPE": 1002}}})";
    GameDataManager::Instance()->_LoadData("{\"" + GameDataManager::PackText(VornaString::ITEM_TEMPLATE) + "\":\"" +
                                           GameDataManager::PackText(strItems) + "\"}");
    ItemTemplateManager::Instance();
    auto* p = new BaseDataBase("fuzz-user");
    p->InitData();
    return p;
  }();
  return *pUser;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  BaseDataBase& user = _User();
  const json::NodePtr node = json::Parse(fuzz::AsText(pData, nSize)).m_Node;
  const std::vector<stCouponReward> listReward = ServerGrants::ParseCouponRewards(node);
  if (!node || !node->IsArray()) {
    FUZZ_CHECK(listReward.empty());
    return 0;
  }
  // The reader may drop elements but never adds any: an array of three yields at most three
  // rewards.
  FUZZ_CHECK(listReward.size() <= node->Elements().size());

  auto pMailbox = std::make_unique<CountingMailbox>();
  // Taken before the move below, which hands over ownership but leaves the object where it is, so
  // the recorded mails can still be read.
  CountingMailbox* pCounting = pMailbox.get();
  GrantMailbox::Register(std::move(pMailbox));
  PacketChangeSet changes(user);
  ServerGrants(changes).AddCouponItems(listReward);
  // The expected count is worked out apart from the grant code. GOLD with amount 5 counts, while
  // GOLD with 0 or an unlisted key does not. A key given twice counts twice, so merging the two
  // into one mail would fail the check.
  size_t nKnown = 0;
  for (const stCouponReward& reward : listReward) {
    if (reward.m_nAmount > 0 && ItemTemplateManager::Instance()->GetItemTemplate(reward.m_strTemplate)) ++nKnown;
  }
  FUZZ_CHECK(pCounting->m_listMail.size() == nKnown);
  for (const stPostBoxMail& mail : pCounting->m_listMail) {
    FUZZ_CHECK(mail.TITLE == ServerGrants::COUPON_TITLE);
    FUZZ_CHECK(mail.REWARD_TYPE == ePostRewardType::ITEM);
  }
  return 0;
}
