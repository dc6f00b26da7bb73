/*
 * Answers the two mailbox requests, receiving one mail or all that qualify. Each request is a
 * Check, which reads the user and refuses without changing anything, followed by an Apply, which
 * pays through ServerGrants and edits the change set. Apply relies on what Check established, so a
 * new refusal belongs in Check and a new reward kind needs matching cases in CheckReward,
 * PayReward and NeedsOwnReceipt. A received mail is marked and then removed, and its reward must
 * be read before that removal.
 */
#include "missions/PostBoxPacketHandlers.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/BaseItemTemplate.h"
#include "data/CharacterInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "data/RewardPackageManager.h"
#include "missions/PostBoxInstanceManager.h"
#include "server/BaseDataBase.h"
#include "server/ServerDataSet.h"
#include "server/ServerGrants.h"
#include "server/VirtualServerBodyMaker.h"

namespace {

using Body = ePacketBodyType;

// Halves go to the even neighbour, as every rounding of the game does.
double WholeCount(double dCount) { return std::nearbyint(dCount); }

// A mail with no key or a count of 0 or less is a plain message: it passes CheckReward, PayReward
// leaves it unpaid, and it is still marked and removed when received.
bool HasReward(const PostBoxInstanceData& mail) { return !mail.REWARD_TKEY().empty() && mail.REWARD_COUNT() > 0; }

ePostRewardType RewardType(const PostBoxInstanceData& mail) { return static_cast<ePostRewardType>(mail.REWARD_TYPE()); }

// With no content link there are 0 free places, so a mail of one or more whole tombs is refused
// rather than paid.
int32_t FreeTombPlaces(const BaseDataBase& user) {
  const IGrantContent* pContent = GrantContent::Get();
  return pContent ? pContent->GetTombRestCount(user) : 0;
}

std::string Reason(const PostBoxInstanceData& mail) { return "PostBox: " + mail.TITLE() + " - " + mail.DESC(); }

std::vector<std::string> HaveCharacters(BaseDataBase& user) {
  auto* pCharacters = user.GetManager<CharacterInstanceManager>();
  return pCharacters ? pCharacters->GetHaveCharacterTemplateList() : std::vector<std::string>();
}

// The refusal a mail's reward meets before anything is paid; SUCCESS when it can be paid (or
// pays nothing at all).
ePacketResult CheckReward(const BaseDataBase& user, const PostBoxInstanceData& mail) {
  if (!HasReward(mail)) return ePacketResult::SUCCESS;
  switch (RewardType(mail)) {
    case ePostRewardType::SHOP: {
      // Without the shop's grant the product could not be paid: the mail waits for it.
      const IGrantShopProduct* pShop = GrantShopProduct::Get();
      return pShop ? pShop->CheckProduct(user, mail.REWARD_TKEY()) : ePacketResult::UNKNOWN_SHOP_ITEM;
    }
    case ePostRewardType::TOMB:
      // The rounded count is what gets paid, so it is also what must fit. With 3 places free, 2.5
      // rounds to 2 and passes, while 3.5 rounds to 4 and is refused.
      return FreeTombPlaces(user) < WholeCount(mail.REWARD_COUNT()) ? ePacketResult::TOMB_STORAGE_NOT_REST
                                                                    : ePacketResult::SUCCESS;
    case ePostRewardType::ITEM: {
      const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(mail.REWARD_TKEY());
      // An item key the table lacks is not refused: PayReward stops at the same lookup, so the
      // mail can still be cleared, with nothing paid.
      if (!pTemplate) return ePacketResult::SUCCESS;
      // A box that names no package would be opened into nothing.
      if (pTemplate->ITEM_TYPE() == eItemType::ITEM_TYPE_RANDOM_ITEM &&
          !RewardPackageManager::Instance()->GetItemPackageTemplate(pTemplate->PACKAGE_NAME())) {
        return ePacketResult::ITEM_PACKAGE_EMPTY;
      }
      return ServerGrants::CheckProductItem(*pTemplate);
    }
  }
  return ePacketResult::SUCCESS;
}

// The count can round down to nothing: 0.5 becomes 0 and no tomb is made, which is why it is
// tested again after HasReward. The null list means these tombs do not appear in the receipt's
// reward array.
void PayTombs(ServerGrants& grants, const PostBoxInstanceData& mail) {
  const double dTombs = WholeCount(mail.REWARD_COUNT());
  if (dTombs > 0)
    grants._CalcTombPackage({eItemPackageType::E_ITEM_PACKAGE_TOMB, mail.REWARD_TKEY(), dTombs}, nullptr, true, true);
}

// A box mail: the box's package drawn once per whole box, each drawn tomb and item paid and
// listed.
void OpenBoxes(PacketChangeSet& changes, ServerGrants& grants, const BaseItemTemplate& box, double dCount,
               const json::NodePtr& listReward) {
  ItemPackageTemplate* pPackage = RewardPackageManager::Instance()->GetItemPackageTemplate(box.PACKAGE_NAME());
  // Only whole boxes are opened, by the same rounding as tombs: 2.5 opens 2 and 0.5 opens none.
  const double dBoxes = WholeCount(dCount);
  if (!pPackage || !(dBoxes <= ServerGrants::kMaxRepeat)) return;
  BaseDataBase& user = changes.USER();
  // Taken once before the first draw, so every box of this mail is drawn against the same list of
  // characters.
  const std::vector<std::string> listHave = HaveCharacters(user);
  for (int32_t n = 0; n < dBoxes; ++n) {
    for (const stItemPackageInstance& drawn : pPackage->GetPackageInstance(box.PACKAGE_COUNT(), user.GetAccountLevel(),
                                                                           &listHave, box.PACKAGE_LOOP_COUNT())) {
      if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_TOMB) {
        grants._CalcTombPackage(drawn, listReward, true, false);
      } else if (drawn.ITEM_PACKAGE_TYPE == eItemPackageType::E_ITEM_PACKAGE_ITEM) {
        grants._CalcItemPackage(drawn, listReward, &listHave, true, false);
      }
    }
  }
  // Mission progress is an optional link; without it the boxes are still paid.
  if (IGrantMissionProgress* pMissions = GrantMissionProgress::Get())
    pMissions->ApplyItemGroupUse(changes, box.GROUP(), 1);
}

