#pragma once
// The address settings of the object that owns the account-service client. The clock builds its
// time request from them; that object registers itself while it exists.

#include <string>

class INetworkingSettings {
 public:
  virtual ~INetworkingSettings() = default;
  // Base address including the scheme, e.g. "https://host"; empty when none is configured.
  virtual std::string ServerAddr() const = 0;
  virtual int ServerPort() const = 0;

  static INetworkingSettings* Current() { return s_pCurrent; }
  static void SetCurrent(INetworkingSettings* pSettings) { s_pCurrent = pSettings; }

 private:
  static inline INetworkingSettings* s_pCurrent = nullptr;
};
