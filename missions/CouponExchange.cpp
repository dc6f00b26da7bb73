/*
 * Redeems a typed coupon code through an HTTP exchange and turns the reply into a packet answer.
 * The handler refuses an unusable code at once; otherwise it starts a routine that sends the code,
 * waits without blocking, judges the reply and hands a step to the finish function. The player's
 * records are touched only when that step runs on a change set, not while the request is under
 * way. Each path, failures included, ends in one call of the finish function.
 */
#include "missions/CouponExchange.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/ManagerBase.h"
#include "core/VornaString.h"
#include "core/ui/StringTableManager.h"
#include "core/ui/eVornaString.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "platform/net/Http.h"
#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"

namespace {

// A reply is a few numbers and a key; anything near this is no reply of the service.
constexpr size_t kCouponReplyLimit = size_t{1} << 20;

// Without a string table the title falls back to the text of the enum value, so the mail can still
// be built.
std::string CouponMailTitle() {
  return StringTableManager::HasInstance()
             ? StringTableManager::Instance()->GetString(eVornaString::STRING_MSG_TITLE_COUPON_SUCCESS)
             : std::string(ToString(eVornaString::STRING_MSG_TITLE_COUPON_SUCCESS));
}

// Every answer names the key and count it read, and the two record sections a paying reply
// touches, whatever the outcome.
IDeferredPacketHandler::ApplyStep AnswerStep(stCouponOutcome outcome) {
  // The step owns its outcome, since it may run after the routine's or handler's locals are gone.
  return [outcome = std::move(outcome)](PacketChangeSet& changes) {
    changes.Edit(ePacketBodyType::ITEM_UPDATE);
    changes.Edit(ePacketBodyType::POSTBOX_UPDATE);
    // Only a SUCCESS outcome sets this flag. A paying reply with an unusable count still reports
    // its key and count below but mails nothing.
    if (outcome.m_bMail) {
      ServerGrants(changes).PushPostBox(CouponMailTitle(), "", ePostRewardType::ITEM, outcome.m_strKey,
                                        outcome.m_dCount);
    }
    VirtualServerBodyMaker::SetTempString1(changes.EXTRA(), outcome.m_strKey);
    VirtualServerBodyMaker::SetTempDouble1(changes.EXTRA(), outcome.m_dCount);
    return outcome.m_eResult;
  };
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's strings could dangle after the first suspension.
engine::Routine _CouponProcess(std::string strUrl, std::string strBody, IDeferredPacketHandler::FinishFunc fnFinish) {
  std::shared_ptr<net::HttpRequest> request;
  // A rejected address leaves the request null, which JudgeCouponReply reports as
  // NETWORK_DISCONNECTED, the same answer as a failed connection.
  if (net::IsAllowedAddress(strUrl)) {
    request = platform::Services::Http().Put(strUrl, std::move(strBody), {{"Content-Type", "application/json"}});
    co_await request;
  } else {
    engine::Log("[coupon] no allowed coupon service address");
  }
  const stCouponOutcome outcome = JudgeCouponReply(request.get());
  // Released before the answer, in every case.
  request.reset();
  fnFinish(AnswerStep(outcome));
}

struct stCouponNumber final : IDeferredPacketHandler {
  void Start(const stPacketRequest& request, const json::NodePtr& body, FinishFunc fnFinish) const override {
    // The parsed slot turns a number into text; only a code typed as text is a code.
    const json::NodePtr slot =
        body && body->IsObject() ? body->Get(GetPacketBodyTypeName(ePacketBodyType::STRING_DATA_1)) : nullptr;
    const json::NodePtr typed = slot && slot->IsObject() ? slot->Get("STRING") : nullptr;
    const std::string strCode = request.m_Data.GetString(ePacketBodyType::STRING_DATA_1);
    // A body with the number 1234 in the slot gives the text "1234" but a node that is no string,
    // so it is refused. The result is set by hand because a fresh outcome stands for a lost
    // connection.
    if (!typed || !typed->IsString() || strCode.empty()) {
      stCouponOutcome refused;
      refused.m_eResult = ePacketResult::INVALID_COUPON;
      fnFinish(AnswerStep(std::move(refused)));
      return;
    }
    json::NodePtr sent = json::Node::MakeObject();
    // All three members go out as JSON text, the numeric user id included.
    sent->Set("USER_ID", json::Node::MakeString(std::to_string(request.m_User.USER_INSTANCE().USER_ID())));
    sent->Set("COUPON_NUMBER", json::Node::MakeString(strCode));
    sent->Set("VERSION", json::Node::MakeString(platform::Services::Device().AppVersion()));
    manager_host::StartRoutine(_CouponProcess(VornaString::COUPON_SERVER_URL, sent->ToString(), std::move(fnFinish)));
  }
};

}  // namespace

// The reply is filled as the members are read, so a false return can leave part of it set: a valid
// "RESULT" followed by a numeric "TKEY" keeps the result. Callers must go by the return value
// before using any field.
bool ReadCouponReply(std::string_view strText, stCouponReply& reply) {
  reply = stCouponReply{};
  std::string strPacked;
  std::string strJson;
  if (!text::Base64Decode(strText, strPacked)) return false;
  // The limit of 1,048,576 bytes applies to the inflated text, since a short packed reply can
  // expand to a very long one.
  if (text::Inflate(strPacked, strJson, kCouponReplyLimit) != text::eZlibResult::Ok) return false;
  const json::stParseResult parsed = json::Parse(strJson);
  if (!parsed.Ok() || !parsed.m_Node->IsObject()) return false;
  const json::NodePtr& root = parsed.m_Node;
  const json::NodePtr result = root->Get("RESULT");
  if (!result || !result->IsNumber()) return false;
  reply.m_dResult = result->AsDouble();
  if (const json::NodePtr key = root->Get("TKEY")) {
    if (!key->IsString()) return false;
    reply.m_strKey = key->AsString();
  }
  if (const json::NodePtr count = root->Get("COUNT")) {
    if (!count->IsNumber()) return false;
    reply.m_dCount = count->AsDouble();
  }
  return true;
}

stCouponOutcome JudgeCouponReply(const net::HttpRequest* pRequest) {
  stCouponOutcome outcome;
  stCouponReply reply;
  // The order matters: the null test guards the calls after it, and the body is decoded only once
  // the status is known to be 200.
  if (!pRequest || !pRequest->IsDone() || pRequest->Status() != 200 || pRequest->Text().empty() ||
      !ReadCouponReply(pRequest->Text(), reply)) {
    return outcome;
  }
  // A readable reply changes the default from a lost connection to a refusal. "RESULT" is compared
  // exactly, so 2 or 0.5 stays INVALID_COUPON.
  outcome.m_eResult = ePacketResult::INVALID_COUPON;
  if (reply.m_dResult == 1) {
    outcome.m_eResult = ePacketResult::ALREADY_COUPON;
  } else if (reply.m_dResult == 0) {
    outcome.m_strKey = reply.m_strKey;
    outcome.m_dCount = reply.m_dCount;
    // The comparison rejects zero, negatives and NaN, and isfinite rejects infinity. A "RESULT" of
    // 0 with a key and a "COUNT" of 0 therefore ends as INVALID_COUPON with the key kept and no
    // mail.
    if (!reply.m_strKey.empty() && reply.m_dCount > 0 && std::isfinite(reply.m_dCount)) {
      outcome.m_eResult = ePacketResult::SUCCESS;
      outcome.m_bMail = true;
    }
  }
  return outcome;
}

PacketHandlerPtr MakeCouponNumberHandler() { return std::make_shared<stCouponNumber>(); }
