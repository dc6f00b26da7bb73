#pragma once
// What every fuzz target shares: a check that stops the run with the broken rule (libFuzzer then
// keeps the input), the input as text, parts of an input, and a scratch folder of the process's own.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#define FUZZ_CHECK(condition)                                                           \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      std::fprintf(stderr, "%s:%d: broken rule: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)

namespace fuzz {

inline std::string_view AsText(const uint8_t* pData, size_t nSize) {
  return {reinterpret_cast<const char*>(pData), nSize};
}

// The input cut at each NUL byte into at most nMaxParts parts (the last one keeps the rest), so
// one input can carry several texts and the seeds stay readable.
inline std::vector<std::string_view> SplitParts(std::string_view strInput, size_t nMaxParts) {
  std::vector<std::string_view> listParts;
  while (listParts.size() + 1 < nMaxParts) {
    const size_t nCut = strInput.find('\0');
    if (nCut == std::string_view::npos) break;
    listParts.push_back(strInput.substr(0, nCut));
    strInput.remove_prefix(nCut + 1);
  }
  listParts.push_back(strInput);
  while (listParts.size() < nMaxParts) listParts.emplace_back();
  return listParts;
}

// A folder for this process's files, made once and removed at exit.
inline const std::string& ScratchFolder() {
  static const std::string s_strPath = [] {
    std::error_code ec;
    std::string strPattern = (std::filesystem::temp_directory_path(ec) / "vorna-fuzz-XXXXXX").string();
    if (!::mkdtemp(strPattern.data())) std::abort();
    static const std::string s_strMade = strPattern;
    std::atexit([] {
      std::error_code ecRemove;
      std::filesystem::remove_all(s_strMade, ecRemove);
    });
    return strPattern;
  }();
  return s_strPath;
}

// Removes every file of the scratch folder, so each input starts from an empty folder.
inline void ClearScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace fuzz
