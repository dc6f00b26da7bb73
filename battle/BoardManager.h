#pragma once
// The floating boards over battle characters (HP bars, damage numbers, misses). Made once the
// start-up loads are complete; for now it makes its two board layers.

#include "core/ManagerBase.h"
#include "platform/engine/GameObject.h"

class BoardManager : public BaseManager<BoardManager> {
 public:
  void InitData() override;

  // The normal and the arena board layer; null when its screen template is missing.
  engine::GameObject* BOARD_UI() const;
  engine::GameObject* ARENA_BOARD_UI() const;

 private:
  engine::Handle<engine::GameObject> m_BoardUI;
  engine::Handle<engine::GameObject> m_ArenaBoardUI;
};
