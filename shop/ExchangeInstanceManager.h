#pragma once
// One user's exchange records.

#include "data/BaseInstanceManager.h"

class ExchangeInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::EXCHANGE_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::EXCHANGE_DATA; }
};
