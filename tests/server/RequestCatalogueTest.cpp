// Every screen-facing request of the client layer: the message type and the slots each one writes,
// read back through the server's body reader as its handler gets them; the guards that send
// nothing; and the guild-raid and breeze-mission reports to the community server.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VornaTimeManager.h"
#include "data/ItemInstanceData.h"
#include "growth/TeamInstanceData.h"
#include "server/BaseDataBase.h"
#include "server/ClientBodyMaker.h"
#include "server/ClientNetworkManager.h"
#include "server/MissionProgressReport.h"
#include "server/VirtualServerBodyProcess.h"
#include "server/VirtualServerHandlerTable.h"
#include "support/CoreFixture.h"

namespace {

using Msg = ePacketMessageType;
using Net = ClientNetworkManager;
using SendFn = std::function<void(Net&, OnPacketComplete)>;

// Keeps every request and community frame; answers nothing.
class RecordingServer final : public VirtualServerManager {
 public:
  // Keeps the type and the body node itself and sends no answer, so a completion stays pending
  // until a test calls OnReceived. The two lists grow together, so an index means the same request
  // in both.
  void ReceivedMessage(ePacketMessageType eType, const json::NodePtr& body) override {
    m_listType.push_back(eType);
    m_listBody.push_back(body);
  }
  // Follows m_bOpen, which a test turns off to act as a closed community socket.
  bool IsCommunityOpen() const override { return m_bOpen; }
  // Records the frame even when m_bOpen is false: asking IsCommunityOpen first is the sender's
  // part, and a frame kept during a closed socket would show that it did not. The body is turned
  // into text at once, so later changes to the node do not reach the record; a null body is kept
  // as "".
  void SendCommunityPacket(eCommunityPacketType eType, const json::NodePtr& body) override {
    m_listFrame.emplace_back(eType, body ? body->ToString() : "");
  }
  // Empties the three lists between table rows but leaves m_bOpen as it was set.
  void Clear() {
    m_listType.clear();
    m_listBody.clear();
    m_listFrame.clear();
  }
  std::vector<ePacketMessageType> m_listType;
  std::vector<json::NodePtr> m_listBody;
  std::vector<std::pair<eCommunityPacketType, std::string>> m_listFrame;
  bool m_bOpen = true;
};

// Puts a RecordingServer behind ClientNetworkManager in VIRTUAL mode, so what a Send call produces
// ends up in lists the test can compare. MissionReportTest builds on the same setup.
class RequestCatalogueTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    VornaTimeManager::Instance();
    m_pNet = ClientNetworkManager::Instance();
    auto pServer = std::make_unique<RecordingServer>();
    // Taken before the move, since pServer is empty afterwards. ClientNetworkManager then owns the
    // recorder; m_pServer just points at it and holds until the manager's server is replaced.
    m_pServer = pServer.get();
    // Put in place before VIRTUAL is chosen, so the recorder is already there when the mode
    // changes.
    m_pNet->m_VirtualServerManager = std::move(pServer);
    m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
  }
  // A completion that records who it belongs to, whatever the type, result and answer. strWho is
  // copied because the call comes later, from OnReceived; the fixture must still exist by then.
  OnPacketComplete Marker(std::string strWho) {
    return [this, strWho](Msg, ePacketResult, const json::NodePtr&) { m_listCalled.push_back(strWho); };
  }
  // Leaves a completion pending for the type, sends, then answers the type: whose completion the
  // answer finds shows whether the send replaced it.
  std::string WhoseCompletionAnswers(Msg eType, const SendFn& fnSend) {
    m_listCalled.clear();
    // Registered directly, without a send, so the recorder sees just the request that fnSend
    // makes.
    m_pNet->_AddCallBack(eType, Marker("earlier"));
    fnSend(*m_pNet, Marker("this"));
    // An empty answer object is enough, because the markers do not look at the content.
    m_pNet->OnReceived(eType, json::Node::MakeObject());
    // If neither marker ran the result is "", which matches neither "this" nor "earlier" and so
    // fails both tests that call this.
    return m_listCalled.empty() ? "" : m_listCalled.front();
  }

  Net* m_pNet = nullptr;
  RecordingServer* m_pServer = nullptr;
  std::vector<std::string> m_listCalled;
  // The IDs appear in the expected bodies: LONG 101 means m_Record and 202 means m_Other, so a
  // swapped pair of arguments shows in the text.
  ItemInstanceData m_Record{101};
  ItemInstanceData m_Other{202};
};

// One send and what must come of it. The body is compared as text, so slot order counts as well as
// names and values: SendMonsterKill, for example, writes its key first and then its three numbers.
struct stCatalogueRow {
  const char* m_szName;
  SendFn m_fnSend;
  Msg m_eType;
  // The whole body: slot names in the order written, their kinds and values.
  const char* m_szBody;
};

