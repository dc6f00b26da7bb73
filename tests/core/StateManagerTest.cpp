/*
 * Steps a StateManager tick by tick and checks which states it lets in, when a scene loads and in
 * which order a state's hooks run. The registered RecordingState classes append their hook calls,
 * except updates, to g_listCalls, and tests compare that list with an expected sequence. The
 * fixture fills the registry and the bundles, then loads the base scene, which creates the
 * machine. GoTo brings the machine to a starting state and empties the list, so that later entries
 * belong to the change under test.
 */
#include <gtest/gtest.h>

#include <any>

#include "core/StateManager.h"
#include "core/VornaGlobal.h"
#include "core/VornaString.h"
#include "platform/assets/Assets.h"
#include "support/CoreFixture.h"

namespace {

// Shared by the recording states of all types and outlives a single test, which is why SetUp
// clears it.
std::vector<std::string> g_listCalls;

template <eStateType T>
class RecordingState : public BaseState {
 public:
  eStateType STATE_TYPE() const override { return T; }
  void SetParam(const StateParams& data) override {
    // An empty parameter list logs a bare "SetParam", while {std::any(7)} logs "SetParam=7". Only
    // the first value is read and it must hold an int, or std::any_cast throws.
    g_listCalls.push_back(std::string(ToString(T)) + ":SetParam" +
                          (data.empty() ? "" : "=" + std::to_string(std::any_cast<int>(data[0]))));
  }
  void StartState() override {
    // The scene name is read at the moment of the call, so the entry also proves whether the new
    // scene was already active when the state started.
    g_listCalls.push_back(std::string(ToString(T)) + ":Start@" + assets::SceneManager::ActiveSceneName());
  }
  void UpdateState() override { ++m_nUpdates; }
  void EndState() override {
    g_listCalls.push_back(std::string(ToString(T)) + ":End");
    // The base class destroys the objects the state has made; without this call
    // EndStateDestroysWhatTheStateMade would fail.
    BaseState::EndState();
  }
  engine::Routine SceneLoadComplete() override {
    g_listCalls.push_back(std::string(ToString(T)) + ":SceneReady");
    // Makes the function a coroutine although it has nothing to wait for.
    co_return;
  }
  // Counted apart from g_listCalls, since an entry per tick would break the exact list
  // comparisons.
  int m_nUpdates = 0;
};

template <eStateType T>
void Register() {
  // The lambda captures nothing; the state type is baked in through T, so every registration
  // creates its own component class.
  StateManager::RegisterStateClass(
      T, [](engine::GameObject& owner) -> BaseState* { return owner.AddComponent<RecordingState<T>>(); });
}

class StateManagerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    g_listCalls.clear();
    using S = eStateType;
    Register<S::STATE_TYPE_LOGO>();
    Register<S::STATE_TYPE_TITLE>();
    Register<S::STATE_TYPE_LOBBY>();  // registered, yet never made
    Register<S::STATE_TYPE_PROLOGUE>();
    Register<S::STATE_TYPE_STAGE>();
    Register<S::STATE_TYPE_WRAITH>();
    Register<S::STATE_TYPE_ALTAR>();
    Register<S::STATE_TYPE_ECO>();
    Register<S::STATE_TYPE_RAID>();
    Register<S::STATE_TYPE_DAILY_DUNGEON>();
    Register<S::STATE_TYPE_BATTLE_SOUL>();
    // The bundles and the scene builder have to be in place before LoadFirstScene, and so do the
    // state classes above, because the logo already starts during that load.
    assets::AssetBundleManager::SetManifest({"basescene", "stagescene"});
    assets::AssetBundleManager::AddBundle("basescene", {{VornaString::BASE_SCENE, assets::eAssetType::Scene}});
    assets::AssetBundleManager::AddBundle("stagescene", {{VornaString::STAGE_SCENE, assets::eAssetType::Scene}});
    assets::AssetRegistry::RegisterScene(
        VornaString::BASE_SCENE, [] { engine::GameObject::Create("StateManager")->AddComponent<StateManager>(); });
    assets::SceneManager::LoadFirstScene(VornaString::BASE_SCENE);
    // Can only be fetched now: the builder of the base scene is what adds the StateManager.
    m_pMachine = StateManager::Instance();
  }

  eStateType Current() const { return m_pMachine->CURRENT_STATE()->STATE_TYPE(); }
  void Step() { world.Tick(0.02); }
  // Works only for a state the current one accepts. A change of scene takes two ticks, one to
  // switch and one to finish loading, so five are ample; a refused change uses them up and fails
  // the assertion. That assertion leaves only this helper, not the calling test.
  void GoTo(eStateType type) {
    m_pMachine->ChangeState(type);
    for (int i = 0; i < 5 && (Current() != type || m_pMachine->IsSceneLoading()); ++i) Step();
    ASSERT_EQ(Current(), type);
    g_listCalls.clear();
  }

  StateManager* m_pMachine = nullptr;
};

