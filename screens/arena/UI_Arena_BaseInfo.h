#pragma once
// The arena screen's panels: each is redrawn by the screen, on showing it and after every
// community answer while it is shown.

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

class ArenaInstanceData;
class UI_Arena_Main;

class UI_Arena_BaseInfo_EventHandler : public CacheObject {
 public:
  UI_Arena_Main* PARENT_HANDLER() const { return m_ParentHandler.Get(); }
  void PARENT_HANDLER(UI_Arena_Main* pParent) { m_ParentHandler = pParent; }
  virtual void Refresh() {}
  // The player's own arena profile; null before the community server sent one.
  static const ArenaInstanceData* OWN_PROFILE();

 protected:
  engine::Handle<UI_Arena_Main> m_ParentHandler;
};
