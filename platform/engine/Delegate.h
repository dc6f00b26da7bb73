#pragma once
// Callables that can be compared, so that a listener added as (object, method) can be removed
// again by naming the same pair, and ordered lists of them that run in the order they were added.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // An object's member function: equal to any other delegate naming the same method on the same object.
  template <class T>
  static Delegate Bind(T* pTarget, R (T::*pMethod)(A...)) {
    Delegate d;
    d.m_fn = [pTarget, pMethod](A... args) -> R { return (pTarget->*pMethod)(std::forward<A>(args)...); };
    d.m_pTarget = pTarget;
    static_assert(sizeof(pMethod) <= sizeof(d.m_arrKey));
    std::memcpy(d.m_arrKey.data(), &pMethod, sizeof(pMethod));
    return d;
  }

  // A plain function: equal to any other delegate of the same function.
  static Delegate Function(R (*pFunc)(A...)) {
    Delegate d;
    d.m_fn = pFunc;
    std::memcpy(d.m_arrKey.data(), &pFunc, sizeof(pFunc));
    return d;
  }

  // Any other callable: equal only to copies of this delegate.
  template <class F,
            class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, A...>>>
  Delegate(F&& f) : m_fn(std::forward<F>(f)) {
    static std::atomic<uint64_t> s_nNextId{1};
    const uint64_t nId = s_nNextId.fetch_add(1);
    std::memcpy(m_arrKey.data(), &nId, sizeof(nId));
    m_pTarget = &s_nNextId;  // marks the key as an id, not a method
  }

  explicit operator bool() const { return static_cast<bool>(m_fn); }
  R operator()(A... args) const { return m_fn(std::forward<A>(args)...); }

  bool operator==(const Delegate& other) const {
    if (!m_fn || !other.m_fn) return !m_fn && !other.m_fn;
    return m_pTarget == other.m_pTarget && m_arrKey == other.m_arrKey;
  }
  const void* Target() const { return m_pTarget; }

 private:
  std::function<R(A...)> m_fn;
  const void* m_pTarget = nullptr;
  std::array<unsigned char, 16> m_arrKey{};
};

// An ordered list of delegates: adding appends (the same delegate may stand in it twice),
// removing takes out the most recently added equal entry. Invocation runs over a snapshot, so
// listeners may add or remove themselves while it runs.
template <class Sig>
class MulticastDelegate;

template <class... A>
class MulticastDelegate<void(A...)> {
 public:
  using Item = Delegate<void(A...)>;

  void Add(const Item& item) {
    if (item) m_list.push_back(item);
  }
  bool Remove(const Item& item) {
    if (!item) return false;
    for (size_t i = m_list.size(); i-- > 0;) {
      if (m_list[i] == item) {
        m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  void Clear() { m_list.clear(); }
  bool Empty() const { return m_list.empty(); }
  size_t Count() const { return m_list.size(); }

  void Invoke(A... args) const {
    if (m_list.empty()) return;
    const std::vector<Item> snapshot = m_list;
    for (const Item& item : snapshot) item(args...);
  }

 private:
  std::vector<Item> m_list;
};

using Action = Delegate<void()>;
using ActionList = MulticastDelegate<void()>;

}  // namespace engine
