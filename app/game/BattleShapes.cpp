/*
 * Turns the running scene into a flat list of simple shapes for the desktop window to draw. The
 * collector walks the world's objects and appends a shape for a living character, a board with
 * text or a playing particle system. It keeps no state between calls and only reads the scene.
 */
#include "app/game/BattleShapes.h"

#include <vector>

#include "battle/BaseBoard.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/window/UiDraw.h"

namespace {

// An object gives at most one shape, tested in the order character, board, particles. The list is
// only appended to, not cleared here.
void CollectShapes(std::vector<window::stSceneShape>& listShapes) {
  engine::World().ForEachObject([&](engine::GameObject& object) {
    if (!object.ActiveInHierarchy() || !object.GetTransform()) return;
    const engine::Vector3 vPosition = object.GetTransform()->Position();
    if (const auto* pObserver = object.GetComponent<Observer_Component>(); pObserver && pObserver->Enabled()) {
      // A missing or destroyed character ends the object's turn, so its board or particles are not
      // tried either.
      const GameCharacter* pCharacter = pObserver->SELF_CHARACTER();
      if (!pCharacter || pCharacter->DESTROY_CHARACTER()) return;
      window::stSceneShape shape;
      // The arena's own side is the player's too.
      const bool bHero =
          pCharacter->TEAM_TYPE() == eTeamType::TEAM_1 || pCharacter->TEAM_TYPE() == eTeamType::ARENA_SELF;
      shape.m_eKind = bHero ? window::eShapeKind::Hero : window::eShapeKind::Monster;
      shape.m_vWorld = vPosition;
      // The player's side looks right and the enemies left; a mirrored figure turns round.
      const bool bMirrored = object.GetTransform()->LossyScale().x < 0;
      // True when exactly one of the two holds: a hero at scale x 1 faces right and at -1 left,
      // while a monster at -1 gives false != true and faces right.
      shape.m_bFacingRight = bHero != bMirrored;
      shape.m_fHpFraction = static_cast<float>(pCharacter->CHARACTER_FACTOR().CURRENT_HP_PER());
      listShapes.push_back(shape);
      return;
    }
    // Damage and miss boards float their text; the HP board is the figure's own bar here.
    if (const auto* pBoard = object.GetComponent<BaseBoard>(); pBoard && pBoard->Enabled()) {
      if (dynamic_cast<const HPBoard*>(pBoard)) return;
      const ui::Label* pLabel = object.GetComponentInChildren<ui::Label>();
      if (!pLabel || pLabel->Text().empty()) return;
      window::stSceneShape shape;
      shape.m_eKind = window::eShapeKind::Board;
      shape.m_vWorld = vPosition;
      shape.m_strText = pLabel->Text();
      shape.m_color = pLabel->GetColor();
      listShapes.push_back(shape);
      return;
    }
    if (const auto* pParticles = object.GetComponent<render::ParticleSystem>(); pParticles && pParticles->IsPlaying()) {
      window::stSceneShape shape;
      shape.m_eKind = window::eShapeKind::Effect;
      shape.m_vWorld = vPosition;
      shape.m_color = {1, 0.85f, 0.3f, 0.9f};
      listShapes.push_back(shape);
    }
  });
}

}  // namespace

void RegisterBattleShapes() { window::SetSceneShapeSource(&CollectShapes); }
