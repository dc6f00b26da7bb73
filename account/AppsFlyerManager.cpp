/*
 * Hands the player's id and app keys to the attribution service, then routes later push tokens and
 * the fixed events to it without waiting for answers.
 */
#include "account/AppsFlyerManager.h"

#include <exception>

#include "core/VornaGlobal.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "data/UserManager.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"

void AppsFlyerManager::InitData() {
  services::IAttribution& attribution = platform::Services::Attribution();
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  // Without a user manager or a loaded player the customer id is sent as "0".
  attribution.SetCustomerUserId(std::to_string(pSelf ? pSelf->USER_INSTANCE().USER_ID() : 0));
  attribution.Init(VornaGlobal::APPS_DEV_KEY, APP_ID, kCallbackObject);
  try {
    // The handler only forwards the token; it touches no game state.
    platform::Services::Push().AddTokenReceived(
        [](const std::string& strToken) { platform::Services::Attribution().UpdateUninstallToken(strToken); });
  } catch (const std::exception& e) {
    // A push registration that throws is logged and dropped; attribution was initialised before it
    // and stays so.
    engine::Log(e.what());
  }
}

void AppsFlyerManager::Send(const char* szEvent) { platform::Services::Attribution().SendEvent(szEvent); }
