/*
 * Keeps the server's in-memory player and one request data set per message type, and stands in for
 * a store that has nothing saved. InitData must run before the packet calls, since it makes the
 * data sets that GetPacketData looks up. Clear and the Add calls go through that lookup, and the
 * destructor undoes the log link InitData made.
 */
#include "server/BaseDataBase.h"

#include <utility>

#include "core/VornaLogManager.h"

BaseDataBase::BaseDataBase() { MakeManager(eInstanceManagerUseTarget::SERVER); }

BaseDataBase::BaseDataBase(std::string strUniqueID) : UserData(std::move(strUniqueID)) {
  MakeManager(eInstanceManagerUseTarget::SERVER);
}

void BaseDataBase::InitData() {
  VornaLogManager::Instance()->InitVornaLog(this);
  // Resized only while empty, so pointers from GetPacketData stay good across a second InitData.
  if (m_DataSet.empty()) m_DataSet.resize(static_cast<size_t>(kPacketDataSetEnd - kFirstPacketDataSet));
}

engine::Routine BaseDataBase::Load(std::string strUserID, std::function<void(bool)> fnComplete, bool bIsMigrated) {
  (void)strUserID;
  (void)bIsMigrated;
  // Set before the callback, so code run by fnComplete already sees the load as finished.
  // ACCOUNT_VALID is not touched.
  LOAD_COMPLETE(true);
  if (fnComplete) fnComplete(true);
  co_return;
}

engine::Routine BaseDataBase::HandleSaveData() { co_return; }

void BaseDataBase::_StartEmptyAccount() {
  ResetAccount();
  ACCOUNT_VALID(false);
  m_dLastOffLineGold = 0;
  m_lPlayTimeAccumulator = 0;
}

ServerDataSet* BaseDataBase::GetPacketData(ePacketMessageType eType) {
  // Type 1 gives index 0 and type 1048 gives 1047; type 0 gives -1 and 1049 gives 1048, both
  // refused. Before InitData the size is 0, so every index is refused.
  const int nIndex = static_cast<int>(eType) - kFirstPacketDataSet;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_DataSet.size()) return nullptr;
  return &m_DataSet[static_cast<size_t>(nIndex)];
}

const ServerDataSet* BaseDataBase::GetPacketData(ePacketMessageType eType) const {
  // The cast is sound because the lookup changes nothing and the result goes out as const.
  return const_cast<BaseDataBase*>(this)->GetPacketData(eType);
}

void BaseDataBase::ClearPacketData(ePacketMessageType eType) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->Clear();
}

void BaseDataBase::AddPacketString(ePacketMessageType eType, ePacketBodyType eKey, std::string strValue) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->AddString(eKey, std::move(strValue));
}
void BaseDataBase::AddPacketInt(ePacketMessageType eType, ePacketBodyType eKey, int32_t nValue, bool bExact) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->AddInteger(eKey, nValue, bExact);
}
void BaseDataBase::AddPacketLong(ePacketMessageType eType, ePacketBodyType eKey, int64_t lValue) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->AddLong(eKey, lValue);
}
void BaseDataBase::AddPacketFloat(ePacketMessageType eType, ePacketBodyType eKey, float fValue) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->AddFloat(eKey, fValue);
}
void BaseDataBase::AddPacketDouble(ePacketMessageType eType, ePacketBodyType eKey, double dValue) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->AddDouble(eKey, dValue);
}
void BaseDataBase::AddPacketDictionary(ePacketMessageType eType, ePacketBodyType eKey, json::NodePtr dicValue) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->AddDictionary(eKey, std::move(dicValue));
}
void BaseDataBase::AddPacketArray(ePacketMessageType eType, ePacketBodyType eKey, json::NodePtr arrValue) {
  if (ServerDataSet* pSet = GetPacketData(eType)) pSet->AddArray(eKey, std::move(arrValue));
}

BaseDataBase::~BaseDataBase() {
  // A user whose InitData ran later owns the log by now, and the comparison keeps this destructor
  // from detaching it.
  if (VornaLogManager::HasInstance() && VornaLogManager::Instance()->TARGET_USER_DATA() == this) {
    VornaLogManager::Instance()->InitVornaLog(nullptr);
  }
}
