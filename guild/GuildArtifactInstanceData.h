#pragma once
// One artifact a guild owns, as the community server sends it: the guild, the artifact's item
// key and its level. Another guild's artifact list is read from an answer's "GUILD_ARTIFACT_MANY".
// A plain value: the artifact screen keeps copies of another guild's list.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

class GuildArtifactInstanceData {
 public:
  static constexpr const char* kListKey = "GUILD_ARTIFACT_MANY";

  // A fresh id, no key, guild and level 0.
  GuildArtifactInstanceData();

  int64_t UNIQUE_ID() const { return m_lUniqueID; }
  int64_t GUILD_ID() const { return m_lGuildID; }
  const std::string& ITEM_TKEY() const { return m_strItemTemplateID; }
  int32_t LEVEL() const { return m_nLevel; }

  // False for anything but an object; members missing or of another kind read as 0 or "".
  bool Parse(const json::NodePtr& node);
  // "ID" as decimal text.
  json::NodePtr ToDictionary() const;
  // Set by a read, cleared by the guild's changed-only writer.
  bool MODIFIER() const { return m_bModifier; }
  void MODIFIER(bool bModifier) { m_bModifier = bModifier; }

  // The records of the body's list, in order; a missing list, a list that is not an array and
  // entries that are not objects give nothing.
  static std::vector<GuildArtifactInstanceData> ReadList(const json::NodePtr& body);

 private:
  int64_t m_lUniqueID = 0;
  int64_t m_lGuildID = 0;
  std::string m_strItemTemplateID;
  int32_t m_nLevel = 0;
  bool m_bModifier = false;
};
