#pragma once
// The tomb badges: one on the way to the tomb screen when an excavation has ended and waits to be
// collected, and one per storage tab when tombs of the tab's rank group wait in the storage.

#include <cstdint>

#include "core/ui/UI_RedPoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class UI_RedPoint_Tomb : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_Tomb";
  // The badge and its hidden marker under a new child of the button.
  static UI_RedPoint_Tomb* AddTo(engine::GameObject& button);
  // An excavation has ended, its pillager owned or not; false without the player.
  static bool AnyEnded();
  engine::Routine CheckRedPoint() override;
};

class UI_RedPoint_TombArea : public UI_RedPoint_Base {
 public:
  static constexpr const char* kObject = "RedPoint_TombArea";
  // The badge of that rank group and its hidden marker under a new child of the tab.
  static UI_RedPoint_TombArea* AddTo(engine::GameObject& tab, int32_t nRankGroup);
  // A tomb of the group waits for a pillager; reserved and running ones do not count.
  static bool AnyWaiting(int32_t nRankGroup);
  engine::Routine CheckRedPoint() override;

  int32_t m_nRankGroup = 0;
};
