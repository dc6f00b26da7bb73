#pragma once
// What the local game server's grants reach in the missions folder: the store's mailbox and the
// drop event in force.

#include "server/GrantLinks.h"

class PostBoxMailbox final : public IGrantMailbox {
 public:
  // Null when the change set's user holds no mailbox.
  json::NodePtr AddPostBox(PacketChangeSet& changes, const stPostBoxMail& mail) override;
};

class GameEventDropEvent final : public IGrantDropEvent {
 public:
  bool GetCurrentDropEvent(stDropEvent& dropEvent) const override;
};
