/*
 * Keeps a map of sign-in providers and a current type, and sends login, logout and user queries to
 * the provider that the type selects. Linking runs as a routine: it switches from GUEST to the
 * target type, waits for that provider, lets it make a credential, and has the guest provider
 * attach it. The outcome travels through m_nResultLinking, and anything but 1 switches back to
 * GUEST. Deleting the cloud user completes on the main thread and then forgets the saved login.
 */
#include "account/GameLoginSystem.h"

#include <array>
#include <utility>

#include "account/LoginProviders.h"
#include "core/MainThreadDispatcher.h"
#include "core/VornaGlobal.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"

namespace {

// Indexed by the enum's number, so the order must follow eLoginSystemType: GOOGLE_PLAY is 5 and
// its name stands at index 5. Changing a name would stop login types saved under the old text from
// parsing.
constexpr std::array<const char*, 8> kTypeNames{"NONE",        "GUEST",       "GOOGLE",      "FACEBOOK",
                                                "GAME_CENTER", "GOOGLE_PLAY", "GLIMMERHORN", "APPLE"};

// One provider per type; GOOGLE and GOOGLE_PLAY each get their own.
std::unique_ptr<IGameLogin> MakeProvider(eLoginSystemType eType) {
  switch (eType) {
    case eLoginSystemType::GUEST:
      return std::make_unique<DebugLogin>();
    case eLoginSystemType::GOOGLE:
    case eLoginSystemType::GOOGLE_PLAY:
      return std::make_unique<GooglePlayLogin>();
    case eLoginSystemType::FACEBOOK:
      return std::make_unique<FaceBookLogin>();
    case eLoginSystemType::GAME_CENTER:
      return std::make_unique<GameCenterLogin>();
    case eLoginSystemType::GLIMMERHORN:
      return std::make_unique<QZLogin>();
    case eLoginSystemType::APPLE:
      return std::make_unique<AppleLogin>();
    default:
      // NONE and unknown numbers have no provider; callers must handle null.
      return nullptr;
  }
}

}  // namespace

const char* ToString(eLoginSystemType eType) {
  const int n = static_cast<int>(eType);
  // A number outside the table, such as 8 or -1, gives an empty text; 0 gives "NONE".
  return n >= 0 && n < static_cast<int>(kTypeNames.size()) ? kTypeNames[static_cast<size_t>(n)] : "";
}

bool ParseLoginSystemType(std::string_view strName, eLoginSystemType& eType) {
  for (size_t n = 0; n < kTypeNames.size(); ++n) {
    if (strName == kTypeNames[n]) {
      eType = static_cast<eLoginSystemType>(n);
      return true;
    }
  }
  // On failure eType keeps the value the caller put in.
  return false;
}

const services::stCloudUser* IGameLogin::GetUser() const { return VornaGlobal::GetFirebaseAuth().CurrentUser(); }

bool GameLoginSystem::READY() const {
  const IGameLogin* pLogin = GetCurrentGameLogin();
  return pLogin && pLogin->READY();
}

void GameLoginSystem::SetLoginSystem(eLoginSystemType eType) {
  if (eType == m_LoginSystemType) return;
  // The type changes even when no provider can be made for it. GetCurrentGameLogin is then null,
  // READY is false and Login answers false.
  m_LoginSystemType = eType;
  // A provider made earlier is reused with its state, and InitData does not run on it again.
  if (m_dicGameLogin.count(eType)) return;
  std::unique_ptr<IGameLogin> pLogin = MakeProvider(eType);
  if (!pLogin) return;
  pLogin->InitData();
  m_dicGameLogin.emplace(eType, std::move(pLogin));
}

bool GameLoginSystem::AddGameLogin(eLoginSystemType eType, std::unique_ptr<IGameLogin> pLogin) {
  // NONE stands for no choice and must stay without a provider. Adding one does not make its type
  // current; SetLoginSystem does that.
  if (!pLogin || eType == eLoginSystemType::NONE || m_dicGameLogin.count(eType)) return false;
  pLogin->InitData();
  m_dicGameLogin.emplace(eType, std::move(pLogin));
  return true;
}

IGameLogin* GameLoginSystem::GetGameLogin(eLoginSystemType eType) const {
  const auto it = m_dicGameLogin.find(eType);
  return it == m_dicGameLogin.end() ? nullptr : it->second.get();
}

void GameLoginSystem::Login(LoginResultAction result) {
  IGameLogin* pLogin = GetCurrentGameLogin();
  if (!pLogin) {
    if (result) result(false);
    return;
  }
  pLogin->Login(std::move(result));
}

void GameLoginSystem::LogOut() {
  IGameLogin* pLogin = GetCurrentGameLogin();
  // Without a current provider nothing is cleared, and the saved last login stays.
  if (!pLogin) return;
  pLogin->Logout();
  VornaGlobal::SetFirebaseLoginUser("");
  device::IPreferences& prefs = platform::Services::Prefs();
  prefs.DeleteKey(kLastLoginKey);
  prefs.Save();
}

