// The community server's ECHO push on any body: never a crash, and exactly the elements of its
// "COMMUNITY_POST" array that are objects with a text key and a finite count above 0 become
// mail, each an item mail with the element's own key, count, title and description. One element
// read and written back reads the same.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/BaseDataBase.h"
#include "server/CommunityPostBox.h"
#include "server/PacketHandler.h"
#include "server/ServerGrants.h"

namespace {

class CountingMailbox final : public IGrantMailbox {
 public:
  json::NodePtr AddPostBox(PacketChangeSet&, const stPostBoxMail& mail) override {
    m_listMail.push_back(mail);
    return nullptr;
  }
  std::vector<stPostBoxMail> m_listMail;
};

BaseDataBase& _User() {
  static BaseDataBase* pUser = [] {
    auto* p = new BaseDataBase("fuzz-user");
    p->InitData();
    return p;
  }();
  return *pUser;
}

// Told apart from the reader's own rule: what a postable element looks like in the JSON.
bool _Postable(const json::NodePtr& element) {
  if (!element || !element->IsObject()) return false;
  const json::NodePtr key = element->Get("TKEY");
  const json::NodePtr count = element->Get("COUNT");
  return key && key->IsString() && !key->AsString().empty() && count && count->IsNumber() &&
         std::isfinite(count->AsDouble()) && count->AsDouble() > 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  // The mail log goes to the data folder: the process's scratch folder, not beside the run.
  platform::Services::SetDataFolder(fuzz::ScratchFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const json::NodePtr body = json::Parse(fuzz::AsText(pData, nSize)).m_Node;
  auto pMailbox = std::make_unique<CountingMailbox>();
  CountingMailbox* pCounting = pMailbox.get();
  GrantMailbox::Register(std::move(pMailbox));
  PacketChangeSet changes(_User());
  const int nPosted = PostCommunityMail(changes, body);

  std::vector<json::NodePtr> listPostable;
  const json::NodePtr listPost = body && body->IsObject() ? body->Get("COMMUNITY_POST") : nullptr;
  if (listPost && listPost->IsArray()) {
    for (const json::NodePtr& element : listPost->Elements()) {
      if (_Postable(element)) listPostable.push_back(element);
    }
  }
  FUZZ_CHECK(nPosted == static_cast<int>(listPostable.size()));
  FUZZ_CHECK(pCounting->m_listMail.size() == listPostable.size());
  for (size_t n = 0; n < listPostable.size(); ++n) {
    const stPostBoxMail& mail = pCounting->m_listMail[n];
    stCommunityPostBoxData post;
    post.Parse(listPostable[n]);
    FUZZ_CHECK(mail.REWARD_TYPE == ePostRewardType::ITEM);
    FUZZ_CHECK(mail.REWARD_TKEY == listPostable[n]->Get("TKEY")->AsString());
    FUZZ_CHECK(mail.REWARD_COUNT == post.ITEM_COUNT && mail.REWARD_COUNT > 0);
    FUZZ_CHECK(mail.TITLE == post.TITLE && mail.DESC == post.DESC);
    stCommunityPostBoxData again;
    again.Parse(post.ToDictionary());
    FUZZ_CHECK(again.ITEM_TKEY == post.ITEM_TKEY && again.ITEM_COUNT == post.ITEM_COUNT &&
               again.END_TICKS == post.END_TICKS && again.TITLE == post.TITLE && again.DESC == post.DESC);
  }
  GrantMailbox::Register(nullptr);
  return 0;
}
