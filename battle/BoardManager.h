#pragma once
// The floating boards over battle characters (HP bars, damage numbers, misses). Made once the
// start-up loads are complete: it makes its two board layers and keeps one pool per board kind.

#include <map>
#include <memory>
#include <vector>

#include "battle/BaseBoard.h"
#include "core/ManagerBase.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

class GameCharacter;

class BoardManager : public BaseManager<BoardManager> {
 public:
  // Seconds a damage, critical or miss board floats before it goes back to its pool.
  static constexpr float kFloatSeconds = 1;

  ~BoardManager() override;
  void InitData() override;

  // The normal and the arena board layer; null when its screen template is missing.
  engine::GameObject* BOARD_UI() const;
  engine::GameObject* ARENA_BOARD_UI() const;

  // Replaces the template a kind is taken from (its root must carry a board of that kind);
  // null leaves the kind without boards.
  void SetBoardTemplate(eBoardType eType, engine::Prefab* pTemplate);
  // A pooled board of the kind on the normal or the arena layer, linked to the character's hub
  // and filed under the character; null without character or template.
  BaseBoard* AddBoard(GameCharacter* pCharacter, eBoardType eType, bool bArena);
  // The character's first board of that kind, or null.
  BaseBoard* GetBoardData(const GameCharacter* pCharacter, eBoardType eType) const;
  // Each board's DestroyData, then back to its pool.
  void ClearBoard(const GameCharacter* pCharacter, eBoardType eType);
  void ClearBoard(const GameCharacter* pCharacter);
  std::vector<BaseBoard*> GetBoardList(const GameCharacter* pCharacter) const;

  // Every fixed step: boards follow their bones; those whose time is over go back.
  void _UpdateBoards();

 private:
  using BoardList = std::vector<engine::Handle<BaseBoard>>;
  void _Release(BaseBoard* pBoard);

  engine::Handle<engine::GameObject> m_BoardUI;
  engine::Handle<engine::GameObject> m_ArenaBoardUI;
  std::vector<std::unique_ptr<engine::Prefab>> m_listOwnTemplate;
  std::map<eBoardType, engine::Handle<engine::Prefab>> m_dicBoardTemplate;
  std::map<const GameCharacter*, BoardList> m_dicBoard;
  engine::Action m_fixedUpdate;
};