// The rows keep pRec and pOther as bare pointers, so both records must outlive the vector. Some
// rows fix rules that the argument lists do not show: an empty receipt drops STRING_DATA_2
// altogether, null entries are left out of a tomb list, and a list of nulls alone is still sent,
// as an empty array. A play record goes as JSON text in a string slot, while a speed record goes
// as an object, even an empty one.
std::vector<stCatalogueRow> CatalogueRows(const BaseInstanceData* pRec, const BaseInstanceData* pOther) {
  // COUNT is text here and has to arrive as text: the array is passed on inside "ARRAY" without
  // converting its entries.
  json::NodePtr arrReward = json::Parse(R"([{"TYPE":3,"TKEY":"GOLD","COUNT":"5"}])").m_Node;
  // Goes into the slot as it is. Dictionaries have no wrapper key, unlike arrays, so {"HERO":0.5}
  // stands directly under TO_DICTIONARY_1.
  json::NodePtr dicHP = json::Parse(R"({"HERO":0.5})").m_Node;
  // Filled by position: name, frame 1, symbol 2, color 3, join condition 1 and join level 20, as
  // the GuildMake row spells out. Changing the field order of the struct would shift these values.
  stGuildMakeData guild{"Owls", 1, 2, 3, 1, 20};
  // clang-format off
  return {
    // Campaign and battle results.
    {"StageStart", [](Net& n, OnPacketComplete cb) { n.SendStageStart(3, 4, cb); }, Msg::STAGE_START,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"StageEnd", [](Net& n, OnPacketComplete cb) { n.SendStageEnd(3, 4, cb); }, Msg::STAGE_END,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"StageFailed", [](Net& n, OnPacketComplete cb) { n.SendStageFailed(3, 4, cb); }, Msg::STAGE_FAILED,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"StageJump", [](Net& n, OnPacketComplete cb) { n.SendStageJump(3, 4, 5, cb); }, Msg::STAGE_JUMP,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4},"INT_DATA_3":{"INT":5}})"},
    {"StageSet", [](Net& n, OnPacketComplete cb) { n.SendStageSet(3, 4, 6, cb); }, Msg::STAGE_SET,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4},"INT_DATA_3":{"INT":6}})"},
    {"MonsterKill", [](Net& n, OnPacketComplete cb) { n.SendMonsterKill(3, 4, "MON", 0, cb); }, Msg::MONSTER_KILL,
     R"({"STRING_DATA_1":{"STRING":"MON"},"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4},"INT_DATA_3":{"INT":0}})"},
    {"PlayData", [](Net& n, OnPacketComplete cb) { n.SendPlayData(json::Parse(R"({"ELAPSED_TIME":9})").m_Node, cb); },
     Msg::PLAY_DATA, R"({"STRING_DATA_1":{"STRING":"{\"ELAPSED_TIME\":9}"}})"},
    {"Speed", [](Net& n, OnPacketComplete cb) { n.SendSpeed(json::Node::MakeObject(), cb); }, Msg::SPEED_UPDATE,
     R"({"TO_DICTIONARY_1":{}})"},
    {"Rebirth", [](Net& n, OnPacketComplete cb) { n.SendRebirth(2, cb); }, Msg::REBIRTH, R"({"INT_DATA_1":{"INT":2}})"},
    {"OffLineGold", [](Net& n, OnPacketComplete cb) { n.SendOffLineGold(1, cb); }, Msg::OFFLINE_GOLD,
     R"({"INT_DATA_1":{"INT":1}})"},
    // Side modes.
    {"StageMopUp", [](Net& n, OnPacketComplete cb) { n.SendStageMopUp(3, 4, cb); }, Msg::STAGE_MOP_UP,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"StageSequentialInit", [](Net& n, OnPacketComplete cb) { n.SendStageSequentialInit(3, 4, cb); },
     Msg::STAGE_SEQUENTIAL_INIT, R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"Sequential", [](Net& n, OnPacketComplete cb) { n.SendSequential(3, 4, cb); }, Msg::STAGE_SEQUENTIAL,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"StageJoinInit", [](Net& n, OnPacketComplete cb) { n.SendStageJoinInit(3, cb); }, Msg::STAGE_JOIN_INIT,
     R"({"INT_DATA_1":{"INT":3}})"},
    {"DailyStageStart", [](Net& n, OnPacketComplete cb) { n.SendDailyStageStart(3, 4, cb); }, Msg::DAILY_STAGE_START,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"DailyStageEnd", [](Net& n, OnPacketComplete cb) { n.SendDailyStageEnd(3, 4, 7, cb); }, Msg::DAILY_STAGE_END,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4},"INT_DATA_3":{"INT":7}})"},
    {"DailyStageFailed", [](Net& n, OnPacketComplete cb) { n.SendDailyStageFailed(3, 4, 7, cb); },
     Msg::DAILY_STAGE_FAILED, R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4},"INT_DATA_3":{"INT":7}})"},
    {"DailyStageMopup", [](Net& n, OnPacketComplete cb) { n.SendDailyStageMopup(3, 4, cb); }, Msg::DAILY_STAGE_MOP_UP,
     R"({"INT_DATA_1":{"INT":3},"INT_DATA_2":{"INT":4}})"},
    {"BattleSoulInit", [](Net& n, OnPacketComplete cb) { n.SendBattleSoulInit("BS", cb); }, Msg::BATTLE_SOUL_INIT,
     R"({"STRING_DATA_1":{"STRING":"BS"}})"},
    {"BattleSoulHornBuy", [](Net& n, OnPacketComplete cb) { n.SendBattleSoulHornBuy("BS", cb); },
     Msg::BATTLE_SOUL_HORN_BUY, R"({"STRING_DATA_1":{"STRING":"BS"}})"},
    {"BattleSoulStageStart", [pRec](Net& n, OnPacketComplete cb) { n.SendBattleSoulStageStart(pRec, cb); },
     Msg::BATTLE_SOUL_STAGE_START, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"BattleSoulStageComplete", [dicHP](Net& n, OnPacketComplete cb) { n.SendBattleSoulStageComplete(101, dicHP, cb); },
     Msg::BATTLE_SOUL_STAGE_COMPLETE, R"({"LONG_DATA_1":{"LONG":101},"TO_DICTIONARY_1":{"HERO":0.5}})"},
    {"BattleSoulStageFail",
     [dicHP](Net& n, OnPacketComplete cb) { n.SendBattleSoulStageFail(101, dicHP, json::Node::MakeObject(), cb); },
     Msg::BATTLE_SOUL_STAGE_FAIL,
     R"({"LONG_DATA_1":{"LONG":101},"TO_DICTIONARY_1":{"HERO":0.5},"TO_DICTIONARY_2":{}})"},
    {"BattleSoulCharacterRecovery",
     [pRec](Net& n, OnPacketComplete cb) { n.SendBattleSoulCharacterRecovery(pRec, "HERO", cb); },
     Msg::BATTLE_SOUL_CHARACTER_RECOVERY, R"({"LONG_DATA_1":{"LONG":101},"STRING_DATA_1":{"STRING":"HERO"}})"},
    {"BattleSoulCharacterRevive",
     [pRec](Net& n, OnPacketComplete cb) { n.SendBattleSoulCharacterRevive(pRec, "HERO", cb); },
     Msg::BATTLE_SOUL_CHARACTER_REVIVE, R"({"LONG_DATA_1":{"LONG":101},"STRING_DATA_1":{"STRING":"HERO"}})"},
    {"BattleSoulEnemyRefresh", [pRec](Net& n, OnPacketComplete cb) { n.SendBattleSoulEnemyRefresh(pRec, cb); },
     Msg::BATTLE_SOUL_ENEMY_REFRESH, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"BattleSoulEnemyRefreshApply",
     [pRec](Net& n, OnPacketComplete cb) { n.SendBattleSoulEnemyRefreshApply(pRec, cb); },
     Msg::BATTLE_SOUL_ENEMY_REFRESH_APPLY, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"BattleSoulEnemyRefreshCancel",
     [pRec](Net& n, OnPacketComplete cb) { n.SendBattleSoulEnemyRefreshCancel(pRec, cb); },
     Msg::BATTLE_SOUL_ENEMY_REFRESH_CANCEL, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"BattleSoulRefreshReset", [pRec](Net& n, OnPacketComplete cb) { n.SendBattleSoulRefreshReset(pRec, cb); },
     Msg::BATTLE_SOUL_REFRESH_RESET, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"GetADSBonusReward", [arrReward](Net& n, OnPacketComplete cb) { n.SendGetADSBonusReward(arrReward, 2.5, 1, cb); },
     Msg::ADS_REWARD_GET,
     R"({"INT_DATA_1":{"INT":1},"DOUBLE_DATA_1":{"DOUBLE":2.5},)"
     R"("TO_ARRAY_1":{"ARRAY":[{"TYPE":3,"TKEY":"GOLD","COUNT":"5"}]}})"},
    // Character growth and the profile.
    {"CharacterLevelUP", [pRec](Net& n, OnPacketComplete cb) { n.SendCharacterLevelUP(pRec, 10, cb); },
     Msg::CHARACTER_LEVEL_UP, R"({"LONG_DATA_1":{"LONG":101},"INT_DATA_1":{"INT":10}})"},
    {"SkillLevelUP", [pRec](Net& n, OnPacketComplete cb) { n.SendSkillLevelUP(pRec, "SK", 2, cb); },
     Msg::SKILL_LEVEL_UP, R"({"LONG_DATA_1":{"LONG":101},"STRING_DATA_1":{"STRING":"SK"},"INT_DATA_1":{"INT":2}})"},
    {"DeathEnhanceAndRankUp", [pRec](Net& n, OnPacketComplete cb) { n.SendDeathEnhanceAndRankUp(pRec, cb); },
     Msg::DEATH_ENHANCE_AND_RANKUP, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"WeaponEquip", [pRec, pOther](Net& n, OnPacketComplete cb) { n.SendWeaponEquip(pRec, pOther, 1024, cb); },
     Msg::WEAPON_EQUIP, R"({"LONG_DATA_1":{"LONG":101},"LONG_DATA_2":{"LONG":202},"INT_DATA_1":{"INT":1024}})"},
    {"WeaponLevelup", [pOther](Net& n, OnPacketComplete cb) { n.SendWeaponLevelup(pOther, 1, cb); },
     Msg::WEAPON_LEVELUP, R"({"LONG_DATA_1":{"LONG":202},"INT_DATA_1":{"INT":1}})"},
    {"WeaponSuperUpgrade", [pOther](Net& n, OnPacketComplete cb) { n.SendWeaponSuperUpgrade(pOther, cb); },
     Msg::WEAPON_SUPER_UPGRADE, R"({"LONG_DATA_1":{"LONG":202}})"},
    {"SoulStoneLevelUp", [pRec](Net& n, OnPacketComplete cb) { n.SendSoulStoneLevelUp("STONE", pRec, cb); },
     Msg::SOUL_STONE_LEVELUP, R"({"STRING_DATA_1":{"STRING":"STONE"},"LONG_DATA_1":{"LONG":101}})"},
    {"ArtifactBuy", [](Net& n, OnPacketComplete cb) { n.SendArtifactBuy("ART", cb); }, Msg::ARTIFACT_BUY,
     R"({"STRING_DATA_1":{"STRING":"ART"}})"},
    {"CharacterGet", [](Net& n, OnPacketComplete cb) { n.SendCharacterGet("HERO", cb); }, Msg::CHARACTER_GET,
     R"({"STRING_DATA_1":{"STRING":"HERO"}})"},
    {"PetEquip", [pRec](Net& n, OnPacketComplete cb) { n.SendPetEquip(pRec, 2, cb); }, Msg::PET_EQUIP,
     R"({"LONG_DATA_1":{"LONG":101},"INT_DATA_1":{"INT":2}})"},
    {"CampaignTeamSelect", [](Net& n, OnPacketComplete cb) { n.SendCampaignTeamSelect(2, cb); },
     Msg::TEAM_CAMPAIGN_SELECT, R"({"INT_DATA_1":{"INT":2}})"},
    {"PresetNameChange", [](Net& n, OnPacketComplete cb) { n.SendPresetNameChange(4, "Raid", cb); },
     Msg::PRESET_NAME_CHANGE, R"({"STRING_DATA_1":{"STRING":"Raid"},"INT_DATA_1":{"INT":4}})"},
    {"NickNameChange", [](Net& n, OnPacketComplete cb) { n.SendNickNameChange("Ada", cb); }, Msg::NICK_NAME_CHANGE,
     R"({"STRING_DATA_1":{"STRING":"Ada"}})"},
    {"PortraitChange", [](Net& n, OnPacketComplete cb) { n.SendPortraitChange("PORTRAIT", cb); },
     Msg::PORTRAIT_CHANGE, R"({"STRING_DATA_1":{"STRING":"PORTRAIT"}})"},
    // Shops, exchanges, chests, roulettes and paid boosts.
    {"ShopItemInit", [](Net& n, OnPacketComplete cb) { n.SendShopItemInit("SHOP", cb); }, Msg::SHOP_INIT,
     R"({"STRING_DATA_1":{"STRING":"SHOP"}})"},
    {"ShopItemBuy", [](Net& n, OnPacketComplete cb) { n.SendShopItemBuy("SHOP", cb); }, Msg::SHOP_BUY,
     R"({"STRING_DATA_1":{"STRING":"SHOP"}})"},
    {"ShopItemBuy with a receipt", [](Net& n, OnPacketComplete cb) { n.SendShopItemBuy("SHOP", "R-1", cb); },
     Msg::SHOP_BUY, R"({"STRING_DATA_1":{"STRING":"SHOP"},"STRING_DATA_2":{"STRING":"R-1"}})"},
    {"ShopItemBuy without a receipt", [](Net& n, OnPacketComplete cb) { n.SendShopItemBuy("SHOP", "", cb); },
     Msg::SHOP_BUY, R"({"STRING_DATA_1":{"STRING":"SHOP"}})"},
    {"SecretShopRefresh", [](Net& n, OnPacketComplete cb) { n.SendSecretShopRefresh(cb); }, Msg::SECRET_REFRESH,
     "{}"},
    {"SecretRedPointRefresh", [](Net& n, OnPacketComplete cb) { n.SendSecretRedPointRefresh(cb); },
     Msg::SECRET_REDPOINT_REFRESH, "{}"},
    {"SecretShopBuy", [](Net& n, OnPacketComplete cb) { n.SendSecretShopBuy("SHOP", cb); }, Msg::SECRET_BUY,
     R"({"STRING_DATA_1":{"STRING":"SHOP"}})"},
    {"CostumeBuy", [](Net& n, OnPacketComplete cb) { n.SendCostumeBuy("COSTUME", cb); }, Msg::COSTUME_BUY,
     R"({"STRING_DATA_1":{"STRING":"COSTUME"}})"},
    {"Exchange", [](Net& n, OnPacketComplete cb) { n.SendExchange("GIVE", "GET", 0, cb); }, Msg::EXCHANGE_ITEM,
     R"({"STRING_DATA_1":{"STRING":"GIVE"},"STRING_DATA_2":{"STRING":"GET"},"DOUBLE_DATA_1":{"DOUBLE":0}})"},
    {"ExchangeSoul", [](Net& n, OnPacketComplete cb) { n.SendExchangeSoul("SHOP", 3, cb); }, Msg::EXCHANGE_SOUL,
     R"({"STRING_DATA_1":{"STRING":"SHOP"},"DOUBLE_DATA_1":{"DOUBLE":3}})"},
    {"ChestOpen", [](Net& n, OnPacketComplete cb) { n.SendChestOpen("CHEST", cb); }, Msg::CHEST_OPEN,
     R"({"STRING_DATA_1":{"STRING":"CHEST"}})"},
    {"RequestRoulette", [](Net& n, OnPacketComplete cb) { n.SendRequestRoulette(cb); }, Msg::ROULETTE_REQUEST, "{}"},
    {"RouletteStart", [](Net& n, OnPacketComplete cb) { n.SendRouletteStart(cb); }, Msg::ROULETTE_START, "{}"},
    {"RouletteAtOnceStart", [](Net& n, OnPacketComplete cb) { n.SendRouletteAtOnceStart(12, cb); },
     Msg::ROULETTE_ATONCE_START, R"({"DOUBLE_DATA_1":{"DOUBLE":12}})"},
    {"SpeedBuy", [](Net& n, OnPacketComplete cb) { n.SendSpeedBuy(1, cb); }, Msg::SPEED_BUY,
     R"({"INT_DATA_1":{"INT":1}})"},
    {"AutoLevelUpBuy", [](Net& n, OnPacketComplete cb) { n.SendAutoLevelUpBuy(1, cb); }, Msg::AUTO_LEVELUP_BUY,
     R"({"INT_DATA_1":{"INT":1}})"},
    // Missions, mail, attendance, quizzes and coupons.
    {"MissionComplete", [pRec](Net& n, OnPacketComplete cb) { n.SendMissionComplete(pRec, 4, cb); },
     Msg::MISSION_COMPLETE, R"({"LONG_DATA_1":{"LONG":101},"INT_DATA_1":{"INT":4}})"},
    {"MissionAllRecv", [](Net& n, OnPacketComplete cb) { n.SendMissionAllRecv(4, cb); }, Msg::MISSION_ALL_RECV,
     R"({"INT_DATA_1":{"INT":4}})"},
    {"PostBoxRecv", [pRec](Net& n, OnPacketComplete cb) { n.SendPostBoxRecv(pRec, cb); }, Msg::POST_BOX_RECV,
     R"({"LONG_DATA_1":{"LONG":101}})"},
    {"PostBoxAllRecv", [](Net& n, OnPacketComplete cb) { n.SendPostBoxAllRecv(cb); }, Msg::POST_BOX_ALL_RECV, "{}"},
    {"Attend", [](Net& n, OnPacketComplete cb) { n.SendAttend("DAY_1", cb); }, Msg::ATTEND,
     R"({"STRING_DATA_1":{"STRING":"DAY_1"}})"},
    {"Quiz", [](Net& n, OnPacketComplete cb) { n.SendQuiz(3, "QUIZ", cb); }, Msg::QUIZ_CORRECT,
     R"({"STRING_DATA_1":{"STRING":"QUIZ"},"INT_DATA_1":{"INT":3}})"},
    // An empty code goes like any other: the server judges it.
    {"CouponNumber", [](Net& n, OnPacketComplete cb) { n.SendCouponNumber("", cb); }, Msg::COUPON_NUMBER,
     R"({"STRING_DATA_1":{"STRING":""}})"},
    // Pets, the refinery and the altar.
    {"PetIncubatorOpen", [](Net& n, OnPacketComplete cb) { n.SendPetIncubatorOpen("SLOT", cb); },
     Msg::PET_INCUBATOR_OPEN, R"({"STRING_DATA_1":{"STRING":"SLOT"}})"},
    {"PetIncubatorSelect", [pRec](Net& n, OnPacketComplete cb) { n.SendPetIncubatorSelect(pRec, "INC", cb); },
     Msg::PET_INCUBATOR_SELECT, R"({"LONG_DATA_1":{"LONG":101},"STRING_DATA_1":{"STRING":"INC"}})"},
    {"PetEggSelect", [pRec](Net& n, OnPacketComplete cb) { n.SendPetEggSelect(pRec, "EGG", 1, cb); },
     Msg::PET_EGG_SELECT,
     R"({"LONG_DATA_1":{"LONG":101},"STRING_DATA_1":{"STRING":"EGG"},"INT_DATA_1":{"INT":1}})"},
    {"PetIncubatorEnd", [pRec](Net& n, OnPacketComplete cb) { n.SendPetIncubatorEnd(pRec, cb); },
     Msg::PET_INCUBATOR_END, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"PetImmediatelyEnd", [pRec](Net& n, OnPacketComplete cb) { n.SendPetImmediatelyEnd(pRec, "CASH", cb); },
     Msg::PET_IMMEDIATELY_END, R"({"LONG_DATA_1":{"LONG":101},"STRING_DATA_1":{"STRING":"CASH"}})"},
    {"RefineryOpen", [](Net& n, OnPacketComplete cb) { n.SendRefineryOpen("REF", cb); }, Msg::REFINERY_OPEN,
     R"({"STRING_DATA_1":{"STRING":"REF"}})"},
    {"RefineryStart", [](Net& n, OnPacketComplete cb) { n.SendRefineryStart("REF", "RECIPE", 4, cb); },
     Msg::REFINERY_START,
     R"({"STRING_DATA_1":{"STRING":"REF"},"STRING_DATA_2":{"STRING":"RECIPE"},"DOUBLE_DATA_1":{"DOUBLE":4}})"},
    {"RefineryBoost", [](Net& n, OnPacketComplete cb) { n.SendRefineryBoost("REF", 1, cb); }, Msg::REFINERY_BOOST,
     R"({"STRING_DATA_1":{"STRING":"REF"},"INT_DATA_1":{"INT":1}})"},
    {"RefineryRecv", [](Net& n, OnPacketComplete cb) { n.SendRefineryRecv("REF", cb); }, Msg::REFINERY_RECV,
     R"({"STRING_DATA_1":{"STRING":"REF"}})"},
    {"RefineryEnhance", [](Net& n, OnPacketComplete cb) { n.SendRefineryEnhance("REF", cb); },
     Msg::REFINERY_ENHANCE, R"({"STRING_DATA_1":{"STRING":"REF"}})"},
    {"RefineryStorageType", [](Net& n, OnPacketComplete cb) { n.SendRefineryStorageType(1 << 3, cb); },
     Msg::REFINERY_STORAGE_TYPE, R"({"INT_DATA_1":{"INT":8}})"},
    {"AltarOpen", [](Net& n, OnPacketComplete cb) { n.SendAltarOpen("ALTAR", 11, cb); }, Msg::ALTAR_OPEN,
     R"({"STRING_DATA_1":{"STRING":"ALTAR"},"INT_DATA_1":{"INT":11}})"},
    {"AltarStorageUpgrade", [pRec](Net& n, OnPacketComplete cb) { n.SendAltarStorageUpgrade(pRec, cb); },
     Msg::ALTAR_STORAGE_UPGRADE, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"AltarMakeUpgrade", [pRec](Net& n, OnPacketComplete cb) { n.SendAltarMakeUpgrade(pRec, cb); },
     Msg::ALTAR_MAKE_UPGRADE, R"({"LONG_DATA_1":{"LONG":101}})"},
    {"AltarItemRecv", [pRec](Net& n, OnPacketComplete cb) { n.SendAltarItemRecv(pRec, cb); }, Msg::ALTAR_ITEM_RECV,
     R"({"LONG_DATA_1":{"LONG":101}})"},
    {"AltarStorageType", [](Net& n, OnPacketComplete cb) { n.SendAltarStorageType(1, cb); },
     Msg::ALTAR_STORAGE_TYPE, R"({"INT_DATA_1":{"INT":1}})"},
    // Tombs.
    {"TombStart", [pRec, pOther](Net& n, OnPacketComplete cb) { n.SendTombStart(pRec, pOther, cb); },
     Msg::TOMB_START, R"({"LONG_DATA_1":{"LONG":101},"LONG_DATA_2":{"LONG":202}})"},
    {"TombDelete", [pRec](Net& n, OnPacketComplete cb) { n.SendTombDelete(pRec, cb); }, Msg::TOMB_DELETE,
     R"({"LONG_DATA_1":{"LONG":101}})"},
    {"TombDeleteList", [pRec, pOther](Net& n, OnPacketComplete cb) { n.SendTombDeleteList({pOther, nullptr, pRec}, cb); },
     Msg::TOMB_DELETE, R"({"TO_ARRAY_1":{"ARRAY":[202,101]}})"},
    {"TombDeleteListOfAbsentEntries", [](Net& n, OnPacketComplete cb) { n.SendTombDeleteList({nullptr, nullptr}, cb); },
     Msg::TOMB_DELETE, R"({"TO_ARRAY_1":{"ARRAY":[]}})"},
    {"TombRecv", [pRec](Net& n, OnPacketComplete cb) { n.SendTombRecv(pRec, cb); }, Msg::TOMB_RECV,
     R"({"LONG_DATA_1":{"LONG":101}})"},
    {"TombReinforce", [pRec](Net& n, OnPacketComplete cb) { n.SendTombReinforce(pRec, cb); }, Msg::TOMB_REINFORCE,
     R"({"LONG_DATA_1":{"LONG":101}})"},
    {"TombTImeCut", [pRec](Net& n, OnPacketComplete cb) { n.SendTombTImeCut(pRec, cb); }, Msg::TOMB_TIME_CUT,
     R"({"LONG_DATA_1":{"LONG":101}})"},
    {"TombStorageType", [](Net& n, OnPacketComplete cb) { n.SendTombStorageType(2, cb); }, Msg::TOMB_STORAGE_TYPE,
     R"({"INT_DATA_1":{"INT":2}})"},
    {"TombStorageLevelUp", [](Net& n, OnPacketComplete cb) { n.SendTombStorageLevelUp(cb); },
     Msg::TOMB_STORAGE_LEVEL_UP, "{}"},
    {"TombManagerBuy", [](Net& n, OnPacketComplete cb) { n.SendTombManagerBuy(cb); }, Msg::TOMB_MANAGER_BUY, "{}"},
    {"TombManagerStart", [](Net& n, OnPacketComplete cb) { n.SendTombManagerStart(2, 1, cb); },
     Msg::TOMB_MANAGER_START, R"({"INT_DATA_1":{"INT":2},"INT_DATA_2":{"INT":1}})"},
    {"TombManagerRecv", [](Net& n, OnPacketComplete cb) { n.SendTombManagerRecv(cb); }, Msg::TOMB_MANAGER_RECV, "{}"},
    {"TombManagerReserveCancel", [pRec](Net& n, OnPacketComplete cb) { n.SendTombManagerReserveCancel(pRec, cb); },
     Msg::TOMB_MANAGER_RESERVE_CANCEL, R"({"LONG_DATA_1":{"LONG":101}})"},
    // Guilds.
    {"GuildUpdate", [](Net& n, OnPacketComplete cb) { n.SendGuildUpdate(cb); }, Msg::GUILD_UPDATE, "{}"},
    {"GuildMake", [guild](Net& n, OnPacketComplete cb) { n.SendGuildMake(guild, cb); }, Msg::GUILD_MAKE,
     R"({"TO_DICTIONARY_1":{"GUILD_NAME":"Owls","FRAME":1,"SYMBOL":2,"COLOR":3,"JOIN_CONDITION":1,"JOIN_LEVEL":20}})"},
    {"GuildRecommend", [](Net& n, OnPacketComplete cb) { n.SendGuildRecommend(cb); }, Msg::GUILD_RECOMMEND, "{}"},
    {"GuildSearch", [](Net& n, OnPacketComplete cb) { n.SendGuildSearch("Owls", cb); }, Msg::GUILD_SEARCH,
     R"({"STRING_DATA_1":{"STRING":"Owls"}})"},
    {"GuildMemberList", [](Net& n, OnPacketComplete cb) { n.SendGuildMemberList(9007199254740993, cb); },
     Msg::GUILD_MEMBER_LIST, R"({"LONG_DATA_1":{"LONG":9007199254740993}})"},
    {"GuildArtifactList", [](Net& n, OnPacketComplete cb) { n.SendGuildArtifactList(5, cb); },
     Msg::GUILD_ARTIFACT_LIST, R"({"LONG_DATA_1":{"LONG":5}})"},
    {"GuildMemberDetailInfo", [](Net& n, OnPacketComplete cb) { n.SendGuildMemberDetailInfo(6, cb); },
     Msg::GUILD_MEMBER_DETAIL_INFO, R"({"LONG_DATA_1":{"LONG":6}})"},
    {"GuildRequestMemberInfo", [](Net& n, OnPacketComplete cb) { n.SendGuildRequestMemberInfo(cb); },
     Msg::GUILD_REQUEST_MEMBER_INFO_LIST, "{}"},
    {"GuildJoinRequestCancel", [](Net& n, OnPacketComplete cb) { n.SendGuildJoinRequestCancel(cb); },
     Msg::GUILD_JOIN_CANCEL_REQUEST, "{}"},
    {"GuildJoinRequest", [](Net& n, OnPacketComplete cb) { n.SendGuildJoinRequest(5, cb); }, Msg::GUILD_JOIN_REQUEST,
     R"({"LONG_DATA_1":{"LONG":5}})"},
    {"GuildJoinReject", [](Net& n, OnPacketComplete cb) { n.SendGuildJoinReject(6, cb); }, Msg::GUILD_JOIN_REJECT,
     R"({"LONG_DATA_1":{"LONG":6}})"},
    {"GuildJoinPermit", [](Net& n, OnPacketComplete cb) { n.SendGuildJoinPermit(6, cb); }, Msg::GUILD_JOIN_PERMIT,
     R"({"LONG_DATA_1":{"LONG":6}})"},
    {"GuildMemberLeave", [](Net& n, OnPacketComplete cb) { n.SendGuildMemberLeave(cb); }, Msg::GUILD_MEMBER_LEAVE,
     "{}"},
    {"GuildMemberForceLeave", [](Net& n, OnPacketComplete cb) { n.SendGuildMemberForceLeave(6, cb); },
     Msg::GUILD_MEMBER_FORCE_LEAVE, R"({"LONG_DATA_1":{"LONG":6}})"},
    {"GuildEmblemChange", [](Net& n, OnPacketComplete cb) { n.SendGuildEmblemChange(1, 2, 3, cb); },
     Msg::GUILD_EMBLEM_CHANGE, R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":2},"INT_DATA_3":{"INT":3}})"},
    {"GuildNoticeChange", [](Net& n, OnPacketComplete cb) { n.SendGuildNoticeChange("Hi", cb); },
     Msg::GUILD_NOTICE_CHANGE, R"({"STRING_DATA_1":{"STRING":"Hi"}})"},
    {"GuildConditionChange", [](Net& n, OnPacketComplete cb) { n.SendGuildConditionChange(1, 30, cb); },
     Msg::GUILD_CONDITION_CHANGE, R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":30}})"},
    {"GuildBreak", [](Net& n, OnPacketComplete cb) { n.SendGuildBreak(cb); }, Msg::GUILD_BREAK, "{}"},
    {"GuildRankChange", [](Net& n, OnPacketComplete cb) { n.SendGuildRankChange(6, 1000, cb); },
     Msg::GUILD_RANK_CHANGE, R"({"LONG_DATA_1":{"LONG":6},"INT_DATA_1":{"INT":1000}})"},
    {"WithDraw", [](Net& n, OnPacketComplete cb) { n.SendWithDraw(cb); }, Msg::WITH_DRAW, "{}"},
    {"GuildAttend", [](Net& n, OnPacketComplete cb) { n.SendGuildAttend(2, cb); }, Msg::GUILD_ATTEND,
     R"({"INT_DATA_1":{"INT":2}})"},
    {"GuildRankingAll", [](Net& n, OnPacketComplete cb) { n.SendGuildRankingAll(cb); }, Msg::GUILD_RANKING_ALL, "{}"},
    {"GuildArtifactBuyAndUpgrade", [](Net& n, OnPacketComplete cb) { n.SendGuildArtifactBuyAndUpgrade("GA", cb); },
     Msg::GUILD_ARTIFACT_BUY_UPGRADE, R"({"STRING_DATA_1":{"STRING":"GA"}})"},
    // Guild chests and raids.
    {"GuildChestSelect", [](Net& n, OnPacketComplete cb) { n.SendGuildChestSelect(2, cb); }, Msg::GUILD_CHEST_SELECT,
     R"({"INT_DATA_1":{"INT":2}})"},
    {"GuildChestSupport", [](Net& n, OnPacketComplete cb) { n.SendGuildChestSupport(7, cb); },
     Msg::GUILD_CHEST_SUPPORT, R"({"LONG_DATA_1":{"LONG":7}})"},
    {"GuildChestOpen", [](Net& n, OnPacketComplete cb) { n.SendGuildChestOpen(7, cb); }, Msg::GUILD_CHEST_OPEN,
     R"({"LONG_DATA_1":{"LONG":7}})"},
    {"GuildChestRefresh", [](Net& n, OnPacketComplete cb) { n.SendGuildChestRefresh(1, cb); },
     Msg::GUILD_CHEST_REFRESH, R"({"INT_DATA_1":{"INT":1}})"},
    {"GuildRaidStart", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidStart(2, cb); }, Msg::GUILD_RAID_START,
     R"({"INT_DATA_1":{"INT":2}})"},
    {"GuildRaidJoin", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidJoin(2, cb); }, Msg::GUILD_RAID_JOIN,
     R"({"INT_DATA_1":{"INT":2}})"},
    {"GuildRaidJoinEnd", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidJoinEnd(2, 1500.5, cb); },
     Msg::GUILD_RAID_JOIN_END, R"({"INT_DATA_1":{"INT":2},"DOUBLE_DATA_1":{"DOUBLE":1500.5}})"},
    {"GuildRaidReward", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidReward(2, cb); }, Msg::GUILD_RAID_REWARD,
     R"({"INT_DATA_1":{"INT":2}})"},
    {"GuildRaidRefresh", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidRefresh(8, cb); }, Msg::GUILD_RAID_REFRESH,
     R"({"LONG_DATA_1":{"LONG":8}})"},
    {"GuildRaidHistoryList", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidHistoryList(5, cb); },
     Msg::GUILD_RAID_HISTORY_LIST, R"({"LONG_DATA_1":{"LONG":5}})"},
    {"GuildRaidDetailHistory", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidDetailHistory(8, cb); },
     Msg::GUILD_RAID_DETAIL_HISTORY, R"({"LONG_DATA_1":{"LONG":8}})"},
    {"GuildRaidRanking", [](Net& n, OnPacketComplete cb) { n.SendGuildRaidRanking(8, cb); }, Msg::GUILD_RAID_RANKING,
     R"({"LONG_DATA_1":{"LONG":8}})"},
    // The arena and the rest.
    {"ArenaStart", [](Net& n, OnPacketComplete cb) { n.SendArenaStart(6, cb); }, Msg::ARENA_START,
     R"({"LONG_DATA_1":{"LONG":6}})"},
    {"ArenaEndAfterADraw", [](Net& n, OnPacketComplete cb) { n.SendArenaEnd(6, 0, 1, cb); }, Msg::ARENA_END,
     R"({"LONG_DATA_1":{"LONG":6},"INT_DATA_1":{"INT":0},"INT_DATA_2":{"INT":1}})"},
    {"ArenaRanking", [](Net& n, OnPacketComplete cb) { n.SendArenaRanking(1, 12, cb); }, Msg::ARENA_RANKING,
     R"({"INT_DATA_1":{"INT":1},"INT_DATA_2":{"INT":12}})"},
    {"ArenaGetEnemys", [](Net& n, OnPacketComplete cb) { n.SendArenaGetEnemys(cb); }, Msg::ARENA_GET_ENEMYS, "{}"},
    {"ArenaMyTeamCharacter", [](Net& n, OnPacketComplete cb) { n.SendArenaMyTeamCharacter(cb); }, Msg::ARENA_SET_TEAM,
     "{}"},
    {"ArenaHistory", [](Net& n, OnPacketComplete cb) { n.SendArenaHistory(cb); }, Msg::ARENA_HISTORY, "{}"},
    {"ArenaGetInfo", [](Net& n, OnPacketComplete cb) { n.SendArenaGetInfo(6, cb); }, Msg::ARENA_GET_INFO,
     R"({"LONG_DATA_1":{"LONG":6}})"},
    {"ArenaLeagueState", [](Net& n, OnPacketComplete cb) { n.SendArenaLeagueState(cb); }, Msg::ARENA_LEAGUE_STATE,
     "{}"},
    {"ArenaRevenge", [](Net& n, OnPacketComplete cb) { n.SendArenaRevenge(6, 44, cb); }, Msg::ARENA_REVENGE_START,
     R"({"LONG_DATA_1":{"LONG":6},"LONG_DATA_2":{"LONG":44}})"},
    {"BreezeRanking", [](Net& n, OnPacketComplete cb) { n.SendBreezeRanking("BREEZE", cb); }, Msg::BREEZE_RANKING,
     R"({"STRING_DATA_1":{"STRING":"BREEZE"}})"},
    {"ReportUser", [](Net& n, OnPacketComplete cb) { n.SendReportUser(6, cb); }, Msg::SEND_REPORT_USER,
     R"({"LONG_DATA_1":{"LONG":6}})"},
    {"GetBattleSoulEnemy", [](Net& n, OnPacketComplete cb) { n.SendGetBattleSoulEnemy(cb); },
     Msg::GET_BATTLE_SOUL_ENEMY, "{}"},
  };
  // clang-format on
}

