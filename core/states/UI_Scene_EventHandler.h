#pragma once
// Three scene-switch buttons, and a scene component that only makes sure the state machine's
// static data exists when its scene starts.

#include "core/CacheObject.h"
#include "platform/engine/Component.h"

class UI_Scene_EventHandler : public CacheObject {
 public:
  // Each is refused unless the current state has that neighbour.
  void OnClickScene_1();
  void OnClickScene_2();
  void OnClickScene_3();
};

class Starter : public engine::Component {
 protected:
  void Start() override;
};
