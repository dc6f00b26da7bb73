#pragma once
// One user's shop purchase records and buy limits.

#include "data/BaseInstanceManager.h"

class ShopInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::SHOP_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::SHOP_DATA; }
};
