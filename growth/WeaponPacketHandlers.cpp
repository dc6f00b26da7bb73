/*
 * Answers the three weapon requests: equipping an item, raising its level and giving it its super
 * upgrade. Each request is a struct whose Check validates against the user's managers without
 * changing them and fills a plan, and whose Apply carries out that plan through the change set.
 * Apply repeats none of the rule checks; it finds the item again by id in the manager that Edit
 * returns and does nothing when it is not there. Touch names the single items that changed, while
 * Edit names the part of the user's data being worked on. The super level set by one request
 * decides which cost curve the level request uses.
 */
#include "growth/WeaponPacketHandlers.h"

#include <bit>
#include <string>

#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UpgradeCostManager.h"
#include "server/BaseDataBase.h"
#include "server/GrantLinks.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"

namespace {

// Exactly one named placement: one preset bit or the costume bit. Several bits at once would
// strip every preset they name from the hero's other items.
bool IsSingleEquipSlot(eItemStorageType eSlot) {
  // The cast is needed because has_single_bit takes unsigned types only. It also turns a negative
  // number into a large one: 0 has no bit and 3 has two, so both fail the first test, and a lone
  // bit above COSTUME fails the second.
  const auto nBits = static_cast<uint32_t>(eSlot);
  return std::has_single_bit(nBits) && nBits <= static_cast<uint32_t>(eItemStorageType::COSTUME);
}

// Whether the item may go into that slot of that hero: a costume-kind item for the costume slot,
// else a weapon listed in the hero's own weapon table.
bool FitsSlot(const CharacterInstanceData& character, const ItemInstanceData& item, eItemStorageType eSlot) {
  const BaseItemTemplate* pTemplate = item.ITEM_TEMPLATE();
  // Later steps lean on this refusal: Apply of the equip request reads the template's key without
  // testing the pointer.
  if (!pTemplate) return false;
  // Decided before the template manager is asked for, since a costume is judged by its kind alone
  // and any hero may wear it. The weapon table matters for the presets only.
  if (eSlot == eItemStorageType::COSTUME) return pTemplate->ITEM_TYPE() == eItemType::ITEM_TYPE_COSTUME;
  if (!ItemTemplateManager::HasInstance()) return false;
  const WeaponTableData* pTable = ItemTemplateManager::Instance()->GetWeaponTableData(character.TEMPLATE_KEY());
  // A hero without a weapon table can equip no weapon. The preset itself plays no part: a weapon
  // that fits one preset fits all of them.
  return pTable && pTable->GetWeaponData(pTemplate->KEY()) != nullptr;
}

// WEAPON_EQUIP: the item takes the slot on the hero; whatever held the slot on that hero lets go.
struct stWeaponEquip {
  // Only ids and the slot are carried over, not pointers, because Apply works on the manager the
  // change set gives it.
  struct stPlan {
    int64_t m_lCharacterID = 0;
    int64_t m_lItemID = 0;
    eItemStorageType m_eSlot = eItemStorageType::INVENTORY;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pCharacters = request.m_User.GetManager<CharacterInstanceManager>();
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pCharacters || !pItems) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_lCharacterID = request.m_Data.GetLong(ePacketBodyType::LONG_DATA_1);
    const CharacterInstanceData* pCharacter = pCharacters->GetCharacter(plan.m_lCharacterID);
    if (!pCharacter) return ePacketResult::UNKNOWN_CHARACTER;
    plan.m_lItemID = request.m_Data.GetLong(ePacketBodyType::LONG_DATA_2);
    const ItemInstanceData* pItem = pItems->GetItem(plan.m_lItemID);
    if (!pItem) return ePacketResult::UNKNOWN_ITEM;
    plan.m_eSlot = static_cast<eItemStorageType>(request.m_Data.GetInteger(ePacketBodyType::INT_DATA_1));
    // The slot is tested first, so FitsSlot sees exactly one slot and can treat everything but
    // COSTUME as a preset. A bad slot and an item that does not fit get the same answer.
    if (!IsSingleEquipSlot(plan.m_eSlot) || !FitsSlot(*pCharacter, *pItem, plan.m_eSlot)) {
      return ePacketResult::UNKNOWN_ITEM;
    }
    // Compares the records themselves: the request is refused only if this very item holds this
    // slot on this hero. Another copy with the same template is a different record and passes.
    if (pItems->GetEquipWeapon(plan.m_lCharacterID, plan.m_eSlot) == pItem) return ePacketResult::ALREADY_EQUIP_ITEM;
    return ePacketResult::SUCCESS;
  }
  // The order is fixed: the present holders are touched, then the slot changes hands, then the new
  // holder is touched and missions are credited.
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    auto* pItems = changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
    ItemInstanceData* pItem = pItems ? pItems->GetItem(plan.m_lItemID) : nullptr;
    if (!pItem) return;
    // The holders that let go are touched too, so the client learns they lost the slot.
    for (ItemInstanceData* pHeld : pItems->LIST_EQUIP_ITEM()) {
      // Must run before EquipWeapon, while the holder's target and storage bits still show that it
      // has the slot. An overlap of bits is enough: an item placed in two presets of this hero
      // matches when either one is asked for.
      if (pHeld->STORAGE_TARGET_UNIQUE_ID() == plan.m_lCharacterID &&
          HasAnyStorageBit(pHeld->STORAGE_TYPE(), plan.m_eSlot))
        changes.Touch(ePacketBodyType::ITEM_UPDATE, *pHeld);
    }
    // Costumes sit in a list of their own, so the same test is made there; without it a replaced
    // costume would go unreported.
    for (ItemInstanceData* pHeld : pItems->LIST_EQUIP_COSTUME()) {
      if (pHeld->STORAGE_TARGET_UNIQUE_ID() == plan.m_lCharacterID &&
          HasAnyStorageBit(pHeld->STORAGE_TYPE(), plan.m_eSlot))
        changes.Touch(ePacketBodyType::ITEM_UPDATE, *pHeld);
    }
    pItems->EquipWeapon(plan.m_lCharacterID, plan.m_eSlot, pItem);
    // The loops find holders of the slot, and Check made sure this item was not one, so it needs
    // its own touch.
    changes.Touch(ePacketBodyType::ITEM_UPDATE, *pItem);
    // Stands outside the condition below, so the mission part is asked for even when no mission
    // progress is registered.
    changes.Edit(ePacketBodyType::MISSION_UPDATE);
    if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get()) {
      // The template pointer is used untested because Check let only items with a template through
      // FitsSlot. One equip counts as 1, credited to the item's template key.
      pMissions->ApplyEquip(changes, pItem->ITEM_TEMPLATE()->KEY(), 1);
    }
    changes.Edit(ePacketBodyType::CHARACTER_UPDATE);
  }
};

