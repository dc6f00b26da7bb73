#pragma once
// Cloud authentication: who the cloud services see as the signed-in user. The local stand-in
// keeps a current user or none, set by the local sign-in and by tests.

#include <optional>
#include <string>

namespace services {

struct stCloudUser {
  std::string m_strUid;
  std::string m_strDisplayName;
  std::string m_strPhoneNumber;
};

class ICloudAuth {
 public:
  virtual ~ICloudAuth() = default;

  // Null while nobody is signed in. The pointer lasts until the next sign-in or sign-out.
  virtual const stCloudUser* CurrentUser() const = 0;
  virtual void SignOut() = 0;
};

class LocalCloudAuth final : public ICloudAuth {
 public:
  const stCloudUser* CurrentUser() const override { return m_User ? &*m_User : nullptr; }
  void SignOut() override { m_User.reset(); }
  // A user with an empty uid is no user: it signs out.
  void SignIn(stCloudUser user) {
    if (user.m_strUid.empty()) {
      m_User.reset();
      return;
    }
    m_User = std::move(user);
  }

 private:
  std::optional<stCloudUser> m_User;
};

}  // namespace services
