/*
 * Answers the partner service's HTTP routes from one store, one key pair and a table of client
 * sessions, which the request handlers use under m_mutex. A client opens a connection with its
 * public key and receives a secret and a challenge encrypted to it, returns the challenge to be
 * verified, and only then may send calls that reach RunOperation. Handle picks the route; Post
 * unwraps the form, finds the session and wraps the answer. Coupons and the gems ledger have plain
 * routes outside these sessions. A fault set beforehand can take the place of a normal answer.
 */
#include "local/partner/PartnerService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "local/partner/Form.h"
#include "local/partner/Operations.h"
#include "local/partner/Pack.h"
#include "platform/device/Files.h"
#include "platform/json/Json.h"
#include "platform/text/Base64.h"
#include "platform/text/Zlib.h"

namespace partner {

namespace {

// A new id is put directly before the Base64 answer with no separator, so its length is what tells
// the two apart.
constexpr size_t kClientIdLength = 32;
// Bounds the record of calls; the oldest entry goes first.
constexpr size_t kMaxSeenCalls = 256;
// The type is the last byte of the payload, added after encryption and before Base64.
constexpr uint8_t kTypeResponse = 6;
constexpr uint8_t kTypeOpenConnection = 7;
constexpr uint8_t kTypeVerifySigned = 8;
// One tick is 100 nanoseconds. Subtracting kUnixEpochTicks turns a tick count into one that starts
// at the Unix epoch.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Written through a temp file that only the owner can read, then renamed over the old one.
bool WriteOwnerOnly(const std::string& strPath, const std::string& strText) {
  const std::string strTemp = strPath + ".tmp";
  const int fd = ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t nDone = 0;
  // A write may take only part of the text, so the loop goes on from what is done. An error ends
  // it short, which the size check below catches.
  while (nDone < strText.size()) {
    const ssize_t n = ::write(fd, strText.data() + nDone, strText.size() - nDone);
    if (n <= 0) break;
    nDone += static_cast<size_t>(n);
  }
  // The data is flushed before the rename, so that the final name does not come to stand for a
  // file whose content is not on disk yet.
  const bool bOk = nDone == strText.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!bOk || ::rename(strTemp.c_str(), strPath.c_str()) != 0) {
    ::unlink(strTemp.c_str());
    return false;
  }
  return true;
}

// A handshake message of the service: array of 7, the date-time last.
std::string HandShake(const std::string& strNonce, int64_t lAck, const std::optional<std::string>& publicKey,
                      const std::optional<std::string>& secretKey, const std::string& strRandom, int64_t lNowTicks) {
  // Positions are fixed: 0 nonce, 1 ack, 2 public key, 3 secret, 4 random text, 5 nil, 6 time.
  // OpenConnection and VerifySigned read incoming messages by the same positions.
  PackWriter writer;
  writer.ArrayHeader(7);
  writer.Str(strNonce);
  writer.Int(lAck);
  writer.OptStr(publicKey);
  writer.OptStr(secretKey);
  writer.Str(strRandom);
  writer.Nil();
  const int64_t lUnixTicks = lNowTicks - kUnixEpochTicks;
  int64_t lSeconds = lUnixTicks / kTicksPerSecond;
  int64_t lRest = lUnixTicks % kTicksPerSecond;
  // Division rounds toward zero, but the timestamp needs a non-negative fraction. One tick before
  // the epoch gives 0 seconds and -1 ticks, which becomes -1 seconds and 9999999 ticks, written as
  // 999999900 nanoseconds.
  if (lRest < 0) {
    lRest += kTicksPerSecond;
    --lSeconds;
  }
  writer.Timestamp(lSeconds, static_cast<uint32_t>(lRest * 100));
  return writer.Take();
}

// The array element at a position as text; nil and absent read as empty, another kind fails.
bool ItemText(const stPackValue& message, size_t nIndex, std::string& strOut) {
  strOut.clear();
  if (nIndex >= message.m_listItems.size()) return true;
  const stPackValue& item = message.m_listItems[nIndex];
  if (item.IsNil()) return true;
  if (item.m_eKind != stPackValue::eKind::eStr) return false;
  strOut = item.m_strValue;
  return true;
}

// An absent element reads as 0, but unlike in ItemText a nil one fails.
bool ItemInt(const stPackValue& message, size_t nIndex, int64_t& lOut) {
  lOut = 0;
  if (nIndex >= message.m_listItems.size()) return true;
  const stPackValue& item = message.m_listItems[nIndex];
  if (item.m_eKind != stPackValue::eKind::eInt) return false;
  lOut = item.m_lValue;
  return true;
}

// Bytes after the first value are ignored by Unpack, so a decrypted frame may carry padding.
bool ReadArray(const std::string& strBytes, stPackValue& message, std::string& strError) {
  if (!Unpack(strBytes, message, strError)) return false;
  if (message.m_eKind != stPackValue::eKind::eArray) {
    strError = "the message is not an array";
    return false;
  }
  return true;
}

}  // namespace

