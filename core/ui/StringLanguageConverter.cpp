#include "core/ui/StringLanguageConverter.h"

#include "core/ui/StringTableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

void StringLanguageConverter::STRING_KEY(std::string strKey) {
  m_StringKey = std::move(strKey);
  Refresh();
}

ui::Label* StringLanguageConverter::TEXT_LABEL() {
  if (ui::Label* pLabel = m_TextLabel.Get()) return pLabel;
  return GetComponent<ui::Label>();
}

void StringLanguageConverter::Refresh() {
  if (!m_bEnableRefresh || m_StringKey.empty() || !TEXT_LABEL()) return;
  if (m_bUsePreLoadString) {
    // One waiting routine per label is enough: a later refresh replaces the earlier wait.
    StopRoutine(m_WaitRoutine);
    m_WaitRoutine = {};
    if (!IsActiveAndEnabled()) return;  // a hidden label refreshes when it is shown again
    m_WaitRoutine = StartRoutine(_WaitStringTable());
    return;
  }
  WriteText();
}

engine::Routine StringLanguageConverter::_WaitStringTable() {
  while (!StringTableManager::INIT_COMPLETE()) co_await engine::NextFrame{};
  WriteText();
}

void StringLanguageConverter::WriteText() {
  ui::Label* pLabel = TEXT_LABEL();
  if (!pLabel) return;
  // Before the manager is made (and while the app shuts down) there are no texts: the key shows.
  pLabel->SetText(StringTableManager::HasInstance() ? StringTableManager::Instance()->GetString(m_StringKey)
                                                    : m_StringKey);
}
