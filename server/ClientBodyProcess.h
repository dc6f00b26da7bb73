#pragma once
// The client's reader of answers: every answer and push first fills the client's copy of the
// player (the account, the record sections, the community sections, in the order the writer put
// them) and then yields its outcome; screens read the answer's other values with the getters.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/PacketTypes.h"
#include "platform/json/Json.h"

class ClientBodyProcess {
 public:
  ClientBodyProcess() = delete;

  // A section reader: (message type of the answer, section key, section value or null when it is
  // not an object).
  using ClientPacketBodyProcessHandler = void (*)(ePacketMessageType, ePacketBodyType, const json::NodePtr&);

  // The parts of a record section; each null when missing or of another kind.
  struct stSectionParts {
    json::NodePtr UPDATE;
    json::NodePtr DELETE;
    json::NodePtr MANAGER;
  };

  // Builds the section reader table; safe to run again.
  static void InitData();
  // Whether a section key has a reader (the account, the 24 record and the 13 community sections).
  static bool HasSectionReader(ePacketBodyType eSection);
  // Applies every section of the answer, whatever its outcome, and answers the outcome. A null
  // body or one without PACKET_RESULT succeeds; a body that is not an object, or a PACKET_RESULT
  // that is not an object with a 32-bit integer "RESULT", is INVALID_ANSWER with a log line
  // naming the message type (the sections are still applied). Record and community sections
  // before the first ACCOUNT_UPDATE find no player and are skipped.
  static ePacketResult ProcessBody(ePacketMessageType eType, const json::NodePtr& body);

  // The data slots: null (or 0, "") for a null body, a missing key and a value of another kind.
  static json::NodePtr GetDictionaryData1(const json::NodePtr& body);
  static json::NodePtr GetDictionaryData2(const json::NodePtr& body);
  static json::NodePtr GetArrayData1(const json::NodePtr& body);
  static json::NodePtr GetArrayData2(const json::NodePtr& body);
  static json::NodePtr GetArrayData3(const json::NodePtr& body);
  static int32_t GetIntData1(const json::NodePtr& body);
  static int32_t GetIntData2(const json::NodePtr& body);
  static double GetDoubleData1(const json::NodePtr& body);
  static double GetDoubleData2(const json::NodePtr& body);
  static std::string GetStringData1(const json::NodePtr& body);
  static std::string GetStringData2(const json::NodePtr& body);

  // A record id written as a section key: plain decimal digits (an optional minus), the whole
  // text, within 64 bits.
  static bool ParseRecordID(std::string_view strKey, int64_t& lUniqueID);

  static stSectionParts _ParseData(const json::NodePtr& section);
  static stSectionParts _ParseDataAndManager(const json::NodePtr& section);
};