PartnerService::PartnerService(stPartnerConfig config)
    : m_config(std::move(config)), m_server([this](const stHttpAsk& ask) { return Handle(ask); }, kMaxBodyBytes) {}

// The server's handler captures this object, so the server is stopped before the members it uses
// go away.
PartnerService::~PartnerService() { Stop(); }

// Called by Open with m_mutex held, after the data folder exists.
bool PartnerService::LoadKey(std::string& strError) {
  const std::string strPath = m_config.m_strDataFolder + "/" + kKeyFile;
  if (const auto strText = device::ReadText(strPath)) {
    // A file that yields no private part is treated like one that does not read.
    if (auto key = RsaKey::FromXml(*strText); key && !key->PrivateXml().empty()) m_key = std::move(key);
  }
  if (!m_key) {
    // No key yet, or one that does not read: a new pair, kept where only this user can read it.
    m_key = RsaKey::Generate();
    if (!m_key) {
      strError = "cannot make the partner service's key pair";
      return false;
    }
    if (!WriteOwnerOnly(strPath, m_key->PrivateXml())) {
      strError = "cannot write " + strPath;
      return false;
    }
  }
  // Written each time, so that it always matches the key in use.
  const std::string strPublicPath = m_config.m_strDataFolder + "/" + kPublicKeyFile;
  if (!device::WriteText(strPublicPath, m_key->PublicXml())) {
    strError = "cannot write " + strPublicPath;
    return false;
  }
  return true;
}

// A second call after success does nothing. m_bOpen is set last, so after a failed step the routes
// that need the store or the key keep answering 503.
bool PartnerService::Open(std::string& strError) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bOpen) return true;
  if (!device::CreateDirectories(m_config.m_strDataFolder)) {
    strError = "cannot make the folder " + m_config.m_strDataFolder;
    return false;
  }
  if (!m_store.Open(m_config.m_strDataFolder + "/" + kStoreFile, strError)) return false;
  if (!m_config.m_strSeedJson.empty() && !m_store.Seed(m_config.m_strSeedJson, strError)) return false;
  if (!LoadKey(strError)) return false;
  m_bOpen = true;
  return true;
}

// The port is opened only once the store and key are ready. Open has released m_mutex by then, so
// handlers can take it.
bool PartnerService::Start(std::string& strError) {
  return Open(strError) && m_server.Start(strError, m_config.m_nPort);
}

// Takes no lock, so a request still in progress can get m_mutex and finish.
void PartnerService::Stop() { m_server.Stop(); }

// A positive nTimes is the number of requests to hit, zero disables the fault, and a negative
// number keeps it until it is replaced.
void PartnerService::SetFault(eFault fault, int nTimes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_eFault = fault;
  m_nFaultTimes = nTimes;
}

// Needs m_mutex held. The count is spent when the fault is handed out, whatever becomes of the
// request afterwards: with nTimes 2, the third request gets eNone.
eFault PartnerService::TakeFault(const std::string& strRoute) {
  if (m_eFault == eFault::eNone || m_nFaultTimes == 0) return eFault::eNone;
  // A wrong verification text waits for the post that verifies.
  if (m_eFault == eFault::eWrongVerification && strRoute != "rpc_verify_signed") return eFault::eNone;
  const eFault fault = m_eFault;
  if (m_nFaultTimes > 0 && --m_nFaultTimes == 0) m_eFault = eFault::eNone;
  return fault;
}

