#pragma once
// Text concatenation through a ring of reused builders, so per-frame labels do not grow a fresh
// buffer each time. Main thread only: the ring has no lock.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct ResetHook;
}  // namespace engine

class StringUtil {
 public:
  StringUtil() = delete;

  static constexpr int kBuilderCount = 100;

  // Null and empty parts are left out; the result is a copy, so reusing the builder later does
  // not change it.
  static std::string Append(const std::vector<std::string_view>& arrStr) {
    return AppendParts(arrStr.data(), arrStr.size());
  }
  template <class... Parts>
  static std::string Append(const Parts&... parts) {
    const std::array<std::string_view, sizeof...(Parts)> arrStr{ToView(parts)...};
    return AppendParts(arrStr.data(), arrStr.size());
  }

  // The builder the next call takes.
  static int INDEX() { return m_nIndex; }

 private:
  static std::string AppendParts(const std::string_view* pParts, size_t nCount);

  // A null C string is a missing part, not a crash.
  static std::string_view ToView(const char* pText) { return pText ? std::string_view(pText) : std::string_view(); }
  static std::string_view ToView(std::nullptr_t) { return {}; }
  static std::string_view ToView(std::string_view strText) { return strText; }

  static std::array<std::unique_ptr<std::string>, kBuilderCount> s_arrBuilder;
  static int m_nIndex;
  static const engine::ResetHook s_resetHook;
};
