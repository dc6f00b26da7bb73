/*
 * Passes each read and write straight to the device preferences and fills the key list, whose
 * order must follow rank groups 1 to 6.
 */
#include "tombs/TombSearchManager.h"

#include "platform/Services.h"

void TombSearchManager::InitData() {
  m_ListKey = {KEY_GROUP_NORMAL,    KEY_GROUP_ELETE,  KEY_GROUP_RARE,
               KEY_GROUP_VERY_RARE, KEY_GROUP_LEGEND, KEY_GROUP_ANCIENT};
}

int TombSearchManager::GetInteger(std::string_view strKey) const {
  return platform::Services::Prefs().GetInt(strKey, 0);
}

void TombSearchManager::_SetInteger(std::string_view strKey, int nValue) {
  platform::Services::Prefs().SetInt(strKey, nValue);
}
