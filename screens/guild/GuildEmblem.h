#pragma once
// Every guild screen draws an emblem the same way: the rows, the make page's preview and the
// guild popups. Kept in one place so a missing row looks the same everywhere, with the other
// looks-ups every guild screen makes of the player's own guild.

#include <cstdint>
#include <vector>

#include "guild/GuildMemberInstanceData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/json/Json.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class GuildInstanceData;
class UI_Reward_Wealth_GridItem;

namespace guild_screen {

// The frame image shows the frame row's icon, the symbol image the symbol row's; both are tinted
// with the colour row's colour. An index without a row draws no sprite, and a missing colour row
// tints black.
void DrawGuildEmblem(const engine::Handle<ui::Image>& hFrame, const engine::Handle<ui::Image>& hSymbol,
                     int32_t nFrameIndex, int32_t nSymbolIndex, int32_t nColorIndex);

// The player's own guild member record, and the guild it shows the player in (null without).
const GuildMemberInstanceData* OwnMember();
const GuildInstanceData* OwnGuild();

// The server clock's ticks; 0 before the clock exists.
int64_t ServerNow();

// The reward rows of a guild answer's reward list ({"TYPE", "TEMPLATE", "COUNT"} entries), in list
// order, taken from the pool under the parent; the rows shown before go back to the pool first.
using RewardRowList = std::vector<engine::Handle<UI_Reward_Wealth_GridItem>>;
void ReleaseRewardRows(RewardRowList& listRow);
void ShowRewardRows(const json::NodePtr& arrReward, engine::Prefab* pTemplate, engine::GameObject* pParent,
                    RewardRowList& listRow);

}  // namespace guild_screen
