#include "server/PacketHandler.h"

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
  if (stSection* pSection = _FindSection(eSection)) return pSection->m_pManager;
  BaseInstanceManager* pManager = VirtualServerBodyMaker::FindSectionManager(m_User, eSection);
  if (!pManager) return nullptr;
  stSection section{eSection, pManager, {}, {}};
  for (const BaseInstanceData* pData : pManager->GetInstanceDataList()) {
    if (pData && pData->MODIFIER()) section.m_setOwedBefore.insert(pData->UNIQUE_ID());
  }
  m_listSection.push_back(std::move(section));
  return pManager;
}

void PacketChangeSet::Touch(ePacketBodyType eSection, BaseInstanceData& data) {
  if (!Edit(eSection)) return;
  data.MODIFIER(true);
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

void PacketChangeSet::WriteAnswer(const json::NodePtr& body) {
  if (!body) return;
  if (m_bAccount) {
    VirtualServerBodyMaker::SetChangeAccount(body, &m_User);
    m_User.USER_INSTANCE().MODIFIER(false);
  }
  for (const stSection& section : m_listSection) {
    std::vector<BaseInstanceData*> listChanged;
    for (BaseInstanceData* pData : section.m_pManager->GetInstanceDataList()) {
      if (!pData) continue;
      const int64_t lID = pData->UNIQUE_ID();
      const bool bChanged = pData->MODIFIER() && !section.m_setOwedBefore.count(lID);
      if (bChanged || section.m_setTouched.count(lID)) listChanged.push_back(pData);
    }
    VirtualServerBodyMaker::SetChangeRecords(body, section.m_eSection, *section.m_pManager, listChanged);
  }
  for (const auto& [strKey, value] : m_Extra->Members()) body->Set(strKey, value);
}
