/*
 * Builds the player's store with its partner link, live events, access rules and device id in
 * place, and registers a factory that lets the local game server make the same one. Live-event
 * calls from the store pass through GameLiveEvents, which keeps no data itself, to
 * EventSystemManager.
 */
#include "app/game/GameStore.h"

#include <string>
#include <utility>
#include <vector>

#include "account/PartnerStoreLink.h"
#include "missions/EventSystemManager.h"
#include "platform/Services.h"
#include "platform/cloud/Database.h"
#include "server/VirtualServerManager.h"
#include "store/FirebaseDataBase.h"

namespace {

// The store fills and follows the live events of the events manager and saves its payments.
class GameLiveEvents final : public IStoreLiveEvents {
 public:
  void ClearData() override { EventSystemManager::Instance()->ClearData(); }
  void ReadData(const std::string& strKey, const std::string& strJsonData) override {
    EventSystemManager::Instance()->ReadData(strKey, strJsonData);
  }
  void ReadCompleteEvent(const std::string& strKey, int64_t lTicks) override {
    EventSystemManager::Instance()->ReadCompleteEvent(strKey, lTicks);
  }
  // Returns its own list of keys and ticks, so the store can call CompleteDelivery while going
  // through it without touching the manager's container.
  std::vector<std::pair<std::string, int64_t>> PendingDeliveries() const override {
    std::vector<std::pair<std::string, int64_t>> listPending;
    for (const auto& [strKey, delivery] : EventSystemManager::Instance()->DIC_DELIVERY_DATA()) {
      listPending.emplace_back(strKey, delivery.LAST_REQUEST_TICKS);
    }
    return listPending;
  }
  void CompleteDelivery(const std::string& strKey, int64_t lTicks) override {
    EventSystemManager::Instance()->CompleteDelivery(strKey, lTicks);
  }
};

class GameStoreFactory final : public IServerStoreFactory {
 public:
  std::unique_ptr<BaseDataBase> MakeStore() override { return MakeGameStore(); }
};

}  // namespace

// The caller owns the result, which is wired but not loaded yet: loading is a separate, later
// step.
std::unique_ptr<BaseDataBase> MakeGameStore() {
  auto pStore = std::make_unique<FirebaseDataBase>();
  // Before the load: the load asks the partner for the account's heroes and tracks the login.
  AttachPartnerLink(*pStore);
  pStore->SetLiveEvents(std::make_shared<GameLiveEvents>());
  cloud::SetAccessRules(FirebaseDataBase::COMMUNITY_ACCESS_RULES());
  pStore->SetDeviceID(platform::Services::Device().DeviceUniqueId());
  return pStore;
}

void RegisterGameStore() { VirtualServerManager::StoreFactory::Register(std::make_unique<GameStoreFactory>()); }