// Marks a session as just used and makes room if its group is over the limit. The id must already
// be in m_dicSessions, or at() throws. Verified sessions and mere handshakes have separate limits,
// so a rush of new handshakes does not push out verified clients.
void PartnerService::Keep(const std::string& strId) {
  stSession& session = m_dicSessions.at(strId);
  // Verification moves a session from one index to the other, so its previous use number is taken
  // out of both.
  m_dicVerifiedByUse.erase(session.m_nLastUse);
  m_dicHandshakesByUse.erase(session.m_nLastUse);
  session.m_nLastUse = ++m_nUses;
  auto& dicByUse = session.m_bVerified ? m_dicVerifiedByUse : m_dicHandshakesByUse;
  dicByUse.emplace(session.m_nLastUse, strId);
  // The session just used is the newest: it is never the one that makes room.
  const size_t nMax = std::max<size_t>(1, session.m_bVerified ? m_config.m_nMaxSessions : m_config.m_nMaxHandshakes);
  while (dicByUse.size() > nMax) {
    // The lowest use number is the longest unused. With a limit of 2 and uses 5, 6 and 7, the
    // session of use 5 goes.
    m_dicSessions.erase(dicByUse.begin()->second);
    dicByUse.erase(dicByUse.begin());
  }
}

// The query string is cut off before matching. The time route needs neither the lock nor an open
// store; the others hold m_mutex for the whole request, so requests that touch the store or
// sessions run one at a time.
stHttpReply PartnerService::Handle(const stHttpAsk& ask) {
  const std::string strPath = ask.m_strTarget.substr(0, ask.m_strTarget.find('?'));
  if (strPath == "/get-time") {
    if (ask.m_strMethod != "GET") return {405, "GET only", false};
    return {200, std::to_string(Now()), false};
  }
  if (strPath == kGemsLedgerRoute) {
    if (ask.m_strMethod != "POST") return {405, "POST only", false};
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bOpen) return {503, "the service is not open", false};
    return SaveGemsTransaction(ask);
  }
  if (strPath == kCouponRoute) {
    if (ask.m_strMethod != "PUT") return {405, "PUT only", false};
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bOpen) return {503, "the service is not open", false};
    return RedeemCoupon(ask);
  }
  for (const char* szRoute : {"/rpc_open_connection", "/rpc_verify_signed", "/rpc_call"}) {
    if (strPath != szRoute) continue;
    if (ask.m_strMethod != "POST") return {405, "POST only", false};
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bOpen) return {503, "the service is not open", false};
    // The leading slash is dropped because Post and TakeFault compare bare route names.
    return Post(strPath.substr(1), ask);
  }
  return {404, "no such route", false};
}

namespace {

// The client gets a JSON object, deflated and then Base64 encoded.
std::string PackCouponAnswer(int64_t lResult, const std::string& strKey, int64_t lCount) {
  json::NodePtr answer = json::Node::MakeObject();
  answer->Set("RESULT", json::Node::MakeInt(lResult));
  answer->Set("TKEY", json::Node::MakeString(strKey));
  answer->Set("COUNT", json::Node::MakeInt(lCount));
  std::string strPacked;
  (void)text::Deflate(answer->ToString(), strPacked);
  return text::Base64Encode(strPacked);
}

}  // namespace

