#include "account/PartnerStoreLink.h"

#include "account/FirebaseAnalyticsManager.h"
#include "account/NetworkingController.h"
#include "account/PartnerServices.h"
#include "account/UserDataGlobal.h"
#include "data/CharacterInstanceData.h"
#include "platform/engine/Log.h"

namespace {

NetworkingController* Controller() {
  NetworkingController* pController = NetworkingController::Instance();
  return pController && pController->clientHttp() ? pController : nullptr;
}

template <class T>
PartnerCompletion<T> Ignored() {
  return [](bool, const std::string&, T) {};
}

}  // namespace

void PartnerStoreLink::GetNFTCharacters(std::function<void(std::optional<std::vector<stNftHero>>)> fnDone) {
  UserDataGlobal::nftData.reset();
  NetworkingController* pController = Controller();
  if (!pController) {
    engine::Log("[partner] no partner client: no NFT heroes");
    if (fnDone) fnDone(std::nullopt);
    return;
  }
  pController->Get<CharacterService>().GetNFTCharacters(
      UserDataGlobal::SessionToken(), [fnDone = std::move(fnDone)](bool bSuccess, const std::string& strPhrase,
                                                                   std::optional<RecordList<CharacterNFTData>> result) {
        if (!bSuccess) {
          engine::Log("[partner] the NFT heroes did not come: " + strPhrase);
          result.reset();
        }
        UserDataGlobal::nftData = result;
        std::optional<std::vector<stNftHero>> listHeroes;
        if (result) {
          listHeroes.emplace();
          for (const std::optional<CharacterNFTData>& entry : *result) {
            if (entry) listHeroes->push_back({entry->UNIQUE_ID, entry->TEMPLATE_DATA.value_or("")});
          }
        }
        if (fnDone) fnDone(std::move(listHeroes));
      });
}

void PartnerStoreLink::SavePlayerData(const std::vector<std::pair<std::string, std::string>>& listRow) {
  if (NetworkingController* pController = Controller()) {
    pController->Get<AccountService>().SavePlayerData(UserDataGlobal::SessionToken(), listRow, Ignored<bool>());
  }
}

void PartnerStoreLink::SaveCharacterSync(const std::string& strCharactersJson, const std::string& strNftJson) {
  if (NetworkingController* pController = Controller()) {
    pController->Get<AccountService>().SaveCharacterSync(UserDataGlobal::SessionToken(), strCharactersJson, strNftJson,
                                                         Ignored<bool>());
  }
}

void PartnerStoreLink::Ping() {
  if (NetworkingController* pController = Controller()) {
    pController->Get<AccountService>().Ping(UserDataGlobal::SessionToken(), Ignored<int32_t>());
  }
}

bool PartnerStoreLink::IsNFT(int64_t lUniqueID) const { return UserDataGlobal::IsNFT(lUniqueID); }

void PartnerStoreLink::SetNFTHeroes(
    const std::vector<std::pair<std::string, const CharacterInstanceData*>>& listHeroes) {
  std::map<std::string, std::shared_ptr<CharacterInstanceData>> dicHeroes;
  for (const auto& [strKey, pHero] : listHeroes) {
    if (!pHero) continue;
    // A copy through the stored form: the store's record goes on to join the owned heroes.
    auto pCopy = std::make_shared<CharacterInstanceData>();
    if (pCopy->Parse(json::Parse(pHero->ToString()).m_Node)) dicHeroes[strKey] = std::move(pCopy);
  }
  UserDataGlobal::dictNFT = std::move(dicHeroes);
}

int64_t PartnerStoreLink::CommunityUserId() const { return UserDataGlobal::CommunityUserId(); }

void PartnerStoreLink::TrackLogin(const UserData& storeUser) {
  FirebaseAnalyticsManager::TrackLogin(storeUser);
  if (NetworkingController* pController = Controller()) pController->Get<TrackingService>().TrackingLogin();
}

void AttachPartnerLink(FirebaseDataBase& store) { store.SetPartnerLink(std::make_shared<PartnerStoreLink>()); }
