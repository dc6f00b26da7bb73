/*
 * Answers the pet packets: opening a slot, placing an incubator, starting an egg, collecting it or
 * finishing it early, and equipping a pet. Each operation is a pair: Check reads the request and
 * the user's data and fills a plan, and Apply carries the plan out through the change set, relying
 * on the pointers Check put there. An egg passes through PET_INCUBATOR_SELECT, PET_EGG_SELECT and
 * PET_INCUBATOR_END in that order, with PET_IMMEDIATELY_END as a shortcut that fills its count.
 * The rewards are normally drawn when the egg goes in, kept in the slot and granted on collection.
 */
#include "buildings/PetPacketHandlers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "buildings/PetIncubatorInstanceManager.h"
#include "buildings/PetTemplateManager.h"
#include "core/VornaTimeManager.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceData.h"
#include "data/CharacterInstanceManager.h"
#include "data/InfoInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"

namespace {

using Body = ePacketBodyType;
using Result = ePacketResult;

// Null when the user has no incubator manager; callers test for it.
PetIncubatorInstanceManager* Incubators(const BaseDataBase& user) {
  return user.GetManager<PetIncubatorInstanceManager>();
}

double OwnedCount(const BaseDataBase& user, const std::string& strItemKey) {
  const auto* pItems = user.GetManager<ItemInstanceManager>();
  // A user without an item manager owns 0 of everything, so the ownership tests built on this fail
  // instead of reading null.
  return pItems ? pItems->GetItemCount(strItemKey) : 0;
}

const BaseItemTemplate* ItemTemplate(const std::string& strItemKey) {
  // An empty key is answered without a lookup, so a table row that names no item counts as having
  // none.
  return strItemKey.empty() ? nullptr : ItemTemplateManager::Instance()->GetItemTemplate(strItemKey);
}

bool IsServerTimeValid() { return VornaTimeManager::Instance()->IsValidTime(); }

// The slot record of LONG_DATA_1; UNKNOWN_PET_SLOT when the player has none of that id.
Result FindSlot(const stPacketRequest& request, PetIncubatorInstanceData*& pSlot) {
  const PetIncubatorInstanceManager* pIncubators = Incubators(request.m_User);
  // Written on both paths, null included, so the plan holds no stale pointer. Callers return the
  // failure before they use the slot.
  pSlot = pIncubators ? pIncubators->GetInstanceData(request.m_Data.GetLong(Body::LONG_DATA_1)) : nullptr;
  return pSlot ? Result::SUCCESS : Result::UNKNOWN_PET_SLOT;
}

void CountInfo(PacketChangeSet& changes, eInfoDataType eInfo) {
  // Without an info manager the count is skipped and the packet still goes through.
  if (auto* pInfo = changes.Edit<InfoInstanceManager>(Body::INFO_UPDATE)) pInfo->SetInstanceDataValue(eInfo, 1);
}

// Draws the egg's package in the incubator's loops. Without bAddDB nothing is granted and the
// entries are only listed; tombs and items only, other kinds are dropped.
void DrawEggPackage(PacketChangeSet& changes, const PetEggInfo& egg, const PetIncubatorInfo* pIncubator, bool bAddDB,
                    const json::NodePtr& listPackage) {
  // An egg whose package is unknown leaves listPackage as it was, so no rewards are listed or
  // granted.
  ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(egg.PACKAGE_NAME());
  if (!pPackage) return;
  BaseDataBase& user = changes.USER();
  // Characters the user already has, handed to the draw and to the item packages; the list stays
  // empty without a character manager.
  std::vector<std::string> listHave;
  if (auto* pCharacters = user.GetManager<CharacterInstanceManager>())
    listHave = pCharacters->GetHaveCharacterTemplateList();
  // The two callers differ in bAddDB: PET_EGG_SELECT passes false and keeps the listed entries in
  // the slot, PET_INCUBATOR_END passes true when the slot has none kept.
  ServerGrants grants(changes);
  const int32_t nLoops = pIncubator ? pIncubator->PACKAGE_LOOP_COUNT() : 0;
  for (const stItemPackageInstance& drawn :
       pPackage->GetPackageInstance(egg.PACKAGE_COUNT(), user.GetAccountLevel(), &listHave, nLoops)) {
    if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
      grants._CalcTombPackage(drawn, listPackage, bAddDB, false);
    } else if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
      grants._CalcItemPackage(drawn, listPackage, &listHave, bAddDB, false);
    }
  }
}

