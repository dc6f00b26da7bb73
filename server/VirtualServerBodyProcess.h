#pragma once
// The local game server's reader of request bodies: copies the typed argument slots of a body
// into the server-side user's data set of the message type. Bodies are outside input: keys that
// are not request slots and slots of the wrong shape are passed over, never trusted.

#include "core/PacketTypes.h"
#include "platform/json/Json.h"

class BaseDataBase;

using PacketBodyProcessHandler = void (*)(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                                          const json::NodePtr& dicValue);

class VirtualServerBodyProcess {
 public:
  VirtualServerBodyProcess() = delete;

  // Builds the slot reader table; the server's initialisation calls it once, and the first body
  // read builds it as well, so the order of the two never matters.
  static void InitData();
  // The reader of a slot; null for a key that is not one of the 24 request slots.
  static PacketBodyProcessHandler GetHandler(ePacketBodyType eKey);

  // A null body is an empty request. A body that is not an object is refused with
  // CONDITION_FAILED, and a missing user with UNKNOWN_USER; both store nothing. The dispatcher
  // clears the type's data set first, so repeated requests never meet their earlier values.
  static ePacketResult ProcessBody(ePacketMessageType eType, const json::NodePtr& nodeBody, BaseDataBase* pUser);

  static void OnStringData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                           const json::NodePtr& dicValue);
  static void OnLongData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                         const json::NodePtr& dicValue);
  static void OnIntData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                        const json::NodePtr& dicValue);
  static void OnDoubleData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                           const json::NodePtr& dicValue);
  static void OnDictionaryData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                               const json::NodePtr& dicValue);
  static void OnArrayData(ePacketMessageType eType, ePacketBodyType eKey, BaseDataBase* pUser,
                          const json::NodePtr& dicValue);
};
