#pragma once
// What applying answers on the client needs of the folders above the server: the live characters
// that follow the owned records (owned items, characters, skills, the dark mage's level) and the
// community features' records, which only the client keeps. The game's wiring registers one
// implementation; while none is registered the records still change and nothing else happens.

#include "core/PacketTypes.h"
#include "core/RegisteredInterface.h"
#include "platform/json/Json.h"

class BaseInstanceData;
class CharacterInstanceData;
class ItemInstanceData;
class UserData;

class IClientAnswerLinks {
 public:
  virtual ~IClientAnswerLinks() = default;

  // An item record of the answer, new or re-read, is owned by the characters its template names.
  virtual void RegisterHaveItem(const UserData& self, const ItemInstanceData& item) = 0;
  // Called before the record is dropped: nothing may keep pointing at it.
  virtual void ForgetHaveItem(const ItemInstanceData& item) = 0;

  // A character record after it was read: a new one gets its live character, every one is
  // refreshed, and a raised rank refreshes the looks of its scene characters.
  virtual void ApplyCharacter(const UserData& self, CharacterInstanceData& record, bool bNew, bool bRankChanged) = 0;
  // Called before the record is dropped.
  virtual void ForgetCharacter(const CharacterInstanceData& record) = 0;

  // A skill record after it was read: a new one reaches the live characters, a passive one puts
  // its buff on its character.
  virtual void ApplySkill(const UserData& self, BaseInstanceData& skill, bool bNew) = 0;
  // Called before the record is dropped.
  virtual void ForgetSkill(const BaseInstanceData& skill) = 0;

  // The stage records changed: the live dark mage takes the player's dark-mage level.
  virtual void ApplyStage(const UserData& self) = 0;

  // A section written by the community server, taken whole; null when it is not an object.
  virtual void ReadCommunitySection(ePacketMessageType eType, ePacketBodyType eSection, const json::NodePtr& section,
                                    UserData& self) = 0;
};
using ClientAnswerLinks = RegisteredInterface<IClientAnswerLinks>;