// The reader keeps no empty text: the handler reads its empty default all the same.
size_t SlotsToRead(const json::NodePtr& body) {
  size_t nCount = 0;
  // Counts a slot unless it holds a STRING that is empty text. The negated condition adds 1 or 0,
  // so CouponNumber's body, one slot with "", counts 0, and RefineryStart's, two texts and a
  // number, counts 3.
  for (const auto& member : body->Members()) {
    // A slot that is not an object cannot be asked for "STRING"; text stays null and the slot
    // counts as one.
    const json::NodePtr text = member.second->IsObject() ? member.second->Get("STRING") : nullptr;
    nCount += !(text && text->IsString() && text->AsString().empty());
  }
  return nCount;
}

// Adds up the six tables of the set. A slot the reader did not recognize would be in none of them
// and make the sum fall short of SlotsToRead.
size_t ReadSlotCount(const ServerDataSet& set) {
  return set.DIC_STRING().size() + set.DIC_INTEGER().size() + set.DIC_LONG().size() + set.DIC_DOUBLE().size() +
         set.DIC_DIC_DATA().size() + set.DIC_ARR_DATA().size();
}

TEST_F(RequestCatalogueTest, EverySendWritesItsTypeAndSlotsAndTheServerReadsEachSlot) {
  // A separate user that plays the server's side. Its data sets must exist before ProcessBody
  // runs, or the slots would have nowhere to go and the counts would not match.
  BaseDataBase reader("reader");
  reader.InitData();
  VirtualServerBodyProcess::InitData();

  for (const stCatalogueRow& row : CatalogueRows(&m_Record, &m_Other)) {
    SCOPED_TRACE(row.m_szName);
    // Needed for each row, since the checks below look at the first recorded request.
    m_pServer->Clear();
    // "this" means the send registered its own completion in place of the one already pending for
    // the type.
    EXPECT_EQ(WhoseCompletionAnswers(row.m_eType, row.m_fnSend), "this");
    // An ASSERT, because the next line takes m_listBody[0]. Exactly one entry is allowed, so a
    // send that also set off a second message would fail here.
    ASSERT_EQ(m_pServer->m_listType, std::vector<Msg>{row.m_eType});
    const json::NodePtr& body = m_pServer->m_listBody[0];
    // Compares the whole body, so an extra slot fails as surely as a missing one.
    EXPECT_EQ(body->ToString(), row.m_szBody);

    // The local game server serves the type, and the requests of other players travel on to the
    // community server.
    const stHandlerTableRow* pServed = FindHandlerTableRow(row.m_eType);
    // Stops the test when no handler row serves the type, since the check below reads through
    // pServed.
    ASSERT_NE(pServed, nullptr);
    // Types numbered above 999 need a forward target in their row. The check runs in one
    // direction: a lower type may have one or not.
    if (static_cast<int>(row.m_eType) > 999) {
      EXPECT_NE(pServed->m_eForward, eCommunityPacketType::NONE);
    }

    // Every slot written lands in the type's data set, where the handler reads it.
    reader.ClearPacketData(row.m_eType);
    ASSERT_EQ(VirtualServerBodyProcess::ProcessBody(row.m_eType, body, &reader), ePacketResult::SUCCESS);
    // Counts are enough here, because the values were already compared as text above. Equal counts
    // show that no slot was lost on the way into the set.
    EXPECT_EQ(ReadSlotCount(*reader.GetPacketData(row.m_eType)), SlotsToRead(body));
  }
}