// WEAPON_LEVELUP: as many of the asked levels as both cost items cover, on the curve the item's
// level and super level put it on.
struct stWeaponLevelUp {
  // The levels and both prices as Check worked them out; Apply charges these figures and does not
  // walk the curve again.
  struct stPlan {
    int64_t m_lItemID = 0;
    int32_t m_nAddLevel = 0;
    std::string m_strCost1;
    double m_dCost1 = 0;
    std::string m_strCost2;
    double m_dCost2 = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_lItemID = request.m_Data.GetLong(ePacketBodyType::LONG_DATA_1);
    const ItemInstanceData* pItem = pItems->GetItem(plan.m_lItemID);
    // Folds an unknown item and an item without a template into one null test. After it pItem is
    // known to be set, which the lines below rely on.
    const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : nullptr;
    if (!pTemplate) return ePacketResult::UNKNOWN_ITEM;
    if (!UpgradeCostManager::HasInstance()) return ePacketResult::UPGRADE_ERROR;
    stUpgradeCost normal;
    stUpgradeCost super;
    const bool bNormal = UpgradeCostManager::Instance()->GetUpgradeCost(pTemplate->UPGRADE_COST(), normal);
    const bool bSuper = UpgradeCostManager::Instance()->GetUpgradeCost(pTemplate->SUPER_UPGRADE_COST(), super);
    // One of the two curves is enough to go on; an item with neither cannot be levelled.
    if (!bNormal && !bSuper) return ePacketResult::UPGRADE_ERROR;
    const int32_t nLevel = pItem->ITEM_LEVEL();
    // The super curve takes over only when the normal one is used up and the item has its super
    // upgrade. With normal.MAX at 100, a super item at level 99 still pays on the normal curve and
    // moves to the super one at 100; an item at 100 without the upgrade stays on the normal curve,
    // whose IsMax then has the say.
    const stUpgradeCost& curve = nLevel >= normal.MAX && pItem->SUPER_LEVEL() > 0 ? super : normal;
    if (curve.IsMax(0, nLevel)) return ePacketResult::UPGRADE_MAX;
    // A count below one would walk the curve backwards: a lower level paid with a negative cost.
    const int32_t nAsked = request.m_Data.GetInteger(ePacketBodyType::INT_DATA_1);
    if (nAsked < 1) return ePacketResult::UPGRADE_ERROR;
    stCheckUpgradeCostResult step;
    const double dOwned1 = pItems->GetItemCount(curve.REQUIRE_ITEM_ID);
    const double dOwned2 = pItems->GetItemCount(curve.REQUIRE_ITEM_ID_2);
    // CheckEnhanceUp may grant fewer levels than were asked for. If 10 are asked and the owned
    // items cover 4, ADJUST_ADD_LEVEL is 4 and the request goes through with 4; only a result of
    // none is an error.
    if (!curve.CheckEnhanceUp(step, nLevel, nAsked, 0, 0, dOwned1, dOwned2) || step.ADJUST_ADD_LEVEL <= 0) {
      return ePacketResult::UPGRADE_ERROR;
    }
    // The granted count, not nAsked: storing the asked one would give levels the items do not
    // cover.
    plan.m_nAddLevel = step.ADJUST_ADD_LEVEL;
    plan.m_strCost1 = curve.REQUIRE_ITEM_ID;
    // A curve need not use both cost items; an unused one is priced 0 here and left out of the
    // balance tests below.
    plan.m_dCost1 = curve.IsValidRequireItem1() ? step.COST_COUNT_1 : 0;
    plan.m_strCost2 = curve.REQUIRE_ITEM_ID_2;
    plan.m_dCost2 = curve.IsValidRequireItem2() ? step.COST_COUNT_2 : 0;
    // Both balances before either is paid, so a short second item takes nothing of the first.
    if (curve.IsValidRequireItem1() && !pItems->IsEnough(plan.m_strCost1, plan.m_dCost1))
      return ePacketResult::NOT_ENOUGH_ITEM;
    if (curve.IsValidRequireItem2() && !pItems->IsEnough(plan.m_strCost2, plan.m_dCost2))
      return ePacketResult::NOT_ENOUGH_ITEM;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pItems = changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
    ItemInstanceData* pItem = pItems ? pItems->GetItem(plan.m_lItemID) : nullptr;
    if (!pItem) return;
    const std::string strReason = GetPacketMessageTypeName(request.m_eType) + " WeaponLevelUP";
    ServerGrants grants(changes);
    // An empty key means the curve names no such item, so there is nothing to take. Check has
    // already found both balances sufficient.
    if (!plan.m_strCost1.empty()) grants._DecreaseItemCount(plan.m_strCost1, plan.m_dCost1, strReason);
    if (!plan.m_strCost2.empty()) grants._DecreaseItemCount(plan.m_strCost2, plan.m_dCost2, strReason);
    // Added to the level found now, so the level rises by exactly the number of levels planned.
    pItem->ITEM_LEVEL(pItem->ITEM_LEVEL() + plan.m_nAddLevel);
    changes.Touch(ePacketBodyType::ITEM_UPDATE, *pItem);
    changes.Edit(ePacketBodyType::MISSION_UPDATE);
  }
};

