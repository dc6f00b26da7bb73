// A character's animation effect set and a skill's client data from the "skill_client" bundle on
// any text: read without failing, every entry of a known kind, and played on a scene character
// without a crash whatever the entries name.

#include <string>

#include "FuzzSupport.h"
#include "battle/CharacterEffectData.h"
#include "battle/CharacterManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillClientData.h"
#include "battle/SkillManager.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::vector<std::string_view> listParts = fuzz::SplitParts(fuzz::AsText(pData, nSize), 2);
  const json::NodePtr nodeSet = json::Parse(listParts[0]).m_Node;
  auto pSet = std::make_unique<CharacterEffectDataSet>(nodeSet);
  for (const stAnimationEffectData& entry : pSet->m_listValueSet) {
    const int32_t nType = static_cast<int32_t>(entry.m_Type);
    FUZZ_CHECK(nType >= 0 && nType <= 4);
  }
  SkillClientData client(listParts.size() > 1 ? json::Parse(listParts[1]).m_Node : json::NodePtr{});

  engine::ResetRuntime();
  engine::GameObject* pObject = engine::GameObject::Create("Fuzzed");
  auto* pHub = pObject->AddComponent<Observer_Component>();
  for (int32_t n = 0; n < 5; ++n) pHub->AnimationEffect(n);
  for (const stAnimationEffectData& entry : pSet->m_listValueSet) {
    pHub->_MakeAnimationEffect(pObject->GetTransform(), entry, entry.m_Time);
  }
  for (const stSkillClientData& entry : client.LIST_EFFECT_DATA()) {
    pHub->_MakeEffect(pObject->GetTransform(), entry, entry.m_Time);
  }
  engine::World().Tick(0.02);
  engine::ResetRuntime();
  return 0;
}