// Pays the mail's reward (checked by CheckReward), listing what the answer shows in listReward.
void PayReward(PacketChangeSet& changes, const PostBoxInstanceData& mail, const json::NodePtr& listReward) {
  // Settles the plain message first, so the code below can count on a key and a count above 0.
  // Shop and tomb mails finish inside the first switch; an item mail breaks out of it to be sorted
  // by its template's type.
  if (!HasReward(mail)) return;
  ServerGrants grants(changes);
  const std::string& strKey = mail.REWARD_TKEY();
  const double dCount = mail.REWARD_COUNT();
  switch (RewardType(mail)) {
    case ePostRewardType::SHOP:
      if (IGrantShopProduct* pShop = GrantShopProduct::Get()) {
        pShop->CountProduct(changes, strKey);
        pShop->GrantProduct(changes, strKey, "PostShopRecv: ", listReward);
      }
      return;
    case ePostRewardType::TOMB:
      PayTombs(grants, mail);
      return;
    case ePostRewardType::ITEM:
      break;
  }
  const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(strKey);
  if (!pTemplate) return;
  switch (pTemplate->ITEM_TYPE()) {
    case eItemType::ITEM_TYPE_RANDOM_ITEM:
      OpenBoxes(changes, grants, *pTemplate, dCount, listReward);
      return;
    case eItemType::ITEM_TYPE_AUTO:
    case eItemType::ITEM_TYPE_SPEED: {
      // Each begun item counts whole: 1.5 items run twice.
      stItemPackageInstance lastDrawn;
      // An entry is added only when the run succeeded and left a drawn key; otherwise the receipt
      // lists nothing for this mail.
      if (grants._ApplyProductTimes(*pTemplate, std::ceil(dCount), lastDrawn) && !lastDrawn.DATA_KEY().empty())
        listReward->Add(lastDrawn.ToDictionary(dCount * lastDrawn.COUNT()));
      return;
    }
    default:
      // Ordinary items are added with the count as it stands, fractions included, and are not put
      // in listReward; the item section carries them.
      grants._IncreaseItemCount(strKey, dCount, Reason(mail));
      return;
  }
}

