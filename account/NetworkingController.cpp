#include "account/NetworkingController.h"

void NetworkingController::Awake() {
  s_Instance = this;
  INetworkingSettings::SetCurrent(this);
}

void NetworkingController::OnDestroy() {
  if (s_Instance != this) return;
  s_Instance = nullptr;
  INetworkingSettings::SetCurrent(nullptr);
}