TEST_F(RequestCatalogueTest, ReadSlotsKeepLargeIdsAndTheValuesHandlersUse) {
  BaseDataBase reader("reader");
  reader.InitData();
  VirtualServerBodyProcess::InitData();
  using BodyKey = ePacketBodyType;
  // Reads the last recorded body into the set of its type. The return type is spelled out because
  // the lambda would otherwise deduce a copy of the set. Types have separate sets, so the
  // references for two types can be held side by side, as they are below.
  auto read = [&](Msg eType) -> const ServerDataSet& {
    reader.ClearPacketData(eType);
    EXPECT_EQ(VirtualServerBodyProcess::ProcessBody(eType, m_pServer->m_listBody.back(), &reader),
              ePacketResult::SUCCESS);
    return *reader.GetPacketData(eType);
  };

  // One above 2^53, the first whole number a double would round: if the ID went through a double
  // on the way, 9007199254740992 would come out.
  ItemInstanceData big((int64_t{1} << 53) + 1);
  // The empty braces are an empty completion; this test looks at the recorded body alone.
  m_pNet->SendWeaponEquip(&big, &m_Other, 4, {});
  const ServerDataSet& equip = read(Msg::WEAPON_EQUIP);
  EXPECT_EQ(equip.GetLong(BodyKey::LONG_DATA_1), (int64_t{1} << 53) + 1);
  EXPECT_EQ(equip.GetLong(BodyKey::LONG_DATA_2), 202);
  EXPECT_EQ(equip.GetInteger(BodyKey::INT_DATA_1), 4);

  // Half a run goes out as written. The client does not judge the count; the server's start
  // handler refuses part of a run with NOT_ENOUGH_COUNT.
  m_pNet->SendRefineryStart("REF", "RECIPE", 0.5, {});
  const ServerDataSet& refine = read(Msg::REFINERY_START);
  EXPECT_EQ(refine.GetString(BodyKey::STRING_DATA_2), "RECIPE");
  EXPECT_DOUBLE_EQ(refine.GetDouble(BodyKey::DOUBLE_DATA_1), 0.5);

  m_pNet->SendTombDeleteList({&big, &m_Record}, {});
  // Held through its own pointer, so the array node stays alive independently of the set it was
  // read from.
  const json::NodePtr arrID = read(Msg::TOMB_DELETE).GetArray(BodyKey::TO_ARRAY_1);
  ASSERT_EQ(arrID->Size(), 2u);
  EXPECT_EQ(arrID->At(0)->AsLong(), (int64_t{1} << 53) + 1);
}