// ---- PET_INCUBATOR_OPEN: a further slot, free once its mission condition holds ----
struct stPetIncubatorOpen {
  // A cost left at 0 means the slot opens free; Apply takes payment only above 0.
  struct stPlan {
    const PetSlotTemplate* m_pSlot = nullptr;
    std::string m_strCostItem;
    double m_dCost = 0;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    plan.m_pSlot = PetTemplateManager::Instance()->GetSlotTemplate(request.m_Data.GetString(Body::STRING_DATA_1));
    if (!plan.m_pSlot) return Result::UNKNOWN_PET_SLOT;
    const PetIncubatorInstanceManager* pIncubators = Incubators(request.m_User);
    if (!pIncubators) return Result::UNKNOWN_MANAGER;
    // Adding a slot does not test whether its template is already held, so this test keeps the
    // user from getting two records of one slot.
    if (pIncubators->GetInstanceData(plan.m_pSlot)) return Result::ALREADY_PET_INCUBATOR;
    const std::string& strCondition = plan.m_pSlot->OPEN_MISSION_CONDITION();
    const IGrantMissionCondition* pConditions = GrantMissionCondition::Get();
    // A met condition ends the check before any price is looked at. No condition, one the mission
    // side does not know and one not yet met all go on to the price below.
    if (!strCondition.empty() && pConditions && pConditions->HasMissionCondition(strCondition) &&
        pConditions->IsMissionConditionComplete(request.m_User, strCondition)) {
      return Result::SUCCESS;
    }
    if (!ItemTemplate(plan.m_pSlot->BUY_COST_TKEY()) || !(plan.m_pSlot->BUY_COST_COUNT() > 0)) return Result::SUCCESS;
    if (OwnedCount(request.m_User, plan.m_pSlot->BUY_COST_TKEY()) < plan.m_pSlot->BUY_COST_COUNT())
      return Result::NOT_ENOUGH_ITEM;
    plan.m_strCostItem = plan.m_pSlot->BUY_COST_TKEY();
    plan.m_dCost = plan.m_pSlot->BUY_COST_COUNT();
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    auto* pIncubators = changes.Edit<PetIncubatorInstanceManager>(Body::PET_INCUBATOR_UPDATE);
    if (plan.m_dCost > 0) {
      ServerGrants(changes)._DecreaseItemCount(
          plan.m_strCostItem, plan.m_dCost,
          GetPacketMessageTypeName(request.m_eType) + " Egg Open Slot " + plan.m_pSlot->KEY());
    }
    // Only a record that was really added is reported as changed; a refused one comes back null.
    if (PetIncubatorInstanceData* pAdded = pIncubators->AddInstanceData(plan.m_pSlot))
      changes.Touch(Body::PET_INCUBATOR_UPDATE, *pAdded);
  }
};

