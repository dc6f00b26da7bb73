/*
 * Holds a user's item stacks and grants, spends, equips, loads and saves them.
 * m_dicItemInstanceData owns the records; the key index, the gold index and the two equipment
 * lists hold plain pointers into it, so AddItem and RemoveItem have to keep them in step. Grants,
 * loaded records and new server answers all end in AddItem, which either merges the count into a
 * held stack or keeps the record. Spending only lowers counts, and an emptied stack stays held.
 * Placement lives in each record's storage bits, and the equipment lists follow those bits.
 */
#include "data/ItemInstanceManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RecordFields.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"

namespace {

// The order is a storage format: entry i is column i + 1 of the manager's row, both in
// GetSaveQuery and in ReadManager. GetItemStorageNameList also relies on the ten presets coming
// first and in number order.
constexpr std::array<eItemStorageType, 11> kNamedPlacements = {
    eItemStorageType::EQUIP_1, eItemStorageType::EQUIP_2,  eItemStorageType::EQUIP_3, eItemStorageType::EQUIP_4,
    eItemStorageType::EQUIP_5, eItemStorageType::EQUIP_6,  eItemStorageType::EQUIP_7, eItemStorageType::EQUIP_8,
    eItemStorageType::EQUIP_9, eItemStorageType::EQUIP_10, eItemStorageType::COSTUME,
};

// True only if every asked bit is held, unlike HasAnyStorageBit, where one is enough. A mask
// without bits would match every record, so the callers test for a preset or costume bit first.
bool HoldsAll(eItemStorageType eHeld, eItemStorageType eBits) { return (eHeld & eBits) == eBits; }

bool HasPreset(eItemStorageType eBits) { return HasAnyStorageBit(eBits, TOTAL_EQUIP_VALUE); }

bool HasCostume(eItemStorageType eBits) { return HasAnyStorageBit(eBits, eItemStorageType::COSTUME); }

// A held record re-read by the client's update reader may name a key without a template.
eItemType TypeOf(const ItemInstanceData& itemData) {
  // Without this a record whose key has no template would be dereferenced through null in the type
  // walks. It counts as NONE instead.
  return itemData.ITEM_TEMPLATE() ? itemData.ITEM_TEMPLATE()->ITEM_TYPE() : eItemType::NONE;
}

bool InGroup(const ItemInstanceData& itemData, std::string_view strGroup) {
  return itemData.ITEM_TEMPLATE() && itemData.ITEM_TEMPLATE()->GROUP() == strGroup;
}

}  // namespace

void ItemInstanceManager::_ReportItemLog(const std::string& strItemTKEY, double dAddCount, double dCurrentCount) {
  // Without a sink the report is dropped, and counting goes on the same.
  if (IItemLogSink* pSink = ItemLogSink::Get()) pSink->ItemLog(strItemTKEY, dAddCount, dCurrentCount);
}

// Refuses NaN, infinity and negative amounts, so a grant cannot take and a spend cannot give. Zero
// passes: granting 0 of an item not yet held creates an empty stack.
bool ItemInstanceManager::_IsUsableCount(double dCount) { return std::isfinite(dCount) && dCount >= 0; }

// ---- Making records ----

std::unique_ptr<ItemInstanceData> ItemInstanceManager::CreateInstanceData(const BaseItemTemplate* pTemplate) {
  if (!pTemplate) return nullptr;
  auto pItemData = std::make_unique<ItemInstanceData>();
  pItemData->ITEM_TEMPLATE(pTemplate);
  // Stamps the template's present version. Left at 0, the record would look outdated to
  // _ReadLoadedRecord as soon as the template's version is above 0, and its count would be wiped
  // on loading.
  pItemData->RENEWAL_VERSION(pTemplate->RENEWAL_VERSION());
  return pItemData;
}

std::unique_ptr<ItemInstanceData> ItemInstanceManager::CreateInstanceData(int64_t lUniqueID,
                                                                          const BaseItemTemplate* pTemplate) {
  // Unlike the overload without an id, this takes a null template and leaves the renewal version
  // at 0.
  auto pItemData = std::make_unique<ItemInstanceData>(lUniqueID);
  pItemData->ITEM_TEMPLATE(pTemplate);
  return pItemData;
}

// ---- Granting ----