// The outcome travels in RESULT with status 200, even for a used or unknown coupon. Status 500 is
// left for the store failing and for the fault that asks for it.
stHttpReply PartnerService::RedeemCoupon(const stHttpAsk& ask) {
  const eFault fault = TakeFault(kCouponRoute);
  if (fault == eFault::eStatus500) return {500, "the service is under maintenance", false};
  if (fault == eFault::eEmptyBody) return {200, "", false};
  if (fault == eFault::eNotBase64) return {200, "{not base64}", false};
  if (fault == eFault::eNotZlib) return {200, text::Base64Encode("no zlib stream"), false};
  if (fault == eFault::eResult7) return {200, PackCouponAnswer(7, "", 0), false};
  constexpr int64_t kPaid = 0;
  constexpr int64_t kUsed = 1;
  constexpr int64_t kUnknown = 2;
  const json::stParseResult parsed = json::Parse(ask.m_strBody);
  // Find is reached only on a parsed object; otherwise all three pointers stay null and the
  // request is answered like an unknown coupon. VERSION must be a string, but its value is not
  // used.
  const json::Node* pUser = parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node->Find("USER_ID") : nullptr;
  const json::Node* pCode = parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node->Find("COUPON_NUMBER") : nullptr;
  const json::Node* pVersion = parsed.Ok() && parsed.m_Node->IsObject() ? parsed.m_Node->Find("VERSION") : nullptr;
  if (!pUser || !pUser->IsString() || !pCode || !pCode->IsString() || !pVersion || !pVersion->IsString())
    return {200, PackCouponAnswer(kUnknown, "", 0), false};
  stCouponItem item;
  switch (m_store.UseCoupon(pCode->AsString(), pUser->AsString(), item)) {
    case eCouponUse::ePaid:
      return {200, PackCouponAnswer(kPaid, item.m_strKey, item.m_lCount), false};
    case eCouponUse::eUsed:
      return {200, PackCouponAnswer(kUsed, "", 0), false};
    case eCouponUse::eUnknown:
      return {200, PackCouponAnswer(kUnknown, "", 0), false};
    case eCouponUse::eFailed:
      break;
  }
  return {500, "the use could not be stored", false};
}

stHttpReply PartnerService::SaveGemsTransaction(const stHttpAsk& ask) {
  const eFault fault = TakeFault(kGemsLedgerRoute);
  if (fault == eFault::eStatus500) return {500, "the service is under maintenance", false};
  if (fault == eFault::eStatus502) return {502, "bad gateway", false};
  if (fault == eFault::eDrop) return {0, {}, true};
  if (fault == eFault::eGarble) return {200, "\x01 not an answer", false};
  // Our own rule: a transaction comes from a current session, whatever user it names.
  constexpr std::string_view kBearer = "Bearer ";
  const std::string& strAuth = ask.m_strAuthorization;
  // The scheme must match exactly, with its capital and one space; what follows is looked up as a
  // session token.
  const std::optional<stAccount> account =
      strAuth.rfind(kBearer, 0) == 0 ? SessionAccount(m_store, strAuth.substr(kBearer.size())) : std::nullopt;
  if (!account) return {401, "no current session", false};
  stGemsTransaction transaction;
  std::string strError;
  if (!ReadGemsTransaction(ask.m_strBody, transaction, strError)) return {400, strError, false};
  // The session's own user is stored beside the one the body names, so the entry shows who sent
  // it.
  transaction.m_strSessionUser = account->m_strUserId;
  if (!m_store.SaveGems(transaction, Now())) return {500, "the transaction could not be stored", false};
  return {200, R"({"result":true})", false};
}

