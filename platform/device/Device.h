#pragma once
// Device layer: the machine the game runs on, where it keeps data, who it is, whether it is online.

#include <cstdint>
#include <string>

namespace device {

// Pixels, origin at the lower-left corner of the screen.
struct stPixelRect {
  float m_fX = 0;
  float m_fY = 0;
  float m_fWidth = 0;
  float m_fHeight = 0;
  constexpr bool operator==(const stPixelRect&) const = default;
};

class IDevice {
 public:
  virtual ~IDevice() = default;

  virtual bool IsInternetReachable() = 0;
  virtual std::string PersistentDataPath() = 0;
  // First IPv4 address of this host's name as dotted text; "" when there is none.
  virtual std::string LocalIPv4Address() = 0;
  virtual std::string AppVersion() = 0;
  // Stable across runs on the same data folder.
  virtual std::string DeviceUniqueId() = 0;
  virtual std::string PlatformName() = 0;

  // The display in pixels; by default what the host set on the UI screen.
  virtual int ScreenWidth();
  virtual int ScreenHeight();
  // The part of the display not covered by notches and rounded corners.
  virtual stPixelRect SafeArea();
  // The battery's charge, 0..1; negative when the machine reports none.
  virtual float BatteryLevel();
  // The local clock's distance from UTC now, in 100 ns ticks (east positive).
  virtual int64_t LocalUtcOffsetTicks();
};

class LocalDevice : public IDevice {
 public:
  // Creates the data folder if it is missing.
  explicit LocalDevice(std::string dataFolder);

  bool IsInternetReachable() override { return m_bInternetReachable; }
  std::string PersistentDataPath() override { return m_strDataFolder; }
  std::string LocalIPv4Address() override;
  std::string AppVersion() override { return m_strAppVersion; }
  std::string DeviceUniqueId() override;
  std::string PlatformName() override { return "Linux"; }

  // Lets a headless run play the offline paths.
  void SetInternetReachable(bool bReachable) { m_bInternetReachable = bReachable; }
  void SetAppVersion(std::string version) { m_strAppVersion = std::move(version); }

 private:
  std::string m_strDataFolder;
  std::string m_strAppVersion = "1.0.0";
  std::string m_strUniqueId;  // loaded or made on first use
  bool m_bInternetReachable = true;
};

}  // namespace device
