#pragma once
// Rewards that are not fixed amounts: reward curves that grow with the stage reached
// ("REWARD_PACKAGE") and loot tables drawn by chests, shops, mail, missions and monsters
// ("ITEM_PACKAGE_TEMPLATE").

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ManagerBase.h"
#include "data/CharacterTypes.h"
#include "data/OrderedDictionary.h"
#include "platform/json/Json.h"

enum class eRewardPackageType : int32_t {
  NONE = 0,
  MONSTER_GOLD_REWARD = 1,
  MONSTER_RANDOM_REWARD = 2,
  STAGE_COMPLETE_REWARD = 3,
  STAGE_REBIRTH_STONE_UNREFINED_MIMIC = 4,
  REFERRAL = 5,
};

// What a loot entry gives; the granting code decides by kind and data key. A cleared result has
// the kind 0, which names no entry kind.
enum class eItemPackageType : int32_t {
  E_ITEM_PACKAGE_ITEM = 1,
  E_ITEM_PACKAGE_TOMB = 2,
  E_ITEM_PACKAGE_GOLD = 3,
  E_ITEM_PACKAGE_DAILY_PASS = 4,
  E_ITEM_PACKAGE_CHARACTER = 5,
  E_ITEM_PACKAGE_SECRET_SHOP = 6,
  E_ITEM_PACKAGE_EXCHANGE_SHOP = 7,
  // A blank: takes a place in the draw and yields nothing.
  E_ITEM_PACKAGE_LOSING = 100,
};

// One reward curve. Amounts grow geometrically from stage (or level) 1 and are rounded up.
class RewardPackageTemplate {
 public:
  RewardPackageTemplate() = default;
  RewardPackageTemplate(std::string strKey, const json::NodePtr& nodeData);

  // Monster gold at a stage, with the record's random spread from the shared generator.
  double GetMonsterGold(int32_t nCurrentStage) const;
  // Item count at a stage, with the record's random spread from the platform's own generator.
  double GetItemCount(int32_t nCurrentStage) const;
  // The bounds the spread allows, for display.
  double GetStaticMinItemCount(int32_t nCurrentStage) const;
  double GetStaticMaxItemCount(int32_t nCurrentStage) const;
  double GetMimicReward(int32_t nCurrentLevel) const;

  const std::string& KEY() const { return m_strKey; }
  void KEY(std::string strKey) { m_strKey = std::move(strKey); }
  eRewardPackageType PACKAGE_TYPE() const { return m_ePackageType; }
  void PACKAGE_TYPE(eRewardPackageType eType) { m_ePackageType = eType; }
  double SEED_GOLD() const { return m_dSeedGold; }
  void SEED_GOLD(double dValue) { m_dSeedGold = dValue; }
  float GOLD_PER() const { return m_fGoldPer; }
  void GOLD_PER(float fValue) { m_fGoldPer = fValue; }
  float GOLD_RANDOM_RAGE_PER() const { return m_fGoldRandomRagePer; }
  void GOLD_RANDOM_RAGE_PER(float fValue) { m_fGoldRandomRagePer = fValue; }
  eCharacterType TARGET_MONSTER_TYPE() const { return m_eTargetMonsterType; }
  void TARGET_MONSTER_TYPE(eCharacterType eType) { m_eTargetMonsterType = eType; }
  const std::string& ITEM_TKEY() const { return m_strItemTKey; }
  void ITEM_TKEY(std::string strKey) { m_strItemTKey = std::move(strKey); }
  double SEED() const { return m_dSeed; }
  void SEED(double dValue) { m_dSeed = dValue; }
  float PER() const { return m_fPer; }
  void PER(float fValue) { m_fPer = fValue; }
  float RANDOM_PER() const { return m_fRandomPer; }
  void RANDOM_PER(float fValue) { m_fRandomPer = fValue; }
  int32_t PROBABILITY() const { return m_nProbability; }
  void PROBABILITY(int32_t nValue) { m_nProbability = nValue; }
  double SEED_REBIRTH_STONE_UNREFINED() const { return m_dSeedRebirthStoneUnrefined; }
  void SEED_REBIRTH_STONE_UNREFINED(double dValue) { m_dSeedRebirthStoneUnrefined = dValue; }
  double REBIRTH_STONE_UNREFINED_PER() const { return m_dRebirthStoneUnrefinedPer; }
  void REBIRTH_STONE_UNREFINED_PER(double dValue) { m_dRebirthStoneUnrefinedPer = dValue; }

 private:
  double _BaseItemCount(int32_t nCurrentStage) const;

  std::string m_strKey;
  eRewardPackageType m_ePackageType = eRewardPackageType::NONE;
  double m_dSeedGold = 0;
  float m_fGoldPer = 0;
  float m_fGoldRandomRagePer = 0;
  eCharacterType m_eTargetMonsterType{};
  std::string m_strItemTKey;
  double m_dSeed = 0;
  float m_fPer = 0;
  float m_fRandomPer = 0;
  int32_t m_nProbability = 0;
  double m_dSeedRebirthStoneUnrefined = 0;
  double m_dRebirthStoneUnrefinedPer = 0;
};