// ---- PET_INCUBATOR_SELECT: an owned incubator goes into an idle slot; it is taken with the egg ----
struct stPetIncubatorSelect {
  struct stPlan {
    PetIncubatorInstanceData* m_pSlot = nullptr;
    std::string m_strIncubator;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const Result eFound = FindSlot(request, plan.m_pSlot);
    if (!IsPacketSuccess(eFound)) return eFound;
    if (plan.m_pSlot->IsRunning()) return Result::ALREADY_RUNNING_PET_INCUBATOR;
    plan.m_strIncubator = request.m_Data.GetString(Body::STRING_DATA_1);
    // Owning the item is enough here. None is taken until PET_EGG_SELECT, which also turns away a
    // key that has no incubator row. The negated comparison refuses a count that is no number as
    // well.
    if (!(OwnedCount(request.m_User, plan.m_strIncubator) > 0)) return Result::NOT_ENOUGH_ITEM;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::PET_INCUBATOR_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    // May replace an incubator chosen before; nothing has to be given back, because selecting
    // takes no item.
    plan.m_pSlot->SetIncubator(plan.m_strIncubator);
    changes.Touch(Body::PET_INCUBATOR_UPDATE, *plan.m_pSlot);
  }
};

// ---- PET_EGG_SELECT: the egg goes in, egg and incubator are used up, the rewards are drawn ----
struct stPetEggSelect {
  struct stPlan {
    PetIncubatorInstanceData* m_pSlot = nullptr;
    const PetEggInfo* m_pEgg = nullptr;
    bool m_bAds = false;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    // The clock is trusted only for the plain start; an ad start is taken as it comes.
    const auto eRunning = static_cast<ePetRunningType>(request.m_Data.GetInteger(Body::INT_DATA_1));
    if (eRunning == ePetRunningType::START && !IsServerTimeValid()) return Result::NETWORK_DISCONNECTED;
    const Result eFound = FindSlot(request, plan.m_pSlot);
    if (!IsPacketSuccess(eFound)) return eFound;
    if (plan.m_pSlot->IsRunning()) return Result::ALREADY_RUNNING_PET_INCUBATOR;
    const std::string strEgg = request.m_Data.GetString(Body::STRING_DATA_1);
    // The incubator is counted again because selecting it took nothing: it may have been spent
    // since, or used up by another slot that named the same key.
    if (!(OwnedCount(request.m_User, strEgg) > 0) ||
        !(OwnedCount(request.m_User, plan.m_pSlot->INCUBATOR_TKEY()) > 0)) {
      return Result::NOT_ENOUGH_ITEM;
    }
    // An egg or incubator without its row could never hatch: its items stay with the player.
    plan.m_pEgg = PetTemplateManager::Instance()->GetEggInfo(strEgg);
    if (!plan.m_pEgg || !plan.m_pSlot->INCUBATOR_INFO()) return Result::UNKNOWN_ITEM;
    plan.m_bAds = eRunning == ePetRunningType::ADS_START;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::PET_INCUBATOR_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    PetIncubatorInstanceData& slot = *plan.m_pSlot;
    // Holds the ads at one: 0 becomes 1 and 1 stays 1. Running does not touch this count, so the
    // ad shortens the egg that starts on the next line.
    if (plan.m_bAds) slot.VIEW_ADS_COUNT(std::min(slot.VIEW_ADS_COUNT() + 1, 1));
    slot.Running(plan.m_pEgg);
    ServerGrants grants(changes);
    grants._DecreaseItemCount(plan.m_pEgg->ITEM_TKEY(), 1, "");
    // The slot keeps the key of the incubator taken here, since its row goes on setting the
    // shortened need while the egg hatches.
    grants._DecreaseItemCount(slot.INCUBATOR_TKEY(), 1, "");
    json::NodePtr listPackage = json::Node::MakeArray();
    // With false the draw grants nothing: the entries are settled now, and PET_INCUBATOR_END pays
    // out the kept list instead of drawing again.
    DrawEggPackage(changes, *plan.m_pEgg, slot.INCUBATOR_INFO(), false, listPackage);
    slot.AddPackageItemList(listPackage);
    changes.Touch(Body::PET_INCUBATOR_UPDATE, slot);
  }
};