// Not every empty or zero value is stopped by the client: the catalogue sends an empty coupon code
// and an exchange count of 0, while 0 and -2 spins are refused here.
TEST_F(RequestCatalogueTest, AFailedGuardSendsNothingAndKeepsThePendingCompletion) {
  // A send and the type whose pending completion it must leave alone. The type has to be stated
  // because a refused send records nothing to read it from.
  struct stGuardRow {
    const char* m_szName;
    Msg m_eType;
    SendFn m_fnSend;
  };
  // A valid record, so in the rows that use it the empty key or the missing second record is what
  // stops the send.
  const BaseInstanceData* pRec = &m_Record;
  // clang-format off
  const std::vector<stGuardRow> listRow = {
    {"monster without a key", Msg::MONSTER_KILL, [](Net& n, OnPacketComplete cb) { n.SendMonsterKill(1, 1, "", 0, cb); }},
    {"empty play record", Msg::PLAY_DATA, [](Net& n, OnPacketComplete cb) { n.SendPlayData(json::Node::MakeObject(), cb); }},
    {"no play record", Msg::PLAY_DATA, [](Net& n, OnPacketComplete cb) { n.SendPlayData(nullptr, cb); }},
    {"battle soul without a key", Msg::BATTLE_SOUL_INIT, [](Net& n, OnPacketComplete cb) { n.SendBattleSoulInit("", cb); }},
    {"no battle-soul record", Msg::BATTLE_SOUL_STAGE_START,
     [](Net& n, OnPacketComplete cb) { n.SendBattleSoulStageStart(nullptr, cb); }},
    {"no character", Msg::CHARACTER_LEVEL_UP, [](Net& n, OnPacketComplete cb) { n.SendCharacterLevelUP(nullptr, 1, cb); }},
    {"skill without a key", Msg::SKILL_LEVEL_UP, [pRec](Net& n, OnPacketComplete cb) { n.SendSkillLevelUP(pRec, "", 1, cb); }},
    {"equip without the item", Msg::WEAPON_EQUIP, [pRec](Net& n, OnPacketComplete cb) { n.SendWeaponEquip(pRec, nullptr, 1, cb); }},
    {"soul stone without a character", Msg::SOUL_STONE_LEVELUP,
     [](Net& n, OnPacketComplete cb) { n.SendSoulStoneLevelUp("STONE", nullptr, cb); }},
    {"inventory preset name", Msg::PRESET_NAME_CHANGE, [](Net& n, OnPacketComplete cb) { n.SendPresetNameChange(0, "X", cb); }},
    {"empty preset name", Msg::PRESET_NAME_CHANGE, [](Net& n, OnPacketComplete cb) { n.SendPresetNameChange(4, "", cb); }},
    {"empty nick name", Msg::NICK_NAME_CHANGE, [](Net& n, OnPacketComplete cb) { n.SendNickNameChange("", cb); }},
    {"empty portrait", Msg::PORTRAIT_CHANGE, [](Net& n, OnPacketComplete cb) { n.SendPortraitChange("", cb); }},
    {"shop without a key", Msg::SHOP_BUY, [](Net& n, OnPacketComplete cb) { n.SendShopItemBuy("", cb); }},
    {"exchange without the given item", Msg::EXCHANGE_ITEM, [](Net& n, OnPacketComplete cb) { n.SendExchange("", "GET", 1, cb); }},
    {"exchange without the received item", Msg::EXCHANGE_ITEM, [](Net& n, OnPacketComplete cb) { n.SendExchange("GIVE", "", 1, cb); }},
    {"no spins", Msg::ROULETTE_ATONCE_START, [](Net& n, OnPacketComplete cb) { n.SendRouletteAtOnceStart(0, cb); }},
    {"negative spins", Msg::ROULETTE_ATONCE_START, [](Net& n, OnPacketComplete cb) { n.SendRouletteAtOnceStart(-2, cb); }},
    {"no mission record", Msg::MISSION_COMPLETE, [](Net& n, OnPacketComplete cb) { n.SendMissionComplete(nullptr, 0, cb); }},
    {"quiz without a key", Msg::QUIZ_CORRECT, [](Net& n, OnPacketComplete cb) { n.SendQuiz(1, "", cb); }},
    {"finish without the paid item", Msg::PET_IMMEDIATELY_END,
     [pRec](Net& n, OnPacketComplete cb) { n.SendPetImmediatelyEnd(pRec, "", cb); }},
    {"dig without a pillager", Msg::TOMB_START, [pRec](Net& n, OnPacketComplete cb) { n.SendTombStart(pRec, nullptr, cb); }},
    {"no tomb to cut", Msg::TOMB_TIME_CUT, [](Net& n, OnPacketComplete cb) { n.SendTombTImeCut(nullptr, cb); }},
    {"empty tomb list", Msg::TOMB_DELETE, [](Net& n, OnPacketComplete cb) { n.SendTombDeleteList({}, cb); }},
  };
  // clang-format on
  for (const stGuardRow& row : listRow) {
    SCOPED_TRACE(row.m_szName);
    m_pServer->Clear();
    // A completion registered before the guard would replace the earlier one, and the screen
    // waiting for that would get no answer. "earlier" shows that the guard comes first.
    EXPECT_EQ(WhoseCompletionAnswers(row.m_eType, row.m_fnSend), "earlier");
    EXPECT_TRUE(m_pServer->m_listType.empty());
  }
}

