#include "screens/guild/GuildEmblem.h"

#include <string>

#include "core/ui/UIManager.h"
#include "guild/GuildTemplateManager.h"

namespace guild_screen {

namespace {

void DrawEmblemPart(const engine::Handle<ui::Image>& hImage, const std::string& strIcon, engine::Color color) {
  ui::Image* pImage = hImage.Get();
  if (!pImage) return;
  pImage->SetSprite(UIManager::HasInstance() && !strIcon.empty() ? UIManager::Instance()->GetIconSprite(strIcon)
                                                                 : nullptr);
  pImage->SetColor(color);
}

}  // namespace

void DrawGuildEmblem(const engine::Handle<ui::Image>& hFrame, const engine::Handle<ui::Image>& hSymbol,
                     int32_t nFrameIndex, int32_t nSymbolIndex, int32_t nColorIndex) {
  stGuildFrameIndex frame;
  stGuildSymbolIndex symbol;
  stGuildColorIndex colour;
  if (GuildTemplateManager::HasInstance()) {
    const GuildTemplateManager* pTemplates = GuildTemplateManager::Instance();
    frame = pTemplates->GetGuildFrameIndex(nFrameIndex);
    symbol = pTemplates->GetGuildSymbolIndex(nSymbolIndex);
    colour = pTemplates->GetGuildColorIndex(nColorIndex);
  }
  const engine::Color tint = colour.GetColor();
  DrawEmblemPart(hFrame, frame.BACK_ICON, tint);
  DrawEmblemPart(hSymbol, symbol.SYMBOL_ICON, tint);
}

}  // namespace guild_screen
