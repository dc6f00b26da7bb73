/*
 * Routes the frames of a connection to the features and wraps their work in store transactions.
 * Features are added first, since table loading, logins and ticks walk the feature list as it
 * stands. A login fills the session, and later frames act as that session's user through the
 * handler map. Frames, logins and ticks each run in one transaction, and pushes leave only once it
 * has committed.
 */
#include "local/community/CommunityDispatcher.h"

#include <chrono>
#include <utility>

#include "local/community/CommunityContent.h"
#include "local/partner/CommunityToken.h"

namespace community {

namespace {

int64_t DispatcherSystemTicks() {
  // The constant is the tick value at the system clock's epoch, and a microsecond is ten ticks:
  // one second after the epoch gives 621355968010000000.
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return 621'355'968'000'000'000 + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

}  // namespace

std::string ResultBody(int32_t nResult) { return R"({"PACKET_RESULT":{"RESULT":)" + std::to_string(nResult) + "}}"; }

// The same shape as ResultBody, but as a tree, so that features can add their sections to a login
// answer before it is written out.
json::NodePtr ResultObject(int32_t nResult) {
  json::NodePtr result = json::Node::MakeObject();
  result->Set("RESULT", json::Node::MakeInt(nResult));
  json::NodePtr body = json::Node::MakeObject();
  body->Set("PACKET_RESULT", result);
  return body;
}

LoginCheck TrustingLoginCheck() {
  return [](const json::NodePtr& body, int64_t& lUserId) {
    const json::NodePtr id = body && body->IsObject() ? body->Get("ID") : nullptr;
    // A whole number above 0, read exactly: ids use all 64 bits.
    if (!id || !id->IsInt() || id->AsLong() < 1) return false;
    lUserId = id->AsLong();
    return true;
  };
}

// Builds on the plain ID check and then demands a token that names the same user. The caller's
// lUserId is written only when everything has passed.
LoginCheck PartnerTokenLoginCheck(std::shared_ptr<const partner::RsaKey> pPartnerKey,
                                  std::function<int64_t()> fnNowTicks) {
  return [pPartnerKey = std::move(pPartnerKey), fnNowTicks = std::move(fnNowTicks), fnId = TrustingLoginCheck()](
             const json::NodePtr& body, int64_t& lUserId) {
    int64_t lNamed = 0;
    if (!pPartnerKey || !fnNowTicks || !fnId(body, lNamed)) return false;
    // The ID check has already proved that the body is an object, so Get needs no guard here.
    const json::NodePtr text = body->Get("TOKEN");
    if (!text || !text->IsString()) return false;
    const auto token = partner::ReadCommunityToken(text->AsString(), *pPartnerKey);
    // The expiry tick itself is already too late: a token expiring at 1000 passes at 999 and is
    // refused at 1000.
    if (!token || token->m_lUserId != lNamed || fnNowTicks() >= token->m_lExpiresTicks) return false;
    lUserId = lNamed;
    return true;
  };
}

CommunityDispatcher::CommunityDispatcher(uint64_t uSeed)
    : m_Random(uSeed),
      m_Env{m_Store, m_Random, [this] { return m_fnClock ? m_fnClock() : DispatcherSystemTicks(); }},
      m_fnLoginCheck(TrustingLoginCheck()) {}

CommunityDispatcher::~CommunityDispatcher() {
  // The features may still hold statements' results; they go before the store closes.
  m_dicHandler.clear();
  // The handlers went first because they may refer to the features destroyed here.
  m_listFeature.clear();
}

void CommunityDispatcher::SetClock(std::function<int64_t()> fnNowTicks) { m_fnClock = std::move(fnNowTicks); }

// Takes ownership either way: a refused feature is destroyed on return. The handler map and
// feature list change only after the last check that can fail, so a refusal leaves both as they
// were.
bool CommunityDispatcher::AddFeature(std::unique_ptr<ICommunityFeature> pFeature, std::string& strError) {
  if (!pFeature || Feature(pFeature->Name())) {
    strError = "no feature, or a second one of its name";
    return false;
  }
  // Handlers go in on a trial list first: a feature that clashes with another adds none.
  struct stCollect : ICommunityHandlers {
    std::map<int, CommunityHandler> m_dic;
    bool AddHandler(int nPacket, CommunityHandler handler) override {
      return handler && m_dic.emplace(nPacket, std::move(handler)).second;
    }
  } collect;
  pFeature->AddHandlers(collect);
  for (const auto& entry : collect.m_dic) {
    if (m_dicHandler.contains(entry.first) || entry.first == kLoginPacket || entry.first == kWithDrawPacket) {
      strError = std::string(pFeature->Name()) + " reads frame " + std::to_string(entry.first) + ", which has a reader";
      return false;
    }
  }
  if (!m_Store.Register(pFeature->Name(), pFeature->Migrations(), strError)) return false;
  // The loop above ruled out shared packet numbers, so merge moves every entry across.
  m_dicHandler.merge(collect.m_dic);
  m_listFeature.push_back(std::move(pFeature));
  return true;
}

ICommunityFeature* CommunityDispatcher::Feature(std::string_view strName) const {
  for (const auto& pFeature : m_listFeature) {
    if (pFeature->Name() == strName) return pFeature.get();
  }
  return nullptr;
}

bool CommunityDispatcher::OpenStore(const std::string& strPath, std::string& strError) {
  return m_Store.Open(strPath, strError);
}

// Collects the wanted names of all features first, so the content is parsed once and a table
// wanted by two features is unpacked once and handed to both. A feature that rejects its table
// doesn't fail the load; only unreadable content does.
bool CommunityDispatcher::LoadGameData(std::string_view strGameData, std::string& strError) {
  std::vector<std::string> listWanted;
  for (const auto& pFeature : m_listFeature) {
    for (std::string& strKey : pFeature->TableKeys()) listWanted.push_back(std::move(strKey));
  }
  std::map<std::string, std::string, std::less<>> dicTable;
  if (!ReadPackedTables(strGameData, listWanted, dicTable, strError)) return false;
  for (const auto& pFeature : m_listFeature) {
    for (const std::string& strKey : pFeature->TableKeys()) {
      if (const auto it = dicTable.find(strKey); it != dicTable.end()) (void)pFeature->LoadTable(strKey, it->second);
    }
  }
  return true;
}

// Registers a reader that belongs to no feature. The first one for a packet stays, and the login
// and withdrawal frames can't be taken, as Handle deals with them itself.
bool CommunityDispatcher::AddHandler(int nPacket, CommunityHandler handler) {
  if (!handler || nPacket == kLoginPacket || nPacket == kWithDrawPacket) return false;
  return m_dicHandler.emplace(nPacket, std::move(handler)).second;
}

// Runs one frame for the session's user. The handler's result decides the transaction: success
// commits, anything else rolls back.
stCommunityOutgoing CommunityDispatcher::Handle(stCommunitySession& session, const stCommunityFrame& frame) {
  if (frame.m_nPacket == kLoginPacket) return _Login(session, frame);
  stCommunityOutgoing outgoing;
  // Nothing is read or stored for a connection with no user: every frame acts as its user.
  if (!session.m_bLoggedIn) {
    outgoing.m_nResult = kInvalidUserResult;
    outgoing.m_listAnswer.push_back({frame.m_nPacket, ResultBody(kInvalidUserResult)});
    return outgoing;
  }
  const stCommunityRequest request{session.m_lUserId, frame.m_nPacket, frame.m_Body, frame.m_strBody, Now()};
  stCommunityAnswer answer;
  const auto itHandler = m_dicHandler.find(frame.m_nPacket);
  if (frame.m_nPacket != kWithDrawPacket && itHandler == m_dicHandler.end()) {
    answer.m_nResult = kUnservedResult;
  } else if (!m_Store.Begin()) {
    answer.m_nResult = kUnservedResult;
  } else {
    // Touch runs inside the transaction, so what it writes to the store is undone along with a
    // failing handler's work.
    for (const auto& pFeature : m_listFeature) pFeature->Touch(request);
    if (frame.m_nPacket == kWithDrawPacket) {
      _WithDraw(request, answer);
    } else {
      itHandler->second(request, answer);
    }
    if (answer.m_nResult != kSuccessResult) {
      m_Store.Rollback();
      // These pushes would announce changes that were just undone. The body stays, so a handler
      // can word its own refusal.
      answer.m_listPush.clear();
    } else if (!m_Store.Commit()) {
      // The handler's body and pushes assume success, so the whole answer is replaced; the empty
      // body then becomes a plain result below.
      answer = {};
      answer.m_nResult = kUnservedResult;
    }
  }
  if (answer.m_bAnswer) {
    outgoing.m_listAnswer.push_back(
        {frame.m_nPacket, answer.m_strBody.empty() ? ResultBody(answer.m_nResult) : std::move(answer.m_strBody)});
  }
  outgoing.m_listPush = std::move(answer.m_listPush);
  outgoing.m_nResult = answer.m_nResult;
  return outgoing;
}

stCommunityOutgoing CommunityDispatcher::_Login(stCommunitySession& session, const stCommunityFrame& frame) {
  stCommunityOutgoing outgoing;
  // A new login ends the connection's old user, whether or not the new one is accepted.
  session = {};
  int64_t lUserId = 0;
  // Begin comes last so that a refused login never opens a transaction, which is why the refusal
  // path has nothing to roll back.
  bool bAccepted = m_fnLoginCheck && m_fnLoginCheck(frame.m_Body, lUserId) && m_Store.Begin();
  stCommunityLogin login{ResultObject(kSuccessResult), {}};
  if (bAccepted) {
    const stCommunityRequest request{lUserId, frame.m_nPacket, frame.m_Body, frame.m_strBody, Now()};
    for (const auto& pFeature : m_listFeature) {
      pFeature->Touch(request);
      pFeature->Login(request, login);
    }
    bAccepted = m_Store.Commit();
  }
  if (!bAccepted) {
    // Refused: answered, closed, and nothing of the connection kept.
    outgoing.m_nResult = kInvalidUserResult;
    outgoing.m_listAnswer.push_back({frame.m_nPacket, ResultBody(kInvalidUserResult)});
    outgoing.m_bClose = true;
    return outgoing;
  }
  // The session gets its user only after the commit, so a login whose writes were lost leaves the
  // connection without one.
  session.m_bLoggedIn = true;
  session.m_lUserId = lUserId;
  outgoing.m_listAnswer.push_back({frame.m_nPacket, login.m_Answer->ToString()});
  outgoing.m_listPush = std::move(login.m_listPush);
  return outgoing;
}

// Stops at the first feature that fails. The result set here makes Handle roll back, which
// restores what earlier features had already deleted.
void CommunityDispatcher::_WithDraw(const stCommunityRequest& request, stCommunityAnswer& answer) {
  // Withdrawing what is already gone is no failure: a repeated withdrawal succeeds too.
  for (const auto& pFeature : m_listFeature) {
    if (!pFeature->Withdraw(request.m_lUserId)) {
      answer.m_nResult = kUnservedResult;
      return;
    }
  }
}

std::vector<stCommunityPush> CommunityDispatcher::Tick(const std::vector<int64_t>& listOnline) {
  std::vector<stCommunityPush> listPush;
  if (!m_Store.Begin()) return listPush;
  // Read once, so that all features judge this tick by the same time.
  const int64_t lNow = Now();
  for (const auto& pFeature : m_listFeature) pFeature->Tick(lNow, listOnline, listPush);
  // A failed commit drops the pushes of every feature, since they share the one transaction.
  if (!m_Store.Commit()) listPush.clear();
  return listPush;
}

}  // namespace community
