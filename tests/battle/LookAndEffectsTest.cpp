/*
 * Checks what a character looks like and which short-lived objects are spawned around it: skins,
 * weapon pieces, shadow and badge, effects, coins, timed objects and animator hooks. The fixture
 * loads small tables and registers m_host to answer for costumes and the badge, and Make wires a
 * skeleton, a hub and a record into a character. Template registers prefabs under a name, and
 * ActiveCount finds their clones in the world. Time is driven by fixed ticks whose sums fall just
 * before or after a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/AnimationHooks.h"
#include "battle/BattleHost.h"
#include "battle/CharacterDieEffectSet.h"
#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/Observer_Component.h"
#include "battle/SkillManager.h"
#include "core/GameObjectPoolManager.h"
#include "core/VornaGlobal.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "data/InstanceComponent.h"
#include "data/ItemInstanceData.h"
#include "data/ItemTemplateManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Animator.h"

namespace {

// Answers what the look code asks of the running battle. Only COSTUME_GOLD has a skin; any other
// key returns nullopt. m_bPellux is changed in mid-test, so it matters whether a character was
// made before or after the change.
struct stLookHost : IBattleHost {
  bool IsEcoMode() const override { return false; }
  bool IsGameEnd(bool) const override { return false; }
  bool IsPelluxBuff() const override { return m_bPellux; }
  std::optional<std::string> GetCostumeSkin(std::string_view strKey) const override {
    if (strKey == "COSTUME_GOLD") return std::string("gold");
    return std::nullopt;
  }
  bool m_bPellux = false;
};

// Only weapon_l has an attachment in this data, and it is a mesh. That gives the weapon tests one
// slot whose region can be swapped and two with no mesh to swap.
constexpr const char* kSkeleton = R"({"animations":[{"name":"Attack_1","duration":0.4},{"name":"Idle","duration":1}],
  "skins":["default","rank_2","gold"],"slots":["weapon_r","weapon_l","back"],
  "atlas":[{"name":"main","regions":[{"name":"blade","width":100,"height":10},{"name":"orb","u":0.5,"u2":1},
                                     {"name":"staff"}]}],
  "attachments":{"weapon_l":{"type":"mesh","region":"staff","uvs":[0,0,1,1]}}})";

class LookAndEffectsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Row W_1 holds one case per piece: 1 is a full piece of type 0, 2 is one of type 1, 3 has no
    // weapon name and 4 has no bone. W_F names only a piece 7, beyond the first four.
    LoadTables({{"CHARACTER_TEMPLATE", R"({"ALL":{"HERO":{"SHEET":"S","CHARACTER_TYPE":2},
                                               "FENWYN":{"SHEET":"S","CHARACTER_TYPE":3}}})"},
                {"STAT_SHEET", R"({"S":[{"STAT_NAME":"HP","STAT":100}]})"},
                {"CHARACTER_INFO_TABLE", R"({"HERO":[{"RANK":1,"SKIN":"default"},{"RANK":2,"SKIN":"rank_2"}]})"},
                {"SKILL_DATA", R"({"SKILL_DATA":{"SK_FX":{}}})"},
                {"WEAPON_TABLE", R"({"HERO":[
                   {"ITEM_TID":"W_1","TYPE_1":0,"WEAPON_1":"blade","BONE_1":"weapon_r","X_1":50,"ROTATION_1":30,"SCALE_X_1":3,
                    "TYPE_2":1,"WEAPON_2":"orb","BONE_2":"weapon_l","TYPE_3":0,"WEAPON_3":"","BONE_3":"back",
                    "TYPE_4":0,"WEAPON_4":"blade","BONE_4":""}],
                   "FENWYN":[{"ITEM_TID":"W_F","TYPE_4":0,"WEAPON_7":"blade","BONE_7":"weapon_r","SCALE_X_7":2}]})"}});
    ItemTemplateManager::Instance();
    // Registered by address, so the host has to outlive its users; as a fixture member it lasts
    // through the whole test body.
    battle_host::Register(&m_host);
    m_pSkeletonData = anim::SkeletonData::Parse(kSkeleton);
    // A fatal failure in SetUp keeps the test body from running with null skeleton data.
    ASSERT_NE(m_pSkeletonData, nullptr);
  }

  // Builds an object with the children Shadow and Hand, gives the hub its skeleton and only then
  // calls InitObserver. The shadow and the badge already exist when this returns, so prefabs and
  // host flags they depend on must be set before the call.
  Observer_Component* Make(const char* pKey, eTeamType eTeam, int32_t nRank = 1) {
    engine::GameObject* pObject = engine::GameObject::Create(pKey);
    engine::GameObject::Create("Shadow", pObject->GetTransform());
    engine::GameObject::Create("Hand", pObject->GetTransform())->GetTransform()->SetLocalPosition({1, 2, 0});
    auto* pSkeleton = pObject->AddComponent<anim::SkeletonAnimation>();
    pSkeleton->SetSkeletonData(m_pSkeletonData);
    auto* pHub = pObject->AddComponent<Observer_Component>();
    pHub->SKELETON(pSkeleton, nullptr);
    auto pRecord = std::make_unique<CharacterInstanceData>();
    pRecord->TEMPLATE_KEY(pKey);
    auto pRank = std::make_unique<CharacterRankComponent>();
    pRank->RANK(nRank);
    pRecord->AddComponent(std::move(pRank));
    pHub->InitObserver(pRecord.get(), eTeam, eAIType::NONE, true, nullptr);
    // InitObserver was given the raw pointer. Moving the unique_ptr into the list leaves the
    // record at the same address and keeps it alive for the rest of the test.
    m_listRecord.push_back(std::move(pRecord));
    return pHub;
  }
  static anim::SkeletonComponent* Skeleton(Observer_Component* pHub) { return pHub->SKELETON_COMPONENT(); }
  // The fixture owns the prefab while the pool gets a raw pointer to it. A null factory is enough
  // where only the number or the parent of the clones matters.
  engine::Prefab* Template(const std::string& strName, engine::Prefab::Factory fnBuild) {
    m_listPrefab.push_back(std::make_unique<engine::Prefab>(strName, std::move(fnBuild)));
    GameObjectPoolManager::Instance()->AddPrefabData(m_listPrefab.back().get(), 0);
    return m_listPrefab.back().get();
  }
  // Finds clones by the "(Clone)" suffix of their name. A clone that was switched off on its way
  // back to the pool drops out of the count even if the object still exists.
  static int ActiveCount(const std::string& strName) {
    int n = 0;
    engine::World().ForEachObject([&](const engine::GameObject& object) {
      if (object.Name() == strName + "(Clone)" && object.ActiveInHierarchy()) ++n;
    });
    return n;
  }

  stLookHost m_host;
  std::shared_ptr<anim::SkeletonData> m_pSkeletonData;
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
  std::vector<std::unique_ptr<engine::Prefab>> m_listPrefab;
};

TEST_F(LookAndEffectsTest, ASkinFollowsTheRankUntilACostumeIsWornAndNamesIt) {
  Observer_Component* pHero = Make("HERO", eTeamType::TEAM_1, 2);
  // No costume is given, so the skin comes from the info table's row for rank 2.
  pHero->LookRefresh(nullptr);
  EXPECT_EQ(Skeleton(pHero)->Skin(), "rank_2");
  ItemInstanceData costume;
  costume.TEMPLATE_KEY("COSTUME_UNKNOWN");
  // The host has no skin for this key, so the rank's skin stays and the costume name stays empty
  // too.
  pHero->LookRefresh(&costume);
  EXPECT_EQ(Skeleton(pHero)->Skin(), "rank_2");
  EXPECT_EQ(pHero->COSTUME_NAME(), "");
  costume.TEMPLATE_KEY("COSTUME_GOLD");
  // The setup pose comes back with the skin.
  Skeleton(pHero)->FindSlot("weapon_l")->SetAttachment(nullptr);
  pHero->LookRefresh(&costume);
  EXPECT_EQ(Skeleton(pHero)->Skin(), "gold");
  EXPECT_EQ(pHero->COSTUME_NAME(), "COSTUME_GOLD");
  EXPECT_NE(Skeleton(pHero)->FindSlot("weapon_l")->GetAttachment(), nullptr);
}

TEST_F(LookAndEffectsTest, WeaponPiecesGoOnTheirSlotsAndEmptyNamesOrBonesLeaveSlotsAlone) {
  Observer_Component* pHero = Make("HERO", eTeamType::TEAM_1);
  ItemInstanceData weapon;
  weapon.TEMPLATE_KEY("W_1");
  anim::Attachment* pBackBefore = Skeleton(pHero)->FindSlot("back")->GetAttachment();
  // Works through the pieces of the hero's row for W_1. Pieces 3 and 4 are passed over, so the
  // back slot keeps what it had.
  pHero->EquipItemRefresh(&weapon);
  // Type 0: a new region attachment, placed, with the x scale of 1 (the table's 3 is not drawn).
  auto* pBlade = dynamic_cast<anim::RegionAttachment*>(Skeleton(pHero)->FindSlot("weapon_r")->GetAttachment());
  ASSERT_NE(pBlade, nullptr);
  EXPECT_EQ(pBlade->Name(), "blade");
  // Table positions and region sizes are in hundredths of a unit: X_1 of 50 becomes 0.5, and the
  // blade's width of 100 becomes 1.
  EXPECT_FLOAT_EQ(pBlade->m_fX, 0.5f);
  EXPECT_FLOAT_EQ(pBlade->m_fRotation, 30);
  EXPECT_FLOAT_EQ(pBlade->m_fScaleX, 1);
  EXPECT_FLOAT_EQ(pBlade->Width(), 1);
  // Another type swaps the region of the slot's mesh.
  auto* pMesh = dynamic_cast<anim::MeshAttachment*>(Skeleton(pHero)->FindSlot("weapon_l")->GetAttachment());
  ASSERT_NE(pMesh, nullptr);
  EXPECT_EQ(pMesh->Region()->m_strName, "orb");
  EXPECT_EQ(Skeleton(pHero)->FindSlot("back")->GetAttachment(), pBackBefore);

  // A mesh-less slot stays; unknown items and records without a row change nothing.
  pHero->EquipWeapon(1, "orb", "back", 0, 0, 0, 1);
  EXPECT_EQ(Skeleton(pHero)->FindSlot("back")->GetAttachment(), pBackBefore);
  pHero->EquipWeapon(0, "nothing", "back", 0, 0, 0, 1);
  pHero->EquipWeapon(0, "blade", "no_slot", 0, 0, 0, 1);
  EXPECT_EQ(Skeleton(pHero)->FindSlot("back")->GetAttachment(), pBackBefore);
  weapon.TEMPLATE_KEY("W_NONE");
  pHero->EquipItemRefresh(&weapon);
  pHero->EquipItemRefresh(nullptr);

  // The three-weapon heroes draw pieces past four; only one of them reads their x scales.
  Observer_Component* pFenwyn = Make("FENWYN", eTeamType::TEAM_1);
  weapon.TEMPLATE_KEY("W_F");
  pFenwyn->EquipItemRefresh(&weapon);
  auto* pSeventh = dynamic_cast<anim::RegionAttachment*>(Skeleton(pFenwyn)->FindSlot("weapon_r")->GetAttachment());
  ASSERT_NE(pSeventh, nullptr);
  // SCALE_X_7 is 2 and is applied, unlike the hero's SCALE_X_1 of 3 above.
  EXPECT_FLOAT_EQ(pSeventh->m_fScaleX, 2);
}

TEST_F(LookAndEffectsTest, ShadowIsMadeOncePerObjectAndTheBadgeOnlyOnTheOwnSideWithThePartnerFlag) {
  // The set has to exist before the characters, because Make already creates the shadow from its
  // prefab.
  auto* pSet = engine::GameObject::Create("DieEffects")->AddComponent<CharacterDieEffectSet>();
  pSet->m_CharacterShadow =
      Template("Pf_Shadow", [](engine::GameObject& root) { root.AddComponent<render::SpriteRenderer>(); });
  pSet->objPelluxEffect = Template("Pf_Badge", nullptr);
  Observer_Component* pEnemy = Make("HERO", eTeamType::TEAM_2);
  ASSERT_NE(pEnemy->SHADOW_OBJECT(), nullptr);
  EXPECT_EQ(pEnemy->SHADOW_OBJECT()->Name(), "Pf_Shadow");
  EXPECT_EQ(pEnemy->SHADOW_OBJECT()->GetTransform()->Parent(), pEnemy->GetChild("Shadow"));
  EXPECT_EQ(pEnemy->PELLUX_BUFF_OBJECT(), nullptr);
  engine::GameObject* pShadow = pEnemy->SHADOW_OBJECT();
  // A repeated check has to keep the shadow that is there instead of making a second one.
  pEnemy->CheckShadow();
  EXPECT_EQ(pEnemy->SHADOW_OBJECT(), pShadow);

  // Three cases follow: own side with the flag off, own side with it on, and the other side with
  // it on. Only the second gets a badge.
  EXPECT_EQ(Make("HERO", eTeamType::TEAM_1)->PELLUX_BUFF_OBJECT(), nullptr);
  m_host.m_bPellux = true;
  Observer_Component* pOwn = Make("HERO", eTeamType::TEAM_1);
  ASSERT_NE(pOwn->PELLUX_BUFF_OBJECT(), nullptr);
  EXPECT_EQ(pOwn->PELLUX_BUFF_OBJECT()->GetTransform()->LocalScale(), (engine::Vector3{0.4f, 0.4f, 0.4f}));
  EXPECT_EQ(Make("HERO", eTeamType::TEAM_2)->PELLUX_BUFF_OBJECT(), nullptr);

  // The aura and shadow sort just below the order given; death takes the shadow.
  pEnemy->SortingOrderAura(10);
  // Two below the given 10. The aura goes one below, as LanesTest shows with 271 under 272.
  EXPECT_EQ(pShadow->GetComponent<render::SpriteRenderer>()->SortingOrder(), 8);
  pEnemy->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  world.Tick(0.02);
  // The hub is asked again instead of using pShadow, which may no longer point at a live object.
  EXPECT_EQ(pEnemy->SHADOW_OBJECT(), nullptr);
}

TEST_F(LookAndEffectsTest, SortingIsSavedAtOneHundredAndRestored) {
  Observer_Component* pHero = Make("HERO", eTeamType::TEAM_1);
  auto* pBody = engine::GameObject::Create("Body", pHero->GetTransform())->AddComponent<render::MeshRenderer>();
  pBody->SetSortingLayerID(1);
  pBody->SetSortingOrder(7);
  pBody->GetGameObject()->SetLayer(5);
  pHero->SaveOriginalLayer();
  // Saving keeps the sorting layer and the object's layer but sets the order to 100, the neutral
  // value of the lane rule in LanesTest.cpp. The 7 is lost, so loading brings back 100 as well.
  EXPECT_EQ(pBody->SortingOrder(), 100);
  pBody->SetSortingLayerID(0);
  pBody->SetSortingOrder(3);
  pBody->GetGameObject()->SetLayer(0);
  pHero->LoadOriginalLayer();
  EXPECT_EQ(pBody->SortingLayerID(), 1);
  EXPECT_EQ(pBody->SortingOrder(), 100);
  EXPECT_EQ(pBody->GetGameObject()->Layer(), 5);
}

TEST_F(LookAndEffectsTest, SkillEffectsWaitForClientDataAndShowTheirComboStep) {
  Template("Fx_Any", nullptr);
  Template("Fx_Second", nullptr);
  Observer_Component* pHero = Make("HERO", eTeamType::TEAM_1);
  GameCharacterSkillData skill;
  skill.SKILL_DATA = SkillManager::Instance()->GetSkillData("SK_FX");
  // Without client data the call only leaves the key pending. The missed effect is not played
  // later: after the data arrives and the next call is made, the count is 1 and not 2.
  pHero->_SkillEffect(eSkillEffectType::SKILL_EFFECT_COMBO, &skill, 1);
  EXPECT_EQ(ActiveCount("Fx_Any"), 0);
  EXPECT_TRUE(SkillManager::Instance()->IsClientDataPending("SK_FX"));

  // Combo index 0 matches both steps tried here, while 2 matches step 2 alone. The entry of type 3
  // is there to be skipped by a combo call; if it were played, Fx_Second would count 2 below.
  SkillClientData client(json::Parse(R"({"m_strKey":"SK_FX","m_listEffectData":[
      {"m_Type":1,"m_nComboIndex":0,"m_prefabObject":"Fx_Any","m_AttachBoneName":"Hand","m_Time":1,"m_FollowBone":true},
      {"m_Type":1,"m_nComboIndex":2,"m_prefabObject":"Fx_Second","m_Time":1},
      {"m_Type":3,"m_nComboIndex":0,"m_prefabObject":"Fx_Second","m_Time":1}]})")
                             .m_Node);
  SkillManager::Instance()->AddClientData(std::move(client));
  pHero->_SkillEffect(eSkillEffectType::SKILL_EFFECT_COMBO, &skill, 1);
  EXPECT_EQ(ActiveCount("Fx_Any"), 1);
  EXPECT_EQ(ActiveCount("Fx_Second"), 0);
  pHero->_SkillEffect(eSkillEffectType::SKILL_EFFECT_COMBO, &skill, 2);
  EXPECT_EQ(ActiveCount("Fx_Any"), 2);
  EXPECT_EQ(ActiveCount("Fx_Second"), 1);
  // Following its bone, the effect hangs under it; all go back after their second.
  engine::World().ForEachObject([&](const engine::GameObject& object) {
    if (object.Name() == "Fx_Any(Clone)") {
      EXPECT_EQ(object.GetTransform()->Parent(), pHero->GetChild("Hand"));
    }
  });
  // 1.6 s, which covers the effect's 1 s and the wait for the next pool check.
  for (int i = 0; i < 80; ++i) world.Tick(0.02);
  EXPECT_EQ(ActiveCount("Fx_Any"), 0);
}

TEST_F(LookAndEffectsTest, AnAnimationEffectOfASkeletonLivesForItsFirstAnimation) {
  auto pEffectData = anim::SkeletonData::Parse(R"({"animations":[{"name":"Burst","duration":0.3}]})");
  // The shared pointer is captured by value, so the skeleton data lives as long as the factory
  // that hands it out.
  Template("Fx_Skeletal", [pEffectData](engine::GameObject& root) {
    root.AddComponent<anim::SkeletonAnimation>()->SetSkeletonData(pEffectData);
  });
  Observer_Component* pHero = Make("HERO", eTeamType::TEAM_1);
  // The two rows differ only in their animation. Attack_1 is playing when the event comes, so one
  // object appears and not two.
  auto pSet = std::make_unique<CharacterEffectDataSet>(json::Parse(R"({"CHARACTER_TEMPLATE_KEY":"HERO","VALUE_SET":[
      {"ANIMATION":"Attack_1","TYPE":1,"PREFAB":"Fx_Skeletal","TIME":5},
      {"ANIMATION":"Idle","TYPE":1,"PREFAB":"Fx_Skeletal","TIME":5}]})")
                                                           .m_Node);
  CharacterManager::Instance()->SetLoadedCharEffectData("HERO", std::move(pSet));
  Skeleton(pHero)->GetAnimationState()->SetAnimation(0, "Attack_1", false);
  // Both rows have TYPE 1, which EFFECT_2 brings out; EFFECT_1 finds nothing to show.
  pHero->ThrowEventInt("EFFECT_1", 0);
  EXPECT_EQ(ActiveCount("Fx_Skeletal"), 0);
  pHero->ThrowEventInt("EFFECT_2", 0);
  EXPECT_EQ(ActiveCount("Fx_Skeletal"), 1);
  // Pool returns are checked every half second: back within 1 s, long before the entry's 5.
  for (int i = 0; i < 50; ++i) world.Tick(0.02);
  EXPECT_EQ(ActiveCount("Fx_Skeletal"), 0);
}

// Coins fly from the emitter up and alternately left and right, and come back after their time.
TEST_F(LookAndEffectsTest, CoinBurstsThrowTheirCountAndReturnAfterTheirLifetime) {
  engine::Prefab* pCoin = Template("Pf_Coin", [](engine::GameObject& root) {
    root.AddComponent<engine::Rigidbody2D>();
    root.AddComponent<CoinFadeOut>();
    root.AddComponent<render::SpriteRenderer>();
  });
  Template("Pf_Bodiless", nullptr);
  auto* pEmitter = engine::GameObject::Create("Emitter")->AddComponent<CoinEmitter>();
  pEmitter->m_prefabCoin = pCoin;
  pEmitter->StartCoinEmitter(1, 2, 0, "", 0);
  EXPECT_EQ(ActiveCount("Pf_Coin"), 0) << "no count and no default count";

  pEmitter->COIN_COUNT(4);
  // A fixed seed, so the random throws are the same on each run.
  VornaGlobal::SeedRandom(5);
  // The unknown name falls back to m_prefabCoin and the count of 0 to COIN_COUNT, so four default
  // coins are thrown.
  pEmitter->StartCoinEmitter(1, 2, 0, "NOT_A_TEMPLATE", 0);
  std::vector<engine::Rigidbody2D*> listBody;
  engine::World().ForEachObject([&](const engine::GameObject& object) {
    if (object.Name() == "Pf_Coin(Clone)") listBody.push_back(object.GetComponent<engine::Rigidbody2D>());
  });
  ASSERT_EQ(listBody.size(), 4u);
  for (size_t i = 0; i < listBody.size(); ++i) {
    const engine::Vector2 vImpulse = listBody[i]->TotalImpulse();
    const float fStrength = std::sqrt(vImpulse.x * vImpulse.x + vImpulse.y * vImpulse.y);
    // The margin of 1e-3 allows for single-precision rounding at the limits of 20 and 30.
    EXPECT_GE(fStrength, 20 - 1e-3);
    EXPECT_LE(fStrength, 30 + 1e-3);
    EXPECT_GT(vImpulse.y, 0);
    // Even coins go right and odd ones left, with a straight throw allowed to both. The index
    // relies on ForEachObject visiting the clones in the order they were made.
    EXPECT_TRUE(i % 2 == 0 ? vImpulse.x >= 0 : vImpulse.x <= 0) << i;
  }
  // Opaque for 3 s, then fading over 1.5 s; back in the pool at 4.5 s.
  auto* pFade = listBody.front()->GetComponent<CoinFadeOut>();
  // 2.8 s, still inside the opaque time; the 40 ticks after it reach 3.6 s, well into the fade.
  for (int i = 0; i < 140; ++i) world.Tick(0.02);
  EXPECT_EQ(pFade->ALPHA(), 1);
  for (int i = 0; i < 40; ++i) world.Tick(0.02);
  EXPECT_LT(pFade->ALPHA(), 1);
  // Pool returns are checked every half second.
  for (int i = 0; i < 90; ++i) world.Tick(0.02);
  EXPECT_EQ(ActiveCount("Pf_Coin"), 0);

  // A named template without a body is placed but not thrown.
  pEmitter->StartCoinEmitter(0, 0, 0, "Pf_Bodiless", 2);
  EXPECT_EQ(ActiveCount("Pf_Bodiless"), 2);
}

TEST_F(LookAndEffectsTest, TimedObjectsGoAfterTheirLifetimeAndUnscaledParticlesIgnoreTheGameSpeed) {
  engine::GameObject* pForever = engine::GameObject::Create("Forever");
  // No lifetime is set here, so this object has to stay.
  pForever->AddComponent<DeadTime>();
  engine::GameObject* pTimed = engine::GameObject::Create("Timed");
  pTimed->AddComponent<DeadTime>()->DEAD_TIME(2);
  // Handles turn false once their object is destroyed, where a raw pointer would dangle.
  engine::Handle<engine::GameObject> forever(pForever), timed(pTimed);
  // 1.9 s, and 2.1 s after the next loop, so the 2 s lifetime ends between the two checks.
  for (int i = 0; i < 95; ++i) world.Tick(0.02);
  EXPECT_TRUE(timed);
  for (int i = 0; i < 10; ++i) world.Tick(0.02);
  EXPECT_FALSE(timed);
  EXPECT_TRUE(forever);

  engine::GameObject* pEffect = engine::GameObject::Create("Effect");
  auto* pOwn = pEffect->AddComponent<render::ParticleSystem>();
  auto* pChild = engine::GameObject::Create("Child", pEffect->GetTransform())->AddComponent<render::ParticleSystem>();
  pOwn->SetDuration(10);
  pChild->SetDuration(10);
  auto* pUnscaled = pEffect->AddComponent<UnscaledParticleSystem>();
  // With game time stopped, only the unscaled component moves the particles. It covers the child
  // once m_bChildInclude is set, and the child does not catch up: 0.5 against 1.
  engine::World().SetTimeScale(0);
  world.Tick(0.5);
  EXPECT_FLOAT_EQ(pOwn->Time(), 0.5f);
  EXPECT_FLOAT_EQ(pChild->Time(), 0);
  pUnscaled->m_bChildInclude = true;
  world.Tick(0.5);
  EXPECT_FLOAT_EQ(pOwn->Time(), 1);
  EXPECT_FLOAT_EQ(pChild->Time(), 0.5f);
}

// State templates carry the hooks by class name; the hit hook puts "Hit" back once the state has
// played through, and again on each later update of a looping state.
TEST_F(LookAndEffectsTest, AnimationHooksAreMadeByNameAndTheHitHookResetsHitAfterOnePlay) {
  auto* pAnimator = engine::GameObject::Create("Anim")->AddComponent<ui::Animator>();
  pAnimator->AddState("Idle", 1);
  pAnimator->AddState("Attack", 1);
  pAnimator->AddState("Hit", 1);
  EXPECT_TRUE(AnimationHookRegistry::Attach(*pAnimator, "Attack", "AttackAnimation"));
  EXPECT_TRUE(AnimationHookRegistry::Attach(*pAnimator, "Hit", "HitAnimation"));
  // Attach needs both a known hook class and an existing state. This call lacks the class, the
  // next one the state.
  EXPECT_FALSE(AnimationHookRegistry::Attach(*pAnimator, "Hit", "RunAnimation"));
  EXPECT_FALSE(AnimationHookRegistry::Attach(*pAnimator, "Walk", "HitAnimation"));
  EXPECT_EQ(AnimationHookRegistry::Create(""), nullptr);

  // The attack hook changes nothing on enter, update or exit.
  pAnimator->SetInteger("Hit", 4);
  ASSERT_TRUE(pAnimator->Play("Attack"));
  // Two full plays of the one-second state, enough to show a reset if this hook made one.
  pAnimator->Step(2);
  ASSERT_TRUE(pAnimator->Play("Idle"));
  EXPECT_EQ(pAnimator->GetInteger("Hit"), 4);

  ASSERT_TRUE(pAnimator->Play("Hit"));
  pAnimator->Step(0.99);
  EXPECT_EQ(pAnimator->GetInteger("Hit"), 4) << "not yet played through";
  pAnimator->Step(0.01);
  EXPECT_EQ(pAnimator->GetInteger("Hit"), 0);
  // These updates bring the state to 1.5, 2 and 2.5 plays. Having passed the first play is enough
  // for a reset, wherever in the loop the state stands.
  for (int i = 0; i < 3; ++i) {
    pAnimator->SetInteger("Hit", 7);
    pAnimator->Step(0.5);
    EXPECT_EQ(pAnimator->GetInteger("Hit"), 0) << "looping, update " << i;
  }
}

// The coin stays opaque white for its delay of game time, then fades in steps of the smoothed
// frame time, the first in the frame the delay ends.
TEST_F(LookAndEffectsTest, CoinFadeWaitsItsDelayThenFadesOnGameTime) {
  // The sprite goes on a child, so the fade has to find it below the coin's own object. A coin
  // without one has nothing to fade, and its alpha stays 1.
  auto Coin = [](bool bSprite) {
    engine::GameObject* pCoin = engine::GameObject::Create("Coin");
    if (bSprite) engine::GameObject::Create("Sprite", pCoin->GetTransform())->AddComponent<render::SpriteRenderer>();
    return pCoin->AddComponent<CoinFadeOut>();
  };
  CoinFadeOut* pFade = Coin(true);
  EXPECT_EQ(pFade->DELAY_TIME(), 3);
  EXPECT_EQ(pFade->FADE_TIME(), 1.5f);
  pFade->StartFadeOut(pFade->DELAY_TIME(), pFade->FADE_TIME());
  CoinFadeOut* pBare = Coin(false);
  pBare->StartFadeOut(3, 1.5f);
  int nFrame = 0;
  // 2.9 s, the last frame before the delay of 3 s runs out.
  while (nFrame < 29) {
    world.Tick(0.1);
    ++nFrame;
    ASSERT_EQ(pFade->ALPHA(), 1) << nFrame;
  }
  std::vector<float> listAlpha;
  for (int i = 0; i < 20; ++i) {
    world.Tick(0.1);
    listAlpha.push_back(pFade->ALPHA());
  }
  // The 30th frame ends the delay and takes the first step: 1 - 0.1 / 1.5 = 0.9333. The ticks are
  // even, so the smoothed frame time is 0.1 too.
  EXPECT_NEAR(listAlpha[0], 0.9333f, 1e-4);
  // Single-precision steps end a hair below 0, and the routine ends there.
  EXPECT_NEAR(listAlpha[14], -1.2e-7f, 2e-8);
  // Fifteen steps of 0.1 / 1.5 use up the whole alpha; five frames later the value has not moved.
  EXPECT_FLOAT_EQ(listAlpha[19], listAlpha[14]);
  EXPECT_EQ(pBare->ALPHA(), 1);
}

TEST_F(LookAndEffectsTest, CoinFadeAtDoubleSpeedTakesHalfTheRealTime) {
  engine::GameObject* pCoin = engine::GameObject::Create("Coin");
  pCoin->AddComponent<render::SpriteRenderer>();
  auto* pFade = pCoin->AddComponent<CoinFadeOut>();
  // Each tick of 0.1 s now counts as 0.2 s of game time. Fourteen ticks give 2.8 s, and the 15th
  // ends the 3 s delay and takes the first fade step.
  engine::World().SetTimeScale(2);
  pFade->StartFadeOut(3, 1.5f);
  for (int i = 0; i < 14; ++i) world.Tick(0.1);
  EXPECT_EQ(pFade->ALPHA(), 1);
  world.Tick(0.1);
  EXPECT_LT(pFade->ALPHA(), 1);
  // Eight fade steps in all, 8 * 0.2 = 1.6 s, which is more than the fade's 1.5 s. The last step
  // can carry alpha below 0, so only an upper limit is checked.
  for (int i = 0; i < 7; ++i) world.Tick(0.1);
  EXPECT_LE(pFade->ALPHA(), 1e-6f);
  EXPECT_GE(pFade->ELAPSED_TIME(), 1.5f);
}

}  // namespace