TEST_F(StateManagerTest, MakesTheStatesAndStartsTheLogoAtOnce) {
  ASSERT_NE(m_pMachine, nullptr);
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"STATE_TYPE_LOGO:Start@BaseScene"}));
  // Two ways to have no state: the lobby has a registered class but is not made, and PVP has no
  // registered class here.
  EXPECT_EQ(m_pMachine->GetState(eStateType::STATE_TYPE_LOBBY), nullptr);
  EXPECT_EQ(m_pMachine->GetState(eStateType::STATE_TYPE_PVP), nullptr);
  BaseState* pTitle = m_pMachine->GetState(eStateType::STATE_TYPE_TITLE);
  ASSERT_NE(pTitle, nullptr);
  EXPECT_EQ(pTitle->GetGameObject()->Name(), "STATE_TYPE_TITLE");
  EXPECT_EQ(pTitle->GetTransform()->Parent(), VornaGlobal::GetDummyTransform());
  EXPECT_EQ(pTitle->SCENE_NAME(), "BaseScene");
  EXPECT_EQ(pTitle->BGM_NAME(), "Pf_BGM_Lobby");
  EXPECT_EQ(m_pMachine->GetState(eStateType::STATE_TYPE_ECO)->BGM_NAME(), "");

  using S = eStateType;
  const std::vector<std::pair<S, std::vector<S>>> listNeighbours{
      {S::STATE_TYPE_TITLE,
       {S::STATE_TYPE_LOGO, S::STATE_TYPE_STAGE, S::STATE_TYPE_PROLOGUE, S::STATE_TYPE_ECO, S::STATE_TYPE_WRAITH,
        S::STATE_TYPE_ALTAR, S::STATE_TYPE_DAILY_DUNGEON, S::STATE_TYPE_BATTLE_SOUL}},
      {S::STATE_TYPE_RAID, {S::STATE_TYPE_STAGE, S::STATE_TYPE_ALTAR, S::STATE_TYPE_ECO, S::STATE_TYPE_WRAITH}},
      {S::STATE_TYPE_LOGO, {S::STATE_TYPE_TITLE}},
  };
  for (const auto& [state, listAllowed] : listNeighbours) {
    // Tries the enum values 0 to 12 against each list, so a neighbour too many fails just as a
    // missing one does. The relation is one-way: the raid leads to the stage, but the title does
    // not lead to the raid.
    for (int n = 0; n < 13; ++n) {
      const S other = static_cast<S>(n);
      const bool bAllowed = std::find(listAllowed.begin(), listAllowed.end(), other) != listAllowed.end();
      EXPECT_EQ(m_pMachine->GetState(state)->HasNeighbour(other), bAllowed)
          << ToString(state) << " -> " << ToString(other);
    }
  }
}

TEST_F(StateManagerTest, IgnoresChangesToStrangersAndToItself) {
  // The stage is no neighbour of the logo, the logo is the current state and the lobby was not
  // made. A refused request must not even reach SetParam, which would add to the list.
  for (eStateType target : {eStateType::STATE_TYPE_STAGE, eStateType::STATE_TYPE_LOGO, eStateType::STATE_TYPE_LOBBY}) {
    m_pMachine->ChangeState(target, {std::any(1)});
  }
  Step();
  EXPECT_EQ(Current(), eStateType::STATE_TYPE_LOGO);
  EXPECT_EQ(g_listCalls.size(), 1u);  // only the logo's start
  GoTo(eStateType::STATE_TYPE_TITLE);
  GoTo(eStateType::STATE_TYPE_STAGE);
  m_pMachine->ChangeState(eStateType::STATE_TYPE_LOBBY);
  Step();
  EXPECT_EQ(Current(), eStateType::STATE_TYPE_STAGE);
  EXPECT_TRUE(g_listCalls.empty());
}