bool ItemInstanceManager::IncreaseItem(std::string_view strTemplateKey, double dCount) {
  if (strTemplateKey.empty()) return false;
  return IncreaseItem(ItemTemplateManager::Instance()->GetItemTemplate(strTemplateKey), dCount);
}

bool ItemInstanceManager::IncreaseItem(const BaseItemTemplate* pTemplate, double dCount) {
  if (!pTemplate || !_IsUsableCount(dCount)) return false;
  std::unique_ptr<ItemInstanceData> pItemData = CreateInstanceData(pTemplate);
  pItemData->COUNT(dCount);
  // A fresh grant passes bNotAddDelete as false, so when it merges into a held stack its id is not
  // handed to _AddDeleteData.
  return AddItem(std::move(pItemData), false, false);
}

bool ItemInstanceManager::IncreaseItem(eItemType eType, double dCount) {
  // A type without a template comes back as null, which the overload taking a template refuses.
  return IncreaseItem(ItemTemplateManager::Instance()->GetItemTemplate(eType), dCount);
}

bool ItemInstanceManager::IncreaseGold(double dGold) { return IncreaseItem(eItemType::ITEM_TYPE_GOLD, dGold); }

// Takes ownership in every case: a refused or merged record is destroyed on return. True means
// that the count arrived, not that a record with this id is now held.
bool ItemInstanceManager::AddItem(std::unique_ptr<ItemInstanceData> pItemData, bool bNotAddDelete, bool isServerData) {
  if (!pItemData || m_dicItemInstanceData.Contains(pItemData->UNIQUE_ID())) return false;
  const BaseItemTemplate* pTemplate = pItemData->ITEM_TEMPLATE();
  if (!pTemplate) {
    engine::Log(pItemData->TEMPLATE_KEY() + " --- Item Template Not Found");
    return false;
  }
  // A count that is not a number would spread into every stack it merges with.
  if (!std::isfinite(pItemData->COUNT())) return false;

  const double dStackSize = pTemplate->STACK_SIZE();
  ItemInstanceData* pTarget = nullptr;
  // A stack size of 0 means no limit. With a size of 100, an incoming 30 looks for a held stack to
  // join, while an incoming 100 or 250 skips the search and stays a record of its own, undivided.
  if (pTemplate->STACK_SIZE() == 0 || pItemData->COUNT() < dStackSize) {
    const auto it = m_dicItemInstanceDataByTKey.find(pItemData->TEMPLATE_KEY());
    if (it != m_dicItemInstanceDataByTKey.end()) pTarget = it->second;
  }
  // Server records arrive with the recharge instant in span units and are converted here, once. A
  // value of 0 or below is left as it is.
  if (isServerData && pItemData->LAST_CHARGE_TICKS() > 0) {
    pItemData->LAST_CHARGE_TICKS(record_fields::SafeFromSpanTicks(pItemData->LAST_CHARGE_TICKS()));
  }

  if (pTarget) {
    // With a size of 100 and 70 held, an incoming 30 merges to 100. An incoming 50 makes 120, so
    // the held stack is filled to 100 and the incoming record goes on below with 20. Only the
    // count is merged; levels, placement and recharge instant of an absorbed record are lost.
    const double dTotal = pTarget->COUNT() + pItemData->COUNT();
    if (pTemplate->STACK_SIZE() == 0 || dTotal <= dStackSize) {
      // Reported before the count is set, so that the log gets the count from before the grant.
      _ReportItemLog(pItemData->TEMPLATE_KEY(), pItemData->COUNT(), pTarget->COUNT());
      pTarget->COUNT(dTotal);
      // The loaders set bNotAddDelete, which, against its name, is what files the absorbed
      // record's id as deleted. Its count now lives in the other stack.
      if (bNotAddDelete) _AddDeleteData(pItemData->UNIQUE_ID());
      AllCheckEquipItem();
      return true;
    }
    pTarget->COUNT(dStackSize);
    pItemData->COUNT(dTotal - dStackSize);
  }

  // The plain pointer is taken before the move. The Add call reads the id through it because
  // pItemData may already be empty when that argument is evaluated.
  ItemInstanceData* pKept = pItemData.get();
  m_dicItemInstanceData.Add(pKept->UNIQUE_ID(), std::move(pItemData));
  // A record with both a preset and the costume bit is listed with the presets only.
  if (HasPreset(pKept->STORAGE_TYPE())) {
    m_listEquipItem.push_back(pKept);
  } else if (HasCostume(pKept->STORAGE_TYPE())) {
    m_listEquipCostume.push_back(pKept);
  }
  _ReportItemLog(pKept->TEMPLATE_KEY(), pKept->COUNT(), 0);
  // emplace leaves an existing entry alone, so the index stays on the first stack filed under the
  // key when an overflow stack is added.
  m_dicItemInstanceDataByTKey.emplace(pKept->TEMPLATE_KEY(), pKept);
  if (pTemplate->ITEM_TYPE() == eItemType::ITEM_TYPE_GOLD) {
    // Compared first because the setter marks the record even when the value does not change.
    if (pKept->RENEWAL_VERSION() < pTemplate->RENEWAL_VERSION()) pKept->RENEWAL_VERSION(pTemplate->RENEWAL_VERSION());
    m_dicItemInstanceDataByType.emplace(eItemType::ITEM_TYPE_GOLD, pKept);
  }
  AllCheckEquipItem();
  return true;
}

