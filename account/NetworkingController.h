#pragma once
// The scene object that owns the account-service client. Its address settings are scene
// settings; the server clock reads them for every time request. It opens the client's session
// when it starts and pumps the client's transport once per frame.

#include <memory>
#include <string>

#include "account/rpc/ClientNetwork.h"
#include "account/rpc/HttpRequest.h"
#include "core/CacheObject.h"
#include "core/NetworkingSettings.h"
#include "platform/engine/Routine.h"

class NetworkingController : public CacheObject, public INetworkingSettings {
 public:
  using Client = rpc::ClientNetwork<rpc::HttpRequest>;

  static NetworkingController* Instance() { return s_Instance; }

  // Base address including the scheme, and the port.
  std::string serverAddr;
  int svPort = 0;

  std::string ServerAddr() const override { return serverAddr; }
  int ServerPort() const override { return svPort; }

  // Made when the object starts; null before.
  Client* clientHttp() const { return m_pClientHttp.get(); }

  // A fresh service stub bound to the one client; callers do not keep it.
  template <class T>
  T Get() {
    return T(m_pClientHttp.get());
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitSocketConnect();

  static inline NetworkingController* s_Instance = nullptr;
  std::unique_ptr<Client> m_pClientHttp;
};
