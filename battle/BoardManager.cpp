/*
 * Keeps the boards shown for characters: it loads a normal and an arena layer, takes board objects
 * from the pool, lists them by character and updates them at each fixed step. InitData has to run
 * first, because boards are made from the templates found on the normal layer, even those for the
 * arena. A board leaves through ClearBoard or when its own destroy time is reached, and both ways
 * end in _Release. Layers, cameras and boards are held by handles, so a destroyed one reads as
 * null.
 */
#include "battle/BoardManager.h"

#include <algorithm>

#include "battle/GameCharacter.h"
#include "core/GameObjectPoolManager.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

void BoardManager::InitData() {
  UIManager* pUI = UIManager::Instance();
  // Each board layer counts as one load until its screen has been made.
  for (const eUIType eType : {eUIType::Pf_Ui_BoardManager, eUIType::Pf_Ui_ArenaBoardManager}) {
    // Raised before the request, so the count stays balanced even if the callback runs at once.
    // Two layers raise it by 2, and each callback takes 1 back.
    LOAD_COUNT(LOAD_COUNT() + 1);
    pUI->MakePreLoadUI(
        eUIType::None, eType,
        [this](eUIType, eUIType uiType, engine::GameObject* pMade) {
          if (uiType == eUIType::Pf_Ui_BoardManager) {
            _OnBoardLayer(pMade);
          } else {
            _OnArenaBoardLayer(pMade);
          }
          // Also reached when the layer could not be made, since both handlers return early on
          // null; a failed layer does not hold up loading.
          LOAD_COUNT(LOAD_COUNT() - 1);
        },
        false);
  }
  SetBoardStep(true);
}

void BoardManager::SetBoardStep(bool bOn) {
  // Repeated calls with the same value change nothing, so the step is not added twice.
  if (bOn == m_bStepOn) return;
  m_bStepOn = bOn;
  // Adding and removing use the same object and method, which is how the removal names the action
  // that was added.
  const engine::Action step = engine::Action::Bind(this, &BoardManager::_UpdateBoard);
  if (bOn) {
    AddFixedUpdateAction(step);
  } else {
    RemoveFixedUpdateAction(step);
  }
}

void BoardManager::_OnBoardLayer(engine::GameObject* pLayer) {
  m_BoardUI = pLayer;
  if (!pLayer) return;
  engine::DontDestroyOnLoad(pLayer);
  // The true argument includes inactive children in the search.
  m_BoardUICamera = pLayer->GetComponentInChildren<render::Camera>(true);
  m_BoardData = pLayer->GetComponentInChildren<BoardData>(true);
  BoardData* pData = m_BoardData.Get();
  if (!pData) return;
  GameObjectPoolManager* pPool = GameObjectPoolManager::Instance();
  // Types 1 to 7 are the ones that have a template; _MakeBoard accepts the same range, so a new
  // type needs both places changed.
  for (int nType = 1; nType <= 7; ++nType) {
    const auto eType = static_cast<eBoardType>(nType);
    const bool bHP = eType == eBoardType::BOARD_SELF_HP || eType == eBoardType::BOARD_ENEMY_HP;
    pPool->AddPrefabData(pData->GetTemplate(eType), bHP ? kHPBoardPool : kOtherBoardPool);
  }
}

void BoardManager::_OnArenaBoardLayer(engine::GameObject* pLayer) {
  m_ArenaBoardUI = pLayer;
  if (!pLayer) return;
  engine::Transform* pTransform = pLayer->GetTransform();
  // Shifts the layer down by kArenaLayerDrop from where it was made, keeping x and z.
  pTransform->SetPosition(pTransform->Position() - engine::Vector3{0, kArenaLayerDrop, 0});
  engine::DontDestroyOnLoad(pLayer);
  m_ArenaBoardUICamera = pLayer->GetComponentInChildren<render::Camera>(true);
  // Stays hidden until ShowArenaBoard.
  pLayer->SetActive(false);
}