// Runs with m_mutex held, on one of the three RPC routes. Data goes through form decoding, percent
// decoding and Base64 to become the frame; the answer goes back as encrypted payload, type byte
// and Base64.
stHttpReply PartnerService::Post(const std::string& strRoute, const stHttpAsk& ask) {
  const eFault fault = TakeFault(strRoute);
  if (fault == eFault::eStatus500) return {500, "the service is under maintenance", false};
  if (fault == eFault::eStatus502) return {502, "bad gateway", false};
  if (fault == eFault::eDrop) return {0, {}, true};

  const auto listFields = ParseForm(ask.m_strBody);
  if (!listFields) return {400, "the form does not decode", false};
  const auto strTime = FormField(*listFields, "Time");
  const auto strData = FormField(*listFields, "Data");
  const auto strSign = FormField(*listFields, "Sign");
  if (!strTime || !strData || !strSign) return {400, "the form lacks Time, Data or Sign", false};
  // The client escapes its Base64 once itself; the form's own escaping is undone already.
  const auto strBase64 = PercentDecode(*strData, false);
  std::string strFrame;
  if (!strBase64 || !text::Base64Decode(*strBase64, strFrame)) return {400, "Data is not Base64", false};

  std::string strNewId;
  // No client id means a new client. The id is only made here; a call or verification sent this
  // way is refused, as the fresh session has no handshake, and nothing is kept.
  if (ask.m_strClientId.empty()) {
    strNewId = RandomId(kClientIdLength);
    if (strNewId.size() != kClientIdLength) return {500, "no random source", false};
  } else if (!m_dicSessions.count(ask.m_strClientId)) {
    return {403, "unknown client", false};
  }
  // A new id is kept only when its answer goes out.
  stSession freshSession;
  stSession& session = strNewId.empty() ? m_dicSessions[ask.m_strClientId] : freshSession;
  if (fault == eFault::eGarble) {
    // The client receives its new id even in a garbled answer, so the session must exist for its
    // next request not to end in 403.
    if (!strNewId.empty()) m_dicSessions.emplace(strNewId, std::move(freshSession));
    Keep(strNewId.empty() ? ask.m_strClientId : strNewId);
    return {200, strNewId + "#garbled, not a frame#", false};
  }

  std::string strError;
  std::optional<std::string> payload;
  uint8_t uType = 0;
  if (strRoute == "rpc_open_connection") {
    payload = OpenConnection(session, strFrame, strError);
    uType = kTypeOpenConnection;
  } else if (strRoute == "rpc_verify_signed") {
    // Works on a copy, so that the stored session changes only when verification succeeds or the
    // fault below applies.
    stSession copy = session;
    payload = VerifySigned(copy, strFrame, strError);
    if (payload) {
      if (fault == eFault::eWrongVerification) {
        // The same answer with the last letter of the text changed.
        std::string strText = m_config.m_strVerificationText;
        if (!strText.empty()) strText.back() = strText.back() == 'X' ? 'Y' : 'X';
        payload = SessionEncrypt(HandShake({}, 0, std::nullopt, std::nullopt, strText, Now()), copy.m_strSecret);
        // The client is expected to reject this text, so the session must not count as verified.
        // Its secret and challenge stay, so the verification can be sent again.
        copy.m_bVerified = false;
      }
      session = copy;
    }
    uType = kTypeVerifySigned;
  } else {
    payload = Call(session, strFrame, strError);
    uType = kTypeResponse;
  }
  // A failed request is a use all the same; its session's state is unchanged.
  if (strNewId.empty()) Keep(ask.m_strClientId);
  // The wording decides the status: errors starting with "refused", such as "refused: no
  // handshake", give 403, and others, such as "the frame does not decrypt", give 400. Keep that
  // prefix when changing texts.
  if (!payload) return {strError.rfind("refused", 0) == 0 ? 403 : 400, strError, false};
  if (!strNewId.empty()) {
    m_dicSessions.emplace(strNewId, std::move(freshSession));
    Keep(strNewId);
  }
  payload->push_back(static_cast<char>(uType));
  return {200, strNewId + text::Base64Encode(*payload), false};
}

// The frame comes unencrypted, since no secret is shared yet. The session is replaced only at the
// end, so a failed handshake leaves an existing one as it was.
std::optional<std::string> PartnerService::OpenConnection(stSession& session, const std::string& strFrame,
                                                          std::string& strError) {
  stPackValue message;
  if (!ReadArray(strFrame, message, strError)) return std::nullopt;
  std::string strNonce;
  std::string strPublicKey;
  int64_t lAck = 0;
  if (!ItemText(message, 0, strNonce) || !ItemInt(message, 1, lAck) || !ItemText(message, 2, strPublicKey)) {
    strError = "the handshake's fields have the wrong kinds";
    return std::nullopt;
  }
  const auto deviceKey = RsaKey::FromXml(strPublicKey);
  if (!deviceKey) {
    strError = "the handshake carries no usable public key";
    return std::nullopt;
  }
  stSession next;
  next.m_strSecret = RandomId(32);
  next.m_strChallenge = RandomId(24);
  // The digest of the key text, not the key itself, identifies the device to RunOperation later.
  next.m_strDeviceKey = Digest(strPublicKey);
  next.m_bHandshaked = true;
  // Only the holder of the device's private key can read the secret and the challenge, which is
  // what VerifySigned relies on.
  const auto encrypted = deviceKey->EncryptBlocks(
      HandShake(strNonce, lAck, m_key->PublicXml(), next.m_strSecret, next.m_strChallenge, Now()));
  if (!encrypted) {
    strError = "cannot encrypt to the device key";
    return std::nullopt;
  }
  // A repeated handshake starts the session again.
  session = std::move(next);
  return encrypted;
}