TEST_F(RequestCatalogueTest, TeamUpdateOfUnchangedTeamsStillSendsAndAnswersTrue) {
  TeamInstanceData unchanged(11);
  unchanged.MODIFIER(false);
  // With no changed team the body is an empty dictionary, yet the request goes out and the call
  // returns true, so a caller cannot take true to mean that a team had changed.
  EXPECT_TRUE(m_pNet->SendTeamInstanceUpdate({&unchanged}, {}));
  ASSERT_EQ(m_pServer->m_listBody.size(), 1u);
  EXPECT_EQ(m_pServer->m_listBody[0]->ToString(), R"({"TO_DICTIONARY_1":{}})");
}

// The speed manager's shape as the body maker walks it.
struct stSpeedRecord {
  // Decides whether SetChangeSpeed includes the record, and is cleared by it once the record is
  // written.
  bool m_bModifier = true;
  int64_t m_lRest = 0;
  // Reader and writer share one name, as in BaseInstanceData. SetChangeSpeed goes by that name, so
  // the record need not derive from that class.
  bool MODIFIER() const { return m_bModifier; }
  void MODIFIER(bool b) { m_bModifier = b; }
  // The conversion used for what the client sends; the remaining amount is written as a whole
  // number under REST.
  json::NodePtr ToClientToServer() const {
    json::NodePtr dic = json::Node::MakeObject();
    dic->Set("REST", json::Node::MakeInt(m_lRest));
    return dic;
  }
};
struct stSpeedManager {
  // Keyed by the ID that becomes the JSON member name: record 1 is sent as "1":{"REST":900}. The
  // records themselves belong to the test.
  std::map<int64_t, stSpeedRecord*> m_dic;
  const std::map<int64_t, stSpeedRecord*>& DIC_SPEED_INSTANCE_DATA() const { return m_dic; }
};

