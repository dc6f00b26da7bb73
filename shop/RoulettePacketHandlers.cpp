#include "shop/RoulettePacketHandlers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CharacterInstanceManager.h"
#include "data/FactorTable.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/StatType.h"
#include "data/UserData.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"
#include "shop/RouletteTemplateManager.h"

namespace {

using Body = ePacketBodyType;

constexpr const char* kBoneKey = "BONE";

double OwnedCount(const BaseDataBase& user, const std::string& strItemKey) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

ItemPackageTemplate* FindPackage(const std::string& strName) {
  return RewardPackageManager::Instance()->GetItemPackageTemplate(strName);
}

// The wheel of the schedule row in force, or null.
const RouletteTemplateData* CurrentWheel() {
  const RouletteInfo* pInfo = RouletteTemplateManager::Instance()->GetCurrentRouletteData();
  return pInfo ? RouletteTemplateManager::Instance()->GetTemplateData(pInfo->APPLY_TEMPLATE) : nullptr;
}

// What a spin request found: the wheel's package, the tickets it takes, the turns it draws and
// the spins it counts.
struct stSpinPlan {
  const RouletteTemplateData* m_pWheel = nullptr;
  ItemPackageTemplate* m_pPackage = nullptr;
  double m_dTickets = 0;
  int32_t m_nLoops = 1;
  double m_dSpins = 1;
};

// The tickets are tested, and the package is found, before anything is taken: a wheel without
// its package refuses and keeps the tickets.
ePacketResult CheckSpin(const stPacketRequest& request, stSpinPlan& plan) {
  if (plan.m_dTickets <= 0 || plan.m_pWheel->REQUIRE_ITEM_TKEY().empty()) {
    plan.m_dTickets = 0;
  } else if (!(OwnedCount(request.m_User, plan.m_pWheel->REQUIRE_ITEM_TKEY()) >= plan.m_dTickets)) {
    return ePacketResult::NOT_ENOUGH_ITEM;
  }
  plan.m_pPackage = FindPackage(plan.m_pWheel->PACKAGE_NAME());
  return plan.m_pPackage ? ePacketResult::SUCCESS : ePacketResult::ITEM_PACKAGE_EMPTY;
}

// Every drawn entry is paid as an item, whatever its kind, and listed as drawn; the slots name the
// entry the wheel stops on.
void ApplySpin(const stPacketRequest& request, const stSpinPlan& plan, const char* szReason, PacketChangeSet& changes) {
  changes.Edit(Body::ITEM_UPDATE);
  changes.Edit(Body::MISSION_UPDATE);
  ServerGrants grants(changes);
  if (plan.m_dTickets > 0) grants._DecreaseItemCount(plan.m_pWheel->REQUIRE_ITEM_TKEY(), plan.m_dTickets, szReason);
  const stRoulettePackageInfo drawn =
      plan.m_pPackage->GetRoulettePackageInstance(1, request.m_User.GetAccountLevel(), nullptr, plan.m_nLoops);
  const json::NodePtr listReward = json::Node::MakeArray();
  for (const stItemPackageInstance& entry : drawn.LIST_PACKAGE_INSTANCE) {
    grants._IncreaseItemCount(entry.DATA_KEY(), entry.COUNT(), szReason);
    listReward->Add(entry.ToDictionary());
  }
  // The spin count is not part of this answer; it goes out with the next statistics section.
  if (auto* pInfo = request.m_User.GetManager<InfoInstanceManager>())
    pInfo->SetInstanceDataValue(eInfoDataType::INFO_USE_COUNT, plan.m_dSpins);
  VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), listReward);
  VirtualServerBodyMaker::SetTempString1(changes.EXTRA(), drawn.FIRST_ITEM_TKEY);
  VirtualServerBodyMaker::SetTempDouble1(changes.EXTRA(), drawn.FIRST_ITEM_COUNT);
}

// ROULETTE_REQUEST: the schedule row in force, for the wheel screen's dates and prefab.
struct stRouletteRequest {
  struct stPlan {
    const RouletteInfo* m_pInfo = nullptr;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)request;
    plan.m_pInfo = RouletteTemplateManager::Instance()->GetCurrentRouletteData();
    return plan.m_pInfo ? ePacketResult::SUCCESS : ePacketResult::UNKNOWN_ROULETTE;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    VirtualServerBodyMaker::SetDictionaryData1(changes.EXTRA(), plan.m_pInfo->ToDictionary());
  }
};

// ROULETTE_START: one spin for the wheel's ticket price; a wheel without a price spins free.
struct stRouletteStart {
  using stPlan = stSpinPlan;
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pWheel = CurrentWheel();
    if (!plan.m_pWheel) return ePacketResult::UNKNOWN_ROULETTE;
    plan.m_dTickets = plan.m_pWheel->REQUIRE_ITEM_COUNT() > 0 ? plan.m_pWheel->REQUIRE_ITEM_COUNT() : 0;
    return CheckSpin(request, plan);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    ApplySpin(request, plan, "Roulette", changes);
  }
};

