#pragma once
// The floating boards over battle characters (HP bars, damage numbers, misses): two board layers
// (the normal one and the arena battlefield's), pooled board objects, the live boards of each
// character, and the fixed step that moves and ages them.

#include <utility>
#include <vector>

#include "battle/BaseBoard.h"
#include "core/ManagerBase.h"
#include "platform/engine/GameObject.h"

namespace render {
class Camera;
}
class GameCharacter;

class BoardManager : public BaseManager<BoardManager> {
 public:
  static constexpr int kHPBoardPool = 5;
  static constexpr int kOtherBoardPool = 20;
  static constexpr float kArenaLayerDrop = 30000.f;

  using BoardList = std::vector<engine::Handle<BaseBoard>>;

  void InitData() override;

  // The normal and the arena board layer; null when its screen template is missing.
  engine::GameObject* BOARD_UI() const;
  engine::GameObject* ARENA_BOARD_UI() const;
  render::Camera* BOARD_UI_CAMERA() const;
  render::Camera* ARENA_BOARD_UI_CAMERA() const;
  BoardData* BOARD_DATA() const;

  void ShowArenaBoard();
  void HideArenaBoard();
  // Shows or hides every normal board (through the layer's camera).
  void ShowBoard(bool bShow);

  // A board of the type over the character, or null (no character, no template, a type outside
  // 1-7, an empty pool): then nothing is recorded.
  BaseBoard* AddBoard(GameCharacter* pCharacter, eBoardType eType, bool bArena);
  // The character's first board of that type, or null.
  BaseBoard* GetBoardData(const GameCharacter* pCharacter, eBoardType eType) const;
  void ClearBoard(const GameCharacter* pCharacter, eBoardType eType);
  void ClearBoard(const GameCharacter* pCharacter);
  // The character's live boards in the order they were made; empty without any.
  std::vector<BaseBoard*> GetBoardList(const GameCharacter* pCharacter) const;
  // The character has an entry (also an empty one the step left behind).
  bool HasBoardList(const GameCharacter* pCharacter) const;

  // One fixed step over every board: moved, aged, and those past their lifetime back to the pool.
  void _UpdateBoard();
  // Off leaves the step to whoever calls _UpdateBoard (the benchmark compares both).
  void SetBoardStep(bool bOn);

  void _OnBoardLayer(engine::GameObject* pLayer);
  void _OnArenaBoardLayer(engine::GameObject* pLayer);

 private:
  BaseBoard* _MakeBoard(eBoardType eType, bool bArena);
  BaseBoard* _GetBoardPoolData(engine::Prefab* pTemplate, bool bArena);
  BoardList* _FindList(const GameCharacter* pCharacter);
  void _Release(BaseBoard* pBoard);

  // In the order characters first got a board.
  std::vector<std::pair<const GameCharacter*, BoardList>> m_dicBoard;
  engine::Handle<engine::GameObject> m_BoardUI;
  engine::Handle<render::Camera> m_BoardUICamera;
  engine::Handle<engine::GameObject> m_ArenaBoardUI;
  engine::Handle<render::Camera> m_ArenaBoardUICamera;
  engine::Handle<BoardData> m_BoardData;
  std::vector<BaseBoard*> listDelete;
  bool m_bStepOn = false;
};
