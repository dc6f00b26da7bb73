#pragma once
// The sign-in providers: the guest, partner-account and platform providers log in at the partner
// account service and leave its account record in the session globals. Game Center and Apple
// report a failed login at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/GameLoginSystem.h"
#include "account/PartnerRecords.h"
#include "platform/services/PlatformSignIn.h"

// What the guest and partner providers share: the login flag, the held record and the link to
// the cloud-auth user.
class PartnerLoginBase : public IGameLogin {
 public:
  void InitData() override { m_bLogin = false; }
  void Logout() override { m_bLogin = false; }
  engine::Routine MakeCredential() override;
  std::optional<services::stCloudCredential> GetCredential() const override { return std::nullopt; }
  // Links credential to the cloud-auth user and reports once; with no credential or no user it
  // ends without a report.
  engine::Routine Linking(std::optional<services::stCloudCredential> credential, LinkResultAction result) override;
  bool IS_LOGIN() const override { return m_bLogin; }
  bool READY() const override { return true; }

  std::optional<UserDataModel> userInfo;
  int LINK_TASK_COMPLETE() const { return m_nLinkTaskComplete; }

 protected:
  // Takes a record the service answered with: false, and nothing kept, for a failed answer or a
  // record with no account in it.
  bool Accept(bool bSuccess, const std::optional<UserDataModel>& record, const char* szWhat);
  // The partner service's guest-account login with strGuestID, taken through Accept; result
  // gets the outcome once. Without the partner client it fails at once.
  void LoginGuestAccount(const std::string& strGuestID, const char* szWhat, LoginResultAction result);
  // Lets completions that come later see that the provider is gone.
  std::weak_ptr<int> Alive() const { return m_pAlive; }

  bool m_bLogin = false;

 private:
  void _LinkCompleted(uint64_t nLink, int nResult);

  int m_nLinkTaskComplete = 0;
  uint64_t m_nLinkSerial = 0;
  LinkResultAction m_linkResultAction;
  std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
};

// The guest account of this device. An empty guest id asks the service for this device's own
// guest account; the service refuses a guest id bound to another device.
class DebugLogin final : public PartnerLoginBase {
 public:
  void Login(LoginResultAction result) override;
  std::string GetUserID() const override;

  std::string GuestID;
};

// The player's own partner account, by e-mail and password. The password stays in memory and
// travels only in the login call.
class QZLogin final : public PartnerLoginBase {
 public:
  void Login(LoginResultAction result) override;
  // The record's user id, else its wallet; "" without a record.
  std::string GetUserID() const override;

  std::string accessToken;
  std::string Email;
  std::string Password;
};

// The game platform's player sign-in (types GOOGLE and GOOGLE_PLAY), then the partner guest
// account of "GOOGLEPLAY_" + the player id.
class GooglePlayLogin final : public PartnerLoginBase {
 public:
  void InitData() override;
  bool READY() const override { return m_bReady; }
  bool IS_LOGIN() const override;
  void Login(LoginResultAction result) override;
  // The platform's authentication answer for a login.
  void LoginCB(bool bAuthenticated);
  std::string GetUserID() const override;
  void Logout() override;
  void _SignOff();
  // Authenticates the player when needed (no guest-account login: the session record of the
  // guest being linked stays) and makes the credential from the player's ID token.
  engine::Routine MakeCredential() override;
  void _MakeCredential();
  std::optional<services::stCloudCredential> GetCredential() const override { return m_credential; }
  engine::Routine Linking(std::optional<services::stCloudCredential>, LinkResultAction) override { co_return; }

 private:
  bool m_bReady = false;
  LoginResultAction m_ResultCallback;
  std::optional<services::stCloudCredential> m_credential;
  // 0 pending, 1 made, -1 failed; reset by each MakeCredential.
  int m_nLoginCredential = 0;
  uint64_t m_nCredentialSerial = 0;
};