// WEAPON_SUPER_UPGRADE: once per item, for the price of its rank; the level stays.
struct stWeaponSuperUpgrade {
  // Holds the whole price entry, so Apply takes the same item and count that Check compared with
  // the balance.
  struct stPlan {
    int64_t m_lItemID = 0;
    stSuperUpgradeData m_Price;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const auto* pItems = request.m_User.GetManager<ItemInstanceManager>();
    if (!pItems) return ePacketResult::UNKNOWN_MANAGER;
    plan.m_lItemID = request.m_Data.GetLong(ePacketBodyType::LONG_DATA_1);
    const ItemInstanceData* pItem = pItems->GetItem(plan.m_lItemID);
    const BaseItemTemplate* pTemplate = pItem ? pItem->ITEM_TEMPLATE() : nullptr;
    if (!pTemplate || !ItemTemplateManager::HasInstance()) return ePacketResult::UNKNOWN_ITEM;
    // The price depends on the rank alone: two items of the same rank cost the same whatever their
    // level.
    plan.m_Price = ItemTemplateManager::Instance()->GetSuperUpgrade(pTemplate->RANK());
    // The price is checked first: a player short of it learns that even for an upgraded item.
    if (pItems->GetItemCount(plan.m_Price.UPGRADE_TKEY) < plan.m_Price.UPGRADE_COUNT)
      return ePacketResult::NOT_ENOUGH_ITEM;
    // Any value but 0 counts as upgraded, which is what limits the upgrade to once per item.
    if (pItem->SUPER_LEVEL() != 0) return ePacketResult::ALREADY_SUPER_LEVEL;
    return ePacketResult::SUCCESS;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    auto* pItems = changes.Edit<ItemInstanceManager>(ePacketBodyType::ITEM_UPDATE);
    ItemInstanceData* pItem = pItems ? pItems->GetItem(plan.m_lItemID) : nullptr;
    if (!pItem) return;
    // Besides blocking a second upgrade, this opens the super curve in WEAPON_LEVELUP once the
    // item's level reaches the end of the normal one.
    pItem->SUPER_LEVEL(1);
    changes.Touch(ePacketBodyType::ITEM_UPDATE, *pItem);
    // A price without an item key or with a count of 0 makes the upgrade free; nothing is taken
    // then.
    if (!plan.m_Price.UPGRADE_TKEY.empty() && plan.m_Price.UPGRADE_COUNT > 0) {
      // Built after the super level was set, so the text ends in the new value: message name, item
      // key, then ", 1".
      const std::string strReason = GetPacketMessageTypeName(request.m_eType) + " " + pItem->ITEM_TEMPLATE()->KEY() +
                                    ", " + std::to_string(pItem->SUPER_LEVEL());
      ServerGrants(changes)._DecreaseItemCount(plan.m_Price.UPGRADE_TKEY, plan.m_Price.UPGRADE_COUNT, strReason);
    }
    changes.Edit(ePacketBodyType::MISSION_UPDATE);
  }
};

}  // namespace

// Pairs each message type with its handler. The table is built on the first call and returned by
// reference; a further weapon request needs a struct with its own stPlan, Check and Apply, and an
// entry here.
const std::vector<stPacketHandlerEntry>& GetWeaponPacketHandlers() {
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::WEAPON_EQUIP, MakePacketHandler<stWeaponEquip>()},
      {ePacketMessageType::WEAPON_LEVELUP, MakePacketHandler<stWeaponLevelUp>()},
      {ePacketMessageType::WEAPON_SUPER_UPGRADE, MakePacketHandler<stWeaponSuperUpgrade>()},
  };
  return s_listEntry;
}
