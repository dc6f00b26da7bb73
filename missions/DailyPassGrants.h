#pragma once
// Making a daily pass a product grants, and paying the passes' daily packages, on the server's
// copy of the player.

#include <string>
#include <vector>

#include "platform/json/Json.h"

class DailyPassInstanceData;
class DailyPassTemplateData;
class PacketChangeSet;

class DailyPassGrants {
 public:
  DailyPassGrants() = delete;

  // A new pass of the template, filed with the player's passes and flagged for the answer: a
  // daily pass starts at today's date, a timed pass now. Its first package is paid by kind and
  // listed, then its daily-pass entry, in listReward (may be null); today's package of a daily
  // pass is mailed at once. Null when the user keeps no passes.
  static DailyPassInstanceData* _MakeDailyPass(PacketChangeSet& changes, const DailyPassTemplateData& passTemplate,
                                               const json::NodePtr& listReward,
                                               const std::vector<std::string>& listHaveCharacter);
  // Mails today's package of every daily pass not yet paid today (its day number and the
  // template's title text as the title) and deletes the ended passes. A pass whose template is
  // gone is left stored, unpaid. True when anything changed.
  static bool _CheckDailyPassReward(PacketChangeSet& changes, const std::vector<std::string>& listHaveCharacter);
};