TEST_F(StateManagerTest, TheLaterOfTwoRequestsWinsAndBothGetTheirParameters) {
  GoTo(eStateType::STATE_TYPE_TITLE);
  m_pMachine->ChangeState(eStateType::STATE_TYPE_PROLOGUE, {std::any(7)});
  m_pMachine->ChangeState(eStateType::STATE_TYPE_STAGE, {std::any(8)});
  // SetParam runs inside ChangeState, before any tick, so the overruled prologue has received its
  // 7 as well.
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"STATE_TYPE_PROLOGUE:SetParam=7", "STATE_TYPE_STAGE:SetParam=8"}));
  Step();
  Step();
  EXPECT_EQ(Current(), eStateType::STATE_TYPE_STAGE);
}

TEST_F(StateManagerTest, ChangingSceneLoadsItsBundleThenRunsTheSceneReadyRoutine) {
  GoTo(eStateType::STATE_TYPE_TITLE);
  // Created while the base scene is active, so it belongs to that scene. The handle turns false
  // once the object is destroyed, where a raw pointer would dangle.
  engine::Handle<engine::GameObject> sceneObject(engine::GameObject::Create("SceneProp"));
  m_pMachine->ChangeState(eStateType::STATE_TYPE_STAGE);
  // The first tick ends the title and makes the stage current, but its scene is still loading, so
  // neither SceneReady nor Start has been logged.
  Step();
  EXPECT_EQ(Current(), eStateType::STATE_TYPE_STAGE);
  EXPECT_EQ(g_listCalls, (std::vector<std::string>{"STATE_TYPE_STAGE:SetParam", "STATE_TYPE_TITLE:End"}));
  EXPECT_TRUE(m_pMachine->IsSceneLoading());
  // The cast holds because SetUp registered RecordingState for the stage. Comparing the count
  // after the next tick shows that the state gets no update until it has started.
  const int nUpdates =
      static_cast<RecordingState<eStateType::STATE_TYPE_STAGE>*>(m_pMachine->CURRENT_STATE())->m_nUpdates;
  Step();
  EXPECT_EQ(g_listCalls.back(), "STATE_TYPE_STAGE:Start@StageScene");
  EXPECT_EQ(g_listCalls[g_listCalls.size() - 2], "STATE_TYPE_STAGE:SceneReady");
  EXPECT_FALSE(sceneObject);  // the old scene's objects went with it
  EXPECT_EQ(static_cast<RecordingState<eStateType::STATE_TYPE_STAGE>*>(m_pMachine->CURRENT_STATE())->m_nUpdates,
            nUpdates);
  EXPECT_EQ(m_pMachine->GetCurrentContentState(), eContentState::CAMPAIGN);
  EXPECT_NE(StateManager::Instance(), nullptr);  // the machine is kept across scene loads
}

TEST_F(StateManagerTest, SameSceneChangesNeedNoLoad) {
  GoTo(eStateType::STATE_TYPE_TITLE);
  GoTo(eStateType::STATE_TYPE_STAGE);
  const int nScene = world.CurrentSceneId();
  m_pMachine->ChangeState(eStateType::STATE_TYPE_WRAITH);
  // The stage and the wraith share StageScene, so one tick covers the whole change, and the
  // unchanged scene id proves that nothing was reloaded.
  Step();
  EXPECT_EQ(g_listCalls,
            (std::vector<std::string>{"STATE_TYPE_WRAITH:SetParam", "STATE_TYPE_STAGE:End",
                                      "STATE_TYPE_WRAITH:SceneReady", "STATE_TYPE_WRAITH:Start@StageScene"}));
  EXPECT_EQ(world.CurrentSceneId(), nScene);
  EXPECT_EQ(m_pMachine->GetCurrentContentState(), eContentState::NONE);
}

TEST_F(StateManagerTest, EndStateDestroysWhatTheStateMade) {
  BaseState* pLogo = m_pMachine->CURRENT_STATE();
  engine::Handle<engine::GameObject> made(engine::GameObject::Create("Made"));
  pLogo->_DefaultObjectLoadComplete(made.Get());
  // A null object is not added, so the list stays at one entry.
  pLogo->_DefaultObjectLoadComplete(nullptr);
  EXPECT_EQ(pLogo->LIST_MAKE_OBJECT().size(), 1u);
  // Logo and title both use BaseScene, so no scene load can account for the object's end; EndState
  // must have destroyed it. The logo state itself lives on and can still be asked for its list.
  GoTo(eStateType::STATE_TYPE_TITLE);
  EXPECT_FALSE(made);
  EXPECT_TRUE(pLogo->LIST_MAKE_OBJECT().empty());
}

}  // namespace
