#pragma once
// The login manager: one sign-in provider per login type, made the first time its type is chosen
// and kept for the run; the current type's provider logs in, out, names the user and deletes the
// cloud user. It also links a guest account to a platform account.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ManagerBase.h"
#include "platform/engine/Routine.h"
#include "platform/services/CloudAuth.h"

// The value names are what "LAST_LOGIN" holds.
enum class eLoginSystemType : int {
  NONE = 0,
  GUEST = 1,
  GOOGLE = 2,
  FACEBOOK = 3,
  GAME_CENTER = 4,
  GOOGLE_PLAY = 5,
  GLIMMERHORN = 6,
  APPLE = 7,
};

const char* ToString(eLoginSystemType eType);
// Exact and case-sensitive; false for any other text.
bool ParseLoginSystemType(std::string_view strName, eLoginSystemType& eType);

using LoginResultAction = std::function<void(bool)>;
// 1 linked, -1 error, -2 cancelled.
using LinkResultAction = std::function<void(int)>;

class IGameLogin {
 public:
  virtual ~IGameLogin() = default;
  virtual void InitData() = 0;
  // Reports once through result, now or later from a completion.
  virtual void Login(LoginResultAction result) = 0;
  virtual void Logout() = 0;
  virtual engine::Routine MakeCredential() = 0;
  virtual std::optional<services::stCloudCredential> GetCredential() const = 0;
  virtual engine::Routine Linking(std::optional<services::stCloudCredential> credential, LinkResultAction result) = 0;
  virtual bool IS_LOGIN() const = 0;
  virtual bool READY() const = 0;
  virtual std::string GetUserID() const = 0;
  // The cloud-auth current user, or null.
  virtual const services::stCloudUser* GetUser() const;
  virtual void Update() {}
};

class GameLoginSystem : public BaseManager<GameLoginSystem> {
 public:
  static constexpr const char* kLastLoginKey = "LAST_LOGIN";

  eLoginSystemType LOGIN_TYPE() const { return m_LoginSystemType; }
  bool READY() const;

  void SetLoginSystem(eLoginSystemType eType);
  // Gives a type without a provider of this device's its provider (a platform sign-in, when the
  // device has one); InitData runs now. A type that already has one keeps it: false.
  bool AddGameLogin(eLoginSystemType eType, std::unique_ptr<IGameLogin> pLogin);
  IGameLogin* GetGameLogin(eLoginSystemType eType) const;
  IGameLogin* GetCurrentGameLogin() const { return GetGameLogin(m_LoginSystemType); }

  void Login(LoginResultAction result);
  void LogOut();
  std::string GetUserID() const;
  const services::stCloudUser* GetUser() const;
  void Update();
  void DeleteUser(LoginResultAction callback);
  // Guests only: from any other current type nothing runs and result is never called.
  void LinkAccount(eLoginSystemType eType, LinkResultAction result);
  int GetLinkingResult() const { return m_nResultLinking; }

  // How many providers were made, for the reuse checks.
  size_t PROVIDER_COUNT() const { return m_dicGameLogin.size(); }

 private:
  engine::Routine _LinkAccount(eLoginSystemType eType, LinkResultAction result);
  engine::Routine _Linking();
  void _LinkResultAction(int nResult);
  void _DeleteCompleted(const services::stAuthTaskResult& result);

  std::map<eLoginSystemType, std::unique_ptr<IGameLogin>> m_dicGameLogin;
  eLoginSystemType m_LoginSystemType = eLoginSystemType::NONE;
  // 0 before any report of the running link, 1 linked, -1 error, -2 cancelled. Cleared when a
  // link starts, so a link never reports what an earlier one ended with.
  int m_nResultLinking = 0;
  LoginResultAction m_deleteCallback;
  // Lets completions handed over from a worker thread see that the manager is gone.
  std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
};
