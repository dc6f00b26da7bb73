#pragma once
// One user's secret-shop offers.

#include "data/BaseInstanceManager.h"

class SecretShopInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::SECRET_SHOP_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::SECRET_SHOP_DATA; }
};
