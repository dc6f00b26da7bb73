#pragma once
// What the local game server's grants reach in the missions folder: the store's mailbox, the
// drop event in force and the unlock test of mission conditions.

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

class MissionTableCondition final : public IGrantMissionCondition {
 public:
  bool HasMissionCondition(const std::string& strKey) const override;
  bool IsMissionConditionComplete(const BaseDataBase& user, const std::string& strKey) const override;
};
