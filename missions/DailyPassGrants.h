#pragma once
// Making a daily pass a product grants, on the server's copy of the player.

#include <string>
#include <vector>

#include "platform/json/Json.h"

class DailyPassInstanceData;
class DailyPassTemplateData;
class PacketChangeSet;

class DailyPassGrants {
 public:
  DailyPassGrants() = delete;

  // A new pass of the template starting now, filed with the player's passes and flagged for the
  // answer; its daily-pass entry is appended to listReward. Null when the user keeps no passes.
  static DailyPassInstanceData* _MakeDailyPass(PacketChangeSet& changes, const DailyPassTemplateData& passTemplate,
                                               const json::NodePtr& listReward,
                                               const std::vector<std::string>& listHaveCharacter);
};
