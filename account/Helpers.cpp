#include "account/Helpers.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Far more than a 32-letter nonce ever needs: a repeat there is already a one in 25^32 event.
constexpr int kMaxAttempts = 64;

std::string Draw(int nLength) {
  std::string strText;
  strText.reserve(static_cast<size_t>(nLength));
  for (int i = 0; i < nLength; ++i) {
    strText.push_back(static_cast<char>('A' + static_cast<int>(25 * Helpers::random.NextDouble())));
  }
  return strText;
}

}  // namespace

const engine::ResetHook Helpers::s_resetHook([] {
  ListRandom.clear();
  random = device::SeededRandom();
});

std::string Helpers::RandomString(int nLength) {
  if (nLength < 1) return {};
  bool bReseeded = false;
  for (int nAttempt = 0; nAttempt < kMaxAttempts; ++nAttempt) {
    std::string strText = Draw(nLength);
    if (std::find(ListRandom.begin(), ListRandom.end(), strText) == ListRandom.end()) {
      ListRandom.push_back(strText);
      return strText;
    }
    // Reseeding again within the same second would replay the same letters forever, so a call
    // reseeds once and then keeps drawing from the new sequence.
    if (!bReseeded) {
      const int64_t lSeconds = engine::Engine::Instance().UtcNowTicks() / engine::kTicksPerSecond;
      random = device::SeededRandom(static_cast<uint32_t>(lSeconds % 60));
      bReseeded = true;
    }
  }
  engine::Log("RandomString: no unused text of " + std::to_string(nLength) + " letters");
  return {};
}
