/*
 * Builds the prefabs behind the floating boards and registers the two layer screens. Register
 * stores one builder callback per screen; the normal screen's callback makes a camera child, then
 * a BoardData child filled with one prefab per board type. Each prefab carries its own callback,
 * which adds the board component, and for HP and damage boards the child widgets, to the root it
 * is given. The arena screen gets a camera but no BoardData.
 */
#include "battle/BoardTemplates.h"

#include <string>

#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace board_templates {

namespace {

// BOARD_NONE and values outside the enum reach the null return, which MakeBoardTemplate uses as
// its validity test.
const char* TemplateName(eBoardType eType) {
  switch (eType) {
    case eBoardType::BOARD_SELF_HP:
      return "Pf_Board_Self_HP";
    case eBoardType::BOARD_ENEMY_HP:
      return "Pf_Board_Enemy_HP";
    case eBoardType::BOARD_SELF_DAMAGE:
      return "Pf_Board_Self_Damage";
    case eBoardType::BOARD_ENEMY_DAMAGE:
      return "Pf_Board_Enemy_Damage";
    case eBoardType::BOARD_SELF_CRITICAL:
      return "Pf_Board_Self_Critical";
    case eBoardType::BOARD_ENEMY_CRITICAL:
      return "Pf_Board_Enemy_Critical";
    case eBoardType::BOARD_MISS:
      return "Pf_Board_Miss";
    case eBoardType::BOARD_NONE:
      break;
  }
  return nullptr;
}

void BuildHP(engine::GameObject& root, eBoardType eType) {
  auto* pBoard = root.AddComponent<HPBoard>(eType);
  pBoard->m_DestroyTime = 0;
  pBoard->m_AttachBoard = true;
  pBoard->m_hpScroll = engine::GameObject::Create("HP", root.GetTransform())->AddComponent<ui::Scrollbar>();
  // The frame and the back plate show only once the character is hurt.
  for (const char* szName : {"Frame", "Back"}) {
    // Frame is appended before Back, so this list fixes their order in m_arrImage.
    auto* pImage = engine::GameObject::Create(szName, root.GetTransform())->AddComponent<ui::Image>();
    pImage->SetEnabled(false);
    pBoard->m_arrImage.emplace_back(pImage);
  }
}

void BuildDamage(engine::GameObject& root, eBoardType eType) {
  auto* pBoard = root.AddComponent<DamageBoard>(eType);
  pBoard->m_DestroyTime = kDamageLifetime;
  // A number stays where the hit landed.
  pBoard->m_AttachBoard = false;
  pBoard->m_DamageLabel = engine::GameObject::Create("Damage", root.GetTransform())->AddComponent<ui::Label>();
}

void BuildCamera(engine::GameObject& root) {
  engine::GameObject* pCamera = engine::GameObject::Create("BoardCamera", root.GetTransform());
  pCamera->AddComponent<render::Camera>();
  pCamera->AddComponent<render::OrthographicLens>();
}

}  // namespace

std::unique_ptr<engine::Prefab> MakeBoardTemplate(eBoardType eType) {
  const char* szName = TemplateName(eType);
  if (!szName) return nullptr;
  // The type is captured by value, so the callback does not depend on this call's parameter still
  // existing.
  return std::make_unique<engine::Prefab>(szName, [eType](engine::GameObject& root) {
    switch (eType) {
      case eBoardType::BOARD_SELF_HP:
      case eBoardType::BOARD_ENEMY_HP:
        BuildHP(root, eType);
        break;
      case eBoardType::BOARD_MISS: {
        auto* pBoard = root.AddComponent<MissBoard>();
        pBoard->m_DestroyTime = kMissLifetime;
        pBoard->m_AttachBoard = false;
        break;
      }
      // Types without a name were rejected above, so this case serves the self and enemy damage
      // and critical boards.
      default:
        BuildDamage(root, eType);
        break;
    }
  });
}

void Register() {
  assets::AssetRegistry::RegisterTemplate("Pf_Ui_BoardManager", [](engine::GameObject& root) {
    BuildCamera(root);
    auto* pData = engine::GameObject::Create("BoardData", root.GetTransform())->AddComponent<BoardData>();
    // Walks the types by number, so a board type numbered outside 1 to 7 would get no template
    // here.
    for (int nType = 1; nType <= 7; ++nType) {
      const auto eType = static_cast<eBoardType>(nType);
      pData->SetTemplate(eType, MakeBoardTemplate(eType));
    }
  });
  assets::AssetRegistry::RegisterTemplate("Pf_Ui_ArenaBoardManager",
                                          [](engine::GameObject& root) { BuildCamera(root); });
}

}  // namespace board_templates
