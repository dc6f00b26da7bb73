#pragma once
// The local game server's writer of answers: the outcome, one section per feature whose records
// changed, and free data slots. Section writers consume the records' MODIFIER flags and the
// managers' pending deletions for the client, so every body they write must reach the client.
// The store's FRESH_DATA flags are never touched here.

#include <cstdint>
#include <string>
#include <vector>

#include "core/PacketTypes.h"
#include "data/InstanceTypes.h"
#include "platform/json/Json.h"

class BaseInstanceData;
class BaseInstanceManager;
class UserData;

class VirtualServerBodyMaker {
 public:
  VirtualServerBodyMaker() = delete;

  // What a section carries under "MANAGER".
  enum class eManagerForm : int { NONE = 0, ALWAYS = 1, WHEN_MODIFIED = 2 };
  struct stSectionInfo {
    ePacketBodyType m_eSection;
    eInstanceManagerType m_eManager;
    eManagerForm m_eManagerForm;
  };
  // The 24 record sections in body-type order.
  static const std::vector<stSectionInfo>& GetSectionList();

  static void SetResult(const json::NodePtr& body, ePacketResult eResult);
  static void SetChangeAccount(const json::NodePtr& body, const UserData* pUser);

  // Each writes its section (nothing without a user or without that manager). With
  // bModifierCheck only records whose MODIFIER is set are sent; without it, every record.
  static void SetChangeItem(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeCharacter(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeSkill(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeTeam(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeStageInfo(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeMission(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangePostBox(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeWraith(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeSpeed(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeAltar(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeInfoData(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeTomb(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeShop(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeDailyPass(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeAuto(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeRefinery(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeSecretShop(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeAttend(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangePetIncubator(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeBattleSoul(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeQuiz(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeWraithTower(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeExchange(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  static void SetChangeDailyDungeon(const json::NodePtr& body, UserData* pUser, bool bModifierCheck);
  // Any record section by its body key; false for a key that is not one.
  static bool SetChangeSection(const json::NodePtr& body, ePacketBodyType eSection, UserData* pUser,
                               bool bModifierCheck);

  // The manager a record section is written from; null for a key that is no record section or a
  // user without that manager.
  static BaseInstanceManager* FindSectionManager(const UserData& user, ePacketBodyType eSection);
  // A record section with exactly the given records (each loses MODIFIER), the manager part as
  // the section carries it and the pending deletions; false for a key that is no record section.
  static bool SetChangeRecords(const json::NodePtr& body, ePacketBodyType eSection, BaseInstanceManager& manager,
                               const std::vector<BaseInstanceData*>& listData);

  // Adds one list's records to a section's "UPDATE" object; the mission manager's lists go
  // through here one after another.
  static void _MissionChangeCheck(const json::NodePtr& dicUpdate, const BaseInstanceManager& manager,
                                  const std::vector<BaseInstanceData*>& listData, bool bModifierCheck);

  // Written only when the object or array holds something.
  static void SetDictionaryData1(const json::NodePtr& body, const json::NodePtr& dicValue);
  static void SetDictionaryData2(const json::NodePtr& body, const json::NodePtr& dicValue);
  static void SetArrayData1(const json::NodePtr& body, const json::NodePtr& arrValue);
  static void SetArrayData2(const json::NodePtr& body, const json::NodePtr& arrValue);
  static void SetArrayData3(const json::NodePtr& body, const json::NodePtr& arrValue);
  // Always written, also 0 or empty, as bare values.
  static void SetTempInt1(const json::NodePtr& body, int32_t nValue);
  static void SetTempInt2(const json::NodePtr& body, int32_t nValue);
  static void SetTempDouble1(const json::NodePtr& body, double dValue);
  static void SetTempDouble2(const json::NodePtr& body, double dValue);
  static void SetTempString1(const json::NodePtr& body, const std::string& strValue);
  static void SetTempString2(const json::NodePtr& body, const std::string& strValue);
};