TEST_F(RequestCatalogueTest, SpeedSendsOnlyChangedBanksOnceAndAnEmptyObjectOtherwise) {
  stSpeedRecord changed{true, 900};
  stSpeedRecord still{false, 5};
  stSpeedManager manager{{{1, &changed}, {2, &still}}};
  // This first call writes record 1 and clears its mark, so the second, with nothing new in
  // between, has an empty object to send. SendSpeed sends that too, where SendPlayData holds an
  // empty record back.
  m_pNet->SendSpeed(ClientBodyMaker::SetChangeSpeed(&manager), {});
  m_pNet->SendSpeed(ClientBodyMaker::SetChangeSpeed(&manager), {});
  ASSERT_EQ(m_pServer->m_listBody.size(), 2u);
  // Record 2 is missing although it has a REST of 5, because its mark was off from the start.
  EXPECT_EQ(m_pServer->m_listBody[0]->ToString(), R"({"TO_DICTIONARY_1":{"1":{"REST":900}}})");
  EXPECT_FALSE(changed.MODIFIER());
  EXPECT_EQ(m_pServer->m_listBody[1]->ToString(), R"({"TO_DICTIONARY_1":{}})");
}

#ifdef VORNA_DEVELOPER_BUILD
TEST_F(RequestCatalogueTest, MaintenanceSendsKeepNoCompletionAndRefuseEmptyInput) {
  // Stands for a screen waiting on a type that a maintenance send also uses. It has to survive
  // both the refused and the accepted sends below.
  m_pNet->_AddCallBack(Msg::ADMIN_ADD_ITEM, Marker("screen"));
  // An amount of zero or an empty key stops the send before anything is recorded.
  m_pNet->SendAdminAddItem("GOLD", 0);
  m_pNet->SendAdminAddItem("", 5);
  m_pNet->SendAdminDecreaseItem("GOLD", 0);
  m_pNet->SendAdminAddTomb("");
  EXPECT_TRUE(m_pServer->m_listType.empty());

  m_pNet->SendAdminAddItem("GOLD", 5);
  // Minus one is sent where 0 was refused, so this guard stops zero and not negative amounts.
  m_pNet->SendAdminDecreaseItem("GOLD", -1);
  m_pNet->SendAdminAddTomb("TOMB");
  // The refused calls left no trace, so the list is the three sends above in their order, and
  // indexes 0 and 2 below are the item and the tomb.
  ASSERT_EQ(m_pServer->m_listType,
            (std::vector<Msg>{Msg::ADMIN_ADD_ITEM, Msg::ADMIN_DECREASE_ITEM, Msg::ADMIN_ADD_TOMB}));
  EXPECT_EQ(m_pServer->m_listBody[0]->ToString(),
            R"({"STRING_DATA_1":{"STRING":"GOLD"},"DOUBLE_DATA_1":{"DOUBLE":5}})");
  EXPECT_EQ(m_pServer->m_listBody[2]->ToString(), R"({"STRING_DATA_1":{"STRING":"TOMB"}})");
  // Nothing was pending for this type or the next before the sends, so a null lookup shows that
  // they registered none.
  EXPECT_EQ(m_pNet->GetPendingCallBack(Msg::ADMIN_DECREASE_ITEM), nullptr);
  EXPECT_EQ(m_pNet->GetPendingCallBack(Msg::ADMIN_ADD_TOMB), nullptr);
  // The screen's completion is still the one an answer finds.
  m_pNet->OnReceived(Msg::ADMIN_ADD_ITEM, json::Node::MakeObject());
  EXPECT_EQ(m_listCalled, std::vector<std::string>{"screen"});
}
#endif

// ---- Mission-progress reports ----

class FakeReportRecords final : public IMissionReportRecords {
 public:
  // Fills the view even when it answers false, so a reporter that ignored the result would still
  // find a matching raid. The last case of the guild raid test depends on this.
  bool GetOwnGuildMission(stGuildMissionView& view) const override {
    view = m_Guild;
    return m_bHasGuild;
  }
  // Hands the list over in either case as well; the result says whether it counts.
  bool GetOwnBreezeMissions(std::vector<stBreezeMissionView>& listView) const override {
    listView = m_listBreeze;
    return m_bHasBreeze;
  }
  // Guild and breeze records both start as present but with empty lists, so a test fills in or
  // switches off just what it needs.
  bool m_bHasGuild = true;
  stGuildMissionView m_Guild;
  bool m_bHasBreeze = true;
  std::vector<stBreezeMissionView> m_listBreeze;
};

// The condition type that KillRaid and KillBreeze ask for and that Kill reports. It comes back as
// MISSION_CONDITION in the frames.
constexpr int32_t kKill = 200;
constexpr int32_t kMemberJunior = 2;

