// The coupon service's reply text on any input (Base64 of a zlib stream of JSON, or anything
// else): never a crash, and a reply that reads carries a number for its result.

#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "missions/CouponExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  stCouponReply reply;
  if (ReadCouponReply(fuzz::AsText(pData, nSize), reply)) FUZZ_CHECK(!std::isnan(reply.m_dResult));
  return 0;
}
