// What the bars show of the player's records and the tables, which live above the screen layer.

#include "app/game/GameScreens.h"

#include "core/ui/UI_TopBar.h"
#include "data/InfoManager.h"
#include "data/ItemChargeManager.h"
#include "data/ItemInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/UserData.h"
#include "data/UserManager.h"

namespace {

// Looked up anew on each call, so the bar follows the current player. Null when there is no own
// player or it has no item manager.
const ItemInstanceManager* SelfItems() {
  const UserData* pSelf = UserManager::Instance()->GetSelf();
  return pSelf ? pSelf->GetManager<ItemInstanceManager>() : nullptr;
}

// Passes bFound through and leaves row untouched when it is false. The source's numbered fields
// become array slots counted from 0, so ITEM_TKEY_3 and ITEM_EVENT_3 land in index 2.
bool CopyContents(bool bFound, const stTopContents& source, stTopBarContents& row) {
  if (!bFound) return false;
  row.CONTENTS_TYPE = source.CONTENTS_TYPE;
  row.BACK_MODE = source.BACK_MODE;
  row.TITLE = source.TITLE;
  row.ICON = source.ICON;
  // Pointers let the loop reach the separate fields by index without copying the strings an extra
  // time.
  const std::string* arrKeys[4] = {&source.ITEM_TKEY_1, &source.ITEM_TKEY_2, &source.ITEM_TKEY_3, &source.ITEM_TKEY_4};
  const std::string* arrEvents[4] = {&source.ITEM_EVENT_1, &source.ITEM_EVENT_2, &source.ITEM_EVENT_3,
                                     &source.ITEM_EVENT_4};
  for (int i = 0; i < 4; ++i) {
    row.ITEM_TKEY[i] = *arrKeys[i];
    row.ITEM_EVENT[i] = *arrEvents[i];
  }
  return true;
}

}  // namespace

// Fills the bar's service table with lambdas that capture nothing and fetch their manager when
// called. No player has to be present at this point; each later call sees the data of that moment.
void InstallScreenServices() {
  UI_Top_Wealth_EventHandler::RegisterTemplate();
  // Must stay a reference: the assignments below have to reach the shared table, not a copy.
  stTopBarServices& bar = UI_Top_Wealth_EventHandler::_Services();
  bar.GetTopContents = [](std::string_view strType, stTopBarContents& row) {
    stTopContents source;
    // The lookup fills source while the arguments are evaluated. CopyContents takes source by
    // reference and reads it only in its body, so the order of the arguments does not matter.
    return CopyContents(InfoManager::Instance()->GetTopContents(strType, source), source, row);
  };
  bar.GetDefaultTopContents = [](stTopBarContents& row) {
    stTopContents source;
    return CopyContents(InfoManager::Instance()->GetDefaultTopContents(source), source, row);
  };
  bar.GetItemTemplate = [](const std::string& strKey, stTopBarItem& item) {
    const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
    if (!pTemplate) return false;
    item.TKEY = pTemplate->KEY();
    item.ITEM_TYPE = static_cast<int32_t>(pTemplate->ITEM_TYPE());
    item.ICON = pTemplate->ICON_NAME();
    return true;
  };
  bar.GetChargeInfo = [](const std::string& strKey, stTopBarCharge& charge) {
    const ItemChargeInfo* pInfo = ItemChargeManager::Instance()->GetChargeInfo(strKey);
    if (!pInfo) return false;
    charge.ITEM_TKEY = pInfo->ITEM_TKEY;
    // Two-way mapping: TIME becomes kChargeTime and any other charge type becomes kChargeDay, so a
    // new enum value would count as a day charge until it is handled here.
    charge.CHARGE_TYPE =
        pInfo->CHARGE_TYPE == eItemChargeType::TIME ? stTopBarCharge::kChargeTime : stTopBarCharge::kChargeDay;
    charge.CHARGE_TIME = pInfo->CHARGE_TIME;
    charge.MAX_COUNT = pInfo->MAX_COUNT;
    return true;
  };
  bar.GetItemCount = [](const std::string& strKey) {
    const ItemInstanceManager* pItems = SelfItems();
    // With no player or item manager the count reads 0.0, the same as owning none. GetItemRecord
    // below returns false instead, for callers that need to know whether a record exists.
    return pItems ? pItems->GetItemCount(strKey) : 0.0;
  };
  bar.GetItemRecord = [](const std::string& strKey, stTopBarItemRecord& record) {
    const ItemInstanceManager* pItems = SelfItems();
    const ItemInstanceData* pItem = pItems ? pItems->GetItem(strKey) : nullptr;
    if (!pItem) return false;
    record.COUNT = pItem->COUNT();
    record.LAST_CHARGE_TICKS = pItem->LAST_CHARGE_TICKS();
    return true;
  };
  bar.GetAccount = [](stTopBarAccount& account) {
    const UserData* pSelf = UserManager::Instance()->GetSelf();
    // Without an own player the account struct is left as it was passed in.
    if (!pSelf) return false;
    account.ACCOUNT_LEVEL = pSelf->GetAccountLevel();
    account.NICK_NAME = pSelf->USER_INSTANCE().NICK_NAME();
    account.SELECT_PORTRAIT_TKEY = pSelf->USER_INSTANCE().SELECT_PORTRAIT_TKEY();
    return true;
  };
}
