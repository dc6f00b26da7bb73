/*
 * Copies the player's identity, currencies and level into the analytics service, then logs the
 * event. Both tracking methods go through SetUserProperty first, so an event is logged against the
 * values of that moment. The game's own data comes from the passed user, the partner ids from the
 * shared session record.
 */
#include "account/FirebaseAnalyticsManager.h"

#include <string>

#include "account/UserDataGlobal.h"
#include "data/ItemInstanceManager.h"
#include "data/UserData.h"
#include "data/UserInstance.h"
#include "platform/Services.h"
#include "platform/text/NumberFormat.h"

void FirebaseAnalyticsManager::SetUserProperty(const UserData& storeUser) {
  services::IAnalytics& analytics = platform::Services::Analytics();
  const UserInstance& account = storeUser.USER_INSTANCE();
  const std::optional<UserDataModel>& partner = UserDataGlobal::userData;
  analytics.SetUserProperty("unique_id", account.UNIQUE_STRING_ID());
  // With no partner record, or a record without this field, an empty text is written, so the call
  // is made in either case.
  analytics.SetUserProperty("user_id", partner ? partner->user_id.value_or("") : "");
  analytics.SetUserProperty("wallet_id", partner ? partner->wallet.value_or("") : "");
  analytics.SetUserProperty("nickname", account.NICK_NAME());
  const ItemInstanceManager* pItems = storeUser.GetManager<ItemInstanceManager>();
  for (const auto& [szProperty, szItem] :
       {std::pair{"cash", "CASH"}, std::pair{"gold", "GOLD"}, std::pair{"bone", "BONE"},
        std::pair{"dark_stone", "DARK_STONE"}, std::pair{"rebirth_stone", "REBIRTH_STONE"}}) {
    // A user without an item manager reports each of the five counts as 0.
    analytics.SetUserProperty(szProperty, text::FormatGeneral(pItems ? pItems->GetItemCount(szItem) : 0.0));
  }
  analytics.SetUserProperty("level", std::to_string(storeUser.GetAccountLevel()));
}

void FirebaseAnalyticsManager::TrackLogin(const UserData& storeUser) {
  SetUserProperty(storeUser);
  platform::Services::Analytics().LogEvent("login");
}

void FirebaseAnalyticsManager::TrackStage(const UserData& storeUser, int nStage) {
  SetUserProperty(storeUser);
  platform::Services::Analytics().LogEvent("stage_cleared", "stage", nStage);
}
