// The local partner service's request reader on any input: never a crash, every answer is an error
// status or a frame. The first byte picks what the rest is: 0 an HTTP request (method, target,
// client id and body, cut at NUL bytes; it carries a current session token, so the gems ledger's
// body reader is reached and must store nothing for a refused body), 1 the plaintext of a call on a verified session, 2
// any MessagePack value, which the service's writer must give back as it read it.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "local/partner/Cipher.h"
#include "local/partner/Pack.h"
#include "local/partner/PartnerService.h"
#include "platform/text/Base64.h"

namespace {

struct stWorld {
  std::unique_ptr<partner::PartnerService> m_pService;
  std::string m_strClientId;
  std::string m_strSecret;
  std::string m_strBearer;
};

int64_t LedgerRows(partner::PartnerService& service) {
  return service.WithStore([](partner::PartnerStore& store) { return store.CountRows("gems"); });
}

std::string Form(const std::string& strFrame) {
  std::string strOut = "Time=1&Data=";
  for (char c : text::Base64Encode(strFrame)) {
    if (c == '+')
      strOut += "%252B";
    else if (c == '/')
      strOut += "%252F";
    else if (c == '=')
      strOut += "%253D";
    else
      strOut.push_back(c);
  }
  return strOut + "&Sign=1";
}

// A service with one verified session, made once per process.
stWorld& World() {
  static stWorld* pWorld = [] {
    auto* p = new stWorld;
    p->m_pService = std::make_unique<partner::PartnerService>(partner::stPartnerConfig{
        fuzz::ScratchFolder(), "VERIFYTEXT12", [] { return int64_t{638'773'686'000'000'000}; }, ""});
    std::string strError;
    FUZZ_CHECK(p->m_pService->Open(strError));
    const auto device = partner::RsaKey::Generate();
    FUZZ_CHECK(device.has_value());
    partner::PackWriter open;
    open.ArrayHeader(3);
    open.Str("N");
    open.Int(1);
    open.Str(device->PublicXml());
    auto reply = p->m_pService->Handle({"POST", "/rpc_open_connection", "", true, Form(open.Bytes())});
    FUZZ_CHECK(reply.m_nStatus == 200);
    p->m_strClientId = reply.m_strBody.substr(0, 32);
    std::string strBytes;
    FUZZ_CHECK(text::Base64Decode(reply.m_strBody.substr(32), strBytes) && !strBytes.empty());
    strBytes.pop_back();
    partner::stPackValue message;
    FUZZ_CHECK(partner::Unpack(device->DecryptBlocks(strBytes).value_or(""), message, strError));
    p->m_strSecret = message.m_listItems.at(3).m_strValue;
    partner::PackWriter verify;
    verify.ArrayHeader(5);
    verify.Str("M");
    verify.Int(2);
    verify.Nil();
    verify.Nil();
    verify.Str(message.m_listItems.at(4).m_strValue);
    reply = p->m_pService->Handle({"POST", "/rpc_verify_signed", p->m_strClientId, true,
                                   Form(partner::SessionEncrypt(verify.Bytes(), p->m_strSecret))});
    FUZZ_CHECK(reply.m_nStatus == 200);
    // A guest with a current session token, for the ledger route.
    p->m_pService->WithStore([](partner::PartnerStore& store) {
      partner::stAccount account;
      account.m_strUserId = "fuzz-guest";
      FUZZ_CHECK(store.InsertAccount(account));
      FUZZ_CHECK(store.AddToken({"st_fuzz", "fuzz-guest", "", true}, 0));
    });
    p->m_strBearer = "Bearer st_fuzz";
    return p;
  }();
  return *pWorld;
}

bool IsErrorStatus(int nStatus) { return nStatus == 400 || nStatus == 403 || nStatus == 404 || nStatus == 405; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  stWorld& world = World();
  const std::string_view input = fuzz::AsText(pData + 1, nSize - 1);
  switch (pData[0] % 3) {
    case 0: {
      const auto listParts = fuzz::SplitParts(input, 4);
      partner::stHttpAsk ask{std::string(listParts[0]), std::string(listParts[1]), std::string(listParts[2]), true,
                             std::string(listParts[3]), world.m_strBearer};
      const int64_t lRowsBefore = LedgerRows(*world.m_pService);
      const partner::stHttpReply reply = world.m_pService->Handle(ask);
      FUZZ_CHECK(!reply.m_bDrop);
      FUZZ_CHECK(reply.m_nStatus == 200 || IsErrorStatus(reply.m_nStatus));
      // Only a stored transaction adds a row; anything refused leaves the ledger as it was.
      const int64_t lRowsAfter = LedgerRows(*world.m_pService);
      FUZZ_CHECK(lRowsAfter == lRowsBefore || (reply.m_nStatus == 200 && lRowsAfter == lRowsBefore + 1));
      break;
    }
    case 1: {
      const std::string strFrame = partner::SessionEncrypt(input, world.m_strSecret);
      const partner::stHttpReply reply =
          world.m_pService->Handle({"POST", "/rpc_call", world.m_strClientId, true, Form(strFrame)});
      FUZZ_CHECK(reply.m_nStatus == 200 || IsErrorStatus(reply.m_nStatus));
      if (reply.m_nStatus == 200) {
        std::string strBytes;
        FUZZ_CHECK(text::Base64Decode(reply.m_strBody, strBytes) && !strBytes.empty() && strBytes.back() == 6);
        strBytes.pop_back();
        partner::stPackValue answer;
        std::string strError;
        FUZZ_CHECK(
            partner::Unpack(partner::SessionDecrypt(strBytes, world.m_strSecret).value_or(""), answer, strError));
        FUZZ_CHECK(answer.m_listItems.size() == 10);
      }
      break;
    }
    default: {
      partner::stPackValue value;
      std::string strError;
      if (!partner::Unpack(input, value, strError)) break;
      partner::PackWriter writer;
      writer.Value(value);
      partner::stPackValue again;
      FUZZ_CHECK(partner::Unpack(writer.Bytes(), again, strError));
      partner::PackWriter second;
      second.Value(again);
      FUZZ_CHECK(second.Bytes() == writer.Bytes());
    }
  }
  return 0;
}