// The quick way looks records up by id. One item record whose id is not in the map sends the whole
// list through the base class's walk; null entries and records of other types do not.
std::vector<BaseInstanceData*> ItemInstanceManager::SelectHeld(const std::vector<BaseInstanceData*>& listData) const {
  for (const BaseInstanceData* pData : listData) {
    // An item record filed under another id than its own is found only by the walk.
    if (pData && pData->DATA_TYPE() == eInstanceDataType::ITEM_DATA &&
        !m_dicItemInstanceData.Contains(pData->UNIQUE_ID()))
      return BaseInstanceManager::SelectHeld(listData);
  }
  return m_dicItemInstanceData.HeldInOrder(listData);
}

// ---- Counting and finding ----

double ItemInstanceManager::GetItemCount(std::string_view strTemplateKey) const {
  if (strTemplateKey.empty()) return 0;
  // Reads the one stack that the index points at, not the sum over all stacks of the key.
  const auto it = m_dicItemInstanceDataByTKey.find(std::string(strTemplateKey));
  return it == m_dicItemInstanceDataByTKey.end() ? 0 : it->second->COUNT();
}

double ItemInstanceManager::GetItemCount(eItemType eType) const {
  const ItemInstanceData* pItemData = GetItem(eType);
  return pItemData ? pItemData->COUNT() : 0;
}

bool ItemInstanceManager::IsEnough(std::string_view strTemplateKey, double dCount) const {
  if (!_IsUsableCount(dCount)) return false;
  // Asking for 0 of an item that is not held is enough, since 0 <= 0.
  return dCount <= GetItemCount(strTemplateKey);
}

bool ItemInstanceManager::IsValidItemCount(eItemType eType) const {
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    // One stack must hold at least 1 by itself: two stacks of 0.5 do not add up to a valid count.
    if (TypeOf(*pItemData) == eType && pItemData->COUNT() >= 1) return true;
  }
  return false;
}

bool ItemInstanceManager::IsValidItemCount(std::string_view strTemplateKey) const {
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    if (pItemData->TEMPLATE_KEY() == strTemplateKey && pItemData->COUNT() >= 1) return true;
  }
  return false;
}

double ItemInstanceManager::GetGoldCount() const {
  const auto it = m_dicItemInstanceDataByType.find(eItemType::ITEM_TYPE_GOLD);
  return it == m_dicItemInstanceDataByType.end() ? 0 : it->second->COUNT();
}

double ItemInstanceManager::GetItemGroupCount(std::string_view strGroup) const {
  double dCount = 0;
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    if (InGroup(*pItemData, strGroup)) dCount += pItemData->COUNT();
  }
  return dCount;
}

bool ItemInstanceManager::GetGroupCountHistory(std::string_view strGroup) const {
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    // The count is not looked at. Spending leaves emptied stacks in the map, so a group item used
    // up down to 0 still answers true until its record is removed.
    if (InGroup(*pItemData, strGroup)) return true;
  }
  return false;
}

ItemInstanceData* ItemInstanceManager::GetItem(int64_t lUniqueID) const {
  return m_dicItemInstanceData.Find(lUniqueID);
}

