#pragma once
// Player progress for the event-analytics dashboard: ten user properties written before every
// event, then the event. Fire and forget; the names reach the dashboard and are fixed.

class UserData;

class FirebaseAnalyticsManager {
 public:
  FirebaseAnalyticsManager() = delete;

  // "unique_id", "user_id", "wallet_id", "nickname", "cash", "gold", "bone", "dark_stone",
  // "rebirth_stone", "level", from the store's user and the partner account; counts in the
  // general number form.
  static void SetUserProperty(const UserData& storeUser);
  // The event "login", once the player's data finished loading.
  static void TrackLogin(const UserData& storeUser);
  // The event "stage_cleared" with the one parameter "stage".
  static void TrackStage(const UserData& storeUser, int nStage);
};
