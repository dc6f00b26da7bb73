#include "battle/BoardManager.h"

#include <algorithm>
#include <string>

#include "battle/GameCharacter.h"
#include "core/GameObjectPoolManager.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace {

// The built-in look of each kind: a root carrying the board and, for numbers, a label.
std::unique_ptr<engine::Prefab> MakeTemplate(eBoardType eType) {
  const std::string strName = "Pf_Board_" + std::to_string(static_cast<int32_t>(eType));
  return std::make_unique<engine::Prefab>(strName, [eType](engine::GameObject& root) {
    switch (eType) {
      case eBoardType::BOARD_SELF_HP:
      case eBoardType::BOARD_ENEMY_HP:
        root.AddComponent<HPBoard>(eType);
        break;
      case eBoardType::BOARD_MISS:
        root.AddComponent<MissBoard>()->DESTROY_TIME(BoardManager::kFloatSeconds);
        break;
      default: {
        root.AddComponent<DamageBoard>(eType)->DESTROY_TIME(BoardManager::kFloatSeconds);
        engine::GameObject::Create("Label", root.GetTransform())->AddComponent<ui::Label>();
        break;
      }
    }
  });
}

}  // namespace

BoardManager::~BoardManager() {
  if (m_fixedUpdate) RemoveFixedUpdateAction(m_fixedUpdate);
}

void BoardManager::InitData() {
  for (int32_t n = 1; n <= static_cast<int32_t>(eBoardType::BOARD_MISS); ++n) {
    const auto eType = static_cast<eBoardType>(n);
    m_listOwnTemplate.push_back(MakeTemplate(eType));
    m_dicBoardTemplate[eType] = m_listOwnTemplate.back().get();
  }
  if (!m_fixedUpdate) {
    m_fixedUpdate = engine::Action::Bind(this, &BoardManager::_UpdateBoards);
    AddFixedUpdateAction(m_fixedUpdate);
  }
  UIManager* pUI = UIManager::Instance();
  // Each board layer counts as one load until its screen has been made.
  for (const eUIType eType : {eUIType::Pf_Ui_BoardManager, eUIType::Pf_Ui_ArenaBoardManager}) {
    LOAD_COUNT(LOAD_COUNT() + 1);
    pUI->MakePreLoadUI(
        eUIType::None, eType,
        [this](eUIType, eUIType uiType, engine::GameObject* pMade) {
          (uiType == eUIType::Pf_Ui_BoardManager ? m_BoardUI : m_ArenaBoardUI) = pMade;
          LOAD_COUNT(LOAD_COUNT() - 1);
        },
        false);
  }
}

engine::GameObject* BoardManager::BOARD_UI() const { return m_BoardUI.Get(); }
engine::GameObject* BoardManager::ARENA_BOARD_UI() const { return m_ArenaBoardUI.Get(); }

void BoardManager::SetBoardTemplate(eBoardType eType, engine::Prefab* pTemplate) {
  m_dicBoardTemplate[eType] = pTemplate;
}

BaseBoard* BoardManager::AddBoard(GameCharacter* pCharacter, eBoardType eType, bool bArena) {
  if (!pCharacter) return nullptr;
  const auto it = m_dicBoardTemplate.find(eType);
  engine::Prefab* pTemplate = it == m_dicBoardTemplate.end() ? nullptr : it->second.Get();
  if (!pTemplate) return nullptr;
  engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
  BaseBoard* pBoard = pObject ? pObject->GetComponent<BaseBoard>() : nullptr;
  if (!pBoard) {
    if (pObject) GameObjectPoolManager::Instance()->ReleasePoolData(pObject);
    return nullptr;
  }
  if (engine::GameObject* pLayer = bArena ? ARENA_BOARD_UI() : BOARD_UI()) {
    pObject->GetTransform()->SetParent(pLayer->GetTransform(), false);
  }
  if (auto* pHP = dynamic_cast<HPBoard*>(pBoard)) pHP->ARENA(bArena);
  pBoard->CUSTOM_BONE_NAME(VornaGlobal::BOARD_BONE);
  pBoard->CHARACTER(pCharacter, pCharacter->OBSERVER_COMPONENT());
  pBoard->END_TIME(pBoard->DESTROY_TIME() > 0 ? engine::World().Time() + pBoard->DESTROY_TIME() : 0);
  pBoard->InitData();
  m_dicBoard[pCharacter].push_back(pBoard);
  return pBoard;
}

BaseBoard* BoardManager::GetBoardData(const GameCharacter* pCharacter, eBoardType eType) const {
  const auto it = m_dicBoard.find(pCharacter);
  if (it == m_dicBoard.end()) return nullptr;
  for (const auto& board : it->second) {
    if (board && board->BOARD_TYPE() == eType) return board.Get();
  }
  return nullptr;
}

std::vector<BaseBoard*> BoardManager::GetBoardList(const GameCharacter* pCharacter) const {
  std::vector<BaseBoard*> listBoard;
  const auto it = m_dicBoard.find(pCharacter);
  if (it == m_dicBoard.end()) return listBoard;
  for (const auto& board : it->second) {
    if (board) listBoard.push_back(board.Get());
  }
  return listBoard;
}

void BoardManager::_Release(BaseBoard* pBoard) {
  pBoard->DestroyData();
  pBoard->CHARACTER(nullptr, nullptr);
  if (engine::GameObject* pObject = pBoard->GetGameObject())
    GameObjectPoolManager::Instance()->ReleasePoolData(pObject);
}

void BoardManager::ClearBoard(const GameCharacter* pCharacter, eBoardType eType) {
  const auto it = m_dicBoard.find(pCharacter);
  if (it == m_dicBoard.end()) return;
  BoardList listKeep;
  BoardList listGone;
  for (auto& board : it->second) {
    if (!board) continue;
    (board->BOARD_TYPE() == eType ? listGone : listKeep).push_back(board);
  }
  it->second = std::move(listKeep);
  if (it->second.empty()) m_dicBoard.erase(it);
  for (auto& board : listGone) {
    if (board) _Release(board.Get());
  }
}

void BoardManager::ClearBoard(const GameCharacter* pCharacter) {
  const auto it = m_dicBoard.find(pCharacter);
  if (it == m_dicBoard.end()) return;
  BoardList listGone = std::move(it->second);
  m_dicBoard.erase(it);
  for (auto& board : listGone) {
    if (board) _Release(board.Get());
  }
}

void BoardManager::_UpdateBoards() {
  const double dNow = engine::World().Time();
  std::vector<BaseBoard*> listDue;
  for (auto it = m_dicBoard.begin(); it != m_dicBoard.end();) {
    auto& listBoard = it->second;
    listBoard.erase(std::remove_if(listBoard.begin(), listBoard.end(),
                                   [&](const engine::Handle<BaseBoard>& board) {
                                     if (!board) return true;
                                     board->UpdateBoard();
                                     if (board->END_TIME() > 0 && board->END_TIME() <= dNow) {
                                       listDue.push_back(board.Get());
                                       return true;
                                     }
                                     return false;
                                   }),
                    listBoard.end());
    it = listBoard.empty() ? m_dicBoard.erase(it) : std::next(it);
  }
  for (BaseBoard* pBoard : listDue) _Release(pBoard);
}
