#pragma once
// Coupon codes redeemed against the coupon service: the request's handler, which answers once
// the service has replied, and the reader of that reply.

#include <string>
#include <string_view>

#include "core/PacketTypes.h"
#include "server/PacketHandler.h"

namespace net {
class HttpRequest;
}

struct stCouponReply {
  double m_dResult = 0;
  std::string m_strKey;
  double m_dCount = 0;
};

// The service's reply text: Base64 of a zlib stream of a JSON object {"RESULT": number, "TKEY":
// text, "COUNT": number}, "TKEY" and "COUNT" optional. False for anything else, a member of the
// wrong type included.
bool ReadCouponReply(std::string_view strText, stCouponReply& reply);

struct stCouponOutcome {
  ePacketResult m_eResult = ePacketResult::NETWORK_DISCONNECTED;
  // Read only from a reply that pays; "" and 0 otherwise, except a paying reply whose key or
  // count is unusable, which keeps what it said.
  std::string m_strKey;
  double m_dCount = 0;
  bool m_bMail = false;
};

// What a finished exchange means: no usable reply (a failed connection, a status other than 200,
// an empty or unreadable body) is NETWORK_DISCONNECTED; "RESULT" 1 is ALREADY_COUPON; 0 with a
// key and a count above 0 pays; everything else is INVALID_COUPON.
stCouponOutcome JudgeCouponReply(const net::HttpRequest* pRequest);

// COUPON_NUMBER: STRING_DATA_1 = the code as typed.
PacketHandlerPtr MakeCouponNumberHandler();
