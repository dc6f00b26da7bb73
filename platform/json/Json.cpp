#include "platform/json/Json.h"

// The reader scans strings and whitespace 16 bytes at a time with SSE2, which every x86-64 has.
// What this switches on is only used for in-place reading, and the reader code here is made for
// our handler and flags alone, so other users of the library are unaffected.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2) && !defined(RAPIDJSON_SSE42)
#define RAPIDJSON_SSE2
#endif

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>
#include <rapidjson/writer.h>
#include <sys/single_threaded.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VORNA_JSON_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VORNA_JSON_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VORNA_JSON_POISON(p, n) ((void)(p), (void)(n))
#define VORNA_JSON_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "platform/text/NumberFormat.h"
#include "platform/text/TextHash.h"
#include "platform/text/Utf8.h"

namespace json {

namespace {

// Objects with more members than this get a hash index. Below it a scan that compares lengths
// first beats hashing the key, and a table row is looked up once per field and then dropped, so
// building an index for it would cost more than all its lookups.
constexpr size_t kIndexThreshold = 16;
constexpr size_t kMaxDepth = 512;  // open containers allowed while parsing and writing
constexpr size_t kNotFound = static_cast<size_t>(-1);

const Node::MemberList kNoMembers;
const std::vector<NodePtr> kNoElements;

int64_t DoubleToLong(double dValue) {
  if (std::isnan(dValue)) return 0;
  if (dValue >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (dValue <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(dValue);
}

int32_t LongToInt(int64_t lValue) {
  if (lValue > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (lValue < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(lValue);
}

// Decimal text is read exactly as int64 first, so 2^53+1 survives; anything else numeric truncates.
int64_t TextToLong(std::string_view strText) {
  int64_t lValue = 0;
  if (text::TryParseLong(strText, lValue)) return lValue;
  double dValue = 0;
  if (text::TryParseDouble(strText, dValue)) return DoubleToLong(dValue);
  return 0;
}

double TextToDouble(std::string_view strText) {
  double dValue = 0;
  return text::TryParseDouble(strText, dValue) ? dValue : 0.0;
}

bool EqualsNoCase(std::string_view strA, std::string_view strB) {
  if (strA.size() != strB.size()) return false;
  for (size_t i = 0; i < strA.size(); ++i) {
    const char a = strA[i] >= 'A' && strA[i] <= 'Z' ? static_cast<char>(strA[i] - 'A' + 'a') : strA[i];
    if (a != strB[i]) return false;
  }
  return true;
}

std::string_view TrimSpace(std::string_view str) {
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!str.empty() && isSpace(str.front())) str.remove_prefix(1);
  while (!str.empty() && isSpace(str.back())) str.remove_suffix(1);
  return str;
}

enum class eNumberRead { Int, Double, TooLarge };

// Exactly, the way the standard library reads numbers: an integer that fits int64 stays one, any
// other number is the double nearest to it (text::ReadDecimal: too small for a double reads as
// zero, up to the writer's largest text as the largest double; larger is refused, since no
// infinity may reach a writer). The reader has checked the text against JSON's grammar.
eNumberRead ReadNumber(std::string_view strNumber, int64_t& lValue, double& dValue) {
  const char* pBegin = strNumber.data();
  const char* pEnd = pBegin + strNumber.size();
  if (strNumber.find_first_of(".eE") == std::string_view::npos) {
    const auto result = std::from_chars(pBegin, pEnd, lValue, 10);
    if (result.ec == std::errc() && result.ptr == pEnd) return eNumberRead::Int;
  }
  return text::ReadDecimal(strNumber, dValue) ? eNumberRead::Double : eNumberRead::TooLarge;
}

// RapidJSON output stream appending straight into a std::string.
struct StringOutput {
  using Ch = char;
  std::string* m_pText;
  void Put(char c) { m_pText->push_back(c); }
  void Flush() {}
};

// The copy and the check for bytes beyond ASCII in one pass over text too large for the cache, in
// blocks the compiler turns into vector loads and stores.
bool CopyAndCheckAscii(std::string_view strText, char* pOut) {
  constexpr size_t kBlockBytes = 32;
  const char* pIn = strText.data();
  const size_t nSize = strText.size();
  unsigned char arrBits[kBlockBytes] = {};
  size_t i = 0;
  for (; i + kBlockBytes <= nSize; i += kBlockBytes) {
    unsigned char arrBlock[kBlockBytes];
    std::memcpy(arrBlock, pIn + i, kBlockBytes);
    std::memcpy(pOut + i, arrBlock, kBlockBytes);
    for (size_t k = 0; k < kBlockBytes; ++k) arrBits[k] |= arrBlock[k];
  }
  unsigned char uBits = 0;
  for (; i < nSize; ++i) {
    pOut[i] = pIn[i];
    uBits |= static_cast<unsigned char>(pIn[i]);
  }
  for (const unsigned char uBlockBits : arrBits) uBits |= uBlockBits;
  return uBits < 0x80;
}

size_t RoundUp(size_t nBytes, size_t nStep) { return (nBytes + nStep - 1) / nStep * nStep; }

// Large blocks a dropped document leaves are kept for the next one, up to a bound: handing them
// back to the system and faulting fresh pages in again costs more than parsing a 1 MB text.
// Smaller blocks go to the allocator, which reuses them well. Sizes are powers of two from 64 KB,
// so a block fits the next document of the same size. Shared by all threads; it lives as long as
// the process, since documents may still be dropped while statics are destroyed.
class BlockCache {
 public:
  static constexpr size_t kMinCached = size_t{64} << 10;

  // What to ask for to hold at least nBytes.
  static size_t BlockSize(size_t nBytes) {
    if (nBytes < kMinCached || nBytes > kMaxCachedBytes) return RoundUp(nBytes, kAlign);
    return std::bit_ceil(nBytes);
  }

  static char* Take(size_t nBytes) {
    if (nBytes >= kMinCached && nBytes <= kMaxCachedBytes) {
      BlockCache& cache = Instance();
      const std::lock_guard<std::mutex> lock(cache.m_mutex);
      for (stSlot& slot : cache.m_arrSlots) {
        if (slot.m_pBlock && slot.m_nBytes == nBytes) {
          char* pBlock = std::exchange(slot.m_pBlock, nullptr);
          cache.m_nCachedBytes -= nBytes;
          VORNA_JSON_UNPOISON(pBlock, nBytes);
          return pBlock;
        }
      }
    }
    return static_cast<char*>(::operator new (nBytes, std::align_val_t{kAlign}));
  }

  static void Give(char* pBlock, size_t nBytes) noexcept {
    if (nBytes >= kMinCached) {
      BlockCache& cache = Instance();
      const std::lock_guard<std::mutex> lock(cache.m_mutex);
      if (cache.m_nCachedBytes + nBytes <= kMaxCachedBytes) {
        for (stSlot& slot : cache.m_arrSlots) {
          if (!slot.m_pBlock) {
            VORNA_JSON_POISON(pBlock, nBytes);  // a stale pointer into it is caught in sanitised runs
            slot = {pBlock, nBytes};
            cache.m_nCachedBytes += nBytes;
            return;
          }
        }
      }
    }
    ::operator delete (pBlock, std::align_val_t{kAlign});
  }

  static constexpr size_t kAlign = 16;  // the reader loads aligned 16-byte blocks of the text

 private:
  static constexpr size_t kMaxCachedBytes = size_t{16} << 20;
  struct stSlot {
    char* m_pBlock = nullptr;
    size_t m_nBytes = 0;
  };

  static BlockCache& Instance() {
    static BlockCache* s_pCache = new BlockCache;  // never destroyed, see above
    return *s_pCache;
  }

  std::mutex m_mutex;
  std::array<stSlot, 32> m_arrSlots{};
  size_t m_nCachedBytes = 0;
};

// One parsed document's memory: a copy of its text, which the reader decodes in place and whose
// strings the nodes keep pointing into, then the nodes and their shared-pointer control blocks,
// handed out one after the other and never reused. It counts the control blocks still alive and
// goes with the last, wherever in the tree that one is: a node kept after its root is dropped
// stays valid, and dropping a tree ends in a few large frees instead of one per node.
class Arena {
 public:
  // The text, followed by NUL bytes and padded to whole 16-byte blocks: the reader reads aligned
  // blocks up to the one holding the first NUL, and its UTF-8 check takes every byte a lead byte
  // announces before it looks at them, so a sequence cut off by the end of the text reads up to
  // three bytes past it: those must be NULs of ours. bAscii tells whether any byte is beyond ASCII.
  static Arena* Create(std::string_view strText, bool& bAscii) {
    const size_t nPadded = RoundUp(strText.size() + kTailBytes, BlockCache::kAlign);
    Arena* pArena = new Arena();
    try {
      pArena->m_pText = BlockCache::Take(BlockCache::BlockSize(nPadded));
    } catch (...) {
      delete pArena;
      throw;
    }
    pArena->m_nTextBytes = BlockCache::BlockSize(nPadded);
    bAscii = CopyAndCheckAscii(strText, pArena->m_pText);
    std::memset(pArena->m_pText + strText.size(), 0, nPadded - strText.size());
    // Tables parse into about twice their text in nodes; small texts start with a small block.
    pArena->m_nChunkBytes = std::clamp(std::bit_ceil(std::min(strText.size(), kMaxChunk) * 2), kMinChunk, kMaxChunk);
    return pArena;
  }

  char* Text() const { return m_pText; }

  static constexpr size_t kTailBytes = 4;  // the NUL and what a cut-off 4-byte sequence reads after it

  // Memory for what needs no destructor: leaf nodes and copied text.
  void* Allocate(size_t nBytes) {
    nBytes = RoundUp(nBytes, kAlign);
    if (nBytes > static_cast<size_t>(m_pEnd - m_pNext)) Grow(nBytes);
    void* p = m_pNext;
    m_pNext += nBytes;
    return p;
  }

  // Memory for a control block, counted until Free. Only the parse that made the arena allocates,
  // before any node can reach another thread: the count needs no atomic step here.
  void* AllocateCounted(size_t nBytes) {
    void* p = Allocate(nBytes);
    m_nLive.store(m_nLive.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return p;
  }

  void Free(void* p, size_t nBytes) noexcept {
    VORNA_JSON_POISON(p, nBytes);  // a stale pointer into a freed node is caught in sanitised runs
    Release();
  }

  // The parse's own hold, taken at creation, is released by the parse; the nodes' by their blocks.
  // Like the standard shared pointer, a process that has only one thread skips the atomic step.
  void Release() noexcept {
    if (__libc_single_threaded) {
      const long nLive = m_nLive.load(std::memory_order_relaxed) - 1;
      m_nLive.store(nLive, std::memory_order_relaxed);
      if (nLive == 0) delete this;
    } else if (m_nLive.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete this;
    }
  }

  static constexpr size_t kAlign = 8;  // control blocks, nodes and their payloads hold pointers at most

 private:
  struct stChunk {
    stChunk* m_pNext;
    size_t m_nBytes;  // the whole block, header included
  };

  static constexpr size_t kMinChunk = size_t{1} << 10;
  static constexpr size_t kMaxChunk = size_t{256} << 10;

  Arena() = default;
  ~Arena() {
    for (stChunk* pChunk = m_pChunks; pChunk;) {
      stChunk* pNextChunk = pChunk->m_pNext;
      BlockCache::Give(reinterpret_cast<char*>(pChunk), pChunk->m_nBytes);
      pChunk = pNextChunk;
    }
    if (m_pText) BlockCache::Give(m_pText, m_nTextBytes);
  }

  void Grow(size_t nBytes) {
    const size_t nHeader = RoundUp(sizeof(stChunk), kAlign);
    const size_t nBlock = BlockCache::BlockSize(std::max(m_nChunkBytes, nHeader + nBytes));
    char* pRaw = BlockCache::Take(nBlock);
    m_pChunks = new (pRaw) stChunk{m_pChunks, nBlock};
    m_pNext = pRaw + nHeader;
    m_pEnd = pRaw + nBlock;
    m_nChunkBytes = std::min(m_nChunkBytes * 2, kMaxChunk);
  }

  std::atomic<long> m_nLive{1};
  char* m_pText = nullptr;
  size_t m_nTextBytes = 0;
  char* m_pNext = nullptr;
  char* m_pEnd = nullptr;
  size_t m_nChunkBytes = 0;      // the size of the next block
  stChunk* m_pChunks = nullptr;  // newest first
};

// Puts a parsed node and its control block into the document's arena.
template <class T>
struct ArenaAllocator {
  using value_type = T;
  explicit ArenaAllocator(Arena* pArena) noexcept : m_pArena(pArena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : m_pArena(other.m_pArena) {}
  T* allocate(size_t nCount) {
    static_assert(alignof(T) <= Arena::kAlign);
    return static_cast<T*>(m_pArena->AllocateCounted(sizeof(T) * nCount));
  }
  void deallocate(T* p, size_t nCount) noexcept { m_pArena->Free(p, sizeof(T) * nCount); }
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept {
    return m_pArena == other.m_pArena;
  }
  Arena* m_pArena;
};

}  // namespace

namespace detail {
void* AllocateInBlock(void* pBlock, size_t nBytes) { return static_cast<Arena*>(pBlock)->Allocate(nBytes); }
}  // namespace detail

// Open addressing over member positions. A slot holds the upper 32 bits of the key's hash and the
// member position + 1 (0 marks an empty slot); positions rather than string views, so moving the
// member vector never invalidates the index. At most half the slots are used.
struct Node::stIndex {
  std::vector<uint64_t> m_listSlots;

  static uint64_t Tag(uint64_t lHash) { return lHash >> 32; }

  size_t Find(const MemberList& listMembers, std::string_view strKey) const {
    const uint64_t lHash = text::HashText(strKey);
    const size_t nMask = m_listSlots.size() - 1;
    for (size_t nSlot = lHash & nMask;; nSlot = (nSlot + 1) & nMask) {
      const uint64_t lEntry = m_listSlots[nSlot];
      if (lEntry == 0) return kNotFound;
      const size_t nPos = static_cast<size_t>(lEntry & 0xffffffffu) - 1;
      if ((lEntry >> 32) == Tag(lHash) && text::SameText(listMembers[nPos].first, strKey)) return nPos;
    }
  }

  // A later member of the same name takes over the slot, so lookups see the last duplicate.
  void Insert(const MemberList& listMembers, size_t nPos) {
    const std::string& strKey = listMembers[nPos].first;
    const uint64_t lHash = text::HashText(strKey);
    const size_t nMask = m_listSlots.size() - 1;
    const uint64_t lNew = (Tag(lHash) << 32) | static_cast<uint64_t>(nPos + 1);
    for (size_t nSlot = lHash & nMask;; nSlot = (nSlot + 1) & nMask) {
      uint64_t& lEntry = m_listSlots[nSlot];
      if (lEntry == 0) {
        lEntry = lNew;
        return;
      }
      const size_t nOld = static_cast<size_t>(lEntry & 0xffffffffu) - 1;
      if ((lEntry >> 32) == Tag(lHash) && text::SameText(listMembers[nOld].first, strKey)) {
        lEntry = lNew;
        return;
      }
    }
  }

  bool HasRoomFor(size_t nCount) const { return nCount * 2 <= m_listSlots.size(); }

  void Build(const MemberList& listMembers) {
    size_t nCapacity = 16;
    while (nCapacity < listMembers.size() * 2) nCapacity *= 2;
    m_listSlots.assign(nCapacity, 0);
    for (size_t i = 0; i < listMembers.size(); ++i) Insert(listMembers, i);
  }
};

struct Node::stObject {
  stObject() = default;
  // A parsed object: its list goes into the document's block.
  explicit stObject(void* pBlock) : m_listMembers(MemberAllocator<Member>(pBlock)) {}
  ~stObject() { delete m_pIndex.load(std::memory_order_relaxed); }
  stObject(const stObject&) = delete;
  stObject& operator=(const stObject&) = delete;

  const stIndex& Index() const {
    stIndex* pIndex = m_pIndex.load(std::memory_order_acquire);
    if (pIndex) return *pIndex;
    // Readers racing here each build one; the first to publish wins and the others drop theirs.
    auto pBuilt = std::make_unique<stIndex>();
    pBuilt->Build(m_listMembers);
    if (m_pIndex.compare_exchange_strong(pIndex, pBuilt.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
      return *pBuilt.release();
    }
    return *pIndex;
  }

  void DropIndex() { delete m_pIndex.exchange(nullptr, std::memory_order_relaxed); }

  // Appending to a list in a document's block first moves it to the heap: the block is not
  // the parse's any more, and may be shared with nodes on other threads.
  void PrepareToGrow() {
    if (!m_listMembers.get_allocator().BLOCK()) return;
    MemberList listMoved;
    listMoved.reserve(m_listMembers.size() * 2 + 1);
    for (Member& member : m_listMembers) listMoved.push_back(std::move(member));
    m_listMembers = std::move(listMoved);
  }

  MemberList m_listMembers;
  // Only for objects with more than 16 members, and only once something is looked up in them:
  // many parsed objects are only walked in order.
  mutable std::atomic<stIndex*> m_pIndex{nullptr};
};

// Parse handler and writer: they reach into the node's storage directly.
struct Internal {
  // A container and its members (or elements) in one allocation; the node handed out points at
  // the node inside and shares the holder's control block.
  struct stObjectHolder {
    stObjectHolder() : stObjectHolder(nullptr) {}
    // With a document's block: a parsed object, whose list goes there.
    explicit stObjectHolder(void* pBlock) : m_Node(Node::stPassKey{}), m_Object(pBlock) {
      m_Node.m_eKind = eKind::Object;
      m_Node.m_pObject = &m_Object;
    }
    Node m_Node;
    Node::stObject m_Object;
  };
  struct stArrayHolder {
    stArrayHolder() : m_Node(Node::stPassKey{}) {
      m_Node.m_eKind = eKind::Array;
      m_Node.m_pElements = &m_listElements;
    }
    Node m_Node;
    std::vector<NodePtr> m_listElements;
  };
  struct stStringHolder {
    explicit stStringHolder(std::string strText) : m_Node(Node::stPassKey{}), m_strText(std::move(strText)) {
      m_Node.m_eKind = eKind::String;
      m_Node.m_Text = {m_strText.data(), m_strText.size()};
    }
    Node m_Node;
    const std::string m_strText;  // never changes, so the node's view of it stays valid
  };
  // Control block shared by a run of parsed numbers, strings, booleans and nulls. They hold no
  // pointers, so sharing one cannot form a cycle; their nodes live in the arena and need no
  // destructor, so dropping a tree never touches them.
  struct stLeafRun {};

  template <class Holder>
  static NodePtr Handle(std::shared_ptr<Holder>&& holder) {
    Node* pNode = &holder->m_Node;
    return NodePtr(std::move(holder), pNode);
  }

  static NodePtr MakeLeaf(eKind kind) {
    auto node = std::make_shared<Node>(Node::stPassKey{});
    node->m_eKind = kind;
    return node;
  }

  // SAX handler building our tree in the document's arena, reading the text the reader decodes in
  // place: strings and names point into it. Containers are placed in their parent when they open;
  // their children gather on shared scratch stacks and move into an exactly sized vector when they
  // close.
  struct Builder {
    static constexpr size_t kLeavesPerRun = 64;  // leaves sharing one control block

    struct stFrame {
      Node* m_pNode;
      size_t m_nStart;
      bool m_bObject;
    };
    struct stPending {
      std::string_view m_strKey;
      NodePtr m_Node;
    };

    explicit Builder(Arena* pArena) : m_pArena(pArena) {}
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    // The parse's hold goes last, after whatever nodes a failed parse leaves on the stacks.
    ~Builder() {
      m_listMembers.clear();
      m_listElements.clear();
      m_root.reset();
      m_leafRun.reset();
      m_pArena->Release();
    }

    Arena* m_pArena;
    std::vector<stFrame> m_listFrames;
    std::vector<stPending> m_listMembers;
    std::vector<NodePtr> m_listElements;
    std::string_view m_strKey;
    NodePtr m_root;
    std::shared_ptr<stLeafRun> m_leafRun;
    size_t m_nRunLeft = 0;
    bool m_bTooDeep = false;
    bool m_bTooLarge = false;

    NodePtr NewLeaf(eKind kind) {
      if (m_nRunLeft == 0) {
        m_leafRun = std::allocate_shared<stLeafRun>(ArenaAllocator<stLeafRun>(m_pArena));
        m_nRunLeft = kLeavesPerRun;
      }
      --m_nRunLeft;
      Node* pNode = new (m_pArena->Allocate(sizeof(Node))) Node(Node::stPassKey{});
      pNode->m_eKind = kind;
      return NodePtr(m_leafRun, pNode);
    }

    bool Place(NodePtr&& node) {
      if (m_listFrames.empty()) {
        m_root = std::move(node);
      } else if (m_listFrames.back().m_bObject) {
        m_listMembers.push_back({m_strKey, std::move(node)});
      } else {
        m_listElements.push_back(std::move(node));
      }
      return true;
    }

    template <class Holder, class... Args>
    bool Open(bool bObject, Args&&... args) {
      if (m_listFrames.size() >= kMaxDepth) {
        m_bTooDeep = true;
        return false;
      }
      NodePtr node =
          Handle(std::allocate_shared<Holder>(ArenaAllocator<Holder>(m_pArena), std::forward<Args>(args)...));
      Node* pNode = node.get();
      Place(std::move(node));
      m_listFrames.push_back({pNode, bObject ? m_listMembers.size() : m_listElements.size(), bObject});
      return true;
    }

    // In-place reading hands out text inside the arena's copy; anything else would be gone after
    // the call, so it is copied into the arena.
    Node::stText Keep(const char* str, rapidjson::SizeType nLength, bool bCopy) {
      if (!bCopy || nLength == 0) return {str, nLength};
      char* pCopy = static_cast<char*>(m_pArena->Allocate(nLength));
      std::memcpy(pCopy, str, nLength);
      return {pCopy, nLength};
    }

    bool Null() { return Place(NewLeaf(eKind::Null)); }
    bool Bool(bool b) {
      NodePtr node = NewLeaf(eKind::Bool);
      node->m_bValue = b;
      return Place(std::move(node));
    }
    bool Long(int64_t l) {
      NodePtr node = NewLeaf(eKind::Int);
      node->m_lValue = l;
      return Place(std::move(node));
    }
    bool Double(double d) {
      NodePtr node = NewLeaf(eKind::Double);
      node->m_dValue = d;
      return Place(std::move(node));
    }
    // Numbers come as their text (our flags ask for that): the library's own conversion misreads
    // some valid numbers and fails on others.
    bool RawNumber(const char* str, rapidjson::SizeType nLength, bool) {
      int64_t lValue = 0;
      double dValue = 0;
      switch (ReadNumber(std::string_view(str, nLength), lValue, dValue)) {
        case eNumberRead::Int:
          return Long(lValue);
        case eNumberRead::Double:
          return Double(dValue);
        case eNumberRead::TooLarge:
          break;
      }
      m_bTooLarge = true;
      return false;
    }
    // Not called for our flags (numbers come as text); the reader's handler concept needs them.
    bool Int(int n) { return Long(n); }
    bool Uint(unsigned n) { return Long(n); }
    bool Int64(int64_t l) { return Long(l); }
    bool Uint64(uint64_t l) { return Double(static_cast<double>(l)); }
    bool String(const char* str, rapidjson::SizeType nLength, bool bCopy) {
      NodePtr node = NewLeaf(eKind::String);
      node->m_Text = Keep(str, nLength, bCopy);
      return Place(std::move(node));
    }
    bool Key(const char* str, rapidjson::SizeType nLength, bool bCopy) {
      const Node::stText key = Keep(str, nLength, bCopy);
      m_strKey = {key.m_pData, key.m_nSize};
      return true;
    }
    bool StartObject() { return Open<stObjectHolder>(true, static_cast<void*>(m_pArena)); }
    bool EndObject(rapidjson::SizeType) {
      const stFrame frame = m_listFrames.back();
      m_listFrames.pop_back();
      Node::MemberList& listMembers = frame.m_pNode->m_pObject->m_listMembers;
      listMembers.reserve(m_listMembers.size() - frame.m_nStart);
      for (size_t i = frame.m_nStart; i < m_listMembers.size(); ++i) {
        listMembers.emplace_back(std::piecewise_construct, std::forward_as_tuple(m_listMembers[i].m_strKey),
                                 std::forward_as_tuple(std::move(m_listMembers[i].m_Node)));
      }
      m_listMembers.resize(frame.m_nStart);
      return true;
    }
    bool StartArray() { return Open<stArrayHolder>(false); }
    bool EndArray(rapidjson::SizeType) {
      const stFrame frame = m_listFrames.back();
      m_listFrames.pop_back();
      const auto first = m_listElements.begin() + static_cast<std::ptrdiff_t>(frame.m_nStart);
      frame.m_pNode->m_pElements->assign(std::make_move_iterator(first), std::make_move_iterator(m_listElements.end()));
      m_listElements.resize(frame.m_nStart);
      return true;
    }
  };

  // The reader refuses ill-formed UTF-8, so text made in code that holds some (bytes from a file
  // or a peer) is written with U+FFFD in its place: what we write always reads back.
  template <class Put>
  static void WriteText(std::string_view str, const Put& put) {
    if (text::IsValidUtf8(str)) {
      put(str);
    } else {
      put(text::ToValidUtf8(str));
    }
  }

  // Non-finite doubles are written as null and containers nested deeper than the parser accepts
  // (only possible in a tree built in code, e.g. one that contains itself) as null, so whatever we
  // write always parses back.
  template <class Writer>
  static void Write(Writer& writer, const Node& node, size_t nDepth) {
    switch (node.Kind()) {
      case eKind::Null:
        writer.Null();
        break;
      case eKind::Bool:
        writer.Bool(node.m_bValue);
        break;
      case eKind::Int:
        writer.Int64(node.m_lValue);
        break;
      case eKind::Double: {
        if (!std::isfinite(node.m_dValue)) {
          writer.Null();
          break;
        }
        const std::string strNumber = text::FormatGeneral(node.m_dValue);
        writer.RawValue(strNumber.data(), strNumber.size(), rapidjson::kNumberType);
        break;
      }
      case eKind::String:
        WriteText(std::string_view(node.m_Text.m_pData, node.m_Text.m_nSize), [&writer](std::string_view str) {
          writer.String(str.data(), static_cast<rapidjson::SizeType>(str.size()));
        });
        break;
      case eKind::Array:
        if (nDepth >= kMaxDepth) {
          writer.Null();
          break;
        }
        writer.StartArray();
        for (const NodePtr& element : *node.m_pElements) Write(writer, *element, nDepth + 1);
        writer.EndArray();
        break;
      case eKind::Object:
        if (nDepth >= kMaxDepth) {
          writer.Null();
          break;
        }
        writer.StartObject();
        for (const auto& [strKey, value] : node.m_pObject->m_listMembers) {
          WriteText(strKey, [&writer](std::string_view str) {
            writer.Key(str.data(), static_cast<rapidjson::SizeType>(str.size()));
          });
          Write(writer, *value, nDepth + 1);
        }
        writer.EndObject();
        break;
    }
  }
};

// The holder owns the container's storage; the node itself has nothing to release.
Node::~Node() = default;

NodePtr Node::MakeObject() { return Internal::Handle(std::make_shared<Internal::stObjectHolder>()); }
NodePtr Node::MakeArray() { return Internal::Handle(std::make_shared<Internal::stArrayHolder>()); }
NodePtr Node::MakeString(std::string strValue) {
  return Internal::Handle(std::make_shared<Internal::stStringHolder>(std::move(strValue)));
}

NodePtr Node::MakeInt(int64_t lValue) {
  NodePtr node = Internal::MakeLeaf(eKind::Int);
  node->m_lValue = lValue;
  return node;
}

NodePtr Node::MakeDouble(double dValue) {
  NodePtr node = Internal::MakeLeaf(eKind::Double);
  node->m_dValue = dValue;
  return node;
}

NodePtr Node::MakeBool(bool bValue) {
  NodePtr node = Internal::MakeLeaf(eKind::Bool);
  node->m_bValue = bValue;
  return node;
}

NodePtr Node::MakeNull() { return Internal::MakeLeaf(eKind::Null); }

size_t Node::FindMember(std::string_view strKey) const {
  if (m_eKind != eKind::Object) return kNotFound;
  const auto& listMembers = m_pObject->m_listMembers;
  if (listMembers.size() > kIndexThreshold) return m_pObject->Index().Find(listMembers, strKey);
  for (size_t i = listMembers.size(); i-- > 0;) {
    if (text::SameText(listMembers[i].first, strKey)) return i;
  }
  return kNotFound;
}

NodePtr Node::Get(std::string_view strKey) const {
  const size_t nPos = FindMember(strKey);
  if (nPos == kNotFound) return nullptr;
  const NodePtr& value = m_pObject->m_listMembers[nPos].second;
  return value->IsNull() ? nullptr : value;
}

const Node* Node::Find(std::string_view strKey) const {
  const size_t nPos = FindMember(strKey);
  if (nPos == kNotFound) return nullptr;
  const Node* pValue = m_pObject->m_listMembers[nPos].second.get();
  return pValue->IsNull() ? nullptr : pValue;
}

bool Node::Has(std::string_view strKey) const {
  const size_t nPos = FindMember(strKey);
  return nPos != kNotFound && !m_pObject->m_listMembers[nPos].second->IsNull();
}

void Node::Set(std::string strKey, NodePtr value) {
  if (m_eKind != eKind::Object) return;
  if (!value) value = MakeNull();
  const size_t nPos = FindMember(strKey);
  auto& listMembers = m_pObject->m_listMembers;
  if (nPos != kNotFound) {
    listMembers[nPos].second = std::move(value);
    return;
  }
  m_pObject->PrepareToGrow();
  listMembers.emplace_back(std::move(strKey), std::move(value));
  // Kept up to date while it has room; otherwise the next lookup builds a larger one.
  stIndex* pIndex = m_pObject->m_pIndex.load(std::memory_order_relaxed);
  if (!pIndex) return;
  if (pIndex->HasRoomFor(listMembers.size())) {
    pIndex->Insert(listMembers, listMembers.size() - 1);
  } else {
    m_pObject->DropIndex();
  }
}

bool Node::Remove(std::string_view strKey) {
  if (m_eKind != eKind::Object) return false;
  // A copy: the name asked for may be one of the names about to go.
  const std::string strName(strKey);
  const size_t nRemoved =
      std::erase_if(m_pObject->m_listMembers, [&strName](const Member& member) { return member.first == strName; });
  if (nRemoved == 0) return false;
  m_pObject->DropIndex();  // positions after the removed members have shifted
  return true;
}

const Node::MemberList& Node::Members() const {
  return m_eKind == eKind::Object ? m_pObject->m_listMembers : kNoMembers;
}

size_t Node::Size() const {
  if (m_eKind == eKind::Object) return m_pObject->m_listMembers.size();
  if (m_eKind == eKind::Array) return m_pElements->size();
  return 0;
}

NodePtr Node::At(size_t nIndex) const {
  if (m_eKind != eKind::Array || nIndex >= m_pElements->size()) return nullptr;
  return (*m_pElements)[nIndex];
}

void Node::Add(NodePtr value) {
  if (m_eKind != eKind::Array) return;
  m_pElements->push_back(value ? std::move(value) : MakeNull());
}

const std::vector<NodePtr>& Node::Elements() const { return m_eKind == eKind::Array ? *m_pElements : kNoElements; }

std::string Node::AsString() const {
  switch (Kind()) {
    case eKind::String:
      return std::string(m_Text.m_pData, m_Text.m_nSize);
    case eKind::Int:
      return std::to_string(m_lValue);
    case eKind::Double:
      return text::FormatGeneral(m_dValue);
    case eKind::Bool:
      return m_bValue ? "true" : "false";
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return {};
}

int32_t Node::AsInt() const {
  if (Kind() == eKind::Double) {
    const double dValue = m_dValue;
    if (std::isnan(dValue)) return 0;
    if (dValue >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (dValue <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(dValue);
  }
  return LongToInt(AsLong());
}

int64_t Node::AsLong() const {
  switch (Kind()) {
    case eKind::Int:
      return m_lValue;
    case eKind::Double:
      return DoubleToLong(m_dValue);
    case eKind::String:
      return TextToLong(std::string_view(m_Text.m_pData, m_Text.m_nSize));
    case eKind::Bool:
      return m_bValue ? 1 : 0;
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return 0;
}

double Node::AsDouble() const {
  switch (Kind()) {
    case eKind::Int:
      return static_cast<double>(m_lValue);
    case eKind::Double:
      return m_dValue;
    case eKind::String:
      return TextToDouble(std::string_view(m_Text.m_pData, m_Text.m_nSize));
    case eKind::Bool:
      return m_bValue ? 1.0 : 0.0;
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return 0.0;
}

float Node::AsFloat() const {
  // Beyond float's range becomes an infinity, as IEEE narrowing does; spelled out because the
  // C++ conversion leaves it undefined.
  const double dValue = AsDouble();
  if (dValue > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (dValue < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(dValue);
}

bool Node::AsBool() const {
  switch (Kind()) {
    case eKind::Bool:
      return m_bValue;
    case eKind::Int:
      return m_lValue != 0;
    case eKind::Double:
      return m_dValue != 0.0;
    case eKind::String: {
      const std::string_view strText = TrimSpace(std::string_view(m_Text.m_pData, m_Text.m_nSize));
      if (EqualsNoCase(strText, "true")) return true;
      if (EqualsNoCase(strText, "false")) return false;
      double dValue = 0;
      return text::TryParseDouble(strText, dValue) && dValue != 0.0;
    }
    case eKind::Null:
    case eKind::Array:
    case eKind::Object:
      break;
  }
  return false;
}

std::string Node::ToString() const {
  std::string strText;
  StringOutput output{&strText};
  rapidjson::Writer<StringOutput> writer(output);
  Internal::Write(writer, *this, 0);
  return strText;
}

std::string Node::ToIndentedString() const {
  std::string strText;
  StringOutput output{&strText};
  rapidjson::PrettyWriter<StringOutput> writer(output);
  writer.SetIndent(' ', 5);
  Internal::Write(writer, *this, 0);
  return strText;
}

namespace {

template <unsigned kFlags>
rapidjson::ParseResult Read(rapidjson::InsituStringStream& stream, Internal::Builder& builder) {
  rapidjson::Reader reader;
  return reader.Parse<kFlags>(stream, builder);
}

}  // namespace

stParseResult Parse(std::string_view strText) {
  stParseResult result;
  try {
    bool bAscii = false;
    Internal::Builder builder(Arena::Create(strText, bAscii));
    rapidjson::InsituStringStream stream(builder.m_pArena->Text());
    // Iterative: hostile nesting cannot exhaust the stack. Numbers as text: they are read by
    // ReadNumber. In place: strings are decoded inside the arena's copy and stay there. Text that is all
    // ASCII cannot hold invalid UTF-8, so only other text pays for checking it byte by byte
    // (which also turns off the reader's block-wise string scan).
    constexpr unsigned kFlags =
        rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult parsed =
        bAscii ? Read<kFlags>(stream, builder) : Read<kFlags | rapidjson::kParseValidateEncodingFlag>(stream, builder);
    if (parsed.IsError()) {
      result.m_strError = builder.m_bTooDeep    ? "Nesting deeper than 512 levels."
                          : builder.m_bTooLarge ? "Number too large for a double."
                                                : rapidjson::GetParseError_En(parsed.Code());
      result.m_nOffset = parsed.Offset();
      return result;
    }
    // The stream reads a NUL byte as the end, so "1\0x" would otherwise pass.
    if (stream.Tell() != strText.size()) {
      result.m_strError = "Text after the document.";
      result.m_nOffset = stream.Tell();
      return result;
    }
    result.m_Node = std::move(builder.m_root);
  } catch (const std::bad_alloc&) {
    result = stParseResult{};
    result.m_strError = "Out of memory.";
  }
  return result;
}

}  // namespace json