// One drawn result and its wire form inside the local game server's answers.
struct stItemPackageInstance {
  eItemPackageType ITEM_PACKAGE_TYPE{};
  std::string m_DataKey;
  double m_Count = 0;

  const std::string& DATA_KEY() const { return m_DataKey; }
  void DATA_KEY(std::string strKey) { m_DataKey = std::move(strKey); }
  double COUNT() const { return m_Count; }
  void COUNT(double dCount) { m_Count = dCount; }

  // {"TYPE", "TEMPLATE", "COUNT"}; COUNT is addCount / COUNT when addCount > 0 (a multiple of the
  // count writes the multiple), else the count.
  json::NodePtr ToDictionary(double addCount = 0) const;
  static stItemPackageInstance Parse(const json::NodePtr& dicObject);
};

// One loot-table entry. Entries are told apart by identity: the draw compares addresses.
struct stItemPackageInfo {
  eItemPackageType PACKAGE_TYPE{};
  int32_t INDEX = 0;  // position in the package's array, null elements counted
  std::string DATA_KEY;
  float RATE = 0;
  std::string CHAR_TKEY;  // a character the player must own; empty for everyone
  int32_t GROUP_ID = 0;
  double MIN_COUNT = 0;
  double MAX_COUNT = 0;
  double ACCOUNT_ADD = 0;
  int32_t UNIT = 0;

  void Parse(int32_t nIndex, const json::NodePtr& nodeData);

  // A drawn count: a value in [MIN, MAX) plus the account growth, rounded half to even.
  double GetMaxCount(int32_t nAccountLevel) const;
  // The range shown for an account level.
  double GetCalcMin(int32_t nAccountLevel) const;
  double GetCalcMax(int32_t nAccountLevel) const;
  // False for a blank, with the result cleared; else the result with a newly drawn count.
  bool MakeInstance(stItemPackageInstance& packageInstance, int32_t nAccountLevel) const;

  bool IsOnlyOneGroup() const { return GROUP_ID >= 100 && GROUP_ID <= 999; }
  bool IsSameCheckGroup() const { return GROUP_ID >= 1000 && GROUP_ID <= 2000; }

 private:
  double _Growth(int32_t nAccountLevel) const;
};

using ItemPackageInfoList = std::vector<const stItemPackageInfo*>;

// A small int-keyed dictionary that enumerates in insertion order and keeps that order when a
// key is removed: the draw walks groups in the order they first stand in the table.
template <class TValue>
class IntOrderedDictionary {
 public:
  TValue* Find(int32_t nKey) {
    for (auto& entry : m_listEntries) {
      if (entry.first == nKey) return &entry.second;
    }
    return nullptr;
  }
  const TValue* Find(int32_t nKey) const { return const_cast<IntOrderedDictionary*>(this)->Find(nKey); }
  // The value under the key, added with its default when absent.
  TValue& GetOrAdd(int32_t nKey) {
    if (TValue* pValue = Find(nKey)) return *pValue;
    return m_listEntries.emplace_back(nKey, TValue{}).second;
  }
  void Remove(int32_t nKey) {
    for (auto it = m_listEntries.begin(); it != m_listEntries.end(); ++it) {
      if (it->first == nKey) {
        m_listEntries.erase(it);
        return;
      }
    }
  }
  // Keeps the storage, so repeated passes reuse it.
  void Clear() { m_listEntries.clear(); }
  size_t Size() const { return m_listEntries.size(); }
  bool Empty() const { return m_listEntries.empty(); }
  auto begin() const { return m_listEntries.begin(); }
  auto end() const { return m_listEntries.end(); }
  auto begin() { return m_listEntries.begin(); }
  auto end() { return m_listEntries.end(); }

 private:
  std::vector<std::pair<int32_t, TValue>> m_listEntries;
};

// The entries of one group, split by the character that must be owned to draw them.
class ItemCharacterGroupPackageData {
 public:
  static inline const std::string NOT_KEY_NAME = "EMPTY";

  explicit ItemCharacterGroupPackageData(int32_t nGroupID) : m_nGroupID(nGroupID) {}

  int32_t GROUP_ID() const { return m_nGroupID; }
  const OrderedDictionary<ItemPackageInfoList>& DIC_PACKAGE_INFO() const { return m_dicPackageInfo; }

  void AddItemPackageInfo(const stItemPackageInfo* pInfo);
  // The sub-list's weight sum; 0 for "" and for keys without a sub-list.
  float GetPackageRate(std::string_view strCharTKey) const;
  float GetNotKeyPackageRate() const { return GetPackageRate(NOT_KEY_NAME); }
  // Null for "" and for keys without a sub-list.
  const ItemPackageInfoList* GetPackageList(std::string_view strCharTKey) const;
  const ItemPackageInfoList* GetNotKeyPackageList() const { return GetPackageList(NOT_KEY_NAME); }

