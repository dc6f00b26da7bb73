/*
 * Hands out the cloud app, the auth service and five database slots, resolving each app or
 * database on first request and keeping it in one shared struct. Every database goes through
 * Instance, which reads TEST_MODE only while filling an empty slot, so the flag must be set before
 * the first request or after a reset. The reset replaces the whole struct, cached root references
 * included.
 */
#include <optional>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/Services.h"
#include "platform/engine/Engine.h"

namespace {

// The pointers are borrowed: the reset overwrites them without freeing anything.
struct stCloudHandles {
  cloud::App* m_pApp = nullptr;
  cloud::Database* m_pFirebase = nullptr;
  cloud::Database* m_pCommunity = nullptr;
  cloud::Database* m_arrData[3] = {nullptr, nullptr, nullptr};
  std::optional<cloud::DatabaseReference> m_root;
  std::optional<cloud::DatabaseReference> m_communityRoot;
};

stCloudHandles& Handles() {
  static stCloudHandles s_handles;
  return s_handles;
}

const engine::ResetHook s_resetCloud{[] { Handles() = stCloudHandles{}; }};

// pCache refers to the caller's slot itself, so assigning it here fills the cache.
cloud::Database& Instance(cloud::Database*& pCache, const std::string& strUrl) {
  if (!pCache) {
    pCache = &cloud::Database::GetInstance(VornaGlobal::TEST_MODE ? VornaString::FIREBASE_TEST_URL : strUrl);
    // The callback captures nothing and looks up the user each time it runs, so it follows later
    // sign-ins and sign-outs.
    pCache->SetAuthUserSource([] {
      const services::stCloudUser* pUser = VornaGlobal::GetFirebaseAuth().CurrentUser();
      return pUser ? pUser->m_strUid : std::string();
    });
  }
  return *pCache;
}

}  // namespace

cloud::App& VornaGlobal::GetFirebaseApp() {
  cloud::App*& pApp = Handles().m_pApp;
  if (!pApp) {
    pApp = &cloud::App::DefaultInstance();
    pApp->SetAnalyticsCollectionEnabled(true);
  }
  return *pApp;
}

services::ICloudAuth& VornaGlobal::GetFirebaseAuth() { return platform::Services::CloudAuth(); }

cloud::Database& VornaGlobal::GetFirebase() {
  cloud::Database& db = Instance(Handles().m_pFirebase, VornaString::FIREBASE_MAIN_URL);
  // Outside the cache check, so it is repeated for a cached instance; the data databases do not
  // get this call.
  db.SetPersistenceEnabled(false);
  return db;
}

cloud::Database& VornaGlobal::GetFirebaseCommunity() {
  cloud::Database& db = Instance(Handles().m_pCommunity, VornaString::FIREBASE_COMMUNITY_URL);
  db.SetPersistenceEnabled(false);
  return db;
}

cloud::Database& VornaGlobal::GetFirebaseData(int nIndex) {
  switch (nIndex) {
    case 0:
      return Instance(Handles().m_arrData[0], VornaString::FIREBASE_DATA1_URL);
    case 1:
      return Instance(Handles().m_arrData[1], VornaString::FIREBASE_DATA2_URL);
    default:
      return Instance(Handles().m_arrData[2], VornaString::FIREBASE_DATA3_URL);
  }
}

cloud::DatabaseReference VornaGlobal::GetFirebaseRoot() {
  auto& root = Handles().m_root;
  // GetFirebase runs only while the cache is empty, so later calls do not repeat its persistence
  // setting.
  if (!root) root = GetFirebase().RootReference();
  return *root;
}

cloud::DatabaseReference VornaGlobal::GetFirebaseCommunityRoot() {
  auto& root = Handles().m_communityRoot;
  if (!root) root = GetFirebaseCommunity().RootReference();
  return *root;
}

void VornaGlobal::PurgeOutstandingWrites() {
  // The getters create a database not used before, just to purge it.
  GetFirebase().PurgeOutstandingWrites();
  GetFirebaseCommunity().PurgeOutstandingWrites();
  GetFirebaseData(0).PurgeOutstandingWrites();
  GetFirebaseData(1).PurgeOutstandingWrites();
  GetFirebaseData(2).PurgeOutstandingWrites();
}

void VornaGlobal::SetFirebaseLoginUser(const std::string& strUserID) {
  // The list is built in full first, so all five slots are filled before the first login user is
  // set.
  for (cloud::Database* pDb :
       {&GetFirebase(), &GetFirebaseCommunity(), &GetFirebaseData(0), &GetFirebaseData(1), &GetFirebaseData(2)}) {
    pDb->SetLoginUser(strUserID);
  }
}
