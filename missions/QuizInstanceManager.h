#pragma once
// One user's quiz records.

#include "data/BaseInstanceManager.h"

class QuizInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::QUIZ_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::QUIZ_DATA; }
};