// The receipt answers the item, mission, mail and tomb sections, in that order, also when
// nothing was paid.
PostBoxInstanceManager* EditMailSections(PacketChangeSet& changes) {
  changes.Edit(Body::ITEM_UPDATE);
  changes.Edit(Body::MISSION_UPDATE);
  // The typed edit returns the mailbox that belongs to this change set. Both handlers must take
  // their mails from it, and it can be null for a user without a mailbox.
  auto* pMailbox = changes.Edit<PostBoxInstanceManager>(Body::POSTBOX_UPDATE);
  changes.Edit(Body::TOMB_UPDATE);
  return pMailbox;
}

// POST_BOX_RECV: the mail of id LONG_DATA_1, its reward listed in ARRAY_DATA_1.
struct stPostBoxRecv {
  // The plan carries the id and not a pointer, because Apply looks the mail up again in the
  // manager that the change set hands out.
  struct stPlan {
    int64_t m_lUniqueID = 0;
  };
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    const VornaTimeManager* pTime = VornaTimeManager::Instance();
    // The clock is tested first because the expiry test below compares against its current ticks.
    if (!pTime->IsValidTime()) return ePacketResult::NETWORK_DISCONNECTED;
    const auto* pMailbox = request.m_User.GetManager<PostBoxInstanceManager>();
    plan.m_lUniqueID = request.m_Data.GetLong(Body::LONG_DATA_1);
    const PostBoxInstanceData* pMail = pMailbox ? pMailbox->GetInstanceData(plan.m_lUniqueID) : nullptr;
    if (!pMail) return ePacketResult::UNKNOWN_POSTBOX;
    if (pMail->RECV_COMPLETE()) return ePacketResult::ALREADY_RECV_POSTBOX;
    // The comparison is strict: a mail due at 500 can still be received at tick 500 and is refused
    // from 501 on.
    if (pMail->DATE_TO_DELETE() < pTime->CURRENT_TICKS()) return ePacketResult::EXPIRATION_DATE;
    return CheckReward(request.m_User, *pMail);
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)request;
    // No null tests are needed here: Check has already found both the mailbox and the mail for
    // this id.
    PostBoxInstanceManager* pMailbox = EditMailSections(changes);
    PostBoxInstanceData* pMail = pMailbox->GetInstanceData(plan.m_lUniqueID);
    const json::NodePtr listReward = json::Node::MakeArray();
    // Paying has to come before the removal below, since the mailbox owns the mail and pMail
    // dangles once it is removed.
    PayReward(changes, *pMail, listReward);
    pMail->RECV_COMPLETE(true);
    pMailbox->RemoveInstanceData(plan.m_lUniqueID);
    // With nothing to list, the answer gets no reward array at all, not an empty one.
    if (listReward->Size() > 0)
      VirtualServerBodyMaker::SetArrayData1(changes.EXTRA(), ServerGrants::_MergePackageInstance(listReward));
  }
};

