#pragma once
// An IDevice whose answers are plain fields a test sets.

#include <gtest/gtest.h>

#include <string>

#include "platform/device/Device.h"

class FakeDevice : public device::IDevice {
 public:
  bool IsInternetReachable() override { return m_bInternetReachable; }
  // Without a folder set, game code would write at the file system's root or beside the test.
  std::string PersistentDataPath() override {
    if (m_strDataPath.empty())
      ADD_FAILURE() << "FakeDevice: the test reads the data folder but set none (m_strDataPath)";
    return m_strDataPath;
  }
  std::string LocalIPv4Address() override { return m_strLocalIPv4; }
  std::string AppVersion() override { return m_strAppVersion; }
  std::string DeviceUniqueId() override { return m_strUniqueId; }
  std::string PlatformName() override { return m_strPlatformName; }
  float BatteryLevel() override { return m_fBatteryLevel; }
  int64_t LocalUtcOffsetTicks() override { return m_lUtcOffsetTicks; }

  bool m_bInternetReachable = true;
  std::string m_strDataPath;
  std::string m_strLocalIPv4 = "127.0.0.1";
  std::string m_strAppVersion = "1.0.0";
  std::string m_strUniqueId = "00000000000040008000000000000000";
  std::string m_strPlatformName = "Linux";
  float m_fBatteryLevel = -1.f;
  int64_t m_lUtcOffsetTicks = 0;
};