// ROULETTE_ATONCE_START: n spins in one request for one ticket each, whatever a single spin
// costs (the wheel screen sends the tickets it holds). The turns are n rounded, halves to even,
// so n must make at least one turn; a count beyond the grants' repeat bound is refused rather
// than holding the main thread.
struct stRouletteAtOnceStart {
  using stPlan = stSpinPlan;
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pWheel = CurrentWheel();
    if (!plan.m_pWheel) return ePacketResult::UNKNOWN_ROULETTE;
    const double dSpins = request.m_Data.GetDouble(Body::DOUBLE_DATA_1);
    if (!std::isfinite(dSpins) || dSpins <= 0.5 || dSpins > ServerGrants::kMaxRepeat)
      return ePacketResult::NOT_ENOUGH_COUNT;
    plan.m_dSpins = dSpins;
    plan.m_dTickets = dSpins;
    plan.m_nLoops = static_cast<int32_t>(std::nearbyint(dSpins));
    return CheckSpin(request, plan);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    ApplySpin(request, plan, "RouletteAtOnceStart", changes);
  }
};

bool IsChest(eItemType eType) {
  return eType == eItemType::ITEM_TYPE_CHEST || eType == eItemType::ITEM_TYPE_EVENT_CHEST ||
         eType == eItemType::ITEM_TYPE_BONE_CHEST;
}

// CHEST_OPEN: every held chest of the key opens in one draw of as many turns. The package is
// checked before the chests are taken.
struct stChestOpen {
  struct stPlan {
    const BaseItemTemplate* m_pChest = nullptr;
    ItemPackageTemplate* m_pPackage = nullptr;
    double m_dChests = 0;
    int32_t m_nLoops = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const std::string strKey = request.m_Data.GetString(Body::STRING_DATA_1);
    plan.m_pChest = strKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(strKey);
    if (!plan.m_pChest || !IsChest(plan.m_pChest->ITEM_TYPE())) return ePacketResult::UNKNOWN_ITEM;
    // More chests than the grants' repeat bound open in several requests, the rest kept.
    plan.m_dChests = std::min(OwnedCount(request.m_User, strKey), ServerGrants::kMaxRepeat);
    plan.m_nLoops = plan.m_dChests > 0 ? static_cast<int32_t>(std::nearbyint(plan.m_dChests)) : 0;
    // A part chest alone makes no turn: it is not taken for nothing.
    if (plan.m_nLoops < 1) return ePacketResult::ITEM_PACKAGE_EMPTY;
    if (plan.m_pChest->PACKAGE_COUNT() <= 0) return ePacketResult::ITEM_PACKAGE_EMPTY;
    plan.m_pPackage = FindPackage(plan.m_pChest->PACKAGE_NAME());
    return plan.m_pPackage ? ePacketResult::SUCCESS : ePacketResult::ITEM_PACKAGE_EMPTY;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    const BaseItemTemplate& chest = *plan.m_pChest;
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    ServerGrants grants(changes);
    grants._DecreaseItemCount(chest.KEY(), plan.m_dChests, "");
    std::vector<std::string> listHave;
    if (auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>())
      listHave = pCharacters->GetHaveCharacterTemplateList();
    std::vector<stItemPackageInstance> listDrawn = plan.m_pPackage->GetPackageInstance(
        chest.PACKAGE_COUNT(), request.m_User.GetAccountLevel(), &listHave, plan.m_nLoops);
    if (chest.ITEM_TYPE() == eItemType::ITEM_TYPE_BONE_CHEST) {
      const ITeamStatSource* pSource = UserData::TeamStats::Get();
      const FactorTable* pTeam = pSource ? pSource->GetTeamStat(eTeamType::TEAM_1) : nullptr;
      const double dBonus = pTeam ? pTeam->GetFactorData(eStatType::CONTENT_BONE_MIMIC_BONE_PER) : 0;
      for (stItemPackageInstance& entry : listDrawn) {
        if (entry.DATA_KEY() == kBoneKey) entry.COUNT(entry.COUNT() * (1 + dBonus * 0.01));
      }
    }
    const json::NodePtr listReward = json::Node::MakeArray();
    for (const stItemPackageInstance& entry : listDrawn) {
      if (entry.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
        grants._CalcTombPackage(entry, listReward, true, false);
      } else if (entry.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
        grants._CalcItemPackage(entry, listReward, &listHave, true, false);
      }
    }
    VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), listReward);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetRoulettePacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::ROULETTE_REQUEST, MakePacketHandler<stRouletteRequest>()},
      {ePacketMessageType::ROULETTE_START, MakePacketHandler<stRouletteStart>()},
      {ePacketMessageType::ROULETTE_ATONCE_START, MakePacketHandler<stRouletteAtOnceStart>()},
      {ePacketMessageType::CHEST_OPEN, MakePacketHandler<stChestOpen>()},
  };
  return s_listEntry;
}