ItemInstanceData* ItemInstanceManager::GetItem(std::string_view strTemplateKey) const {
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    // Walks the records and compares their present keys instead of using the key index, which can
    // still list a record under its former key. _RepointIndexes depends on this.
    if (pItemData->TEMPLATE_KEY() == strTemplateKey) return pItemData.get();
  }
  return nullptr;
}

ItemInstanceData* ItemInstanceManager::GetItem(eItemType eType) const {
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    if (TypeOf(*pItemData) == eType) return pItemData.get();
  }
  return nullptr;
}

ItemInstanceData* ItemInstanceManager::GetItem(const BaseItemTemplate* pTemplate) const {
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    // Compares pointers, so the template must be the shared instance that the records hold; a null
    // argument finds the first record without a template.
    if (pItemData->ITEM_TEMPLATE() == pTemplate) return pItemData.get();
  }
  return nullptr;
}

bool ItemInstanceManager::HasItem(const ItemInstanceData* pItemData) const {
  // The pointer is compared as well as the id, so another record carrying a held id does not pass.
  // The id is read from the argument, which therefore has to be a live record.
  return pItemData && m_dicItemInstanceData.Find(pItemData->UNIQUE_ID()) == pItemData;
}

// ---- Spending and removing ----

template <class Match>
bool ItemInstanceManager::_DecreaseWalk(double dAmount, bool bReport, bool bGuardLast, Match isMatch) {
  double dRest = dAmount;
  for (const auto& [lID, pItemData] : m_dicItemInstanceData) {
    if (!isMatch(*pItemData)) continue;
    const double dCount = pItemData->COUNT();
    // Logs what is still to be paid at this stack, not what the stack gives: -40 and then -10 in
    // the example above.
    if (bReport) _ReportItemLog(pItemData->TEMPLATE_KEY(), -dRest, dCount);
    if (dRest >= dCount) {
      pItemData->COUNT(0);
      dRest -= dCount;
      continue;
    }
    const double dNext = dCount - dRest;
    // With bGuardLast, a held count that is infinite or NaN becomes 0 here instead of staying
    // unusable.
    pItemData->COUNT(bGuardLast && !std::isfinite(dNext) ? 0 : dNext);
    break;
  }
  return true;
}

bool ItemInstanceManager::DecreaseItemCount(std::string_view strTemplateKey, double dAmount) {
  // Checked before the walk, so a refused spend changes no stack. The cover is judged by the one
  // indexed stack that GetItemCount reads.
  if (!_IsUsableCount(dAmount) || GetItemCount(strTemplateKey) < dAmount) return false;
  return _DecreaseWalk(dAmount, true, false, [strTemplateKey](const ItemInstanceData& itemData) {
    return itemData.TEMPLATE_KEY() == strTemplateKey;
  });
}

bool ItemInstanceManager::DecreaseItemCount(eItemType eType, double dAmount) {
  // GetItemCount judges by the first stack of the type in map order, while the walk runs over
  // every stack of that type.
  if (!_IsUsableCount(dAmount) || GetItemCount(eType) < dAmount) return false;
  return _DecreaseWalk(dAmount, true, true,
                       [eType](const ItemInstanceData& itemData) { return TypeOf(itemData) == eType; });
}

bool ItemInstanceManager::AdminDecreaseItemCount(std::string_view strTemplateKey, double dAmount) {
  if (!_IsUsableCount(dAmount)) return false;
  // No cover check and no log: taking 100 where 30 are held leaves 0 and still returns true.
  return _DecreaseWalk(dAmount, false, false, [strTemplateKey](const ItemInstanceData& itemData) {
    return itemData.TEMPLATE_KEY() == strTemplateKey;
  });
}

bool ItemInstanceManager::RemoveItem(const ItemInstanceData* pItemData) {
  if (!pItemData) return false;
  // Only the id is used from here on, so the record removed is the one held under that id.
  return RemoveItem(pItemData->UNIQUE_ID());
}

