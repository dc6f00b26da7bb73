#pragma once
// What the store tests share: every feature's record managers registered, and a played record of
// any kind to save and read back.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleRegistration.h"
#include "buildings/BuildingsRegistration.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/UserData.h"
#include "growth/GrowthRegistration.h"
#include "missions/MissionsRegistration.h"
#include "modes/ModesRegistration.h"
#include "shop/ShopRegistration.h"
#include "social/SocialRegistration.h"
#include "stage/StageRegistration.h"
#include "tombs/TombsRegistration.h"

inline void RegisterStoredRecordKinds() {
  RegisterBattleInstanceTypes();
  RegisterBuildingsInstanceTypes();
  RegisterGrowthInstanceTypes();
  RegisterMissionsInstanceTypes();
  RegisterModesInstanceTypes();
  RegisterShopInstanceTypes();
  RegisterSocialInstanceTypes();
  RegisterStageInstanceTypes();
  RegisterTombsInstanceTypes();
}

// A record of the kind with its ID and every number of its store form set apart from the
// defaults, so a field the reader drops shows; the lists of the kinds that keep some hold an
// entry, with one list left empty. Empty for a kind whose manager keeps no records.
inline std::string PlayedRecord(BaseInstanceManager& scratch, int64_t lID) {
  const std::string strSeed = "{\"ID\":\"" + std::to_string(lID) +
                              "\",\"INFO_VALUE\":\"1\",\"TEMPLATE\":\"WEAPON\","
                              R"("SHOP_DATA":[{"SHOP_TKEY":"OFFER_A","SHOP_COUNT":2.5,"BUY_COUNT":1}],)"
                              R"("AFTER_NEXT_SHOP_DATA":[{"SHOP_TKEY":"OFFER_B","SHOP_COUNT":3,"BUY_COUNT":0}],)"
                              R"("ITEM_LIST":[{"TYPE":3,"TEMPLATE":"EGG_GIFT","COUNT":4}]})";
  if (!scratch.ReadStoreRecord(strSeed)) return "";
  json::NodePtr node;
  for (const BaseInstanceData* pData : scratch.GetInstanceDataList()) {
    if (pData->UNIQUE_ID() == lID) node = pData->ToDictionary();
  }
  if (!node || !node->IsObject()) return "";
  int64_t lNext = lID % 7 + 2;
  for (const auto& [strKey, value] : node->Members()) {
    if (value && value->IsNumber() && strKey != "ID") node->Set(strKey, json::Node::MakeInt(lNext++));
  }
  // A mission is filed only under one of its sets.
  if (scratch.INSTANCE_DATA_TYPE() == eInstanceDataType::MISSION_DATA) {
    node->Set("TYPE", json::Node::MakeInt(2));
  }
  return node->ToString();
}

// The manager of that record kind a user holds; null when it has none.
inline BaseInstanceManager* ManagerOfKind(const UserData& user, eInstanceDataType eKind) {
  for (BaseInstanceManager* pManager : user.GetManagerData()) {
    if (pManager && pManager->INSTANCE_DATA_TYPE() == eKind) return pManager;
  }
  return nullptr;
}
