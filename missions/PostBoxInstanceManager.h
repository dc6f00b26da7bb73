#pragma once
// One user's mailbox.

#include "data/BaseInstanceManager.h"

class PostBoxInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::POSTBOX_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::POSTBOX_DATA; }
};