bool ItemInstanceManager::RemoveItem(int64_t lUniqueID) {
  if (lUniqueID == 0) return false;
  ItemInstanceData* pItemData = m_dicItemInstanceData.Find(lUniqueID);
  if (!pItemData) return false;
  // The record is destroyed below, so no list or index may keep pointing at it.
  std::erase(m_listEquipItem, pItemData);
  std::erase(m_listEquipCostume, pItemData);
  // The key index is searched by value: a client record re-read under another key may still be
  // filed under its old one.
  std::vector<std::string> listKey;
  // The keys are gathered first and erased afterwards, because erasing inside the loop would
  // invalidate its iterator.
  for (const auto& [strKey, pIndexed] : m_dicItemInstanceDataByTKey) {
    if (pIndexed == pItemData) listKey.push_back(strKey);
  }
  for (const std::string& strKey : listKey) m_dicItemInstanceDataByTKey.erase(strKey);
  const auto itGold = m_dicItemInstanceDataByType.find(eItemType::ITEM_TYPE_GOLD);
  // Noted before the record goes, since only the removal of the indexed gold stack calls for a new
  // one.
  const bool bGold = itGold != m_dicItemInstanceDataByType.end() && itGold->second == pItemData;
  if (bGold) m_dicItemInstanceDataByType.erase(itGold);
  m_dicItemInstanceData.Remove(lUniqueID);
  // Has to follow the removal: the walk for a successor would otherwise find the record that is
  // leaving.
  _RepointIndexes(listKey, bGold);
  return true;
}

void ItemInstanceManager::_RepointIndexes(const std::vector<std::string>& listTemplateKey, bool bGold) {
  for (const std::string& strKey : listTemplateKey) {
    // Another stack of the key takes over the index entry. If none is left the key stays out, and
    // GetItemCount gives 0.
    if (ItemInstanceData* pNext = GetItem(std::string_view(strKey))) m_dicItemInstanceDataByTKey[strKey] = pNext;
  }
  if (bGold) {
    if (ItemInstanceData* pNext = GetItem(eItemType::ITEM_TYPE_GOLD))
      m_dicItemInstanceDataByType[eItemType::ITEM_TYPE_GOLD] = pNext;
  }
}

// ---- Equipment ----

void ItemInstanceManager::EquipWeapon(int64_t lTargetUniqueID, eItemStorageType eEquipType,
                                      ItemInstanceData* pItemData) {
  if (!pItemData) return;
  auto releaseFrom = [&](std::vector<ItemInstanceData*>& listEquip) {
    // Frees the slot for the newcomer. If character 7 has a record on EQUIP_1 and EQUIP_2 and
    // another item goes to EQUIP_1, the old one keeps EQUIP_2 and its list entry; it leaves the
    // list only when no placement remains. Records of other targets are untouched.
    std::erase_if(listEquip, [&](ItemInstanceData* pHeld) {
      if (pHeld->STORAGE_TARGET_UNIQUE_ID() != lTargetUniqueID || !HoldsAll(pHeld->STORAGE_TYPE(), eEquipType))
        return false;
      pHeld->RemoveInventoryType(eEquipType);
      return pHeld->STORAGE_TYPE() == eItemStorageType::INVENTORY;
    });
  };
  if (HasPreset(eEquipType)) {
    releaseFrom(m_listEquipItem);
  } else if (HasCostume(eEquipType)) {
    releaseFrom(m_listEquipCostume);
  }
  // Comes after the release because the item may itself have held this slot and lost both bit and
  // list entry there. CheckAndAddEquipItem then lists it again.
  pItemData->SetInventory(eEquipType, lTargetUniqueID);
  CheckAndAddEquipItem(pItemData);
}

ItemInstanceData* ItemInstanceManager::GetEquipWeapon(int64_t lTargetUniqueID, eItemStorageType eStorageType) const {
  const std::vector<ItemInstanceData*>* pList = nullptr;
  eItemStorageType eFallback = eItemStorageType::INVENTORY;
  if (HasPreset(eStorageType)) {
    pList = &m_listEquipItem;
    eFallback = eItemStorageType::EQUIP_1;
  } else if (HasCostume(eStorageType)) {
    pList = &m_listEquipCostume;
    eFallback = eItemStorageType::COSTUME;
  } else {
    return nullptr;
  }
  ItemInstanceData* pFallback = nullptr;
  // A record holding all the asked bits wins at once. Failing that, a preset query falls back to
  // what the same target wears on EQUIP_1: asking for EQUIP_3 with only EQUIP_1 filled gives the
  // EQUIP_1 item. With neither, the result is null.
  for (ItemInstanceData* pHeld : *pList) {
    if (pHeld->STORAGE_TARGET_UNIQUE_ID() != lTargetUniqueID) continue;
    if (HoldsAll(pHeld->STORAGE_TYPE(), eStorageType)) return pHeld;
    if (HasAnyStorageBit(pHeld->STORAGE_TYPE(), eFallback)) pFallback = pHeld;
  }
  return pFallback;
}

