#pragma once
// The arena screen's panels: each is redrawn by the screen, on showing it and after every
// community answer while it is shown.

#include <string>

#include "core/CacheObject.h"
#include "platform/engine/Object.h"

class ArenaInstanceData;
class ArenaInstanceManager;
class UI_Arena_Main;
namespace ui {
class Image;
}

class UI_Arena_BaseInfo_EventHandler : public CacheObject {
 public:
  UI_Arena_Main* PARENT_HANDLER() const;
  void PARENT_HANDLER(UI_Arena_Main* pParent);
  virtual void Refresh() {}
  // The player's arena records; null without a player.
  static ArenaInstanceManager* RECORDS();
  // The player's own arena profile; null before the community server sent one.
  static const ArenaInstanceData* OWN_PROFILE();
  // The icon of the item template of the key; the image shows only when there is one.
  static void ShowItemIcon(ui::Image* pImage, const std::string& strItemKey);

 protected:
  engine::Handle<UI_Arena_Main> m_ParentHandler;
};
