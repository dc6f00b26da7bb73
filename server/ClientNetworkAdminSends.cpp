// The maintenance requests of developer builds.

#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

#ifdef VORNA_DEVELOPER_BUILD

using Msg = ePacketMessageType;

void ClientNetworkManager::SendAdminAddItem(const std::string& strItemTKEY, double dItemCount) {
  if (strItemTKEY.empty() || dItemCount == 0) return;
  _Send(Msg::ADMIN_ADD_ITEM, ClientRequestBody().String1(strItemTKEY).Double1(dItemCount).BODY());
}

void ClientNetworkManager::SendAdminDecreaseItem(const std::string& strItemTKEY, double dItemCount) {
  if (strItemTKEY.empty() || dItemCount == 0) return;
  _Send(Msg::ADMIN_DECREASE_ITEM, ClientRequestBody().String1(strItemTKEY).Double1(dItemCount).BODY());
}

void ClientNetworkManager::SendAdminAddTomb(const std::string& strTombTKEY) {
  if (strTombTKEY.empty()) return;
  _Send(Msg::ADMIN_ADD_TOMB, ClientRequestBody().String1(strTombTKEY).BODY());
}

#endif