void ItemInstanceManager::CheckAndAddEquipItem(ItemInstanceData* pItemData) {
  // A record that the map does not hold is kept out, since RemoveItem would never clear its
  // pointer from the lists.
  if (!HasItem(pItemData) || pItemData->STORAGE_TYPE() == eItemStorageType::INVENTORY) return;
  std::vector<ItemInstanceData*>* pList = nullptr;
  if (HasPreset(pItemData->STORAGE_TYPE())) {
    pList = &m_listEquipItem;
  } else if (HasCostume(pItemData->STORAGE_TYPE())) {
    pList = &m_listEquipCostume;
  } else {
    return;
  }
  // Called again for records already listed, so the search prevents a double entry.
  if (std::find(pList->begin(), pList->end(), pItemData) == pList->end()) pList->push_back(pItemData);
}

void ItemInstanceManager::AllCheckEquipItem() {
  auto dropUnplaced = [](ItemInstanceData* pHeld) {
    if (!pHeld) return true;
    if (pHeld->STORAGE_TYPE() != eItemStorageType::INVENTORY) return false;
    // An item that is no longer placed belongs to no character. The test before the setter avoids
    // marking a record whose target is already 0.
    if (pHeld->STORAGE_TARGET_UNIQUE_ID() != 0) pHeld->STORAGE_TARGET_UNIQUE_ID(0);
    return true;
  };
  std::erase_if(m_listEquipItem, dropUnplaced);
  std::erase_if(m_listEquipCostume, dropUnplaced);
}

void ItemInstanceManager::EquipItemDuplicateCheck() {
  // Groups the preset records by target, in list order, because the same preset on two different
  // characters is no conflict.
  std::vector<std::pair<int64_t, std::vector<ItemInstanceData*>>> dicEquipCheck;
  for (ItemInstanceData* pHeld : m_listEquipItem) {
    auto it = std::find_if(dicEquipCheck.begin(), dicEquipCheck.end(),
                           [pHeld](const auto& group) { return group.first == pHeld->STORAGE_TARGET_UNIQUE_ID(); });
    if (it == dicEquipCheck.end())
      it = dicEquipCheck.insert(dicEquipCheck.end(), {pHeld->STORAGE_TARGET_UNIQUE_ID(), {}});
    it->second.push_back(pHeld);
  }
  for (auto& [lTarget, listGroup] : dicEquipCheck) {
    for (size_t i = 0; i < listGroup.size(); ++i) {
      // Read anew on each pass, since earlier passes may have taken bits away. The earlier record
      // wins: with A on presets 1 and 2 and B on 2 and 3, A keeps both and B is left with 3.
      const eItemStorageType eHeld = listGroup[i]->STORAGE_TYPE();
      if (eHeld == eItemStorageType::INVENTORY) continue;
      for (size_t j = 0; j < listGroup.size(); ++j) {
        // Records sharing no bit are skipped, as removing bits marks a record even when nothing
        // changes.
        if (j == i || !HasAnyStorageBit(listGroup[j]->STORAGE_TYPE(), eHeld)) continue;
        listGroup[j]->RemoveInventoryType(eHeld);
      }
    }
  }
  // Records that lost their last placement above are still listed until this call drops them and
  // clears their target.
  AllCheckEquipItem();
}

// ---- Preset names ----

std::string ItemInstanceManager::GetStorageTypeName(eItemStorageType eStorageType) const {
  for (const auto& [eNamed, strName] : m_dicStorageTypeName) {
    if (eNamed == eStorageType) return strName;
  }
  return std::string();
}

void ItemInstanceManager::SetStorageTypeName(eItemStorageType eStorageType, const std::string& strName) {
  // Only a single named placement survives the manager form, whose keys are value names.
  if (strName.empty() || GetItemStorageTypeName(eStorageType).empty()) return;
  for (auto& [eNamed, strHeld] : m_dicStorageTypeName) {
    if (eNamed != eStorageType) continue;
    // Setting the same name again leaves the manager unmarked.
    if (strHeld == strName) return;
    strHeld = strName;
    MODIFIER(true);
    return;
  }
  m_dicStorageTypeName.emplace_back(eStorageType, strName);
  MODIFIER(true);
}

