/*
 * Reads artifact objects into plain records and writes them back as JSON. ReadList walks a whole
 * answer body and leaves the fields of each entry to Parse, so both share one idea of what counts
 * as a record.
 */
#include "guild/GuildArtifactInstanceData.h"

#include "core/VornaGlobal.h"

GuildArtifactInstanceData::GuildArtifactInstanceData() : m_lUniqueID(VornaGlobal::GenerateID()) {}

bool GuildArtifactInstanceData::Parse(const json::NodePtr& node) {
  if (!node || !node->IsObject()) return false;
  // A record just read counts as changed, so the guild's changed-only artifact writer includes it
  // until that writer clears the flag.
  m_bModifier = true;
  m_lUniqueID = VornaGlobal::GetLong(node, "ID");
  m_lGuildID = VornaGlobal::GetLong(node, "GUILD_ID");
  m_strItemTemplateID = VornaGlobal::GetString(node, "ITEM_TKEY");
  m_nLevel = VornaGlobal::GetInteger(node, "LEVEL");
  return true;
}

json::NodePtr GuildArtifactInstanceData::ToDictionary() const {
  json::NodePtr dic = json::Node::MakeObject();
  dic->Set("ID", json::Node::MakeString(std::to_string(m_lUniqueID)));
  dic->Set("GUILD_ID", json::Node::MakeInt(m_lGuildID));
  dic->Set("ITEM_TKEY", json::Node::MakeString(m_strItemTemplateID));
  dic->Set("LEVEL", json::Node::MakeInt(m_nLevel));
  return dic;
}

std::vector<GuildArtifactInstanceData> GuildArtifactInstanceData::ReadList(const json::NodePtr& body) {
  std::vector<GuildArtifactInstanceData> listRecord;
  const json::NodePtr arrList = body && body->IsObject() ? VornaGlobal::GetArray(body, kListKey) : nullptr;
  if (!arrList) return listRecord;
  for (const json::NodePtr& entry : arrList->Elements()) {
    // Construction draws a fresh generated id, which a successful Parse replaces with the entry's
    // own "ID".
    GuildArtifactInstanceData record;
    if (record.Parse(entry)) listRecord.push_back(std::move(record));
  }
  return listRecord;
}
