// Any answer of the raid fight's damage report, read by the raid run and shown by its result
// screen: never a crash, the run keeps only a reward array and a self-row object, and the battle
// is marked ended whatever the answer holds.

#include <cstdint>

#include "FuzzSupport.h"
#include "guild/GuildRaidInstanceData.h"
#include "guild/ui/UI_Guild_Raid_Fight.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "stage/GameRunning.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](std::string_view) {});
  return 0;
}

// The input is the answer's JSON text; its "RAID" object, when there is one, is the raid shown.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const json::NodePtr body = json::Parse(fuzz::AsText(pData, nSize)).m_Node;
  engine::ResetRuntime();

  RaidGameRunning run;
  run.Next(false, 1, 0, body);
  FUZZ_CHECK(run.GAME_END());
  FUZZ_CHECK(!run.ARR_REWARD() || run.ARR_REWARD()->IsArray());
  FUZZ_CHECK(!run.DIC_SELF_RAID_USER() || run.DIC_SELF_RAID_USER()->IsObject());

  engine::GameObject* pScreen = engine::GameObject::Create("Pf_Ui_Guild_Raid_Stage_Result");
  UI_Guild_Raid_Result::BuildTemplate(*pScreen);
  GuildRaidInstanceData raid(30);
  const bool bRaid = body && body->IsObject() && raid.Parse(body->Get("RAID"));
  if (auto* pResult = pScreen->GetComponent<UI_Guild_Raid_Result>()) {
    pResult->Refresh(bRaid ? &raid : nullptr, run.ARR_REWARD(), run.DIC_SELF_RAID_USER());
  }
  engine::ResetRuntime();
  return 0;
}
