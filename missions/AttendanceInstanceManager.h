#pragma once
// One user's attendance calendars.

#include "data/BaseInstanceManager.h"

class AttendanceInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::ATTENDANCE_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::ATTENDANCE_DATA; }
};