// The social login (read permission "public_profile"), then the partner guest account of
// "FACEBOOK_" + the user id.
class FaceBookLogin final : public PartnerLoginBase {
 public:
  void InitData() override;
  void InitCallback();
  // The social interface hides the game while it shows: time stands still meanwhile.
  static void OnHideUnity(bool bGameShown);
  bool READY() const override { return m_bReady; }
  bool IS_LOGIN() const override;
  void Login(LoginResultAction result) override;
  void AuthCallback(const services::stSocialLoginResult& result);
  std::string GetUserID() const override;
  static bool IsValidUserId(const std::string& strID);
  void Logout() override;
  // A second way to the guest-account login from a social login answer.
  void RequestCredentialCallback(const services::stSocialLoginResult& result);
  void InternalLoginFacebook();
  engine::Routine LoginWithAccountService(std::string strID);
  engine::Routine MakeCredential() override;
  std::optional<services::stCloudCredential> GetCredential() const override { return m_credential; }
  engine::Routine Linking(std::optional<services::stCloudCredential>, LinkResultAction) override { co_return; }

  std::string m_UserID;

 private:
  void _CredentialCallback(uint64_t nSerial);
  void _LoginGuest();

  bool m_bReady = false;
  LoginResultAction m_resultCallback;
  // 0 pending, 1 made, -1 failed; reset by each MakeCredential.
  int m_nLoginCredential = 0;
  uint64_t m_nCredentialSerial = 0;
  std::optional<services::stCloudCredential> m_credential;
};

// Reports a failed login at once. Carries the custom-token sign-in to cloud auth: the Game
// Center player id goes to the sign-in token service, whose token signs the device in.
class GameCenterLogin final : public PartnerLoginBase {
 public:
  // A token answer longer than this is no token.
  static constexpr size_t kMaxTokenBytes = 16 * 1024;

  void InitData() override;
  bool READY() const override { return m_bReady; }
  void Login(LoginResultAction result) override;
  void LoginCB(bool bOk);
  std::string GetUserID() const override;
  engine::Routine _GetTokenID(std::string strPlayerID, std::function<void(const std::string&)> done);
  void _CompleteToken(const std::string& strToken) { m_strCustomTokenID = strToken; }
  engine::Routine _LoginFirebase();
  engine::Routine Linking(std::optional<services::stCloudCredential>, LinkResultAction) override { co_return; }

  const std::string& CUSTOM_TOKEN_ID() const { return m_strCustomTokenID; }

 private:
  bool m_bReady = false;
  LoginResultAction m_ResultCallback;
  std::string m_strCustomTokenID;
};

// Reports a failed login at once; keeps a saved Apple user id and a per-frame interval routine.
class AppleLogin final : public PartnerLoginBase {
 public:
  static constexpr const char* APPLE_USER_ID_SAVE_KEY = "_apple_user_id_save_key";

  void InitData() override;
  bool READY() const override { return m_bReady; }
  void Login(LoginResultAction result) override;
  void LoginWithAppleId() {}
  void OnLoginFailed();
  // An empty id changes nothing.
  static void SaveAppleUserId(const std::string& strID);
  static std::string InternalAppleUserId();
  // The stored id with every "." as "-".
  static std::string GetAppleUserId();
  static bool HasAppleUserId() { return !GetAppleUserId().empty(); }
  void StartIntervalUpdate();
  void StopIntervalUpdate();
  engine::Routine CorIntervalUpdate();
  void Logout() override;
  std::string GetUserID() const override;
  engine::Routine Linking(std::optional<services::stCloudCredential>, LinkResultAction) override { co_return; }

  bool IS_PROCESSING() const { return m_IsProcessing; }

 private:
  bool m_bReady = false;
  bool m_IsProcessing = false;
  engine::RoutineHandle m_CoroutineIntervalUpdate;
  LoginResultAction m_ResultCallback;
};
