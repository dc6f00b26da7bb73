#pragma once
// The stage screen's hero buttons: the strip of hero slots (level, cost, gold bar, level-up by
// tap, hold or automatic passes, the warp and bone-mimic counters), the "+n" level-up text and
// the dark mage's gauge and cast.

#include "core/CacheObject.h"
#include "platform/engine/GameObject.h"

class UI_Stage_Death_EventHandler : public CacheObject {
 public:
  // Fills the slots from the running team; called by the stage screen's whole-screen refresh.
  void RefreshCharacterUI();
};

// Builds the strip, its slots, the level-up text template and the dark-mage button under parent
// and returns the strip.
UI_Stage_Death_EventHandler* MakeStageHeroStrip(engine::GameObject& parent);
