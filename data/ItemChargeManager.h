#pragma once
// The items that refill by themselves ("ITEM_CHARGE"): every so many minutes or once a day, up to
// a maximum. The refill state of a user lives in that user's item stacks (count and recharge
// instant); this manager only holds the rules and runs one refill step over a user's stacks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerBase.h"
#include "platform/json/Json.h"

class ItemInstanceManager;
class UserData;

enum class eItemChargeType : int32_t {
  TIME = 0,  // CHARGE_COUNT every CHARGE_TIME minutes
  DAY = 1,   // CHARGE_COUNT once a day (0: fill up to the maximum)
};

class ItemChargeInfo {
 public:
  std::string ITEM_TKEY;
  eItemChargeType CHARGE_TYPE = eItemChargeType::TIME;
  int64_t CHARGE_TIME = 0;  // minutes between refills of a TIME row
  double CHARGE_COUNT = 0;
  // The refill stops here; also what a user without the item is given.
  double MAX_COUNT = 0;

  void Parse(const json::NodePtr& nodeData);
};

class ItemChargeManager : public BaseManager<ItemChargeManager> {
 public:
  void InitData() override;

  // Table order.
  const std::vector<ItemChargeInfo>& LIST_CHARGE_INFO() const { return m_listChargeInfo; }
  // The first row of that item, or null.
  const ItemChargeInfo* GetChargeInfo(std::string_view strTemplateKey) const;

  // One refill step of every row over these stacks at the server clock's present instant. True
  // when a stack that existed at its row's step carries unsent changes afterwards (from this step
  // or an earlier one); a stack granted by the step does not count and is reported by the next.
  bool CheckCharge(ItemInstanceManager& itemManager) const;
  // The same over the user's item stacks; false for no user or a user without items.
  bool CheckCharge(UserData* pUserData) const;

  // Root: sheet name -> array of rows. A root that is not an object, or a sheet that is not an
  // array, is logged; the rows of the other sheets still load. Duplicate items are not checked.
  void _LoadItemCharge(const std::string& textAsset);

 private:
  std::vector<ItemChargeInfo> m_listChargeInfo;
};