engine::GameObject* BoardManager::BOARD_UI() const { return m_BoardUI.Get(); }
engine::GameObject* BoardManager::ARENA_BOARD_UI() const { return m_ArenaBoardUI.Get(); }
render::Camera* BoardManager::BOARD_UI_CAMERA() const { return m_BoardUICamera.Get(); }
render::Camera* BoardManager::ARENA_BOARD_UI_CAMERA() const { return m_ArenaBoardUICamera.Get(); }
BoardData* BoardManager::BOARD_DATA() const { return m_BoardData.Get(); }

void BoardManager::ShowArenaBoard() {
  if (engine::GameObject* pLayer = m_ArenaBoardUI.Get()) pLayer->SetActive(true);
}

void BoardManager::HideArenaBoard() {
  if (engine::GameObject* pLayer = m_ArenaBoardUI.Get()) pLayer->SetActive(false);
}

void BoardManager::ShowBoard(bool bShow) {
  // Only the camera is switched, so the boards stay active and keep being updated while hidden.
  if (render::Camera* pCamera = m_BoardUICamera.Get()) pCamera->SetEnabled(bShow);
}

// Linear search by pointer. The result points into m_dicBoard and must not be kept across adding
// or removing an entry.
BoardManager::BoardList* BoardManager::_FindList(const GameCharacter* pCharacter) {
  for (auto& [pKey, list] : m_dicBoard) {
    if (pKey == pCharacter) return &list;
  }
  return nullptr;
}

std::vector<BaseBoard*> BoardManager::GetBoardList(const GameCharacter* pCharacter) const {
  std::vector<BaseBoard*> listBoard;
  if (const BoardList* pList = const_cast<BoardManager*>(this)->_FindList(pCharacter)) {
    // Boards whose object has been destroyed are left out, so the result can be shorter than the
    // stored list, or empty although HasBoardList is true.
    for (const auto& board : *pList) {
      if (BaseBoard* pBoard = board.Get()) listBoard.push_back(pBoard);
    }
  }
  return listBoard;
}

bool BoardManager::HasBoardList(const GameCharacter* pCharacter) const {
  return const_cast<BoardManager*>(this)->_FindList(pCharacter) != nullptr;
}

BaseBoard* BoardManager::AddBoard(GameCharacter* pCharacter, eBoardType eType, bool bArena) {
  if (!pCharacter) return nullptr;
  // The board is made before the list is looked up, so a failure leaves no empty entry behind for
  // the character.
  BaseBoard* pBoard = _MakeBoard(eType, bArena);
  if (!pBoard) return nullptr;
  // Set after _MakeBoard has run InitData on the board.
  pBoard->OBSERVER_COMPONENT(pCharacter->OBSERVER_COMPONENT());
  BoardList* pList = _FindList(pCharacter);
  if (!pList) pList = &m_dicBoard.emplace_back(pCharacter, BoardList{}).second;
  pList->emplace_back(pBoard);
  return pBoard;
}

BaseBoard* BoardManager::_MakeBoard(eBoardType eType, bool bArena) {
  const BoardData* pData = m_BoardData.Get();
  const auto nType = static_cast<int32_t>(eType);
  // The range check comes before GetTemplate, so a type outside 1 to 7 gives null without a
  // lookup.
  if (!pData || nType < 1 || nType > 7) return nullptr;
  BaseBoard* pBoard = _GetBoardPoolData(pData->GetTemplate(eType), bArena);
  if (!pBoard) return nullptr;
  pBoard->InitData();
  pBoard->ARENA_BOARD(bArena);
  // The camera has to belong to the layer that _GetBoardPoolData put the board under, so both
  // choose by bArena.
  pBoard->UI_CAMERA(bArena ? m_ArenaBoardUICamera.Get() : m_BoardUICamera.Get());
  return pBoard;
}

