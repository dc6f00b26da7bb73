#pragma once
// The label component that shows the text of a string-table key and refreshes itself whenever
// its object becomes active, so a label follows the language from its next showing on.

#include <string>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ui {
class Label;
}

class StringLanguageConverter : public CacheObject {
 public:
  const std::string& STRING_KEY() const { return m_StringKey; }
  // Stores the key and refreshes.
  void STRING_KEY(std::string strKey);
  bool ENABLE_REFRESH() const { return m_bEnableRefresh; }
  void ENABLE_REFRESH(bool bEnable) { m_bEnableRefresh = bEnable; }
  // For labels shown before the string table is read: they keep their template text until it is.
  bool USE_PRELOAD_STRING() const { return m_bUsePreLoadString; }
  void USE_PRELOAD_STRING(bool bUse) { m_bUsePreLoadString = bUse; }
  // The label to write; when none was set, the label on the same object.
  ui::Label* TEXT_LABEL();
  void TEXT_LABEL(ui::Label* pLabel) { m_TextLabel = pLabel; }

  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }

 private:
  engine::Routine _WaitStringTable();
  void WriteText();

  std::string m_StringKey;
  bool m_bUsePreLoadString = false;
  bool m_bEnableRefresh = true;
  engine::Handle<ui::Label> m_TextLabel;
  engine::RoutineHandle m_WaitRoutine;
};
