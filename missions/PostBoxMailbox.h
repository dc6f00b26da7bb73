#pragma once
// The mailbox the local game server's grants post into: the store's mailbox manager.

#include "server/GrantLinks.h"

class PostBoxMailbox final : public IGrantMailbox {
 public:
  // Null when the change set's user holds no mailbox.
  json::NodePtr AddPostBox(PacketChangeSet& changes, const stPostBoxMail& mail) override;
};