// ---- PET_INCUBATOR_END: a hatched egg pays its rewards and makes its new pets ----
struct stPetIncubatorEnd {
  struct stPlan {
    PetIncubatorInstanceData* m_pSlot = nullptr;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    if (!IsServerTimeValid()) return Result::NETWORK_DISCONNECTED;
    const Result eFound = FindSlot(request, plan.m_pSlot);
    if (!IsPacketSuccess(eFound)) return eFound;
    // IsComplete is also false for an idle slot and for one whose egg or incubator has no row, so
    // those get the same answer as an egg still hatching.
    if (!plan.m_pSlot->IsComplete()) return Result::NOT_END_PET_INCUBATOR;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::PET_INCUBATOR_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    changes.Edit(Body::TOMB_UPDATE);
    auto* pCharacters = changes.Edit<CharacterInstanceManager>(Body::CHARACTER_UPDATE);
    PetIncubatorInstanceData& slot = *plan.m_pSlot;
    ServerGrants grants(changes);
    json::NodePtr listReward = json::Node::MakeArray();
    if (slot.HasPackageItemList()) {
      // A new array, so the characters MakeNewPets appends to it do not reach the slot's own list.
      listReward = slot.ItemPackageListToArray();
      for (const stItemPackageInstance& entry : slot.LIST_PACKAGE_ITEM()) {
        if (entry.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
          // The list argument is null because listReward already holds this entry.
          grants._CalcTombPackage(entry, nullptr, true, true);
        } else {
          // The reason text names the egg, so this has to run before End empties the key.
          grants._IncreaseItemCount(entry.DATA_KEY(), entry.COUNT(), "PetIncubatorEnd: " + slot.EGG_TKEY());
        }
      }
    } else if (slot.EGG_INFO()) {
      // A slot without kept rewards draws now and grants at once, with listReward collecting the
      // entries for the answer.
      DrawEggPackage(changes, *slot.EGG_INFO(), slot.INCUBATOR_INFO(), true, listReward);
    }
    // Comes after the grants and before the list goes into the answer, so that characters made
    // here are shown with the other rewards.
    if (pCharacters) MakeNewPets(changes, *pCharacters, listReward);
    if (listReward->Size() > 0) VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), listReward);
    // Runs after the payout, because it clears the egg key, the egg row and the kept rewards that
    // the steps above read.
    slot.End();
    changes.Touch(Body::PET_INCUBATOR_UPDATE, slot);
    CountInfo(changes, eInfoDataType::INFO_GET_COUNT);
  }

  // One character for each pet item of the list whose pet the player does not have yet; a pet
  // drawn twice finds the character its first entry made.
  static void MakeNewPets(PacketChangeSet& changes, CharacterInstanceManager& characters,
                          const json::NodePtr& listReward) {
    // Taken before the loop, which appends an entry for each new character: only the drawn entries
    // are to be walked.
    const size_t nDrawn = listReward->Size();
    for (size_t i = 0; i < nDrawn; ++i) {
      const stItemPackageInstance entry = stItemPackageInstance::Parse(listReward->At(i));
      if (entry.ITEM_PACKAGE_TYPE != eItemPackageType::E_ITEM_PACKAGE_ITEM) continue;
      stPetItemInfo pet;
      // An item that is no pet item is left as granted and makes no character.
      if (!PetTemplateManager::Instance()->GetPetItemInfo(entry.DATA_KEY(), pet)) continue;
      if (characters.GetCharacter(std::string_view(pet.PET_CHAR_TKEY))) continue;
      // A pet row naming no character template makes no character; its item stays granted.
      const CharacterTemplateData* pTemplate = CharacterInstanceData::FindTemplate(pet.PET_CHAR_TKEY);
      if (!pTemplate) continue;
      auto pNew = CharacterInstanceManager::CreateInstanceData(pTemplate);
      pNew->MODIFIER(true);
      CharacterInstanceData* pAdded = characters.AddCharacter(std::move(pNew));
      // A character that could not be added is neither reported as changed nor listed as a reward.
      if (!pAdded) continue;
      changes.Touch(Body::CHARACTER_UPDATE, *pAdded);
      // Goes to the end of the same list: a draw of one new pet twice and a tomb has 3 entries and
      // ends with 4, the last being the single character made.
      listReward->Add(
          stItemPackageInstance{eItemPackageType::E_ITEM_PACKAGE_CHARACTER, pet.PET_CHAR_TKEY, 1}.ToDictionary());
    }
  }
};

