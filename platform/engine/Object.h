#pragma once
// Every scene thing (objects, components, templates) is an Object. References that may outlive
// their target are Handles: a handle to a destroyed object answers "destroyed" instead of dangling.

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Object;

struct ObjectToken {
  Object* m_pObject = nullptr;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return m_strName; }
  void SetName(std::string strName) { m_strName = std::move(strName); }
  const std::shared_ptr<ObjectToken>& Token() const { return m_token; }
  // Destroy has been asked for; the object goes at the end of the current frame.
  bool IsDestroying() const { return m_bDestroying; }

 protected:
  explicit Object(std::string strName = {});

 private:
  friend class Engine;
  std::string m_strName;
  std::shared_ptr<ObjectToken> m_token;
  bool m_bDestroying = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* pObject) : m_pObject(pObject) {
    if (pObject) m_token = pObject->Token();
  }

  T* Get() const { return (m_token && m_token->m_pObject) ? m_pObject : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Was set to an object that has since been destroyed.
  bool IsDestroyed() const { return m_token && !m_token->m_pObject; }
  void Reset() {
    m_token.reset();
    m_pObject = nullptr;
  }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* pOther) const { return Get() == pOther; }

 private:
  std::shared_ptr<ObjectToken> m_token;
  T* m_pObject = nullptr;
};

// True when the pointer names a live object (a stale pointer must not be passed here: use Handle).
inline bool IsAlive(const Object* pObject) { return pObject && !pObject->IsDestroying(); }

}  // namespace engine
