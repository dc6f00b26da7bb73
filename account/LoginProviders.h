#pragma once
// The sign-in providers of this device: the guest and partner-account providers log in at the
// partner account service and leave its account record in the session globals.

#include <memory>
#include <optional>
#include <string>

#include "account/GameLoginSystem.h"
#include "account/PartnerRecords.h"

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
