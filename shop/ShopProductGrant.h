#pragma once
// The grant of one shop product on the local game server, shared by every request that hands a
// product out: its characters (or their items when already owned), its item package, its daily
// passes and its bought gold.

#include <string>
#include <string_view>

#include "server/GrantLinks.h"

class DailyPassInstanceData;
class DailyPassInstanceManager;
class ShopInstanceData;
class ShopTemplateData;

class ShopProductGrant final : public IGrantShopProduct {
 public:
  // The product of the key, or null.
  static const ShopTemplateData* FindProduct(std::string_view strShopKey);
  // The product's level bounds for the user: NOT_ENOUGH_LEVEL outside them, else SUCCESS.
  static ePacketResult CheckLevel(const BaseDataBase& user, const ShopTemplateData& product);
  // A real-money product is paid in the app store: CONDITION_FAILED unless the store service
  // approves the receipt as a purchase of this product not granted yet (which uses it up).
  static ePacketResult CheckReceipt(const std::string& strShopKey, const std::string& strReceipt);
  static void Grant(PacketChangeSet& changes, const ShopTemplateData& product, std::string_view strReasonPrefix,
                    const json::NodePtr& listReward);
  // One more purchase on the player's state of the product, made at the first: both counts, the
  // instant and the renewal version, touched for SHOP_UPDATE. Null for a user without shop records.
  static ShopInstanceData* CountPurchase(PacketChangeSet& changes, const ShopTemplateData& product);

  // The player's triple-speed family pass: among the daily passes of the speed row's products,
  // products in order and their passes in order, a held pass whose template grants triple
  // speed. With bFirstWins the first one found; otherwise each product's first find replaces an
  // earlier product's. Null for none.
  static DailyPassInstanceData* FindTripleSpeedPass(const DailyPassInstanceManager& passes,
                                                    const stSpeedInfo& speedInfo, bool bFirstWins);

  ePacketResult CheckProduct(const BaseDataBase& user, const std::string& strShopKey) const override;
  void GrantProduct(PacketChangeSet& changes, const std::string& strShopKey, std::string_view strReasonPrefix,
                    const json::NodePtr& listReward) override;
  void CountProduct(PacketChangeSet& changes, const std::string& strShopKey) override;
};