std::vector<std::string> ItemInstanceManager::GetItemStorageNameList() const {
  std::vector<std::string> listName;
  // Covers the ten presets without the costume. An unnamed preset gets a numbered default, so the
  // third one ends in _3.
  for (int i = 0; i < 10; ++i) {
    std::string strName = GetStorageTypeName(kNamedPlacements[static_cast<size_t>(i)]);
    if (strName.empty()) strName = std::string(VornaString::PRESET) + "_" + std::to_string(i + 1);
    listName.push_back(std::move(strName));
  }
  return listName;
}

json::NodePtr ItemInstanceManager::ToDictionary() const {
  json::NodePtr node = json::Node::MakeObject();
  for (const auto& [eNamed, strName] : m_dicStorageTypeName) {
    node->Set(std::string(GetItemStorageTypeName(eNamed)), json::Node::MakeString(strName));
  }
  return node;
}

bool ItemInstanceManager::Parse(const json::NodePtr& nodeData) {
  // A null node leaves the present names alone; any other node replaces them all.
  if (!nodeData) return false;
  m_dicStorageTypeName.clear();
  for (const auto& [strKey, member] : nodeData->Members()) {
    eItemStorageType eNamed = eItemStorageType::INVENTORY;
    // Keys that name no placement are skipped and the remaining names still load. If two keys
    // resolve to the same placement, the later one wins.
    if (!TryParseItemStorageType(strKey, eNamed)) continue;
    const std::string strName = member ? member->AsString() : std::string();
    auto it = std::find_if(m_dicStorageTypeName.begin(), m_dicStorageTypeName.end(),
                           [eNamed](const auto& entry) { return entry.first == eNamed; });
    if (it == m_dicStorageTypeName.end()) {
      m_dicStorageTypeName.emplace_back(eNamed, strName);
    } else {
      it->second = strName;
    }
  }
  MODIFIER(true);
  return true;
}

// ---- Loading and the local file ----

bool ItemInstanceManager::ReadManager(const std::string& strText) { return Parse(strText); }

void ItemInstanceManager::ReadManager(const std::vector<AnyValue>& listRow) {
  m_dicStorageTypeName.clear();
  // Column 0 is the user id that GetSaveQuery writes first, hence i + 1. A shorter row simply ends
  // the loop, and unlike Parse this does not mark the manager.
  for (size_t i = 0; i < kNamedPlacements.size() && i + 1 < listRow.size(); ++i) {
    std::string strName = VornaGlobal::GetString(listRow[i + 1]);
    if (!strName.empty()) m_dicStorageTypeName.emplace_back(kNamedPlacements[i], std::move(strName));
  }
}

bool ItemInstanceManager::_ReadLoadedRecord(std::unique_ptr<ItemInstanceData> pItemData, bool bFreshData,
                                            bool isServerData) {
  pItemData->FRESH_DATA(bFreshData);
  const BaseItemTemplate* pTemplate = pItemData->ITEM_TEMPLATE();
  // A newer template version voids the old count. With the template at 3 and the record at 2, the
  // count becomes 0 and the version 3, so the next load leaves it alone. This runs before AddItem
  // so that the void count cannot merge into another stack.
  if (pTemplate && pTemplate->RENEWAL_VERSION() > pItemData->RENEWAL_VERSION()) {
    pItemData->RENEWAL_VERSION(pTemplate->RENEWAL_VERSION());
    pItemData->COUNT(0);
  }
  return AddItem(std::move(pItemData), true, isServerData);
}

bool ItemInstanceManager::ReadData(const std::string& strText) {
  auto pItemData = std::make_unique<ItemInstanceData>();
  // The parse result is not checked: a record left without a template is refused by AddItem.
  pItemData->Parse(strText);
  return _ReadLoadedRecord(std::move(pItemData), false, false);
}

bool ItemInstanceManager::ReadServerData(const ItemDataModel& itemData) {
  auto pItemData = std::make_unique<ItemInstanceData>();
  pItemData->Parse(itemData);
  // Marks the record as fresh and asks AddItem to convert the recharge instant.
  return _ReadLoadedRecord(std::move(pItemData), true, true);
}

