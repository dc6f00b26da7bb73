/*
 * Checks the packed asset bundles against the game data tables, then runs characters and skills
 * built from them. The first tests parse bundle files directly and compare names, keys, animations
 * and events with the templates and skills that refer to them. The later ones go through the asset
 * manager, where the manifest must be loaded before a bundle is requested and the world must tick
 * before the load is done. Loops run over the tables, so a character or skill added there without
 * its assets fails here, with its key in the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/AI_Factory.h"
#include "battle/BaseAI.h"
#include "battle/CameraController.h"
#include "battle/CharacterEffectData.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "battle/SkillClientData.h"
#include "battle/SkillManager.h"
#include "data/CharacterInstanceData.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataAsset.h"
#include "platform/device/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "support/CoreFixture.h"
#include "support/PackedContent.h"

namespace {

// Keeps the int events the AI raises.
class EventLogHub : public Observer_Component {
 public:
  // Only integer events are kept, so SET_TARGET, which carries an object, is missing from the
  // expected list below. Storing comes before forwarding to keep the order of throwing.
  void ThrowEventInt(std::string_view strKey, int32_t nValue) override {
    m_listEvent.push_back(std::string(strKey) + " " + std::to_string(nValue));
    Observer_Component::ThrowEventInt(strKey, nValue);
  }
  std::vector<std::string> m_listEvent;
};

// The character skeletons and skill client data as the build packs them.
class CharacterAssetsContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
    // with half-loaded tables.
    ASSERT_TRUE(LoadPackedGameData());
  }

  // Parses a bundle straight from disk, without the asset manager and its manifest. Returns null
  // when the file is missing, doesn't parse or lists a name other than the one asked for, so
  // callers must assert the result before using it.
  static std::unique_ptr<assets::AssetBundle> ReadBundle(const std::string& strName) {
    const auto text = device::ReadText(std::string(VORNA_PACKED_CONTENT_DIR) + "/" + strName + ".bundle");
    std::string strListed;
    std::vector<assets::stAssetEntry> listEntries;
    // The order matters: text is dereferenced only after it is known to hold something, and
    // strListed is compared only after parsing has filled it.
    if (!text || !assets::AssetBundleManager::ParseBundle(*text, strListed, listEntries) || strListed != strName) {
      return nullptr;
    }
    return std::make_unique<assets::AssetBundle>(strName, std::move(listEntries));
  }
};

TEST_F(CharacterAssetsContentTest, EveryListedCharacterHasASkeletonThatPlaysItsStatesAndSkills) {
  const auto manifest = device::ReadText(std::string(VORNA_PACKED_CONTENT_DIR) + "/Linux");
  std::vector<std::string> listBundles;
  ASSERT_TRUE(manifest && assets::AssetBundleManager::ParseManifest(*manifest, listBundles));
  // A bundle can exist on disk and still be absent from the manifest, so the listing is checked
  // apart from reading the files.
  for (const char* pBundle : {"character", "skill_client"}) {
    EXPECT_NE(std::find(listBundles.begin(), listBundles.end(), pBundle), listBundles.end()) << pBundle;
  }
  const auto pCharacterBundle = ReadBundle("character");
  const auto pClientBundle = ReadBundle("skill_client");
  ASSERT_NE(pCharacterBundle, nullptr);
  ASSERT_NE(pClientBundle, nullptr);

  for (const auto& [strKey, entry] : ObserverManager::Instance()->DIC_CHARACTER()) {
    // The skeleton is found by naming rule alone, the prefab name plus "_SkeletonData". A prefab
    // renamed in the table but not in the bundle stops here.
    const auto pData = anim::LoadSkeletonData(*pCharacterBundle, entry.PREFAB_NAME + "_SkeletonData");
    ASSERT_NE(pData, nullptr) << strKey;
    // These are names of AI states. A missing one would leave the previous animation playing
    // without an error, which is hard to spot in the game.
    for (const char* pName : {"Idle", "Run", "Wait", "Spawn", "Die", "Hit", "Attack_1"}) {
      EXPECT_NE(pData->FindAnimation(pName), nullptr) << strKey << " " << pName;
    }
    // Compares the whole list, so an extra bone or a different order fails as well as a missing
    // one.
    EXPECT_EQ(pData->Bones(), (std::vector<std::string>{"Root", "Center", "Shadow", "Board"})) << strKey;

    const CharacterTemplateData* pTemplate = CharacterManager::Instance()->GetTemplate(entry.CHARACTER_TEMPLATE);
    ASSERT_NE(pTemplate, nullptr) << strKey;
    // A copy, because the skills are appended to it and the template's own list must stay as it
    // is.
    std::vector<std::string> listSkills = pTemplate->LIST_NORMAL_ATTACK();
    listSkills.insert(listSkills.end(), pTemplate->LIST_SKILL().begin(), pTemplate->LIST_SKILL().end());
    for (const std::string& strSkill : listSkills) {
      const SkillClientData clientData(assets::LoadDataAsset(*pClientBundle, strSkill));
      const anim::Animation* pAnimation = pData->FindAnimation(clientData.ANIMATION_NAME());
      // Fatal rather than an EXPECT, since the animation's events are read through this pointer
      // next.
      ASSERT_NE(pAnimation, nullptr) << strKey << " " << strSkill;
      // Every attack and skill fires its pieces: a combo event, or a begin and end pair.
      std::vector<std::string> listEvents;
      for (const auto& event : pAnimation->Events()) listEvents.push_back(event.m_strName);
      // The comparison is case-sensitive: a "combo" event would not count. For the pair, one half
      // alone isn't enough, as a begin without an end is no complete attack.
      const bool bCombo = std::count(listEvents.begin(), listEvents.end(), "Combo") > 0;
      const bool bBeginEnd = std::count(listEvents.begin(), listEvents.end(), "Combo_begin") > 0 &&
                             std::count(listEvents.begin(), listEvents.end(), "Combo_end") > 0;
      EXPECT_TRUE(bCombo || bBeginEnd) << strKey << " " << strSkill;
    }
  }
}

TEST_F(CharacterAssetsContentTest, EverySkillHasClientDataFiledUnderItsKey) {
  const auto pClientBundle = ReadBundle("skill_client");
  ASSERT_NE(pClientBundle, nullptr);
  for (const auto& [strKey, pSkill] : SkillManager::Instance()->DIC_SKILL_DATA()) {
    const json::NodePtr nodeAsset = assets::LoadDataAsset(*pClientBundle, strKey);
    ASSERT_NE(nodeAsset, nullptr) << strKey;
    // The key is stored twice, as the asset's file name and inside the asset. A copied asset whose
    // inner key wasn't changed is caught here.
    EXPECT_EQ(SkillClientData(nodeAsset).KEY(), strKey);
  }
  // Every other asset is a character's animation effect set, filed under its template key.
  for (const std::string& strName : pClientBundle->AssetNames()) {
    // The loop above has already covered the skills. What remains must belong to a character
    // template, so a leftover asset of a removed skill fails the lookup below.
    if (SkillManager::Instance()->GetSkillData(strName)) continue;
    const json::NodePtr nodeAsset = assets::LoadDataAsset(*pClientBundle, strName);
    ASSERT_NE(nodeAsset, nullptr) << strName;
    EXPECT_NE(CharacterManager::Instance()->GetTemplate(strName), nullptr) << strName;
    EXPECT_EQ(CharacterEffectDataSet(nodeAsset).m_CharacterTemplateKey, strName);
    EXPECT_FALSE(CharacterEffectDataSet(nodeAsset).m_listValueSet.empty()) << strName;
  }
  // Lines logged on the way count as failures too, which catches problems that are reported but
  // still yield an object.
  for (const auto& strLine : m_listLog) ADD_FAILURE() << strLine;
}

TEST_F(CharacterAssetsContentTest, AListedHeroPlaysItsAttackAndSkillFromThePackedBundles) {
  ASSERT_TRUE(assets::AssetBundleManager::LoadManifestFile(VORNA_PACKED_CONTENT_DIR, "Linux"));
  stCharacterPrefabData entry;
  ASSERT_TRUE(ObserverManager::Instance()->GetPrefabData("CHAR_RACHEL", entry));
  // Only starts the load. The handle is kept because the bundle is taken from it further down,
  // after the world has ticked.
  const auto pSkeletonLoad =
      assets::AssetBundleManager::LoadAssetAsync(entry.BUNDLE_NAME, entry.PREFAB_NAME + "_SkeletonData");
  GameCharacter* pHero = CharacterManager::Instance()->AddCharacter(nullptr, "CHAR_RACHEL", eTeamType::TEAM_1, 1.0);
  pHero->InitSkills();
  // Requested before the ticks below so that the client data is loaded when the AI looks up the
  // animations. Otherwise the attack would fall back to its state name and throw no SKILL_START.
  for (const char* pSkill : {"RACHEL_N_1", "RACHEL_N_2", "RACHEL_S_1"})
    SkillManager::Instance()->LoadSkillClientData(pSkill);
  // The loads advance with the world, and three frames are enough for them. The asserts that
  // follow stop the test if they aren't.
  for (int i = 0; i < 3; ++i) engine::World().Tick(0.02);
  ASSERT_TRUE(pSkeletonLoad->IsDone() && pSkeletonLoad->Bundle());
  ASSERT_NE(SkillManager::Instance()->GetLoadedClientData("RACHEL_S_1"), nullptr);

  auto* pObject = engine::GameObject::Create(entry.PREFAB_NAME);
  auto* pHub = pObject->AddComponent<EventLogHub>();
  pHub->SetCharacter(pHero);
  auto* pSkeleton = pObject->AddComponent<anim::SkeletonAnimation>();
  pSkeleton->SetSkeletonData(anim::LoadSkeletonData(*pSkeletonLoad->Bundle(), entry.PREFAB_NAME + "_SkeletonData"));
  // The AI type comes from the hero's own template. Hub, skeleton and character must be set before
  // InitData, and the states are queued after it.
  auto* pAI = pObject->AddComponent<BaseAI>(pHero->CHARACTER_TEMPLATE()->AI_TYPE());
  pAI->OBSERVER_COMPONENT(pHub);
  pAI->SKELETON_DATA(pSkeleton);
  pAI->SELF_CHARACTER(pHero);
  pAI->InitData();
  // Both entries are queued in the same frame, so the attack runs for a single frame before the
  // skill takes over. That is why the log has its SKILL_START but neither a combo nor an end for
  // it.
  pAI->AddNextAI(eAIStateType::Attack_1, nullptr, {});
  pAI->AddNextSkill(&pHero->LIST_ACTIVE_SKILL()[0], nullptr, {});
  // 150 frames are 3 s, enough for the skill to reach its SKILL_END. Nothing else is queued, so
  // the state is still Skill afterwards.
  for (int i = 0; i < 150; ++i) engine::World().Tick(0.02);
  // The attack is cut by the skill queued behind it; the skill plays to its end.
  EXPECT_EQ(pHub->m_listEvent,
            (std::vector<std::string>{"SELECT_SKILL 0", "SKILL_START 0", "SELECT_SKILL 1000", "SKILL_START 0",
                                      "EFFECT_1 0", "COMBO_BEGIN 0", "COMBO_END 0", "SKILL_END 0"}));
  EXPECT_EQ(pAI->CURRENT_AI_STATE(), eAIStateType::Skill);
}

// The bundles name the character templates only; the game builds each from the skeleton beside it.
TEST_F(CharacterAssetsContentTest, EveryListedTemplateBuildsAFighterThatLetsGoOfItsCharacterWhenReleased) {
  ASSERT_TRUE(assets::AssetBundleManager::LoadManifestFile(VORNA_PACKED_CONTENT_DIR, "Linux"));
  for (const auto& [strKey, entry] : ObserverManager::Instance()->DIC_CHARACTER()) {
    const auto pLoad = assets::AssetBundleManager::LoadAssetAsync(entry.BUNDLE_NAME, entry.PREFAB_NAME);
    // Waits at most three frames and stops early once the bundle is there, which is quick for
    // characters that share a bundle.
    for (int i = 0; i < 3 && !pLoad->IsDone(); ++i) engine::World().Tick(0.02);
    ASSERT_TRUE(pLoad->IsDone() && pLoad->Bundle()) << strKey;
    engine::Prefab* pTemplate = pLoad->Bundle()->LoadTemplate(entry.PREFAB_NAME);
    ASSERT_NE(pTemplate, nullptr) << strKey;
    engine::GameObject* pObject = engine::Instantiate(*pTemplate);
    EXPECT_NE(pObject->GetComponent<engine::CharacterController>(), nullptr) << strKey;
    const auto* pHub = pObject->GetComponent<Observer_Component>();
    ASSERT_NE(pHub, nullptr) << strKey;
    const anim::SkeletonComponent* pSkeleton = pHub->SKELETON_COMPONENT();
    ASSERT_TRUE(pSkeleton && pSkeleton->GetSkeletonData()) << strKey;
    EXPECT_NE(pSkeleton->GetSkeletonData()->FindAnimation("Attack_1"), nullptr) << strKey;
    // Only a boss waits behind a zone that hands it the camera when the team walks in.
    const CharacterTemplateData* pCharacter = CharacterManager::Instance()->GetTemplate(entry.CHARACTER_TEMPLATE);
    const bool bBoss = pCharacter && pCharacter->CHARACTER_TYPE() == eCharacterType::MON_BOSS;
    EXPECT_EQ(pObject->GetComponentInChildren<ForceCameraTarget>(true) != nullptr, bBoss) << strKey;
  }

  stCharacterPrefabData entry;
  ASSERT_TRUE(ObserverManager::Instance()->GetPrefabData("CHAR_RACHEL", entry));
  engine::Prefab* pTemplate =
      assets::AssetBundleManager::GetLoadedBundle(entry.BUNDLE_NAME)->LoadTemplate(entry.PREFAB_NAME);
  auto* pHub = engine::Instantiate(*pTemplate)->GetComponent<Observer_Component>();
  // Called before InitObserver, which is expected to leave the hub with an AI. The AI type passed
  // there is NONE, and an AI must exist all the same.
  AI_Factory::InitDelegate();
  CharacterInstanceData record(1);
  record.TEMPLATE_KEY("CHAR_RACHEL");
  pHub->InitObserver(&record, eTeamType::TEAM_1, eAIType::NONE, true, nullptr);
  ASSERT_NE(pHub->AI(), nullptr);
  ASSERT_NE(pHub->AI()->SELF_CHARACTER(), nullptr);
  // A pooled object's AI runs again as soon as the object is reused, before it gets its next
  // character: it must not reach for the one released here.
  pHub->ClearData();
  EXPECT_EQ(pHub->AI()->SELF_CHARACTER(), nullptr);
}

}  // namespace

namespace {

TEST_F(CharacterAssetsContentTest, TheSkillObjectTemplatesAreBuiltInAndRaulShootsACurvedSplashMissile) {
  SkillManager* pSkills = SkillManager::Instance();
  for (const char* pName :
       {SkillManager::MELEE_SKILL, SkillManager::RANGE_SKILL, SkillManager::BUFF_SKILL, SkillManager::PARTY_BUFF_SKILL,
        SkillManager::DARKMAGE_PARTY_BUFF_SKILL, SkillManager::DINGA_TIME_BUFF_SKILL, SkillManager::GOD_G_JUMP_SKILL,
        SkillManager::DARK_KNIGHT_SKILL, SkillManager::DARK_MUMMY_SKILL}) {
    // These templates come from SkillManager itself, so no bundle or manifest is loaded. Each is
    // also instantiated, because the collider is checked on the built object and not on the
    // template.
    engine::Prefab* pTemplate = pSkills->GetSkillObjectTemplate(pName);
    ASSERT_NE(pTemplate, nullptr) << pName;
    engine::GameObject* pInstance = engine::Instantiate(*pTemplate);
    EXPECT_NE(pInstance->GetComponent<engine::BoxCollider>(), nullptr) << pName;
  }
  const SkillData* pRaul = pSkills->GetSkillData("RAUL_N_1");
  ASSERT_NE(pRaul, nullptr);
  // Fatal, because element 0 is read right after. It also pins the attack to a single piece.
  ASSERT_EQ(pRaul->LIST_COMBO_A().size(), 1u);
  const SkillTemplate* pMissile = pSkills->GetSkillTemplate(pRaul->LIST_COMBO_A()[0]);
  ASSERT_NE(pMissile, nullptr);
  EXPECT_EQ(pMissile->SKILL_TYPE(), eSkillTemplateType::MISSILE_ATTACK);
  EXPECT_EQ(pMissile->RANGE_TYPE(), eSkillAttackRangeType::TARGET_RANGE_BOX);
  EXPECT_FLOAT_EQ(pMissile->RANGE_DATA_LENGTH(), 3);

  // The missile is described in two places: damage type and splash box in the skill template,
  // flight path and visible effect in the client data. Both halves are checked, as changing one
  // alone would make the shot look different from what it hits.
  const auto pClientBundle = ReadBundle("skill_client");
  ASSERT_NE(pClientBundle, nullptr);
  const SkillClientData clientData(assets::LoadDataAsset(*pClientBundle, "RAUL_N_1"));
  EXPECT_EQ(clientData.RANGE_MOVE_TYPE(), eRangeSkillMoveType::CURVE_MOVE);
  EXPECT_TRUE(std::any_of(
      clientData.LIST_EFFECT_DATA().begin(), clientData.LIST_EFFECT_DATA().end(),
      [](const stSkillClientData& entry) { return entry.m_Type == eSkillEffectType::SKILL_EFFECT_MISSILE; }));
}

}  // namespace
