// The local game server's dispatch on any message type and request body: never a crash, a type
// without a handler gets no answer, every served type answers exactly once (the login too, from
// the base store's immediate load), and a refused request answers its result alone and leaves
// every record and change flag as it was (but a check-in with nothing to take, which sends the
// calendar's record it may have made; a coupon code, whose answer always names what it read).

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "buildings/BuildingsRegistration.h"
#include "core/GameDataManager.h"
#include "core/VornaString.h"
#include "core/VornaTimeManager.h"
#include "data/BaseInstanceData.h"
#include "data/BaseInstanceManager.h"
#include "data/ItemTemplateManager.h"
#include "growth/GrowthRegistration.h"
#include "missions/MissionsRegistration.h"
#include "missions/PostBoxInstanceManager.h"
#include "modes/ModesRegistration.h"
#include "platform/Services.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "server/VirtualServerHandlerTable.h"
#include "server/VirtualServerManager.h"
#include "shop/ShopRegistration.h"
#include "social/SocialRegistration.h"
#include "stage/StageRegistration.h"
#include "tombs/TombInstanceManager.h"
#include "tombs/TombTemplateManager.h"
#include "tombs/TombsRegistration.h"

namespace {

class FuzzServer final : public VirtualServerManager {
 public:
  FuzzServer() {
    m_Database = std::make_unique<BaseDataBase>("fuzz-user");
    m_Database->InitData();
    _RegisterHandlers(true);
    Register(ePacketMessageType::NONE, [this](ePacketMessageType eType, const json::NodePtr& body) {
      if (eType != ePacketMessageType::NONE) m_listAnswer.push_back(body);
    });
  }
  // The community server answers a relayed request at once, as a connected one would.
  void SendCommunityRequest(eCommunityPacketType eType, const json::NodePtr&, stCommunityWait wait) override {
    if (wait.m_fnComplete) wait.m_fnComplete(eType, json::Node::MakeObject(), ePacketResult::SUCCESS);
  }
  std::vector<json::NodePtr> m_listAnswer;
};

// Mails of every reward kind under the ids 1 to 7, so the receipts reach their payments; a mail
// received by an earlier input is posted again.
void _RefillMailbox(BaseDataBase& store) {
  auto* pMailbox = store.GetManager<PostBoxInstanceManager>();
  if (!pMailbox) return;
  const std::vector<std::pair<int32_t, std::string>> listReward = {
      {0, "STONE"}, {0, "BOX"}, {0, "SPEED_ITEM"}, {0, "AUTO_ITEM"}, {1, "TOMB"}, {2, "P_GOLD"}, {2, "P_REAL"}};
  for (size_t n = 0; n < listReward.size(); ++n) {
    const auto lID = static_cast<int64_t>(n + 1);
    if (pMailbox->GetInstanceData(lID)) continue;
    auto pMail = std::make_unique<PostBoxInstanceData>(lID);
    pMail->Set("T", "D", listReward[n].first, listReward[n].second, 1.5, std::numeric_limits<int64_t>::max());
    pMailbox->AddInstanceData(std::move(pMail));
  }
}

// A waiting tomb, one a pillager no one owns digs, a finished one and one reserved behind it under
// the ids 1 to 4, so the tomb requests reach past their lookups; a tomb sold or collected by an
// earlier input comes back.
void _RefillTombs(BaseDataBase& store) {
  auto* pTombs = store.GetManager<TombInstanceManager>();
  if (!pTombs) return;
  const int64_t lNow = VornaTimeManager::Instance()->CURRENT_TICKS();
  const std::vector<std::pair<int64_t, int64_t>> listTime = {
      {0, 0}, {lNow - 1, lNow + 600'000'000}, {lNow - 2, lNow - 1}, {lNow + 600'000'000, lNow + 1'200'000'000}};
  for (size_t n = 0; n < listTime.size(); ++n) {
    const auto lID = static_cast<int64_t>(n + 1);
    if (pTombs->GetInstanceData(lID)) continue;
    auto pTomb = std::make_unique<TombInstanceData>(lID);
    pTomb->TOMB_TEMPLATE_KEY("TOMB_A");
    pTomb->ACCOUNT_LEVEL(1);
    if (n > 0) pTomb->TARGET_PILLAGER("CHAR_P");
    pTomb->START_TIME_TICKS(listTime[n].first);
    pTomb->END_TIME_TICKS(listTime[n].second);
    pTombs->AddInstanceData(std::move(pTomb));
  }
}

bool _IsTombRequest(ePacketMessageType eType) {
  return eType >= ePacketMessageType::TOMB_START && eType <= ePacketMessageType::TOMB_MANAGER_RESERVE_CANCEL;
}

std::string _Snapshot(const BaseDataBase& store) {
  std::string strText = store.USER_INSTANCE().ToString();
  for (const BaseInstanceManager* pManager : store.GetManagerData()) {
    strText += pManager->ToString() + (pManager->MODIFIER() ? "M" : "-") + (pManager->FRESH_DATA() ? "F" : "-");
    for (const BaseInstanceData* pData : pManager->GetInstanceDataList()) {
      strText += pData->ToString() + (pData->MODIFIER() ? "M" : "-") + (pData->FRESH_DATA() ? "F" : "-");
    }
    strText += std::to_string(pManager->DIC_DELETE_DATA().size());
  }
  return strText;
}

FuzzServer& _Server() {
  static FuzzServer* pServer = [] {
    const std::string strItems =
        R"({"S": {"GOLD": {"TYPE": 1001}, "GEM": {"TYPE": 1002}, "STONE": {"TYPE": 1003}, "ART": {"TYPE": 2100},
        "RESET": {"TYPE": 6002}, "CHEST": {"TYPE": 5000, "PACKAGE_NAME": "IP_STONE", "PACKAGE_COUNT": 1},
        "BOX": {"TYPE": 1100, "PACKAGE_NAME": "IP_STONE", "PACKAGE_COUNT": 2},
        "SPEED_ITEM": {"TYPE": 6000, "PACKAGE_NAME": "IP_STONE", "PACKAGE_COUNT": 1},
        "AUTO_ITEM": {"TYPE": 6001, "PACKAGE_NAME": "IP_STONE", "PACKAGE_COUNT": 1}}})";
    // A wheel and a secret shop in force, both paid in gems, so the loot requests reach their draws.
    const std::string strWheel = R"({"ROULETTE_LIST": [{"APPLY_TEMPLATE": "W"}],
        "ROULETTE_TEMPLATE": {"W": {"REQUIRE_ITEM_TKEY": "GEM", "REQUIRE_ITEM_COUNT": 1, "PACKAGE_NAME": "IP_STONE"}}})";
    const std::string strSecret = R"({"SECRET_SHOP_TEMPLATE": [{"PACKAGE_NAME": "IP_SECRET", "PACKAGE_COUNT": 2,
        "REQUIRE_CONDITION_VALUE": 1}], "PUBLIC": [{"REFRESH_ITEM_TKEY": "GEM", "REFRESH_ITEM_COUNT": 1}]})";
    // One campaign act, a tower and a dungeon, so the stage requests get past their lookups.
    const std::string strStages = R"({"S":[{"EPISODE_ID":1,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":100,
        "COST_ITEM_TKEY":"GEM","COST_ITEM_COUNT":1,"REWARD_PACKAGE":["R_GOLD"],"FIRST_ITEM_TKEY":"GEM","FIRST_ITEM_COUNT":1},
        {"EPISODE_ID":6000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":10,"TEAM_INSTANCE_TYPE":600,"FAIL_REWARD_PACKAGE":["R_GOLD"]},
        {"EPISODE_ID":7000,"ACT_ID":1,"LEVEL_MIN":1,"LEVEL_MAX":5,"TEAM_INSTANCE_TYPE":700,"REWARD_PACKAGE":["R_GOLD"]}]})";
    const std::string strRewards = R"({"S": {"R_GOLD": {"TYPE": 3, "ITEM_TKEY": "GOLD", "SEED": 10}}})";
    // Products that reach each part of the product grant, a daily pass, and two costumes.
    const std::string strShop =
        R"({"S": {"P_GOLD": {"COST_TYPE": 0, "COST_ID": "GEM", "COST_COUNT": 0, "GOLD_TYPE": "GOLD_1",
        "BUY_COUNT": 2, "INIT_COUNT": 1, "INIT_REQUIRE_TKEY": "GEM", "INIT_REQUIRE_COUNT": 0},
        "P_REAL": {"COST_TYPE": 2, "PACKAGE_NAME": "IP_STONE", "PACKAGE_COUNT": 1, "DAILY_PASS_TKEY": ["PASS"]},
        "P_ADS": {"COST_TYPE": 1, "CHAR_TKEY": ["CHAR_X"], "DAILY_PASS_TKEY": ["PASS", ""]}}})";
    const std::string strPasses = R"({"S": {"PASS": {"DAYS": 7, "TRIPLE_SPEED": 1}}})";
    const std::string strPackages = R"({"IP_STONE": [{"TYPE": 1, "DATA_ID": "STONE", "MIN": 1, "MAX": 3}],
        "IP_SECRET": [{"TYPE": 6, "DATA_ID": "P_GOLD", "MIN": 1, "MAX": 1}, {"TYPE": 6, "DATA_ID": "P_REAL", "MIN": 1, "MAX": 1}]})";
    const std::string strCostumes = R"({"C": {"STONE": {}, "GEM": {"REQUIRE_ITEM": "GOLD", "REQUIRE_ITEM_COUNT": 1}}})";
    const std::string strRebirth =
        R"({"PUBLIC":[{"TYPE":"SEED","VALUE":2},{"TYPE":"REWARD_STAGE_MULTIPLE","VALUE":5}]})";
    const std::string strDungeons = R"({"PUBLIC":[{"KEY":"MAX_JOIN_COUNT","VALUE":2},{"KEY":"MAX_INIT_COUNT","VALUE":1},
        {"KEY":"INIT_ITEM_TKEY","VALUE":"GEM"},{"KEY":"INIT_COST_ITEM_COUNT","VALUE":1}],
        "DAILY_DUNGEON_INFO":[{"EPISODE":7000,"ENTER_DAY":[0,1,2,3,4,5,6]}]})";
    const std::string strAltars = R"({"A": {"ALTAR_1": {"TARGET_ITEM_TKEY": "GOLD", "STORAGE_SEED": 1000,
        "STORAGE_PER": 0.1, "MAKE_SEED": 10, "MAKE_PER": 0.05}, "ALTAR_2": {"TARGET_ITEM_TKEY": "GEM"}}})";
    // An exchange row and both speed rows, so the exchange and speed requests reach their changes.
    const std::string strExchanges = R"({"EXCHANGE_TEMPLATE_ITEM": [{"ITEM_TKEY": "STONE", "ITEM_COUNT": 2,
        "ITEM_REWARD_TKEY": "GEM", "ITEM_REWARD_COUNT": 1}]})";
    const std::string strSpeeds = R"({"SPEED_INFO": {"DOUBLE": {"COST_TYPE": 1, "SPEED": 2, "MINUTE": 30},
        "TRIPLE": {"COST_TYPE": 2, "COST_ITEM_TKEY": "GEM", "COST_ITEM_COUNT": 1, "SPEED": 3, "MINUTE": 30}}})";
    // One artifact sold for gems, so the purchase reaches its price and its grant.
    const std::string strArtifacts = R"({"ARTIFACT_TABLE": [{"ITEM_TKEY": "ART", "MISSION_CONDITION_KEY": "M",
        "PURCHASE_ITEM_TKEY": "GEM", "PURCHASE_ITEM_COST": 1}]})";
    // A slot bought for gems and an egg that hatches at once, so the pet requests reach their changes.
    const std::string strPets =
        R"({"SLOT_TEMPLATE": [{"TEMPLATE_KEY": "SLOT", "BUY_COST_TKEY": "GEM", "BUY_COST_COUNT": 1}],
        "EGG_INFO": [{"ITEM_TKEY": "STONE", "TYPE": "NORMAL", "PACKAGE_NAME": "IP_STONE", "COUNT": 1,
        "END_REQUIRE_ITEM_TKEY": "GEM", "END_REQUIRE_ITEM_MAX_COUNT": 5}],
        "INCUBATOR_INFO": [{"ITEM_TKEY": "GEM", "TYPE": "NORMAL", "LOOP_COUNT": 1}]})";
    // Two refinery lines paid in stones, so the refinery requests reach their changes.
    const std::string strRefinery = R"({"REFINERY": {"REFINERY_1": {"UPGRADE_COST": "", "COST_ITEM_TKEY": "STONE",
        "COST_ITEM_COUNT": 1, "MINUTE": 1, "ADD_UP": 1, "DECREASE_PER": 50},
        "REFINERY_2": {"COST_ITEM_TKEY": "STONE", "MINUTE": 0, "BUY_COST_TKEY": "GEM", "BUY_COST_COUNT": 1}},
        "REFINE": {"REFINE_GOLD": {"REFINE_ITEM_TKEY": "GOLD", "REFINE_ITEM_COUNT": 2, "REFINE_ITEM_COUNT_UP": 3}}})";
    // A period calendar with rows and one without, whose refusal keeps the record it made.
    const std::string strAttend = R"({"ATTEND": [
        {"ATTEND_KEY": "P", "TYPE": "PERIOD", "START_DATE": "2000-01-01", "END_DATE": "2999-12-31",
         "ATTEND_REWARD_DATA": "R"},
        {"ATTEND_KEY": "Z", "TYPE": "PERIOD", "START_DATE": "2000-01-01", "END_DATE": "2999-12-31"}],
        "R": [{"INDEX": 1, "ITEM_TKEY": "GEM", "COUNT": 1, "POST_TITLE": "T"}]})";
    // A tomb kind with costs in gems and a reward seed, so the tomb requests reach their changes.
    const std::string strTombs = R"({"S": {"TOMB_A": {"GROUP": 1, "RANK": 1, "RANK_GROUP": 1, "TIME": 60,
        "REWARD_SEED": "SEED", "REQUIRE_TIME_CUT_ITEM_TKEY": "GEM", "REQUIRE_TOMB_REINFORCE_ITEM_TKEY": "GEM"}}})";
    const std::string strTombPublic = R"({"TOMB_PUBLIC": [
        {"TYPE": "REWARD_WEAPON_D", "VALUE": "STONE", "DATA_TYPE": "STRING"},
        {"TYPE": "MAX_TIME_CUT", "VALUE": "2", "DATA_TYPE": "INT"}, {"TYPE": "MAX_REINFORCE", "VALUE": "2", "DATA_TYPE": "INT"},
        {"TYPE": "MAX_TOMB_COUNT", "VALUE": "2", "DATA_TYPE": "INT"}, {"TYPE": "MAX_TOMB_COUNT_MAX", "VALUE": "3", "DATA_TYPE": "INT"},
        {"TYPE": "MAX_TOMB_COUNT_ADD_COST_TKEY", "VALUE": "GEM", "DATA_TYPE": "STRING"},
        {"TYPE": "MAX_TOMB_COUNT_ADD_COST_COUNT", "VALUE": "1", "DATA_TYPE": "DOUBLE"}],
        "SEED": [{"RANK": 1, "D": 2, "BONE": 3, "PET_BONE": 1, "SELL": 0.5}]})";
    // The ladder's two stages pay stones; every cost is a stone. The fuzz community answers with no
    // opponent, so a stage can be fought only after an input's own ENEMY_INFO.
    const std::string strBattleSoul = R"({"BATTLE_SOUL_INFO": [{"TEMPLATE_KEY": "BATTLE_SOUL_1",
        "BATTLE_SOUL_STAGE_LIST_KEY": "L", "BATTLE_SOUL_RETURN_ITEM_TKEY": "STONE", "BATTLE_SOUL_RETURN_ITEM_COUNT": 1,
        "CHAR_RECOVERY_ITEM_TKEY": "STONE", "CHAR_RECOVERY_ITEM_COUNT": 1, "CHAR_REVIVE_ITEM_TKEY": "STONE",
        "CHAR_REVIVE_ITEM_COUNT": 1, "HORN_BUY_COUNT": 2, "HORN_COST_TKEY": "STONE", "HORN_COST_COUNT": 1,
        "HORN_REWARD_TKEY": "STONE", "HORN_REWARD_COUNT": 1, "BATTLE_SOUL_REFRESH_COUNT": 2,
        "BATTLE_SOUL_REFRESH_BUY_COUNT": 2, "BATTLE_SOUL_REFRESH_COST_TKEY": "STONE", "BATTLE_SOUL_REFRESH_COST_COUNT": 1}],
        "L": [{"RELATIVE_DECREASE_LEVEL": 5, "CLEAR_PACKAGE": "IP_STONE", "CLEAR_PACKAGE_COUNT": 1},
              {"RELATIVE_INCREASE_LEVEL": 5, "CLEAR_PACKAGE": "IP_STONE", "CLEAR_PACKAGE_COUNT": 1}]})";
    std::string strFile = "{";
    for (const auto& [strKey, strText] : {std::pair<std::string, std::string>{VornaString::ITEM_TEMPLATE, strItems},
                                          {"STAGE_TEMPLATE", strStages},
                                          {"REWARD_PACKAGE", strRewards},
                                          {"REBIRTH_FACTORY", strRebirth},
                                          {"DAILY_DUNGEON_INFO", strDungeons},
                                          {"ALTAR_TEMPLATE", strAltars},
                                          {"SHOP_TEMPLATE", strShop},
                                          {"DAILY_PASS_TEMPLATE", strPasses},
                                          {"ITEM_PACKAGE_TEMPLATE", strPackages},
                                          {"COSTUME_TEMPLATE", strCostumes},
                                          {"EXCHANGE_TEMPLATE", strExchanges},
                                          {"SPEED_INFO", strSpeeds},
                                          {"ROULETTE_TEMPLATE", strWheel},
                                          {"SECRET_SHOP_TEMPLATE", strSecret},
                                          {"ARTIFACT_TABLE", strArtifacts},
                                          {"PET_TEMPLATE", strPets},
                                          {"REFINERY_TEMPLATE", strRefinery},
                                          {"ATTENDANCE_TEMPLATE", strAttend},
                                          {"TOMB_TEMPLATE", strTombs},
                                          {"TOMB_PUBLIC", strTombPublic},
                                          {"BATTLE_SOUL_TEMPLATE", strBattleSoul}}) {
      if (strFile.size() > 1) strFile += ',';
      strFile += "\"" + GameDataManager::PackText(strKey) + "\":\"" + GameDataManager::PackText(strText) + "\"";
    }
    GameDataManager::Instance()->_LoadData(strFile + "}");
    ItemTemplateManager::Instance();
    RegisterGrowthInstanceTypes();
    RegisterStageInstanceTypes();
    RegisterModesInstanceTypes();
    RegisterShopInstanceTypes();
    RegisterMissionsInstanceTypes();
    RegisterBuildingsInstanceTypes();
    RegisterTombsInstanceTypes();
    RegisterGrowthPacketHandlers();
    RegisterMissionsPacketHandlers();
    RegisterStagePacketHandlers();
    RegisterSocialPacketHandlers();
    RegisterModesPacketHandlers();
    RegisterShopPacketHandlers();
    RegisterBuildingsPacketHandlers();
    RegisterTombsPacketHandlers();
    return new FuzzServer();
  }();
  return *pServer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  // The mail log of a check-in goes to the data folder: the process's scratch folder.
  platform::Services::SetDataFolder(fuzz::ScratchFolder());
  return 0;
}

