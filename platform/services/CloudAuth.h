#pragma once
// Cloud authentication: who the cloud services see as the signed-in user. The local stand-in
// keeps a current user or none, set by the local sign-in and by tests, and records what it was
// asked. Its asynchronous completions (delete, link) arrive on a worker thread, as the real
// service's do: callers hand them to the main thread before touching game state.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct stCloudUser {
  std::string m_strUid;
  std::string m_strDisplayName;
  std::string m_strPhoneNumber;
};

// A sign-in provider's proof that can be linked to the current user.
struct stCloudCredential {
  std::string m_strProvider;
  std::string m_strToken;
};

enum class eAuthTaskStatus { Done, Cancelled, Faulted };

struct stAuthTaskResult {
  eAuthTaskStatus m_eStatus = eAuthTaskStatus::Done;
  std::string m_strError;  // set when faulted
};

using AuthCompletion = std::function<void(const stAuthTaskResult&)>;

class ICloudAuth {
 public:
  virtual ~ICloudAuth() = default;

  // Null while nobody is signed in. The pointer lasts until the next sign-in or sign-out.
  virtual const stCloudUser* CurrentUser() const = 0;
  virtual void SignOut() = 0;
  // Both need a current user; the completion runs on a worker thread.
  virtual void DeleteCurrentUser(AuthCompletion fnDone) = 0;
  virtual void LinkWithCredential(const stCloudCredential& credential, AuthCompletion fnDone) = 0;
  // Signs in with a custom token from the sign-in token service; the completion runs on a
  // worker thread, and a done sign-in leaves a current user.
  virtual void SignInWithCustomToken(const std::string& strToken, AuthCompletion fnDone) = 0;
};

// Credentials made from a platform's proof, as the cloud-auth providers make them.
stCloudCredential GoogleCredential(const std::string& strIdToken);
stCloudCredential FacebookCredential(const std::string& strAccessToken);

class LocalCloudAuth final : public ICloudAuth {
 public:
  const stCloudUser* CurrentUser() const override { return m_User ? &*m_User : nullptr; }
  void SignOut() override {
    ++m_nSignOutCount;
    m_User.reset();
  }
  void DeleteCurrentUser(AuthCompletion fnDone) override;
  void LinkWithCredential(const stCloudCredential& credential, AuthCompletion fnDone) override;
  // An empty token is refused; otherwise it ends as m_NextResult says, and done signs in a user
  // whose uid is made from the token.
  void SignInWithCustomToken(const std::string& strToken, AuthCompletion fnDone) override;

  // A user with an empty uid is no user: it signs out.
  void SignIn(stCloudUser user) {
    if (user.m_strUid.empty()) {
      m_User.reset();
      return;
    }
    m_User = std::move(user);
  }

  // What the next delete or link ends with; Done unless a test says otherwise.
  stAuthTaskResult m_NextResult;
  // When set the completion is kept, not run, until CompletePending: a service that has not
  // answered yet.
  bool m_bHold = false;
  void CompletePending();

  int m_nSignOutCount = 0;
  int m_nDeleteCount = 0;
  std::vector<stCloudCredential> m_listLinked;
  std::vector<std::string> m_listCustomTokens;

 private:
  enum class eEffect { None, Delete, SignIn };
  void Finish(AuthCompletion fnDone, const stAuthTaskResult& result, eEffect eDo, std::string strUid = {});

  std::optional<stCloudUser> m_User;
  std::vector<std::function<void()>> m_listPending;
};

}  // namespace services
