// Character growth, equipment and the player's profile.

#include <utility>

#include "data/BaseInstanceData.h"
#include "server/ClientNetworkManager.h"
#include "server/ClientRequestBody.h"

using Msg = ePacketMessageType;

// The null test must come before UNIQUE_ID() is read. Only the id goes into the body and the
// pointer is not kept, so a pending request does not depend on the record staying alive. A null
// record drops the completion uncalled.
void ClientNetworkManager::SendCharacterLevelUP(const BaseInstanceData* pCharacter, int32_t nAddLevel,
                                                OnPacketComplete packetCompleteCB) {
  if (!pCharacter) return;
  _SendPacket(Msg::CHARACTER_LEVEL_UP, ClientRequestBody().Long1(pCharacter->UNIQUE_ID()).Int1(nAddLevel).BODY(),
              std::move(packetCompleteCB));
}

// The request needs both parts: Long1 picks the character and String1 the skill. If either is
// absent nothing is sent, and an earlier SKILL_LEVEL_UP completion stays pending.
void ClientNetworkManager::SendSkillLevelUP(const BaseInstanceData* pCharacter, const std::string& strSkillKey,
                                            int32_t nAddLevel, OnPacketComplete packetCompleteCB) {
  if (!pCharacter || strSkillKey.empty()) return;
  _SendPacket(Msg::SKILL_LEVEL_UP,
              ClientRequestBody().Long1(pCharacter->UNIQUE_ID()).String1(strSkillKey).Int1(nAddLevel).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendDeathEnhanceAndRankUp(const BaseInstanceData* pCharacter,
                                                     OnPacketComplete packetCompleteCB) {
  if (!pCharacter) return;
  _SendPacket(Msg::DEATH_ENHANCE_AND_RANKUP, ClientRequestBody().Long1(pCharacter->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

// Long1 is the character and Long2 the item. Both parameters have the same pointer type, so
// swapped arguments compile without complaint and send the ids in each other's slots.
void ClientNetworkManager::SendWeaponEquip(const BaseInstanceData* pCharacter, const BaseInstanceData* pItem,
                                           int32_t nStorageType, OnPacketComplete packetCompleteCB) {
  if (!pCharacter || !pItem) return;
  _SendPacket(Msg::WEAPON_EQUIP,
              ClientRequestBody().Long1(pCharacter->UNIQUE_ID()).Long2(pItem->UNIQUE_ID()).Int1(nStorageType).BODY(),
              std::move(packetCompleteCB));
}

// Here Long1 holds the item's id, while in the character sends it holds the character's. What a
// slot means depends on the message type, so a changed slot must be matched where that type is
// read.
void ClientNetworkManager::SendWeaponLevelup(const BaseInstanceData* pItem, int32_t nAddEnhance,
                                             OnPacketComplete packetCompleteCB) {
  if (!pItem) return;
  _SendPacket(Msg::WEAPON_LEVELUP, ClientRequestBody().Long1(pItem->UNIQUE_ID()).Int1(nAddEnhance).BODY(),
              std::move(packetCompleteCB));
}

void ClientNetworkManager::SendWeaponSuperUpgrade(const BaseInstanceData* pItem, OnPacketComplete packetCompleteCB) {
  if (!pItem) return;
  _SendPacket(Msg::WEAPON_SUPER_UPGRADE, ClientRequestBody().Long1(pItem->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

// The key comes first in the parameter list, but the slots go by kind: the key is in String1 and
// the character's id in Long1, as in SendSkillLevelUP.
void ClientNetworkManager::SendSoulStoneLevelUp(const std::string& strSoulStoneTKEY, const BaseInstanceData* pCharacter,
                                                OnPacketComplete packetCompleteCB) {
  if (strSoulStoneTKEY.empty() || !pCharacter) return;
  _SendPacket(Msg::SOUL_STONE_LEVELUP,
              ClientRequestBody().String1(strSoulStoneTKEY).Long1(pCharacter->UNIQUE_ID()).BODY(),
              std::move(packetCompleteCB));
}

// The artifact is named by its key instead of a record's id, so the caller needs no instance to
// send this.
void ClientNetworkManager::SendArtifactBuy(const std::string& strArtifactItemTKEY, OnPacketComplete packetCompleteCB) {
  if (strArtifactItemTKEY.empty()) return;
  _SendPacket(Msg::ARTIFACT_BUY, ClientRequestBody().String1(strArtifactItemTKEY).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendCharacterGet(const std::string& strCharTKEY, OnPacketComplete packetCompleteCB) {
  _SendPacket(Msg::CHARACTER_GET, ClientRequestBody().String1(strCharTKEY).BODY(), std::move(packetCompleteCB));
}

// Only the pet and the storage type go out; unlike SendWeaponEquip, no character is named.
void ClientNetworkManager::SendPetEquip(const BaseInstanceData* pPet, int32_t nStorageType,
                                        OnPacketComplete packetCompleteCB) {
  if (!pPet) return;
  _SendPacket(Msg::PET_EQUIP, ClientRequestBody().Long1(pPet->UNIQUE_ID()).Int1(nStorageType).BODY(),
              std::move(packetCompleteCB));
}

// Emptiness is the only thing tested here: a name made of spaces, or a very long one, is still
// sent. A caller learns the outcome from the ePacketResult passed to its completion.
void ClientNetworkManager::SendNickNameChange(const std::string& strNickName, OnPacketComplete packetCompleteCB) {
  if (strNickName.empty()) return;
  _SendPacket(Msg::NICK_NAME_CHANGE, ClientRequestBody().String1(strNickName).BODY(), std::move(packetCompleteCB));
}

void ClientNetworkManager::SendPortraitChange(const std::string& strPortraitItemTKEY,
                                              OnPacketComplete packetCompleteCB) {
  if (strPortraitItemTKEY.empty()) return;
  _SendPacket(Msg::PORTRAIT_CHANGE, ClientRequestBody().String1(strPortraitItemTKEY).BODY(),
              std::move(packetCompleteCB));
}
