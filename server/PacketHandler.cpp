/*
 * Collects what one request changes and writes it into the answer. Edit remembers a section with
 * the current position in the change log, Touch and TouchAccount flag single records, and
 * WriteAnswer replays the log from each position to pick the records to send. Edit has to come
 * before a section's changes, since earlier events are not read for it.
 */
#include "server/PacketHandler.h"

#include <unordered_map>

#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/VirtualServerBodyMaker.h"

PacketChangeSet::stSection* PacketChangeSet::_FindSection(ePacketBodyType eSection) {
  for (stSection& section : m_listSection) {
    if (section.m_eSection == eSection) return &section;
  }
  return nullptr;
}

BaseInstanceManager* PacketChangeSet::Edit(ePacketBodyType eSection) {
  // A repeated Edit keeps the first log position; a newer one would lose the changes made in
  // between.
  if (stSection* pSection = _FindSection(eSection)) return pSection->m_pManager;
  BaseInstanceManager* pManager = VirtualServerBodyMaker::FindSectionManager(m_User, eSection);
  if (!pManager) return nullptr;
  m_listSection.push_back(stSection{eSection, pManager, m_Log.EVENTS().size(), {}});
  return pManager;
}

void PacketChangeSet::Touch(ePacketBodyType eSection, BaseInstanceData& data) {
  if (!Edit(eSection)) return;
  data.MODIFIER(true);
  // Looked up only after Edit, whose push_back may move the sections in memory.
  _FindSection(eSection)->m_setTouched.insert(data.UNIQUE_ID());
}

void PacketChangeSet::TouchAccount() {
  m_bAccount = true;
  m_User.USER_INSTANCE().MODIFIER(true);
}

std::vector<ePacketBodyType> PacketChangeSet::GetSections() const {
  std::vector<ePacketBodyType> listSection;
  for (const stSection& section : m_listSection) listSection.push_back(section.m_eSection);
  return listSection;
}

std::vector<BaseInstanceData*> PacketChangeSet::_ChangedRecords(const stSection& section) const {
  // Each record heard of since the section was edited: its flag at that moment (the flag before
  // its first change since) and whether it has ended. Memory freed by an ended record may hold a
  // new one later, which starts afresh.
  struct stSeen {
    bool m_bOwedBefore = false;
    bool m_bGone = false;
  };
  std::unordered_map<BaseInstanceData*, stSeen> dicSeen;
  const std::vector<InstanceChangeLog::stEvent>& listEvent = m_Log.EVENTS();
  for (size_t i = section.m_nFirstEvent; i < listEvent.size(); ++i) {
    const InstanceChangeLog::stEvent& event = listEvent[i];
    // Only the first event sets the earlier flag: events that found it false, then true, keep
    // false, so the record was not owed before.
    const auto [it, bFirst] = dicSeen.try_emplace(event.m_pData, stSeen{event.m_bWasModified, false});
    if (!bFirst && it->second.m_bGone) it->second = stSeen{event.m_bWasModified, false};
    if (event.m_bGone) it->second.m_bGone = true;
  }
  std::vector<BaseInstanceData*> listCandidate;
  for (const auto& [pData, seen] : dicSeen) {
    // An ended record's pointer may dangle, so it is skipped before anything reads through it.
    if (seen.m_bGone) continue;
    const bool bChanged = pData->MODIFIER() && !seen.m_bOwedBefore;
    if (bChanged || section.m_setTouched.count(pData->UNIQUE_ID())) listCandidate.push_back(pData);
  }
  // The map has no fixed order; SelectHeld gives the records in the manager's order.
  return section.m_pManager->SelectHeld(listCandidate);
}

void PacketChangeSet::WriteAnswer(const json::NodePtr& body) {
  if (!body) return;
  // The lists are all made before any section is written, because writing clears the flags
  // _ChangedRecords reads.
  std::vector<std::vector<BaseInstanceData*>> listChangedBySection;
  listChangedBySection.reserve(m_listSection.size());
  for (const stSection& section : m_listSection) listChangedBySection.push_back(_ChangedRecords(section));
  // Writing the answer clears the flags it sends: no change of the request.
  m_Log.Close();
  if (m_bAccount) {
    VirtualServerBodyMaker::SetChangeAccount(body, &m_User);
    m_User.USER_INSTANCE().MODIFIER(false);
  }
  for (size_t i = 0; i < m_listSection.size(); ++i) {
    const stSection& section = m_listSection[i];
    VirtualServerBodyMaker::SetChangeRecords(body, section.m_eSection, *section.m_pManager, listChangedBySection[i]);
  }
  for (const auto& [strKey, value] : m_Extra->Members()) body->Set(strKey, value);
}
