/*
 * Draws guild emblems, finds the player's own guild records, and fills reward lists from pooled
 * rows. An emblem is drawn by looking up its frame, symbol and colour rows, then sending both
 * images through one helper with the same tint. Reward rows belong to the caller's list between
 * ShowRewardRows and ReleaseRewardRows, so the same list must be passed each time for the old rows
 * to return to the pool.
 */
#include "screens/guild/GuildEmblem.h"

#include <string>

#include "core/GameObjectPoolManager.h"
#include "core/VornaTimeManager.h"
#include "core/ui/UIManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"
#include "guild/GuildInstanceData.h"
#include "guild/GuildTemplateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/UI_Reward_Wealth_GridItem.h"

namespace guild_screen {

namespace {

// An empty icon name sets a null sprite instead of returning early, so an image used for another
// guild before does not keep that guild's picture.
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
  // Without the template manager the three rows keep their default values, and both images are
  // still redrawn from those.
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

// The cast gives null when the stored record is of another type, so callers need just one null
// check for no manager, no user and no usable record.
const GuildMemberInstanceData* OwnMember() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? dynamic_cast<const GuildMemberInstanceData*>(pSelf->GetMyGuildMemberData()) : nullptr;
}

const GuildInstanceData* OwnGuild() {
  const UserData* pSelf = UserManager::HasInstance() ? UserManager::Instance()->GetSelf() : nullptr;
  return pSelf ? dynamic_cast<const GuildInstanceData*>(pSelf->GetMyGuildData()) : nullptr;
}

int64_t ServerNow() { return VornaTimeManager::HasInstance() ? VornaTimeManager::Instance()->CURRENT_TICKS() : 0; }

void ReleaseRewardRows(RewardRowList& listRow) {
  if (GameObjectPoolManager::HasInstance()) {
    // A handle whose row has since been destroyed gives null and is skipped. The list is cleared
    // either way, so a row is not released twice through it.
    for (const auto& hRow : listRow) {
      if (UI_Reward_Wealth_GridItem* pRow = hRow.Get())
        GameObjectPoolManager::Instance()->ReleasePoolData(pRow->SelfObject());
    }
  }
  listRow.clear();
}

void ShowRewardRows(const json::NodePtr& arrReward, engine::Prefab* pTemplate, engine::GameObject* pParent,
                    RewardRowList& listRow) {
  // Releasing comes before the argument checks, so a missing or malformed reward list leaves an
  // empty display rather than the previous answer's rows.
  ReleaseRewardRows(listRow);
  if (!arrReward || !arrReward->IsArray() || !pTemplate || !pParent) return;
  for (const json::NodePtr& entry : arrReward->Elements()) {
    // Bad entries are skipped, not counted: an object, a number and another object give two rows,
    // in that order.
    if (!entry || !entry->IsObject()) continue;
    const stItemPackageInstance reward = stItemPackageInstance::Parse(entry);
    engine::GameObject* pObject = GameObjectPoolManager::Instance()->GetPoolData(pTemplate, true);
    auto* pRow = pObject ? pObject->GetComponent<UI_Reward_Wealth_GridItem>() : nullptr;
    if (!pRow) continue;
    pObject->GetTransform()->SetParent(pParent->GetTransform(), false);
    pRow->Refresh(ItemTemplateManager::Instance()->GetItemTemplate(reward.DATA_KEY()), reward.COUNT());
    listRow.emplace_back(pRow);
  }
}

}  // namespace guild_screen
