/*
 * Supplies the battle scene's small objects in code. RegisterTemplates gives the asset registry a
 * factory for each template name, and BuildDieEffects fetches prefabs by those same names and
 * wires them into a CharacterDieEffectSet with its emitters as child objects.
 */
#include "battle/BattleSceneContent.h"

#include <string>

#include "battle/CharacterDieEffectSet.h"
#include "core/ui/UIManager.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/render/Renderers.h"

namespace battle_scene {

void RegisterTemplates() {
  // The factory runs on the root object handed to it, and the registry gets its own string copy of
  // the name.
  assets::AssetRegistry::RegisterTemplate(std::string(COIN_TEMPLATE), [](engine::GameObject& root) {
    root.AddComponent<engine::Rigidbody2D>();
    root.AddComponent<render::SpriteRenderer>()->SetSortingLayerName("Character");
    root.AddComponent<CoinFadeOut>();
  });
  assets::AssetRegistry::RegisterTemplate(std::string(SHADOW_TEMPLATE), [](engine::GameObject& root) {
    root.AddComponent<render::SpriteRenderer>()->SetSortingLayerName("Character");
  });
  assets::AssetRegistry::RegisterTemplate(std::string(BADGE_TEMPLATE), [](engine::GameObject& root) {
    root.AddComponent<render::SpriteRenderer>()->SetSortingLayerName("Character");
  });
}

void BuildDieEffects() {
  UIManager* pUI = UIManager::Instance();
  engine::Prefab* pCoin = pUI->GetUIPrefab(COIN_TEMPLATE);
  engine::GameObject* pRoot = engine::GameObject::Create("CharacterDieEffectSet");
  auto* pSet = pRoot->AddComponent<CharacterDieEffectSet>();
  pSet->m_CharacterShadow = pUI->GetUIPrefab(SHADOW_TEMPLATE);
  pSet->objPelluxEffect = pUI->GetUIPrefab(BADGE_TEMPLATE);
  // Each row ties an object name to the member of the set that will hold its emitter, so one loop
  // can build them all.
  struct stEmitter {
    const char* m_pName;
    engine::Handle<CoinEmitter> CharacterDieEffectSet::*m_pSlot;
    int32_t m_nCount;
  };
  const stEmitter arrEmitter[] = {
      {"CoinEmitter_1", &CharacterDieEffectSet::m_CoinEmitter_1, 3},
      {"CoinEmitter_2", &CharacterDieEffectSet::m_CoinEmitter_2, 6},
      {"CoinEmitter_3", &CharacterDieEffectSet::m_CoinEmitter_3, 12},
      {"CoinMimicEmitter", &CharacterDieEffectSet::m_CoinMimicEmitter, 8},
      {"BoneMimicEmitter", &CharacterDieEffectSet::m_BoneMimicEmitter, 8},
      // Event drops say their own count and template.
      {"EventEmitter", &CharacterDieEffectSet::m_EventEmitter, 0},
  };
  for (const stEmitter& emitter : arrEmitter) {
    // The emitter's object is a child of the set's root and so belongs to its hierarchy.
    auto* pEmitter = engine::GameObject::Create(emitter.m_pName, pRoot->GetTransform())->AddComponent<CoinEmitter>();
    pEmitter->m_prefabCoin = pCoin;
    pEmitter->COIN_COUNT(emitter.m_nCount);
    // Writes through the member pointer: the "CoinEmitter_2" row makes an emitter with count 6 and
    // stores it in m_CoinEmitter_2.
    pSet->*emitter.m_pSlot = pEmitter;
  }
}

}  // namespace battle_scene
