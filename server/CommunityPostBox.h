#pragma once
// One mail the community server pushes inside an ECHO frame ("COMMUNITY_POST"), and the
// server's reading of such a push into the mailbox.

#include <cstdint>
#include <string>

#include "platform/json/Json.h"

class PacketChangeSet;

struct stCommunityPostBoxData {
  std::string ITEM_TKEY;
  double ITEM_COUNT = 0;
  // The community's own end; the mail keeps the ordinary expiry.
  int64_t END_TICKS = 0;
  std::string TITLE;
  std::string DESC;

  // "TKEY", "COUNT", "END_TICKS", "TITLE", "DESC"; a missing or mistyped member reads 0 or "".
  void Parse(const json::NodePtr& nodeData);
  json::NodePtr ToDictionary() const;
  // All but "END_TICKS".
  json::NodePtr ToClientDictionary() const;
  // A text key and a finite count above 0.
  bool IsPostable() const;
};

// Posts one ITEM mail for every postable element of the push's "COMMUNITY_POST" array; the number
// posted.
int PostCommunityMail(PacketChangeSet& changes, const json::NodePtr& body);