bool ItemInstanceManager::ReadData(const ItemDataModel& itemData) {
  auto pItemData = std::make_unique<ItemInstanceData>();
  pItemData->Parse(itemData);
  // Reads the same record type as ReadServerData, but takes the recharge instant without
  // conversion.
  return _ReadLoadedRecord(std::move(pItemData), false, false);
}

bool ItemInstanceManager::ReadData(int64_t lUniqueID, const std::string& strTemplateKey, int32_t nLevel,
                                   int64_t lLastChargeTicks, const std::string& strStorageType, int64_t lTargetUniqueID,
                                   const std::string& strCount, int32_t nSuperLevel) {
  auto pItemData = std::make_unique<ItemInstanceData>(lUniqueID);
  pItemData->TEMPLATE_KEY(strTemplateKey);
  pItemData->ResolveTemplate();
  pItemData->STORAGE_TYPE(ItemStorageTypeFromText(strStorageType));
  pItemData->STORAGE_TARGET_UNIQUE_ID(lTargetUniqueID);
  double dCount = 0;
  if (!text::TryParseDouble(strCount, dCount) || !std::isfinite(dCount)) dCount = 0;
  pItemData->COUNT(dCount);
  pItemData->ITEM_LEVEL(nLevel);
  pItemData->SUPER_LEVEL(nSuperLevel);
  pItemData->LAST_CHARGE_TICKS(lLastChargeTicks);
  // Goes straight to AddItem, because the row form has no renewal version: through
  // _ReadLoadedRecord each such record would stand at 0 and lose its count under any template with
  // a higher version.
  return AddItem(std::move(pItemData), true, false);
}

stDBStatement ItemInstanceManager::GetSaveQuery(int64_t lUserID) const {
  stDBStatement statement;
  statement.QUERY =
      "INSERT OR REPLACE INTO " + GetInstanceManagerTypeName(MANAGER_TYPE()) + " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
  statement.PARAMS.emplace_back(lUserID);
  // The user id and the eleven names fill the twelve placeholders. A placement without a name is
  // written as empty text, which ReadManager skips.
  for (const eItemStorageType eNamed : kNamedPlacements) statement.PARAMS.emplace_back(GetStorageTypeName(eNamed));
  return statement;
}

BaseInstanceData* ItemInstanceManager::AddAnswerRecord(int64_t lUniqueID, const json::NodePtr& value) {
  auto pItemData = std::make_unique<ItemInstanceData>(lUniqueID);
  (void)pItemData->ParseFromServer(value);
  // Has to happen before AddItem, which files the record by the id it carries.
  KeepAnswerID(*pItemData, lUniqueID);
  if (!AddItem(std::move(pItemData), false, false)) return nullptr;
  // Looked up again because pItemData has been moved away. If the count was merged into a held
  // stack, no record has this id and the result is null, although the items were added.
  return GetItem(lUniqueID);
}

void ItemInstanceManager::ReadAnswerRecord(BaseInstanceData& data, const json::NodePtr& value) {
  // The cast is unchecked, so the caller must pass an item record.
  auto& itemData = static_cast<ItemInstanceData&>(data);
  (void)itemData.ParseFromServer(value);
  // Lists the record if the answer placed it. One that lost its placement stays listed until the
  // next AllCheckEquipItem, and a changed key does not move its index entry.
  CheckAndAddEquipItem(&itemData);
}

bool ItemInstanceManager::ReadRowRecord(const std::vector<AnyValue>& listRow) {
  using G = VornaGlobal;
  // Ten columns are needed because the super level sits in column 9. Column 0, the user id, is not
  // read; the others follow the ROW order of ItemInstanceData::FIELDS.
  if (listRow.size() < 10) return false;
  // Column 8 holds the components, which items do not carry.
  return ReadData(G::GetLong(_RowColumn(listRow, 1)), G::GetString(_RowColumn(listRow, 2)),
                  G::GetInteger(_RowColumn(listRow, 3)), G::GetLong(_RowColumn(listRow, 4)),
                  G::GetString(_RowColumn(listRow, 5)), G::GetLong(_RowColumn(listRow, 6)),
                  G::GetString(_RowColumn(listRow, 7)), G::GetInteger(_RowColumn(listRow, 9)));
}