BaseBoard* BoardManager::_GetBoardPoolData(engine::Prefab* pTemplate, bool bArena) {
  if (!pTemplate) return nullptr;
  engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, false);
  if (!pObject) return nullptr;
  BaseBoard* pBoard = pObject->GetComponent<BaseBoard>();
  if (!pBoard) {
    // An instance without a board component goes straight back, otherwise it would stay taken from
    // the pool with nobody holding it.
    GameObjectPoolManager::Instance()->ReleasePoolData(pObject);
    return nullptr;
  }
  const engine::GameObject* pLayer = bArena ? m_ArenaBoardUI.Get() : m_BoardUI.Get();
  pObject->GetTransform()->SetParent(pLayer ? pLayer->GetTransform() : nullptr, false);
  // Activated only once it sits under its layer; without a layer it becomes a root object.
  pObject->SetActive(true);
  return pBoard;
}

BaseBoard* BoardManager::GetBoardData(const GameCharacter* pCharacter, eBoardType eType) const {
  const BoardList* pList = const_cast<BoardManager*>(this)->_FindList(pCharacter);
  if (!pList) return nullptr;
  for (const auto& board : *pList) {
    // With several boards of one type, the one added first is returned.
    if (BaseBoard* pBoard = board.Get(); pBoard && pBoard->BOARD_TYPE() == eType) return pBoard;
  }
  return nullptr;
}

void BoardManager::_Release(BaseBoard* pBoard) {
  if (!pBoard) return;
  // The board drops its data while it is still in use here, before the pool may hand the object
  // out again.
  pBoard->DestroyData();
  GameObjectPoolManager::Instance()->ReleasePoolData(pBoard->GetGameObject());
}

void BoardManager::ClearBoard(const GameCharacter* pCharacter, eBoardType eType) {
  BoardList* pList = _FindList(pCharacter);
  if (!pList) return;
  std::vector<BaseBoard*> listClear;
  std::erase_if(*pList, [&](const engine::Handle<BaseBoard>& board) {
    BaseBoard* pBoard = board.Get();
    // Keeps live boards of other types. A destroyed board has no type to compare, so it is removed
    // as well and enters listClear as null, which _Release ignores.
    if (pBoard && pBoard->BOARD_TYPE() != eType) return false;
    listClear.push_back(pBoard);
    return true;
  });
  for (BaseBoard* pBoard : listClear) _Release(pBoard);
  // Drops the character once its last board is gone, so HasBoardList turns false.
  if (pList->empty()) std::erase_if(m_dicBoard, [&](const auto& entry) { return entry.first == pCharacter; });
}

void BoardManager::ClearBoard(const GameCharacter* pCharacter) {
  BoardList* pList = _FindList(pCharacter);
  if (!pList) return;
  // The list is moved out first because erasing the entry destroys it. By the time the boards are
  // released, the character is no longer listed.
  const BoardList listClear = std::move(*pList);
  std::erase_if(m_dicBoard, [&](const auto& entry) { return entry.first == pCharacter; });
  for (const auto& board : listClear) _Release(board.Get());
}

void BoardManager::_UpdateBoard() {
  for (auto& [pCharacter, list] : m_dicBoard) {
    for (const auto& board : list) {
      BaseBoard* pBoard = board.Get();
      if (!pBoard) continue;
      pBoard->UpdateBoard();
      // Only noted here: erasing from the list while the loop walks it would invalidate the
      // iteration.
      if (pBoard->CheckDestroyTime()) listDelete.push_back(pBoard);
    }
    if (listDelete.empty()) continue;
    for (BaseBoard* pBoard : listDelete) {
      // Takes the handle out before the board returns to the pool. The character's entry itself
      // stays, because the outer loop is still walking m_dicBoard.
      std::erase_if(list, [&](const engine::Handle<BaseBoard>& board) { return board.Get() == pBoard; });
      _Release(pBoard);
    }
    // The buffer is shared by all characters, so it is emptied before the next one; otherwise the
    // same boards would be released again.
    listDelete.clear();
  }
}