// Whether receive-all leaves the mail for a receipt of its own: products, boxes and speed or
// automatic items, and tombs that no longer fit.
bool NeedsOwnReceipt(const BaseDataBase& user, const PostBoxInstanceData& mail) {
  // Receive-all writes no reward array, so mails whose result has to be drawn or granted as a
  // product are left for the single request, which can list it.
  if (!HasReward(mail)) return false;
  switch (RewardType(mail)) {
    case ePostRewardType::SHOP:
      return true;
    case ePostRewardType::TOMB:
      // Mirrors the test in CheckReward: with 3 places free, 3 tombs are taken along and 4 stay in
      // the mailbox.
      return WholeCount(mail.REWARD_COUNT()) > FreeTombPlaces(user);
    case ePostRewardType::ITEM: {
      const BaseItemTemplate* pTemplate = ItemTemplateManager::Instance()->GetItemTemplate(mail.REWARD_TKEY());
      if (!pTemplate) return false;
      const eItemType eKind = pTemplate->ITEM_TYPE();
      return eKind == eItemType::ITEM_TYPE_RANDOM_ITEM || eKind == eItemType::ITEM_TYPE_SPEED ||
             eKind == eItemType::ITEM_TYPE_AUTO;
    }
  }
  return false;
}

// POST_BOX_ALL_RECV: every mail in table order that needs no receipt of its own.
struct stPostBoxAllRecv {
  struct stPlan {};
  [[nodiscard]] static ePacketResult Check(const stPacketRequest& request, stPlan& plan) {
    (void)request;
    (void)plan;
    // Only the clock can refuse this request. Which mails qualify is decided in Apply, so an empty
    // mailbox still succeeds.
    return VornaTimeManager::Instance()->IsValidTime() ? ePacketResult::SUCCESS : ePacketResult::NETWORK_DISCONNECTED;
  }
  static void Apply(const stPacketRequest& request, const stPlan& plan, PacketChangeSet& changes) {
    (void)plan;
    PostBoxInstanceManager* pMailbox = EditMailSections(changes);
    // Unlike the single request, Check has not looked for a mailbox, so a user without one ends
    // here.
    if (!pMailbox) return;
    const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
    ServerGrants grants(changes);
    std::vector<int64_t> listReceived;
    for (const auto& [lUniqueID, pMail] : pMailbox->DIC_POSTBOX_INSTANCE_DATA()) {
      // The question is put mail by mail, after the earlier ones were paid, and not once up front.
      // A skipped mail is left unmarked and stays in the mailbox.
      if (pMail->RECV_COMPLETE() || pMail->DATE_TO_DELETE() < lNow || NeedsOwnReceipt(request.m_User, *pMail)) continue;
      if (HasReward(*pMail)) {
        // Only tombs and items can get this far, as products were skipped above. The template
        // lookup keeps a key the table lacks from being added as an item; such a mail is received
        // unpaid.
        if (RewardType(*pMail) == ePostRewardType::TOMB) {
          PayTombs(grants, *pMail);
        } else if (RewardType(*pMail) == ePostRewardType::ITEM &&
                   ItemTemplateManager::Instance()->GetItemTemplate(pMail->REWARD_TKEY())) {
          grants._IncreaseItemCount(pMail->REWARD_TKEY(), pMail->REWARD_COUNT(), Reason(*pMail));
        }
      }
      pMail->RECV_COMPLETE(true);
      listReceived.push_back(lUniqueID);
    }
    // Removal waits until the walk is over, because it changes the dictionary the loop above
    // iterates.
    for (const int64_t lUniqueID : listReceived) pMailbox->RemoveInstanceData(lUniqueID);
  }
};

}  // namespace

const std::vector<stPacketHandlerEntry>& GetPostBoxPacketHandlers() {
  // Built on the first call and kept for the program's lifetime, so the returned reference stays
  // valid.
  static const std::vector<stPacketHandlerEntry> s_listEntry = {
      {ePacketMessageType::POST_BOX_RECV, MakePacketHandler<stPostBoxRecv>()},
      {ePacketMessageType::POST_BOX_ALL_RECV, MakePacketHandler<stPostBoxAllRecv>()},
  };
  return s_listEntry;
}
