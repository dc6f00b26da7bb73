#pragma once
// The client's reader of answers. Today it reads only the outcome; applying the record sections
// to the client's copy of the player joins it with the records' client readers.

#include "core/PacketTypes.h"
#include "platform/json/Json.h"

class ClientBodyProcess {
 public:
  ClientBodyProcess() = delete;

  // Prepares the section readers; safe to run again.
  static void InitData();
  // The answer's outcome. A null body or one without PACKET_RESULT succeeds; a body that is not
  // an object, or a PACKET_RESULT that is not an object with a 32-bit integer "RESULT", is
  // INVALID_ANSWER with a log line naming the message type.
  static ePacketResult ProcessBody(ePacketMessageType eType, const json::NodePtr& body);
};
