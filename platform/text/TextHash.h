#pragma once
// A fast inline hash for the short names tables are keyed by (member names, row keys, stat
// names): a multiply-fold over overlapping words instead of a call per name into the library's
// byte hash. Not for hostile input that could be made to collide on purpose, and not stable
// across versions: never store it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace text {

namespace hash_detail {

inline uint64_t Load64(const char* p) {
  uint64_t lWord;
  std::memcpy(&lWord, p, sizeof(lWord));
  return lWord;
}

inline uint64_t Load32(const char* p) {
  uint32_t nWord;
  std::memcpy(&nWord, p, sizeof(nWord));
  return nWord;
}

inline uint64_t Fold(uint64_t lA, uint64_t lB) {
  __extension__ typedef unsigned __int128 Wide;
  const Wide product = static_cast<Wide>(lA) * lB;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

}  // namespace hash_detail

// The length is mixed in, so the overlapping reads of short names cost nothing in quality.
inline uint64_t HashText(std::string_view strText) {
  using hash_detail::Fold;
  using hash_detail::Load32;
  using hash_detail::Load64;
  constexpr uint64_t kSeed = 0x9e3779b97f4a7c15ull;
  constexpr uint64_t kStep = 0xa0761d6478bd642full;
  const char* p = strText.data();
  size_t nLeft = strText.size();
  uint64_t lHash = kSeed ^ nLeft;
  for (; nLeft > 16; nLeft -= 16, p += 16) lHash = Fold(Load64(p) ^ kStep, Load64(p + 8) ^ lHash);
  uint64_t lA = 0;
  uint64_t lB = 0;
  if (nLeft > 8) {
    lA = Load64(p);
    lB = Load64(p + nLeft - 8);
  } else if (nLeft >= 4) {
    lA = Load32(p);
    lB = Load32(p + nLeft - 4);
  } else if (nLeft > 0) {
    lA = (static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
         (static_cast<uint64_t>(static_cast<unsigned char>(p[nLeft / 2])) << 8) |
         static_cast<unsigned char>(p[nLeft - 1]);
  }
  return Fold(lA ^ kStep, lB ^ lHash);
}

// Names are compared once per entry looked at: inline words instead of a call to memcmp.
inline bool SameText(std::string_view strA, std::string_view strB) {
  using hash_detail::Load32;
  using hash_detail::Load64;
  const size_t nSize = strA.size();
  if (nSize != strB.size()) return false;
  const char* pA = strA.data();
  const char* pB = strB.data();
  if (nSize >= 8) {
    for (size_t i = 0; i + 8 < nSize; i += 8) {
      if (Load64(pA + i) != Load64(pB + i)) return false;
    }
    return Load64(pA + nSize - 8) == Load64(pB + nSize - 8);
  }
  if (nSize >= 4) return Load32(pA) == Load32(pB) && Load32(pA + nSize - 4) == Load32(pB + nSize - 4);
  for (size_t i = 0; i < nSize; ++i) {
    if (pA[i] != pB[i]) return false;
  }
  return true;
}

// For the standard containers keyed by text: std::unordered_map<std::string_view, T, TextHasher>.
struct TextHasher {
  using is_transparent = void;
  size_t operator()(std::string_view strText) const { return static_cast<size_t>(HashText(strText)); }
};

}  // namespace text