// ---- PET_IMMEDIATELY_END: a running egg finished at once, for a ticket or a falling price ----
struct stPetImmediatelyEnd {
  struct stPlan {
    PetIncubatorInstanceData* m_pSlot = nullptr;
    std::string m_strCostItem;
    double m_dCost = 0;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    if (!IsServerTimeValid()) return Result::NETWORK_DISCONNECTED;
    const Result eFound = FindSlot(request, plan.m_pSlot);
    if (!IsPacketSuccess(eFound)) return eFound;
    const PetEggInfo* pEgg = plan.m_pSlot->EGG_INFO();
    // An idle slot has no egg row and ends here, before any price is worked out.
    if (!pEgg || !plan.m_pSlot->INCUBATOR_INFO()) return Result::UNKNOWN_PET_SLOT;
    const BaseItemTemplate* pChosen = ItemTemplate(request.m_Data.GetString(Body::STRING_DATA_1));
    if (!pChosen) return Result::UNKNOWN_ITEM;
    // The item sent only chooses the way to pay. A ticket leads to the ticket branch; another
    // known item leads to the egg's own price, which is paid in END_REQUIRE_ITEM_TKEY whatever key
    // was sent.
    if (pChosen->ITEM_TYPE() == eItemType::ITEM_TYPE_PET_IMMEDIATELY_INCUBATION) {
      // The ticket: whichever ticket key was sent, the first of its kind is counted and taken.
      const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
      if (!pItems || !(pItems->GetItemCount(eItemType::ITEM_TYPE_PET_IMMEDIATELY_INCUBATION) > 0))
        return Result::NOT_ENOUGH_ITEM;
      const BaseItemTemplate* pTicket =
          ItemTemplateManager::Instance()->GetItemTemplate(eItemType::ITEM_TYPE_PET_IMMEDIATELY_INCUBATION);
      // Without a ticket template the key stays empty, and the last test of this method refuses
      // it.
      plan.m_strCostItem = pTicket ? pTicket->KEY() : std::string();
      plan.m_dCost = 1;
    } else {
      // The price falls as stages are counted: with a highest price of 100, 15 off for the counted
      // steps and 2 off for the incubator and ads, it is 83.
      double dPrice = pEgg->END_REQUIRE_ITEM_MAX_COUNT() - plan.m_pSlot->GetNowConditionDiscounts() -
                      plan.m_pSlot->GetIncubatorAndADSDiscounts();
      // The lowest price is the floor: if it is 90, a price of 83 becomes 90. A price of minus
      // infinity also ends at the floor, while NaN fails the comparison and is left for the next
      // test.
      if (pEgg->END_REQUIRE_ITEM_MIN_COUNT() >= dPrice) dPrice = pEgg->END_REQUIRE_ITEM_MIN_COUNT();
      // A price that is no number would pass every comparison and corrupt the item's count.
      if (!std::isfinite(dPrice)) return Result::UNKNOWN_ITEM;
      if (dPrice > OwnedCount(request.m_User, pEgg->END_REQUIRE_ITEM_TKEY())) return Result::NOT_ENOUGH_ITEM;
      plan.m_strCostItem = pEgg->END_REQUIRE_ITEM_TKEY();
      plan.m_dCost = dPrice;
    }
    // Shared by both ways to pay: a cost of 0 or less, or a cost item without a template, is
    // refused, so Apply has a known item and a positive count to take.
    if (!(plan.m_dCost > 0) || !ItemTemplate(plan.m_strCostItem)) return Result::UNKNOWN_ITEM;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    changes.Edit(Body::ITEM_UPDATE);
    changes.Edit(Body::PET_INCUBATOR_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    ServerGrants(changes)._DecreaseItemCount(
        plan.m_strCostItem, plan.m_dCost,
        GetPacketMessageTypeName(request.m_eType) + " Egg End " + plan.m_pSlot->EGG_TKEY());
    // Raises the count and nothing more: the egg and its kept rewards stay in the slot until
    // PET_INCUBATOR_END pays them out.
    plan.m_pSlot->ImmediatelyEnd();
    changes.Touch(Body::PET_INCUBATOR_UPDATE, *plan.m_pSlot);
    CountInfo(changes, eInfoDataType::INFO_GET_COUNT);
  }
};

// ---- PET_EQUIP: the pet takes the preset bits from the characters that hold them all ----
struct stPetEquip {
  struct stPlan {
    CharacterInstanceData* m_pPet = nullptr;
    // INVENTORY serves as the value with no equip bits set, both as the starting value here and in
    // the mask test of Check.
    eItemStorageType m_eBits = eItemStorageType::INVENTORY;
  };
  [[nodiscard]] static Result Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>();
    plan.m_pPet = pCharacters ? pCharacters->GetCharacter(request.m_Data.GetLong(Body::LONG_DATA_1)) : nullptr;
    if (!plan.m_pPet) return Result::UNKNOWN_CHARACTER;
    // The number is cast as it comes, so the mask test below has to catch bits outside
    // TOTAL_EQUIP_VALUE. One such bit refuses the whole request, even beside valid ones.
    plan.m_eBits = static_cast<eItemStorageType>(request.m_Data.GetInteger(Body::INT_DATA_1));
    // Only preset bits: no bits would place nothing, others would put the pet in the inventory
    // or a costume place.
    if (plan.m_eBits == eItemStorageType::INVENTORY ||
        (plan.m_eBits & ~TOTAL_EQUIP_VALUE) != eItemStorageType::INVENTORY)
      return Result::CONDITION_FAILED;
    return Result::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pCharacters = changes.Edit<CharacterInstanceManager>(Body::CHARACTER_UPDATE);
    changes.Edit(Body::MISSION_UPDATE);
    // The present holders give up the bits before the pet takes them; the other way round, the pet
    // itself would be among the holders to be cleared.
    pCharacters->UnEquipCharacter(plan.m_eBits);
    plan.m_pPet->SetInventory(plan.m_eBits);
    changes.Touch(Body::CHARACTER_UPDATE, *plan.m_pPet);
    const std::string& strKey = plan.m_pPet->TEMPLATE_KEY();
    // The link to the missions may be unset; the pet is equipped all the same.
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) pMissions->ApplyEquip(changes, strKey, 1);
    // The equip count is kept only for a character whose template key is also an item key.
    if (ItemTemplate(strKey)) CountInfo(changes, eInfoDataType::INFO_EQUIP_COUNT);
  }
};

}  // namespace

// Builds the table on the first call and hands out the same list afterwards. An entry ties one
// message type to one Check and Apply pair, so a new operation needs its struct and a line here.
const std::vector<stPacketHandlerEntry>& GetPetPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::PET_INCUBATOR_END, MakePacketHandler<stPetIncubatorEnd>()},
      {ePacketMessageType::PET_INCUBATOR_SELECT, MakePacketHandler<stPetIncubatorSelect>()},
      {ePacketMessageType::PET_EGG_SELECT, MakePacketHandler<stPetEggSelect>()},
      {ePacketMessageType::PET_INCUBATOR_OPEN, MakePacketHandler<stPetIncubatorOpen>()},
      {ePacketMessageType::PET_IMMEDIATELY_END, MakePacketHandler<stPetImmediatelyEnd>()},
      {ePacketMessageType::PET_EQUIP, MakePacketHandler<stPetEquip>()},
  };
  return s_listEntry;
}
