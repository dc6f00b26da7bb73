#pragma once
// The cloud store's calls to the partner account service, over the service stubs: the partner
// heroes asked at each load (kept in UserDataGlobal), and the account row, the character sync and
// the ping after saves, whose answers nothing uses. Every call takes a fresh stub from the live
// NetworkingController; without one nothing is sent and the hero list is absent.
//
// Attach it where the store is made, before the store's Load: AttachPartnerLink(store).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/FirebaseDataBase.h"

class PartnerStoreLink final : public IStorePartnerLink {
 public:
  // Stores the answer (absent when the service failed) as UserDataGlobal::nftData, then hands the
  // heroes with a template to fnDone, on the main thread.
  void GetNFTCharacters(std::function<void(std::optional<std::vector<stNftHero>>)> fnDone) override;
  void SavePlayerData(const std::vector<std::pair<std::string, std::string>>& listRow) override;
  void SaveCharacterSync(const std::string& strCharactersJson, const std::string& strNftJson) override;
  void Ping() override;
  bool IsNFT(int64_t lUniqueID) const override;
  // UserDataGlobal::dictNFT becomes a new map of copies of the heroes.
  void SetNFTHeroes(const std::vector<std::pair<std::string, const CharacterInstanceData*>>& listHeroes) override;
  // The analytics login event and the partner's login record.
  void TrackLogin(const UserData& storeUser) override;
  int64_t CommunityUserId() const override;
};

void AttachPartnerLink(FirebaseDataBase& store);