// The input is the message type as decimal text, a NUL, then the body's JSON text (none when
// it does not parse).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  FuzzServer& server = _Server();
  const std::vector<std::string_view> listPart = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  int nType = 0;
  std::from_chars(listPart[0].data(), listPart[0].data() + listPart[0].size(), nType);
  const auto eType = static_cast<ePacketMessageType>(nType);
  const json::NodePtr body = json::Parse(listPart[1]).m_Node;

  if (eType == ePacketMessageType::POST_BOX_RECV || eType == ePacketMessageType::POST_BOX_ALL_RECV)
    _RefillMailbox(*server.m_Database);
  if (_IsTombRequest(eType)) _RefillTombs(*server.m_Database);
  const std::string strBefore = _Snapshot(*server.m_Database);
  server.m_listAnswer.clear();
  server.ReceivedMessage(eType, body);
  if (!server.HasHandler(eType)) {
    FUZZ_CHECK(server.m_listAnswer.empty());
    FUZZ_CHECK(_Snapshot(*server.m_Database) == strBefore);
    return 0;
  }
  FUZZ_CHECK(server.m_listAnswer.size() == 1);
  const json::NodePtr& answer = server.m_listAnswer.front();
  FUZZ_CHECK(answer && answer->IsObject());
  const json::NodePtr result = answer->Get(GetPacketBodyTypeName(ePacketBodyType::PACKET_RESULT));
  if (result) {
    const json::NodePtr code = result->Get("RESULT");
    FUZZ_CHECK(code);
    // The login is the one answer that names its success (a new account or a known one); every
    // other result section is a refusal.
    const bool bLoggedIn =
        eType == ePacketMessageType::LOGIN && IsPacketSuccess(static_cast<ePacketResult>(code->AsLong()));
    // A check-in with nothing to take sends its calendar's record along, one it may have made.
    const bool bAttendKept = eType == ePacketMessageType::ATTEND &&
                             static_cast<ePacketResult>(code->AsLong()) == ePacketResult::ATTEND_ALREADY;
    if (bAttendKept) FUZZ_CHECK(answer->Size() == 2);
    // A coupon answer names the key and count it read, and its record sections, whatever came.
    const bool bCoupon = eType == ePacketMessageType::COUPON_NUMBER;
    // A community request's completion names the community's result, a success too.
    const stHandlerTableRow* pRow = FindHandlerTableRow(eType);
    const bool bCommunityAnswer = pRow && pRow->m_eForward != eCommunityPacketType::NONE &&
                                  IsPacketSuccess(static_cast<ePacketResult>(code->AsLong()));
    if (!bLoggedIn && !bAttendKept && !bCommunityAnswer) {
      FUZZ_CHECK(!IsPacketSuccess(static_cast<ePacketResult>(code->AsLong())));
      FUZZ_CHECK(answer->Size() == 1 || bCoupon);
      FUZZ_CHECK(_Snapshot(*server.m_Database) == strBefore);
    }
  }
  // The request's arguments never outlive its answer.
  FUZZ_CHECK(server.m_Database->GetPacketData(eType)->IsEmpty());
  return 0;
}
