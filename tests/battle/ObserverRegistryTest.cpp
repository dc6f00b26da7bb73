/*
 * Checks how scene characters are registered per side and how a prefab key turns into a loaded,
 * bound character. Spawn builds the chain of record, GameCharacter and Observer_Component by hand
 * and hands the last to ObserverManager, whose lookups the first test then queries. The other two
 * start from CreateCharacter, tick the world until the load is done, and ask the load for its
 * instance. The managers are reached through Instance(), while the fixture owns the records Spawn
 * makes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/GameCharacter.h"
#include "battle/ObserverManager.h"
#include "battle/Observer_Component.h"
#include "data/CharacterInstanceData.h"
#include "data/DataFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

class ObserverRegistryTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // ORPHAN is listed as a prefab, but its template CHAR_NONE has no row in CHARACTER_TEMPLATE;
    // CreateCharacter has to refuse it for that reason alone.
    LoadTables({{"CHARACTER_TEMPLATE", R"({"ALL":{"CHAR_HERO":{"CHARACTER_TYPE":2},"CHAR_DARK":{"CHARACTER_TYPE":1},
                  "PET_A":{"CHARACTER_TYPE":50},"MON_A":{"CHARACTER_TYPE":100}}})"},
                {"CHARACTER_PREFAB_LIST", R"({"EXTRA":{"KNIGHT":{"CHARACTER_TEMPLATE":"CHAR_HERO",
                  "PREFAB_NAME":"Pf_Knight","BUNDLE_NAME":"character"},
                  "ORPHAN":{"CHARACTER_TEMPLATE":"CHAR_NONE","PREFAB_NAME":"Pf_X","BUNDLE_NAME":"character"}}})"}});
    m_pManager = ObserverManager::Instance();
  }

  // A registered scene character at x for a new runtime character with its own record.
  Observer_Component* Spawn(const char* pKey, eTeamType eTeam, float fX) {
    // Ids run from 1 in spawn order, so the third character spawned has id 3 and sits at
    // m_listRecord[2].
    m_listRecord.push_back(std::make_unique<CharacterInstanceData>(static_cast<int64_t>(m_listRecord.size() + 1)));
    GameCharacter* pCharacter = CharacterManager::Instance()->AddCharacter(m_listRecord.back().get(), pKey, eTeam, 1);
    engine::GameObject* pObject = engine::GameObject::Create(pKey);
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    auto* pHub = pObject->AddComponent<Observer_Component>();
    // The character goes in before AddObserver, since a hub is filed under the side its character
    // has at that moment.
    pHub->SetCharacter(pCharacter);
    m_pManager->AddObserver(pHub);
    return pHub;
  }

  ObserverManager* m_pManager = nullptr;
  // Characters keep pointers to these records and lookups compare them; holding each by unique_ptr
  // keeps its address fixed when the vector grows.
  std::vector<std::unique_ptr<CharacterInstanceData>> m_listRecord;
};

TEST_F(ObserverRegistryTest, TeamsAreKeptByTheSideTheyJoinedWithAndAskedByTheirSideNow) {
  Observer_Component* pHero = Spawn("CHAR_HERO", eTeamType::TEAM_1, 0);
  Observer_Component* pDark = Spawn("CHAR_DARK", eTeamType::TEAM_2, 1);
  Observer_Component* pPet = Spawn("PET_A", eTeamType::TEAM_2, 2);
  Observer_Component* pMon = Spawn("MON_A", eTeamType::TEAM_2, 3);

  // A side nobody has joined counts as all dead. TEAM_2 does not, because its monster is still
  // alive.
  EXPECT_TRUE(m_pManager->AllDieCheck(eTeamType::TEAM_3));
  EXPECT_FALSE(m_pManager->AllDieCheck(eTeamType::TEAM_2));
  // The dark mage is never a target of this search; a pet is, and it is the nearest.
  EXPECT_EQ(m_pManager->GetSearchEnemy(pHero, 10), pPet);
  // The pet stands at x = 2 and the hero at 0, so a reach of 2 does not include a target at
  // exactly that distance. The dark mage at 1 is within reach but skipped, which leaves nothing.
  EXPECT_EQ(m_pManager->GetSearchEnemy(pHero, 2), nullptr);
  pMon->SELF_CHARACTER()->OBJECT_STATE(eBaseObjectState::STATE_DIE);
  EXPECT_TRUE(m_pManager->AllDieCheck(eTeamType::TEAM_2));  // only the dark mage and a pet left

  // Index 2 is the pet's record. The side narrows the lookup, so the same record asked for under
  // TEAM_1 gives null.
  EXPECT_EQ(m_pManager->GetObserver(m_listRecord[2].get(), eTeamType::TEAM_2), pPet);
  EXPECT_EQ(m_pManager->GetObserver(m_listRecord[2].get(), eTeamType::TEAM_1), nullptr);
  EXPECT_EQ(m_pManager->GetObservers(m_listRecord[0].get()), (std::vector<Observer_Component*>{pHero}));

  // A side change: found under the new side, still in the old side's list.
  pMon->SELF_CHARACTER()->TEAM_TYPE(eTeamType::TEAM_3);
  // GetTeamObservers goes by each character's present side and GetTeamList by the side it was
  // filed under, so the monster appears in the first for TEAM_3 and still counts among the three
  // of TEAM_2. Being dead does not drop it from either.
  EXPECT_EQ(m_pManager->GetTeamObservers(eTeamType::TEAM_3), (std::vector<Observer_Component*>{pMon}));
  EXPECT_EQ(m_pManager->GetTeamList(eTeamType::TEAM_2)->size(), 3u);
  EXPECT_EQ(m_pManager->GetTeamObservers(eTeamType::TEAM_2), (std::vector<Observer_Component*>{pDark, pPet}));

  m_pManager->RemoveObserver(pDark, false);
  EXPECT_EQ(m_pManager->GetTeamList(eTeamType::TEAM_2)->size(), 2u);

  // Clearing without destroying unlinks the characters and drops the side; with it, they go.
  m_pManager->ClearTeam(eTeamType::TEAM_2, false);
  // A cleared side has no list at all, so GetTeamList gives null, not an empty list; callers must
  // check before using it.
  EXPECT_EQ(m_pManager->GetTeamList(eTeamType::TEAM_2), nullptr);
  EXPECT_EQ(pPet->SELF_CHARACTER(), nullptr);
  // The handle can be tested after its object is gone, which the raw pHero cannot. The tick comes
  // before that test so that the destruction has run.
  const engine::Handle<Observer_Component> hero(pHero);
  m_pManager->ClearTeam(eTeamType::TEAM_1, true);
  world.Tick(0.02);
  EXPECT_FALSE(hero);
  EXPECT_TRUE(m_pManager->AllDieCheck(eTeamType::TEAM_1));
}

TEST_F(ObserverRegistryTest, ACharacterKeyMakesItsOwnRecordOfTheListedTemplate) {
  // The bundle must be known before CreateCharacter("KNIGHT"), whose row names Pf_Knight in it.
  assets::AssetBundleManager::SetManifest({"character"});
  assets::AssetBundleManager::AddBundle("character", {{"Pf_Knight", assets::eAssetType::Template}});
  // Three ways to get no load: an empty key, a key without a prefab row, and a row whose template
  // does not exist.
  EXPECT_EQ(m_pManager->CreateCharacter(""), nullptr);
  EXPECT_EQ(m_pManager->CreateCharacter("NOT_LISTED"), nullptr);
  EXPECT_EQ(m_pManager->CreateCharacter("ORPHAN"), nullptr);
  const std::shared_ptr<stCharacterLoadData> pLoad = m_pManager->CreateCharacter("KNIGHT");
  ASSERT_NE(pLoad, nullptr);
  ASSERT_NE(pLoad->charData, nullptr);
  // charData is a plain pointer into ownedData here, so the load shares ownership of the record it
  // made. The record carries the row's template, CHAR_HERO, not the key KNIGHT.
  EXPECT_EQ(pLoad->charData, pLoad->ownedData.get());
  EXPECT_EQ(pLoad->charData->TEMPLATE_KEY(), "CHAR_HERO");
  EXPECT_EQ(pLoad->BUNDLE_NAME, "character");

  // Bound on arrival: registered now under the load's own record, on the side asked for.
  for (int i = 0; i < 5 && !pLoad->IsDone(); ++i) world.Tick(0.02);
  ASSERT_TRUE(pLoad->IsDone());
  Observer_Component* pHub = pLoad->GetCharacterInstance(eTeamType::TEAM_2, true, nullptr, eAIType::NONE);
  ASSERT_NE(pHub, nullptr);
  GameCharacter* pKnight = CharacterManager::Instance()->GetGameCharacter(pLoad->charData);
  ASSERT_NE(pKnight, nullptr);
  EXPECT_EQ(pHub->SELF_CHARACTER(), pKnight);
  EXPECT_EQ(pKnight->OBSERVER_COMPONENT(), pHub);
  EXPECT_EQ(pKnight->TEAM_TYPE(), eTeamType::TEAM_2);

  // A given character is linked and takes the side; without one and without adding, none.
  const std::shared_ptr<stCharacterLoadData> pOther = m_pManager->CreateCharacter("KNIGHT");
  for (int i = 0; i < 5 && !pOther->IsDone(); ++i) world.Tick(0.02);
  // With pKnight passed in, no character is made for pOther's own record, so looking that record
  // up finds none. The knight itself moves from TEAM_2 to TEAM_3.
  Observer_Component* pSecond = pOther->GetCharacterInstance(eTeamType::TEAM_3, true, pKnight, eAIType::NONE);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->SELF_CHARACTER(), pKnight);
  EXPECT_EQ(pKnight->TEAM_TYPE(), eTeamType::TEAM_3);
  EXPECT_EQ(CharacterManager::Instance()->GetGameCharacter(pOther->charData), nullptr);
  const std::shared_ptr<stCharacterLoadData> pBare = m_pManager->CreateCharacter("KNIGHT");
  for (int i = 0; i < 5 && !pBare->IsDone(); ++i) world.Tick(0.02);
  Observer_Component* pThird = pBare->GetCharacterInstance(eTeamType::TEAM_1, false, nullptr, eAIType::NONE);
  ASSERT_NE(pThird, nullptr);
  EXPECT_EQ(pThird->SELF_CHARACTER(), nullptr);
}

TEST_F(ObserverRegistryTest, ARecordMadeForAKeyOutlivesItsLoadWhileItsCharacterLives) {
  assets::AssetBundleManager::SetManifest({"character"});
  assets::AssetBundleManager::AddBundle("character", {{"Pf_Knight", assets::eAssetType::Template}});
  std::shared_ptr<stCharacterLoadData> pLoad = m_pManager->CreateCharacter("KNIGHT");
  ASSERT_NE(pLoad, nullptr);
  for (int i = 0; i < 5 && !pLoad->IsDone(); ++i) world.Tick(0.02);
  Observer_Component* pHub = pLoad->GetCharacterInstance(eTeamType::TEAM_2, true, nullptr, eAIType::NONE);
  ASSERT_NE(pHub, nullptr);
  // A weak pointer watches the record without keeping it alive; a shared one here would make the
  // final expiry check fail.
  const std::weak_ptr<CharacterInstanceData> pRecord = pLoad->ownedData;
  // The stage drops a monster's load once the monster is out; the character still reads it.
  pLoad.reset();
  ASSERT_FALSE(pRecord.expired());
  EXPECT_EQ(pHub->SELF_CHARACTER()->CHARACTER_INSTANCE_DATA(), pRecord.lock().get());
  EXPECT_EQ(pHub->SELF_CHARACTER()->CHARACTER_INSTANCE_DATA()->TEMPLATE_KEY(), "CHAR_HERO");
  engine::World().Destroy(pHub->GetGameObject());
  world.Tick(0.02);
  EXPECT_TRUE(pRecord.expired()) << "the record goes with its character";
}

}  // namespace
