#pragma once
// The banned-word filter: words are kept upper-cased in a character trie; filtering masks, at each
// position, the longest banned word that starts there. Chat, nicknames and guild names run through it.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ChatFilter {

// One trie node: its children by character, and whether a banned word ends here.
class SlangNode {
 public:
  // The child for the character, made when missing.
  SlangNode* AddChild(char32_t c);
  const SlangNode* FindChild(char32_t c) const;
  bool IsLeafNode() const { return m_IsLeafNode; }
  void IsLeafNode(bool bLeaf) { m_IsLeafNode = bLeaf; }
  bool HasChildren() const { return !m_Hash.empty(); }

 private:
  std::unordered_map<char32_t, std::unique_ptr<SlangNode>> m_Hash;
  bool m_IsLeafNode = false;
};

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
  class IMPL;
  std::unique_ptr<IMPL> m_IMPL;
};

}  // namespace ChatFilter

using ChatFilter::SlangFilter;