 private:
  int32_t m_nGroupID = 0;
  OrderedDictionary<ItemPackageInfoList> m_dicPackageInfo;
  OrderedDictionary<float> m_dicPackageRate;
};

struct stRoulettePackageInfo {
  std::vector<stItemPackageInstance> LIST_PACKAGE_INSTANCE;
  std::string FIRST_ITEM_TKEY;  // the wheel's answer: the first drawn entry's result
  double FIRST_ITEM_COUNT = 0;
};

// One loot table. Ungrouped entries are given first in table order; the remaining places are
// weighted draws over the groups. A pick-once group (100-999) gives at most one entry per pass, a
// no-repeat group (1000-2000) each of its entries at most once per pass.
class ItemPackageTemplate {
 public:
  using TempRate = IntOrderedDictionary<float>;
  using TempData = IntOrderedDictionary<ItemPackageInfoList>;

  ItemPackageTemplate() = default;
  // Groups and lists point into the entry store.
  ItemPackageTemplate(const ItemPackageTemplate&) = delete;
  ItemPackageTemplate& operator=(const ItemPackageTemplate&) = delete;

  const std::string& KEY() const { return m_strKey; }
  // Entries with a group id outside 0, 100-999 and 1000-2000 are logged and dropped.
  void Load(const std::string& strKey, const json::NodePtr& arrData);

  // The drawn entries of nLoopCount passes, pass after pass; listHaveCharacter may be null. The
  // entries are the package's own. Not reentrant: the draw uses the package's scratch tables.
  ItemPackageInfoList GetPackage(int32_t nCount, int32_t nLoopCount, const std::vector<std::string>* listHaveCharacter);
  // The draw turned into results, merged by data key in first-drawn order.
  std::vector<stItemPackageInstance> GetPackageInstance(int32_t nCount, int32_t nAccountLevel,
                                                        const std::vector<std::string>* listHaveCharacter,
                                                        int32_t nLoopCount);
  stRoulettePackageInfo GetRoulettePackageInstance(int32_t nCount, int32_t nAccountLevel,
                                                   const std::vector<std::string>* listHaveCharacter,
                                                   int32_t nLoopCount);

  const ItemPackageInfoList& LIST_TOTAL_PACKAGE_INFO() const { return m_listTotalPackageInfo; }
  const std::map<int32_t, const stItemPackageInfo*>& DIC_TOTAL_PACKAGE_INFO() const { return m_dicTotalPackageInfo; }

  // The group weights of one pass: groups in table order, each from its first positive share on.
  void _CalcRate(const std::vector<std::string>* listHaveCharacter, TempRate& dicRate, TempData& dicData,
                 float& fTotalRate) const;
  // One pick inside a group; appends the entry to listPackage and returns it, or null.
  static const stItemPackageInfo* _AddPackageData(ItemPackageInfoList& listPackage, const ItemPackageInfoList& listSrc,
                                                  float fRate);

 private:
  std::vector<stItemPackageInstance> _MakeInstances(const ItemPackageInfoList& listPackage, int32_t nAccountLevel,
                                                    stRoulettePackageInfo* pRoulette) const;

  std::string m_strKey;
  std::deque<stItemPackageInfo> m_listEntryStore;  // owns the entries; deque keeps their addresses
  ItemPackageInfoList m_listNormalPackage;
  IntOrderedDictionary<std::unique_ptr<ItemCharacterGroupPackageData>> m_dicOnlyOnePackage;
  IntOrderedDictionary<std::unique_ptr<ItemCharacterGroupPackageData>> m_dicSameCheckPackage;
  ItemPackageInfoList m_listTotalPackageInfo;
  std::map<int32_t, const stItemPackageInfo*> m_dicTotalPackageInfo;
  TempRate m_dicTempRate;
  TempData m_dicTempData;
};

class RewardPackageManager : public BaseManager<RewardPackageManager> {
 public:
  void InitData() override;

  // Null for "" and for keys not loaded.
  const RewardPackageTemplate* GetPackageTemplate(std::string_view strKey) const;
  ItemPackageTemplate* GetItemPackageTemplate(std::string_view strKey) const;

  // The table readers. A key met a second time is logged and ends that table's read; what was
  // read before stays.
  void _LoadRewardPackage(const std::string& textAsset);
  void _LoadItemPackageTemplate(const std::string& textAsset);
  // False when the key is already there (nothing is added).
  bool _AddItemPackageTemplate(const std::string& strKey, const json::NodePtr& arrData);

 private:
  OrderedDictionary<std::unique_ptr<RewardPackageTemplate>> m_dicRewardPackageTemplate;
  OrderedDictionary<std::unique_ptr<ItemPackageTemplate>> m_dicItemPackageTemplate;
};
