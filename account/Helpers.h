#pragma once
// Nonces for the partner account protocol: texts of capital letters, never the same twice in a
// process, so that every answer names the one request it belongs to. Main thread only.

#include <string>
#include <vector>

#include "platform/device/Crypto.h"

namespace engine {
struct ResetHook;
}  // namespace engine

class Helpers {
 public:
  Helpers() = delete;

  // nLength letters from "A" to "Y" ("Z" never comes up), none handed out before. A repeat
  // reseeds the generator from the current UTC second, once per call, and draws again. "" for a
  // length below 1, or when no unused text turns up (only very short lengths run out).
  static std::string RandomString(int nLength);

  // Every text RandomString handed out in this process, oldest first.
  static inline std::vector<std::string> ListRandom;
  // Seeded from the system at start; tests may put a seeded one in its place.
  static inline device::SeededRandom random;

 private:
  static const engine::ResetHook s_resetHook;
};
