#pragma once
// What the client's answers do to the live battle and to the community records: owned items and
// characters become the TEAM_1 runtime characters' stats, skills reach them, the dark mage
// follows the campaign, and the arena and guild records follow the community server.

#include "server/ClientAnswerLinks.h"

class ItemInstanceData;
class Observer_Component;

class GameClientAnswerLinks : public IClientAnswerLinks {
 public:
  void RegisterHaveItem(const UserData& self, const ItemInstanceData& item) override;
  void ForgetHaveItem(const ItemInstanceData& item) override;
  void ApplyCharacter(const UserData& self, CharacterInstanceData& record, bool bNew, bool bRankChanged) override;
  void ForgetCharacter(const CharacterInstanceData& record) override;
  void ApplySkill(const UserData& self, BaseInstanceData& skill, bool bNew) override;
  void ForgetSkill(const BaseInstanceData& skill) override;
  void ApplyStage(const UserData& self) override;
  void ReadCommunitySection(ePacketMessageType eType, ePacketBodyType eSection, const json::NodePtr& section,
                            UserData& self) override;

 protected:
  // A scene character shows its record's new rank, in the costume it wears (null for none).
  virtual void _LookRefresh(Observer_Component& observer, const ItemInstanceData* pCostume);
  // The passive buff of a learned skill on its character.
  virtual void _AddPassiveBuff(const CharacterInstanceData& character, const BaseInstanceData& skill);

 private:
  // The six guild sections go to the guild model; the dark mage's guild artifacts follow the
  // player's membership.
  void _ReadGuildSection(ePacketMessageType eType, ePacketBodyType eSection, const json::NodePtr& section,
                         UserData& self);
};

// Registers the game's links of the client's answers.
void RegisterGameClientAnswerLinks();
