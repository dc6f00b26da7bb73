#include "server/BaseDataBase.h"

#include "core/VornaLogManager.h"

BaseDataBase::BaseDataBase() { MakeManager(eInstanceManagerUseTarget::SERVER); }

BaseDataBase::BaseDataBase(std::string strUniqueID) : UserData(std::move(strUniqueID)) {
  MakeManager(eInstanceManagerUseTarget::SERVER);
}

void BaseDataBase::InitData() { VornaLogManager::Instance()->InitVornaLog(this); }

BaseDataBase::~BaseDataBase() {
  if (VornaLogManager::HasInstance() && VornaLogManager::Instance()->TARGET_USER_DATA() == this) {
    VornaLogManager::Instance()->InitVornaLog(nullptr);
  }
}
