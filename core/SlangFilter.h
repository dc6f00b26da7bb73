#pragma once
// The banned-word filter: words are kept upper-cased in a trie; filtering masks, at each position,
// the longest banned word that starts there. Chat, nicknames and guild names run through it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

class SlangFilter {
 public:
  SlangFilter();
  ~SlangFilter();
  SlangFilter(SlangFilter&&) noexcept;
  SlangFilter& operator=(SlangFilter&&) noexcept;

  // Adds the word, upper-cased; an empty word is ignored.
  void AddSlang(std::string_view strWord);
  // strFiltered starts as strText; every character of each match is replaced with '*', scanning
  // the upper-cased text from the start and going on after each match. True when anything was masked.
  bool Filter(std::string_view strText, std::string& strFiltered) const;
  bool Empty() const;

 private:
  struct stNode {
    std::map<char32_t, std::unique_ptr<stNode>> m_dicChild;
    bool m_bEnd = false;
  };
  std::unique_ptr<stNode> m_pRoot;
};
