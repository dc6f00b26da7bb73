#include "app/game/GameStore.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "account/PartnerStoreLink.h"
#include "platform/Services.h"
#include "server/VirtualServerManager.h"
#include "store/FirebaseDataBase.h"

namespace {

// The live events as the store reads them, the player's completion dates and the completions
// still to be saved. Nothing pays the events yet: the lists are kept so that the dates read at
// login are written back unchanged and nothing the store hands over is lost.
class GameLiveEvents final : public IStoreLiveEvents {
 public:
  void ClearData() override { m_dicEvent.clear(); }
  void ReadData(const std::string& strKey, const std::string& strJsonData) override {
    if (strJsonData.empty()) return;
    m_dicEvent[strKey] = strJsonData;
  }
  void ReadCompleteEvent(const std::string& strKey, int64_t lTicks) override {
    if (!strKey.empty()) m_dicComplete.emplace(strKey, lTicks);
  }
  std::vector<std::pair<std::string, int64_t>> PendingDeliveries() const override { return m_listPending; }
  void CompleteDelivery() override { m_listPending.clear(); }

 private:
  std::map<std::string, std::string> m_dicEvent;
  std::map<std::string, int64_t> m_dicComplete;
  std::vector<std::pair<std::string, int64_t>> m_listPending;
};

class GameStoreFactory final : public IServerStoreFactory {
 public:
  std::unique_ptr<BaseDataBase> MakeStore() override { return MakeGameStore(); }
};

}  // namespace

std::unique_ptr<BaseDataBase> MakeGameStore() {
  auto pStore = std::make_unique<FirebaseDataBase>();
  // Before the load: the load asks the partner for the account's heroes and tracks the login.
  AttachPartnerLink(*pStore);
  pStore->SetLiveEvents(std::make_shared<GameLiveEvents>());
  pStore->SetDeviceID(platform::Services::Device().DeviceUniqueId());
  return pStore;
}

void RegisterGameStore() { VirtualServerManager::StoreFactory::Register(std::make_unique<GameStoreFactory>()); }
