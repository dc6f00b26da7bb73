#pragma once
// The client's writer of request bodies: each call adds one typed argument slot to the body it is
// given. Bodies stay object trees; the local game server reads them without a text round trip.

#include <cstdint>
#include <string>

#include "core/PacketTypes.h"
#include "platform/json/Json.h"

class ClientBodyMaker {
 public:
  ClientBodyMaker() = delete;

  static void SetStringData_1(const json::NodePtr& body, const std::string& strValue);
  static void SetStringData_2(const json::NodePtr& body, const std::string& strValue);
  static void SetStringData_3(const json::NodePtr& body, const std::string& strValue);
  static void SetStringData_4(const json::NodePtr& body, const std::string& strValue);
  static void SetStringData_5(const json::NodePtr& body, const std::string& strValue);
  static void SetLongData_1(const json::NodePtr& body, int64_t lValue);
  static void SetLongData_2(const json::NodePtr& body, int64_t lValue);
  static void SetLongData_3(const json::NodePtr& body, int64_t lValue);
  static void SetLongData_4(const json::NodePtr& body, int64_t lValue);
  static void SetLongData_5(const json::NodePtr& body, int64_t lValue);
  static void SetIntData_1(const json::NodePtr& body, int32_t nValue);
  static void SetIntData_2(const json::NodePtr& body, int32_t nValue);
  static void SetIntData_3(const json::NodePtr& body, int32_t nValue);
  static void SetIntData_4(const json::NodePtr& body, int32_t nValue);
  static void SetIntData_5(const json::NodePtr& body, int32_t nValue);
  static void SetDoubleData_1(const json::NodePtr& body, double dValue);
  static void SetDoubleData_2(const json::NodePtr& body, double dValue);
  static void SetDoubleData_3(const json::NodePtr& body, double dValue);
  static void SetDoubleData_4(const json::NodePtr& body, double dValue);
  static void SetDoubleData_5(const json::NodePtr& body, double dValue);
  // The object itself is the slot's value, not wrapped.
  static void SetToDictionary_1(const json::NodePtr& body, const json::NodePtr& dicValue);
  static void SetToDictionary_2(const json::NodePtr& body, const json::NodePtr& dicValue);
  static void SetToArray_1(const json::NodePtr& body, const json::NodePtr& arrValue);
  static void SetToArray_2(const json::NodePtr& body, const json::NodePtr& arrValue);

  // The speed-boost records the server must hear about, in their client-to-server form; writing
  // one clears its MODIFIER (its FRESH_DATA stays). An empty object without a manager.
  template <class TSpeedManager>
  static json::NodePtr SetChangeSpeed(TSpeedManager* pManager) {
    json::NodePtr dicChange = json::Node::MakeObject();
    if (!pManager) return dicChange;
    for (const auto& [lUniqueID, pData] : pManager->DIC_SPEED_INSTANCE_DATA()) {
      if (!pData || !pData->MODIFIER()) continue;
      pData->MODIFIER(false);
      dicChange->Set(std::to_string(lUniqueID), pData->ToClientToServer());
    }
    return dicChange;
  }

  // The team records of the list that changed, in their store form, clearing MODIFIER as above.
  // An empty object when none changed; the request is sent all the same.
  template <class TTeamList>
  static json::NodePtr SetChangeTeam(const TTeamList& listTeam) {
    json::NodePtr dicChange = json::Node::MakeObject();
    for (const auto& pData : listTeam) {
      if (!pData || !pData->MODIFIER()) continue;
      pData->MODIFIER(false);
      dicChange->Set(pData->UNIQUE_ID_STRING(), pData->ToDictionary());
    }
    return dicChange;
  }

 private:
  static void _SetSlot(const json::NodePtr& body, ePacketBodyType eKey, const char* pInnerKey, json::NodePtr value);
};
