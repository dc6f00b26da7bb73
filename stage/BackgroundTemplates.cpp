/*
 * Registers two scene-template builders for each background tile: a layer with a sprite and a move
 * component, and the tile itself with a background event, a culling sprite and its layer. The
 * layer is registered first and is looked up by name when a tile is built.
 */
#include "stage/BackgroundTemplates.h"

#include <array>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"
#include "stage/BackgroundEvent.h"

namespace {

struct stBackgroundTile {
  const char* m_szTile;
  const char* m_szLayer;
  // Width and height of the tile's sprite in world units.
  float m_fWidth;
  float m_fHeight;
  // The samurai skill's backdrop drifts with the camera itself.
  bool m_bMoves;
};

constexpr std::array<stBackgroundTile, 6> kTiles = {{
    {"Pf_Bg_Forest", "Pf_Bg_Forest_Layer", 20.48f, 10.8f, false},
    {"Pf_Bg_Warp", "Pf_Bg_Warp_Layer", 20.48f, 10.8f, false},
    {"Pf_Bg_Samurai_Skill", "Pf_Bg_Samurai_Skill_Layer", 20.48f, 10.8f, true},
    {"Pf_Bg_Samurai_Moon", "Pf_Bg_Samurai_Moon_Layer", 4.0f, 4.0f, false},
    {"Pf_Bg_Pvp_1", "Pf_Bg_Pvp_1_Layer", 20.48f, 10.8f, false},
    {"Pf_Bg_Battle_Soul_1", "Pf_Bg_Battle_Soul_1_Layer", 20.48f, 10.8f, false},
}};

}  // namespace

void RegisterBackgroundTemplates() {
  for (const stBackgroundTile& tile : kTiles) {
    const std::string strLayer = tile.m_szLayer;
    const float fWidth = tile.m_fWidth;
    const float fHeight = tile.m_fHeight;
    assets::AssetRegistry::RegisterBuiltIn({strLayer, assets::eAssetType::Template});
    assets::AssetRegistry::RegisterTemplate(strLayer, [fWidth, fHeight](engine::GameObject& root) {
      root.AddComponent<render::SpriteRenderer>()->SetSize({fWidth, fHeight});
      root.AddComponent<BackgroundMoveEvent>();
    });
    // The builders capture copies, since strLayer ends with this loop pass while the registry may
    // run them later.
    const bool bMoves = tile.m_bMoves;
    assets::AssetRegistry::RegisterTemplate(
        tile.m_szTile, [strLayer, fWidth, fHeight, bMoves](engine::GameObject& root) {
          auto* pEvent = root.AddComponent<BackgroundEvent>();
          // The culling object is a child of the tile and gets the same size as the layer's
          // sprite.
          engine::GameObject* pCulling = engine::GameObject::Create("Culling", root.GetTransform());
          pCulling->AddComponent<render::SpriteRenderer>()->SetSize({fWidth, fHeight});
          pEvent->CULLING_CHECK_OBJECT(pCulling);
          pEvent->AddPrefabBackground(assets::Resources::LoadTemplate(strLayer));
          // Puts a move component on the tile's root in addition to the one its layer has; of the
          // rows above, just Pf_Bg_Samurai_Skill asks for it.
          if (bMoves) root.AddComponent<BackgroundMoveEvent>();
        });
  }
}
