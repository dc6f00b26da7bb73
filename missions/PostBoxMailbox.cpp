/*
 * Turns a grant into a new mail in the mailbox manager opened under POSTBOX_UPDATE, and answers
 * with the mail's store form, or null when no mail was added.
 */
#include "missions/PostBoxMailbox.h"

#include "missions/PostBoxInstanceManager.h"
#include "server/PacketHandler.h"

json::NodePtr PostBoxMailbox::AddPostBox(PacketChangeSet& changes, const stPostBoxMail& mail) {
  auto* pPostBox = changes.Edit<PostBoxInstanceManager>(ePacketBodyType::POSTBOX_UPDATE);
  if (!pPostBox) return nullptr;
  const PostBoxInstanceData* pMail =
      pPostBox->AddInstanceData(mail.TITLE, mail.DESC, static_cast<int32_t>(mail.REWARD_TYPE), mail.REWARD_TKEY,
                                mail.REWARD_COUNT, mail.DELETE_TICKS);
  return pMail ? pMail->ToDictionary() : nullptr;
}
