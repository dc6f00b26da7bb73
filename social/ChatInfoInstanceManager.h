#pragma once
// Chat profiles of other players; the client copy only.

#include "data/BaseInstanceManager.h"

class ChatInfoInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::CHAT_INFO_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::CHAT_INFO_DATA; }
};