// A raid on its mission with a kill condition, 10 of 100 done by default. The fields go by
// position: status, has a condition, type, required, reached, key. An empty key fits any monster.
stGuildRaidMissionView KillRaid(const std::string& strKey, double dRequire = 100, double dValue = 10) {
  return {kGuildRaidStatusMission, true, kKill, dRequire, dValue, strKey};
}
// A running record of a running mission, which tests then spoil one field at a time. Unlike a raid
// it has no required and reached amounts.
stBreezeMissionView KillBreeze(const std::string& strKey) {
  return {kBreezeRecordRunning, true, kBreezeMissionRunning, kKill, strKey};
}

// Adds the player's mission records to the recording client, so a progress event can be followed
// from the listener to the community frames.
class MissionReportTest : public RequestCatalogueTest {
 protected:
  void SetUp() override {
    RequestCatalogueTest::SetUp();
    auto pRecords = std::make_unique<FakeReportRecords>();
    // Kept before ownership moves to MissionReportRecords; the tests change the records through it
    // after they are registered.
    m_pRecords = pRecords.get();
    MissionReportRecords::Register(std::move(pRecords));
    // Tests that set just m_listRaid rely on this membership.
    m_pRecords->m_Guild.m_nMemberStatus = kMemberJunior;
  }
  // Reports one kill of strKey through the registered listener. The ASSERT leaves this helper
  // alone, so a test goes on after a missing listener, but nothing is called through a null
  // pointer.
  void Kill(const std::string& strKey) {
    ASSERT_NE(MissionProgressListener::Get(), nullptr);
    // The 0 and the 1 come back in the frame as INT and COUNT.
    MissionProgressListener::Get()->OnMissionProgress(kKill, stMissionCallbackData{0, 1, strKey});
  }
  // Drops the bodies and keeps the order of the frame types, which the tests compare as a whole.
  std::vector<eCommunityPacketType> FrameTypes() const {
    std::vector<eCommunityPacketType> list;
    for (const auto& frame : m_pServer->m_listFrame) list.push_back(frame.first);
    return list;
  }
  FakeReportRecords* m_pRecords = nullptr;
};

TEST_F(MissionReportTest, OneKillReportsTheGuildRaidThenTheBreezeMissionOnceEach) {
  // Two matching raids and two matching breeze records still make one frame each.
  m_pRecords->m_Guild.m_listRaid = {KillRaid(""), KillRaid("MON")};
  m_pRecords->m_listBreeze = {KillBreeze("MON"), KillBreeze("")};
  // Choosing VIRTUAL again leaves one listener.
  m_pNet->NETWORK_MODE(eNetworkMode::NONE);
  // With two listeners one kill would be reported twice, and the exact list of two frames below
  // would fail.
  m_pNet->NETWORK_MODE(eNetworkMode::VIRTUAL);
  Kill("MON");

  // The guild frame comes first. Four frames here would mean one report for each matching record
  // instead of one for each kind.
  ASSERT_EQ(FrameTypes(), (std::vector<eCommunityPacketType>{eCommunityPacketType::GUILD_RAID_MISSION,
                                                             eCommunityPacketType::BREEZE_MISSION_VALUE}));
  // One text serves for both frames: they carry the event itself, that is the condition, number,
  // count and monster, and do not say which raid or record matched.
  const char* kBody = R"({"MISSION_CONDITION":200,"DATA":{"INT":0,"COUNT":1,"STRING":"MON"}})";
  EXPECT_EQ(m_pServer->m_listFrame[0].second, kBody);
  EXPECT_EQ(m_pServer->m_listFrame[1].second, kBody);
  // Reports go straight to the community socket, so no game request is recorded.
  EXPECT_TRUE(m_pServer->m_listType.empty());
}

TEST_F(MissionReportTest, GuildRaidProgressOnlyForMembersOfUnfinishedMatchingMissions) {
  struct stCase {
    const char* m_szName;
    int32_t m_nMemberStatus;
    stGuildRaidMissionView m_Raid;
    bool m_bReported;
  };
  // This view and the two after it start as a raid that would be reported and have one field
  // changed, so a refusal can come from that field alone.
  stGuildRaidMissionView resting = KillRaid("");
  resting.m_nRaidStatus = 2;
  stGuildRaidMissionView noCondition = KillRaid("");
  noCondition.m_bHasCondition = false;
  stGuildRaidMissionView otherKind = KillRaid("");
  otherKind.m_nConditionType = kKill + 1;
  // Membership, match and progress are tried one at a time. The master's 1000 and the junior's 2
  // both count as members, an applicant does not. Key "" fits a kill of MON and "BAT" does not;
  // 100 of 100 is finished, while 10 of 100 is still open.
  const std::vector<stCase> listCase = {
      {"any monster", kMemberJunior, KillRaid(""), true},
      {"this monster", kMemberJunior, KillRaid("MON"), true},
      {"the master", 1000, KillRaid(""), true},
      {"an applicant", kGuildMemberStatusRequest, KillRaid(""), false},
      {"no membership", kGuildMemberStatusNone, KillRaid(""), false},
      {"another monster", kMemberJunior, KillRaid("BAT"), false},
      {"already fulfilled", kMemberJunior, KillRaid("", 100, 100), false},
      {"raid not on its mission", kMemberJunior, resting, false},
      {"mission without a condition", kMemberJunior, noCondition, false},
      {"another kind of condition", kMemberJunior, otherKind, false},
  };
  for (const stCase& c : listCase) {
    SCOPED_TRACE(c.m_szName);
    m_pServer->Clear();
    // Replaces the whole view, so no raid of the previous case remains.
    m_pRecords->m_Guild = {c.m_nMemberStatus, {c.m_Raid}};
    Kill("MON");
    // Counting frames is enough: m_listBreeze stays empty in this test, so a frame can come only
    // from the raid.
    EXPECT_EQ(m_pServer->m_listFrame.size(), c.m_bReported ? 1u : 0u);
  }
  m_pServer->Clear();
  // The view set next is a fitting one, a junior member with an open raid, so the missing guild is
  // the sole reason for silence.
  m_pRecords->m_bHasGuild = false;
  m_pRecords->m_Guild = {kMemberJunior, {KillRaid("")}};
  Kill("MON");
  EXPECT_TRUE(m_pServer->m_listFrame.empty());
}

TEST_F(MissionReportTest, BreezeProgressOnlyForRunningRecordsOfRunningMissions) {
  // Leaves the breeze records as the one source of frames.
  m_pRecords->m_bHasGuild = false;
  // As with the raids, each view differs from a reportable one in a single field: record state 2,
  // mission state 0 or no calculation info.
  stBreezeMissionView finished = KillBreeze("");
  finished.m_nRecordState = 2;
  stBreezeMissionView closed = KillBreeze("");
  closed.m_nMissionState = 0;
  stBreezeMissionView noInfo = KillBreeze("");
  noInfo.m_bHasCalcInfo = false;
  // The second case puts a record for another monster first: the search has to go on past it to
  // the one for MON.
  const std::vector<std::pair<std::vector<stBreezeMissionView>, bool>> listCase = {
      {{KillBreeze("")}, true},
      {{KillBreeze("BAT"), KillBreeze("MON")}, true},
      {{KillBreeze("BAT")}, false},
      {{finished}, false},
      {{closed}, false},
      {{noInfo}, false},
  };
  for (size_t i = 0; i < listCase.size(); ++i) {
    // The cases have no names, so a failure shows the index; 3, for example, is the finished
    // record.
    SCOPED_TRACE(i);
    m_pServer->Clear();
    m_pRecords->m_listBreeze = listCase[i].first;
    Kill("MON");
    EXPECT_EQ(FrameTypes(), listCase[i].second
                                ? std::vector<eCommunityPacketType>{eCommunityPacketType::BREEZE_MISSION_VALUE}
                                : std::vector<eCommunityPacketType>{});
  }
}

TEST_F(MissionReportTest, AClosedSocketLosesTheReport) {
  m_pRecords->m_Guild.m_listRaid = {KillRaid("")};
  m_pRecords->m_listBreeze = {KillBreeze("")};
  // Closed for one event, with a raid and a breeze record that would both be reported if it were
  // open.
  m_pServer->m_bOpen = false;
  Kill("MON");
  m_pServer->m_bOpen = true;
  EXPECT_TRUE(m_pServer->m_listFrame.empty());
  // Nothing was kept: the next event reports only itself.
  Kill("MON");
  // One raid frame and one breeze frame, both from the second kill. Had the first been queued,
  // there would be four.
  EXPECT_EQ(m_pServer->m_listFrame.size(), 2u);
}

}  // namespace