std::string GameLoginSystem::GetUserID() const {
  const IGameLogin* pLogin = GetCurrentGameLogin();
  return pLogin ? pLogin->GetUserID() : std::string();
}

const services::stCloudUser* GameLoginSystem::GetUser() const {
  const IGameLogin* pLogin = GetCurrentGameLogin();
  return pLogin ? pLogin->GetUser() : nullptr;
}

void GameLoginSystem::Update() {
  if (IGameLogin* pLogin = GetCurrentGameLogin()) pLogin->Update();
}

void GameLoginSystem::DeleteUser(LoginResultAction callback) {
  const IGameLogin* pLogin = GetCurrentGameLogin();
  // With nobody to delete, the answer comes at once, before the call returns.
  if (!pLogin || !pLogin->GetUser()) {
    if (callback) callback(false);
    return;
  }
  m_deleteCallback = std::move(callback);
  std::weak_ptr<int> alive = m_pAlive;
  // The completion comes on the service's worker thread; preferences and callbacks are touched
  // only once it is back on the main thread.
  VornaGlobal::GetFirebaseAuth().DeleteCurrentUser([this, alive](const services::stAuthTaskResult& result) {
    MainThreadDispatcher::Post([this, alive, result] {
      // The manager may be destroyed between the worker's post and this step; its members are
      // touched only while the weak pointer still locks.
      if (alive.lock()) _DeleteCompleted(result);
    });
  });
}

void GameLoginSystem::_DeleteCompleted(const services::stAuthTaskResult& result) {
  bool bDeleted = false;
  switch (result.m_eStatus) {
    case services::eAuthTaskStatus::Cancelled:
      engine::Log("DeleteAsync was canceled.");
      break;
    case services::eAuthTaskStatus::Faulted:
      engine::Log("DeleteAsync encountered an error: " + result.m_strError);
      break;
    case services::eAuthTaskStatus::Done: {
      // Only a finished deletion forgets the saved login; after a cancel or an error the key
      // stays, as the cloud user was not reported deleted.
      device::IPreferences& prefs = platform::Services::Prefs();
      prefs.DeleteKey(kLastLoginKey);
      prefs.Save();
      engine::Log("User deleted successfully.");
      bDeleted = true;
      break;
    }
  }
  // Taken out of the member before the call, so a callback that starts another deletion does not
  // have its new callback wiped afterwards.
  LoginResultAction callback = std::move(m_deleteCallback);
  m_deleteCallback = nullptr;
  if (callback) callback(bDeleted);
}

void GameLoginSystem::LinkAccount(eLoginSystemType eType, LinkResultAction result) {
  if (m_LoginSystemType != eLoginSystemType::GUEST) return;
  StartRoutine(_LinkAccount(eType, std::move(result)));
}

engine::Routine GameLoginSystem::_LinkAccount(eLoginSystemType eType, LinkResultAction result) {
  if (m_LoginSystemType != eLoginSystemType::GUEST) co_return;
  m_nResultLinking = 0;
  SetLoginSystem(eType);
  // A target type with no provider is never ready: it fails here instead of waiting for good.
  while (!READY()) {
    if (!GetCurrentGameLogin()) break;
    co_await engine::NextFrame{};
  }
  if (GetCurrentGameLogin()) co_await _Linking();
  // A link that ended without any report failed.
  if (m_nResultLinking == 0) m_nResultLinking = -1;
  // For example, a cancelled link reports -2, the type returns to GUEST and the caller gets -2. On
  // 1 the target type stays current. If _LinkResultAction already switched back, this call returns
  // early.
  if (m_nResultLinking != 1) SetLoginSystem(eLoginSystemType::GUEST);
  if (result) result(m_nResultLinking);
}

// The credential comes from the target provider, but the guest provider performs the link. If
// either is absent the result stays 0, which _LinkAccount turns into -1.
engine::Routine GameLoginSystem::_Linking() {
  IGameLogin* pTarget = GetCurrentGameLogin();
  IGameLogin* pGuest = GetGameLogin(eLoginSystemType::GUEST);
  if (!pTarget || !pGuest) co_return;
  co_await pTarget->MakeCredential();
  std::optional<services::stCloudCredential> credential = pTarget->GetCredential();
  if (!credential) {
    engine::Log("ERROR --- Credential NULL");
    m_nResultLinking = -1;
    co_return;
  }
  // Linking may also end without calling back, for instance when there is no cloud user; that
  // silence counts as a failure too.
  co_await pGuest->Linking(std::move(credential), [this](int nResult) { _LinkResultAction(nResult); });
}

void GameLoginSystem::_LinkResultAction(int nResult) {
  m_nResultLinking = nResult;
  if (nResult != 1) SetLoginSystem(eLoginSystemType::GUEST);
}
