/*
 * Answers questions about the machine from the UI screen, the resolver, a data folder, sysfs and
 * the system clock. The constructor makes the data folder first, because DeviceUniqueId later
 * keeps a small file in it that carries the id from run to run. A failed lookup gives a fallback
 * value, such as an empty address, a negative charge or a zero offset.
 */
#include "platform/device/Device.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "platform/device/Crypto.h"
#include "platform/device/Files.h"
#include "platform/engine/Log.h"
#include "platform/ui/Screen.h"

namespace device {
namespace {

constexpr const char* kUniqueIdFile = "device-id.txt";

// Accepts just the form HexLower gives 16 bytes; upper-case digits fail too and lead to a new id.
bool IsUniqueId(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

int IDevice::ScreenWidth() { return ui::Screen::Width(); }
int IDevice::ScreenHeight() { return ui::Screen::Height(); }

stPixelRect IDevice::SafeArea() {
  const ui::stRect rect = ui::Screen::SafeArea();
  return {rect.m_fX, rect.m_fY, rect.m_fWidth, rect.m_fHeight};
}

LocalDevice::LocalDevice(std::string dataFolder) : m_strDataFolder(std::move(dataFolder)) {
  // A failure is only logged: the object stays usable, and later writes into the folder report
  // their own errors.
  if (!CreateDirectories(m_strDataFolder)) {
    engine::Log("device: could not create data folder '" + m_strDataFolder + "'");
  }
}

std::string LocalDevice::LocalIPv4Address() {
  char host[256] = {};
  // A name that is too long may be cut without a terminator; the byte held back stays zero and
  // ends the string.
  if (::gethostname(host, sizeof host - 1) != 0) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* pList = nullptr;
  if (::getaddrinfo(host, nullptr, &hints, &pList) != 0) return {};
  std::string address;
  for (addrinfo* p = pList; p; p = p->ai_next) {
    if (p->ai_family != AF_INET || !p->ai_addr) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* pAddr = reinterpret_cast<const sockaddr_in*>(p->ai_addr);
    if (::inet_ntop(AF_INET, &pAddr->sin_addr, text, sizeof text)) {
      address = text;
      break;
    }
  }
  ::freeaddrinfo(pList);
  return address;
}

std::string LocalDevice::DeviceUniqueId() {
  if (!m_strUniqueId.empty()) return m_strUniqueId;
  std::string path = (std::filesystem::path(m_strDataFolder) / kUniqueIdFile).string();
  if (std::optional<std::string> stored = ReadText(path)) {
    std::string_view text = *stored;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (IsUniqueId(text)) return m_strUniqueId = std::string(text);
    engine::Log("device: '" + path + "' holds no valid id; making a new one");
  }
  m_strUniqueId = HexLower(NewGuidBytes());
  // Without the file the id lasts for this run only; the game still gets a usable one.
  if (!WriteText(path, m_strUniqueId + "\n")) engine::Log("device: could not store the device id in '" + path + "'");
  return m_strUniqueId;
}

float IDevice::BatteryLevel() {
  // A laptop's first battery; desktops and servers have none.
  std::ifstream file("/sys/class/power_supply/BAT0/capacity");
  int nPercent = -1;
  // A missing file and text that is not a number both fail the stream and give -1; a file holding
  // 87 gives 0.87.
  if (!(file >> nPercent) || nPercent < 0) return -1.f;
  return static_cast<float>(std::min(nPercent, 100)) / 100.f;
}

int64_t IDevice::LocalUtcOffsetTicks() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // tm_gmtoff is in seconds and includes daylight saving. At UTC+1 the result is 3600 * 10,000,000
  // = 36,000,000,000, too big for 32 bits, hence the cast before the product.
  return static_cast<int64_t>(local.tm_gmtoff) * 10'000'000;
}

}  // namespace device
