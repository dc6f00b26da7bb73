#pragma once
// The platform sign-ins a phone offers: the game platform's player sign-in, the social login
// with its profile, and the Game Center player id. The local stand-ins answer on a later frame
// (advanced by the per-frame service poll), can be set to succeed, fail or cancel, keep what
// they were asked, and derive their player ids from the device id.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class eSignInOutcome { Succeed, Fail, Cancel };

// The game platform's player sign-in.
class IGamesSignIn {
 public:
  virtual ~IGamesSignIn() = default;
  virtual void Activate() = 0;
  virtual void SetDebugLog(bool bOn) = 0;
  // Asks the platform to authenticate the local player; the answer comes on a later frame.
  virtual void Authenticate(std::function<void(bool)> fnDone) = 0;
  virtual bool IsAuthenticated() const = 0;
  // "" while not authenticated.
  virtual std::string PlayerId() const = 0;
  // The player's ID token for a cloud-auth credential; "" while not authenticated.
  virtual std::string IdToken() const = 0;
  virtual void SignOut() = 0;
  virtual void Poll() {}
};

struct stSocialAccessToken {
  std::string m_strUserId;
  std::string m_strToken;
  std::vector<std::string> m_listPermissions;
};

struct stSocialLoginResult {
  bool m_bCancelled = false;
  std::string m_strError;  // empty unless the login failed
};

// The social login. Its interface hides the game while it shows: the hide handler gets false
// then, and true when the game is shown again.
class ISocialLogin {
 public:
  virtual ~ISocialLogin() = default;
  virtual bool IsInitialized() const = 0;
  // Both handlers are called on the main thread, on later frames.
  virtual void Init(std::function<void()> fnInitDone, std::function<void(bool bGameShown)> fnHide) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogIn(const std::vector<std::string>& listPermissions,
                     std::function<void(const stSocialLoginResult&)> fnDone) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<stSocialAccessToken> AccessToken() const = 0;
  // The current profile's user id, or none.
  virtual std::optional<std::string> ProfileUserId() const = 0;
  virtual void LogOut() = 0;
  virtual void Poll() {}
};

class IGameCenter {
 public:
  virtual ~IGameCenter() = default;
  // "" while the platform has no local player.
  virtual std::string LocalPlayerId() const = 0;
};

// Answers queued now and run on the next poll, so no caller is answered from inside its call.
class LaterFrames {
 public:
  void Later(std::function<void()> fnRun) { m_listPending.push_back(std::move(fnRun)); }
  void Run();
  bool Pending() const { return !m_listPending.empty(); }

 private:
  std::vector<std::function<void()>> m_listPending;
};

class LocalGamesSignIn final : public IGamesSignIn {
 public:
  explicit LocalGamesSignIn(std::string strDeviceId) : m_strDeviceId(std::move(strDeviceId)) {}
  void Activate() override { ++m_nActivateCount; }
  void SetDebugLog(bool bOn) override { m_bDebugLog = bOn; }
  void Authenticate(std::function<void(bool)> fnDone) override;
  bool IsAuthenticated() const override { return m_bAuthenticated; }
  std::string PlayerId() const override;
  std::string IdToken() const override;
  void SignOut() override;
  void Poll() override { m_later.Run(); }

  eSignInOutcome m_eOutcome = eSignInOutcome::Succeed;
  // Set to make the platform give no ID token to an authenticated player.
  bool m_bNoIdToken = false;
  bool m_bAuthenticated = false;
  bool m_bDebugLog = false;
  int m_nActivateCount = 0;
  int m_nAuthenticateCount = 0;
  int m_nSignOutCount = 0;

 private:
  std::string m_strDeviceId;
  LaterFrames m_later;
};

class LocalSocialLogin final : public ISocialLogin {
 public:
  explicit LocalSocialLogin(std::string strDeviceId) : m_strDeviceId(std::move(strDeviceId)) {}
  bool IsInitialized() const override { return m_bInitialized; }
  void Init(std::function<void()> fnInitDone, std::function<void(bool bGameShown)> fnHide) override;
  void ActivateApp() override { ++m_nActivateCount; }
  void LogIn(const std::vector<std::string>& listPermissions,
             std::function<void(const stSocialLoginResult&)> fnDone) override;
  bool IsLoggedIn() const override { return m_bLoggedIn; }
  std::optional<stSocialAccessToken> AccessToken() const override;
  std::optional<std::string> ProfileUserId() const override;
  void LogOut() override;
  void Poll() override { m_later.Run(); }

  // The user id the stand-in logs in: "local-" + the device id.
  std::string UserId() const { return "local-" + m_strDeviceId; }

  eSignInOutcome m_eOutcome = eSignInOutcome::Succeed;
  // Set to make a failed initialisation.
  bool m_bInitFails = false;
  bool m_bInitialized = false;
  // Set to leave a logged-in user without an access token (the profile still has the id).
  bool m_bNoAccessToken = false;
  bool m_bLoggedIn = false;
  int m_nActivateCount = 0;
  int m_nLogOutCount = 0;
  std::vector<std::vector<std::string>> m_listAskedPermissions;
  std::function<void(bool)> m_fnHide;

 private:
  std::string m_strDeviceId;
  LaterFrames m_later;
};

class LocalGameCenter final : public IGameCenter {
 public:
  explicit LocalGameCenter(std::string strDeviceId) : m_strDeviceId(std::move(strDeviceId)) {}
  std::string LocalPlayerId() const override { return m_bHasPlayer ? "G:" + m_strDeviceId : ""; }
  bool m_bHasPlayer = true;

 private:
  std::string m_strDeviceId;
};

}  // namespace services