// Needs the secret from OpenConnection. The client shows that it could read the handshake by
// sending the challenge back at position 4, and nonce and ack are echoed in the answer.
std::optional<std::string> PartnerService::VerifySigned(stSession& session, const std::string& strFrame,
                                                        std::string& strError) {
  if (!session.m_bHandshaked) {
    strError = "refused: no handshake";
    return std::nullopt;
  }
  const auto strPlain = SessionDecrypt(strFrame, session.m_strSecret);
  stPackValue message;
  if (!strPlain) {
    strError = "the frame does not decrypt";
    return std::nullopt;
  }
  if (!ReadArray(*strPlain, message, strError)) return std::nullopt;
  std::string strNonce;
  std::string strRandom;
  int64_t lAck = 0;
  if (!ItemText(message, 0, strNonce) || !ItemInt(message, 1, lAck) || !ItemText(message, 4, strRandom)) {
    strError = "the handshake's fields have the wrong kinds";
    return std::nullopt;
  }
  if (!SameText(strRandom, session.m_strChallenge)) {
    strError = "refused: the challenge does not match";
    return std::nullopt;
  }
  session.m_bVerified = true;
  return SessionEncrypt(HandShake(strNonce, lAck, std::nullopt, std::nullopt, m_config.m_strVerificationText, Now()),
                        session.m_strSecret);
}

// A request is class, method, parameters, nonce and ack in that order. An operation that fails
// still gets a normal encrypted answer with its success flag false; only a request that cannot be
// read or is not allowed returns nullopt.
std::optional<std::string> PartnerService::Call(stSession& session, const std::string& strFrame,
                                                std::string& strError) {
  if (!session.m_bVerified) {
    strError = "refused: the session is not verified";
    return std::nullopt;
  }
  const auto strPlain = SessionDecrypt(strFrame, session.m_strSecret);
  if (!strPlain) {
    strError = "the frame does not decrypt";
    return std::nullopt;
  }
  stPackValue message;
  if (!ReadArray(*strPlain, message, strError)) return std::nullopt;
  std::string strClass;
  std::string strMethod;
  std::string strNonce;
  int64_t lAck = 0;
  // A missing third element becomes nil, so operations without parameters may leave it out.
  const stPackValue parameters = message.m_listItems.size() > 2 ? message.m_listItems[2] : stPackValue();
  if (!ItemText(message, 0, strClass) || !ItemText(message, 1, strMethod) || !ItemText(message, 3, strNonce) ||
      !ItemInt(message, 4, lAck) || (!parameters.IsNil() && parameters.m_eKind != stPackValue::eKind::eMap)) {
    strError = "the request's fields have the wrong kinds";
    return std::nullopt;
  }
  const stCallResult result =
      RunOperation(m_store, {session.m_strDeviceKey, Now(), &*m_key, m_config.m_lCommunityTokenTicks}, strClass,
                   strMethod, parameters);
  // The record keeps names and kinds of parameters, not their values.
  stSeenCall seen{strClass, strMethod, {}, result.m_bSuccess, result.m_strResultType};
  for (const auto& [key, value] : parameters.m_listEntries)
    seen.m_listParameters.emplace_back(key.m_strValue, value.m_eKind);
  if (m_listSeen.size() >= kMaxSeenCalls) m_listSeen.erase(m_listSeen.begin());
  m_listSeen.push_back(std::move(seen));
  PackWriter writer;
  writer.ArrayHeader(10);
  writer.Bool(result.m_bSuccess);
  writer.Str(result.m_strPhrase);
  writer.Str(result.m_strResultType);
  if (result.m_result) {
    // The result is already packed, so it is nested as binary data that the client unpacks in a
    // second step.
    writer.Bin(*result.m_result);
  } else {
    writer.Nil();
  }
  writer.Str(strNonce);
  writer.Int(lAck);
  writer.Nil();
  // Division binds tighter than the mask, so this is Unix seconds cut to their low 32 bits.
  writer.Int((Now() - kUnixEpochTicks) / kTicksPerSecond & 0xffffffff);
  writer.Str("127.0.0.1");
  writer.Int(result.m_nCode);
  return SessionEncrypt(writer.Bytes(), session.m_strSecret);
}

}  // namespace partner
