#pragma once
// One opened incubator slot: the incubator put in it, the egg hatching there and the campaign
// stages counted since, and the rewards drawn when the egg went in.

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseInstanceData.h"
#include "data/RewardPackageManager.h"

class PetEggInfo;
class PetIncubatorInfo;
class PetSlotTemplate;
template <class R>
class RecordSchema;

class PetIncubatorInstanceData : public BaseInstanceData {
 public:
  PetIncubatorInstanceData() = default;
  explicit PetIncubatorInstanceData(int64_t lUniqueID) : BaseInstanceData(lUniqueID) {}

  eInstanceDataType DATA_TYPE() const override { return eInstanceDataType::PET_INCUBATOR_DATA; }

  // The key setters keep their row (null for an empty or unknown key); every setter marks the record.
  const std::string& SLOT_TKEY() const { return m_strSlotTKey; }
  void SLOT_TKEY(std::string strKey);
  const PetSlotTemplate* SLOT_TEMPLATE_DATA() const { return m_pSlotTemplate; }
  // Keeps the slot and takes its key, without marking the record.
  void SLOT_TEMPLATE_DATA(const PetSlotTemplate* pSlot);
  const std::string& INCUBATOR_TKEY() const { return m_strIncubatorTKey; }
  void INCUBATOR_TKEY(std::string strKey);
  const PetIncubatorInfo* INCUBATOR_INFO() const { return m_pIncubatorInfo; }
  const std::string& EGG_TKEY() const { return m_strEggTKey; }
  void EGG_TKEY(std::string strKey);
  const PetEggInfo* EGG_INFO() const { return m_pEggInfo; }
  int64_t START_TICKS() const { return m_lStartTicks; }
  void START_TICKS(int64_t lTicks) {
    m_lStartTicks = lTicks;
    MODIFIER(true);
  }
  int64_t CONDITION_VALUE() const { return m_lConditionValue; }
  void CONDITION_VALUE(int64_t lValue) {
    m_lConditionValue = lValue;
    MODIFIER(true);
  }
  int32_t VIEW_ADS_COUNT() const { return m_nViewAdsCount; }
  void VIEW_ADS_COUNT(int32_t nCount) {
    m_nViewAdsCount = nCount;
    MODIFIER(true);
  }
  const std::vector<stItemPackageInstance>& LIST_PACKAGE_ITEM() const { return m_listPackageItem; }

  // An egg sits in an incubator.
  bool IsRunning() const { return !m_strEggTKey.empty() && !m_strIncubatorTKey.empty(); }
  // The egg's stage condition, shortened by the incubator (with the battle team's pet bonus) and
  // the watched ads, is reached.
  bool IsComplete() const;
  // A running egg that is not complete counts the stages; a complete one no longer grows.
  void IncreaseConditionValue(int64_t lStages);
  // A further incubator goes in only while no egg is hatching.
  void SetIncubator(std::string strIncubatorKey);
  // The egg goes into the incubator now and counts from 0; nothing without an egg key or an
  // incubator.
  void Running(std::string strEggKey);
  void Running(const PetEggInfo* pEgg);
  // The egg is collected: the slot keeps its key and its last incubator key.
  void End();
  // A running egg not yet complete counts its whole stage condition, which completes it.
  void ImmediatelyEnd();
  // The immediate finish's two price discounts, rounded half to even. 0 without an egg and
  // incubator known to the tables.
  double GetIncubatorAndADSDiscounts() const;
  double GetNowConditionDiscounts() const;

  bool HasPackageItemList() const { return !m_listPackageItem.empty(); }
  // The prepared rewards in their "ITEM_LIST" form.
  json::NodePtr ItemPackageListToArray() const;
  // The prepared rewards become the array's object entries (none for null).
  void AddPackageItemList(const json::NodePtr& arrItem);

  static const RecordSchema<PetIncubatorInstanceData>& FIELDS();

  // {"ID", "EGG_INFO", "INCUBATOR_INFO", "SLOT_TEMPLATE", "START_TIME", "CONDITION_VALUE",
  // "VIEW_ADS_COUNT", "ITEM_LIST" when there are prepared rewards}; the client form alike.
  json::NodePtr ToDictionary() const override;
  // The local file store's row: the user id, the slot, egg and incubator keys, the start ticks,
  // the count, the ads watched and the items as a JSON array (empty text for none), every value
  // bound.
  stDBStatement GetSaveQuery(int64_t lUserID) const override;
  using BaseInstanceData::Parse;
  bool Parse(const json::NodePtr& nodeData) override;

 private:
  std::string m_strSlotTKey;
  const PetSlotTemplate* m_pSlotTemplate = nullptr;
  std::string m_strIncubatorTKey;
  const PetIncubatorInfo* m_pIncubatorInfo = nullptr;
  std::string m_strEggTKey;
  const PetEggInfo* m_pEggInfo = nullptr;
  int64_t m_lStartTicks = 0;
  int64_t m_lConditionValue = 0;
  int32_t m_nViewAdsCount = 0;
  std::vector<stItemPackageInstance> m_listPackageItem;
};
