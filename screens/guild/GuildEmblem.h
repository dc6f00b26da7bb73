#pragma once
// Every guild screen draws an emblem the same way: the rows, the make page's preview and the
// guild popups. Kept in one place so a missing row looks the same everywhere.

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace guild_screen {

// The frame image shows the frame row's icon, the symbol image the symbol row's; both are tinted
// with the colour row's colour. An index without a row draws no sprite, and a missing colour row
// tints black.
void DrawGuildEmblem(const engine::Handle<ui::Image>& hFrame, const engine::Handle<ui::Image>& hSymbol,
                     int32_t nFrameIndex, int32_t nSymbolIndex, int32_t nColorIndex);

}  // namespace guild_screen
