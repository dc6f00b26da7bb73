#pragma once
// The scene object that owns the account-service client. Its address settings are scene
// settings; the server clock reads them for every time request.

#include <string>

#include "core/CacheObject.h"
#include "core/NetworkingSettings.h"

class NetworkingController : public CacheObject, public INetworkingSettings {
 public:
  static NetworkingController* Instance() { return s_Instance; }

  // Base address including the scheme, and the port.
  std::string serverAddr;
  int svPort = 0;

  std::string ServerAddr() const override { return serverAddr; }
  int ServerPort() const override { return svPort; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline NetworkingController* s_Instance = nullptr;
};
