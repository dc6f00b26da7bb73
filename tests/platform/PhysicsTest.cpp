#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRuntime(); }
  void TearDown() override { ResetRuntime(); }

  // A trigger box at x that notes the name of every object entering it.
  BoxCollider* Box(float fX, std::vector<std::string>& listEntered, bool bTrigger = true, const char* pName = "box") {
    GameObject* pObject = GameObject::Create(pName);
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    auto* pBox = pObject->AddComponent<BoxCollider>();
    pBox->SetIsTrigger(bTrigger);
    pBox->m_fnTriggerEnter = [&listEntered](Collider* pOther) {
      listEntered.push_back(pOther->GetGameObject()->Name());
    };
    return pBox;
  }
  static GameObject* Body(const char* pName, float fX) {
    GameObject* pObject = GameObject::Create(pName);
    pObject->GetTransform()->SetPosition({fX, 0, 0});
    pObject->AddComponent<CharacterController>();
    return pObject;
  }
  static void Step(int nCount = 1) {
    for (int i = 0; i < nCount; ++i) World().Tick(0.02);
  }
};

TEST_F(PhysicsTest, AnEntryIsReportedOnceWhenTheOverlapBeginsAndAgainAfterLeaving) {
  std::vector<std::string> listEntered;
  Box(0, listEntered);
  GameObject* pNear = Body("near", 0.8f);  // capsule radius 0.5 reaches the unit box's face
  Body("far", 3);
  Step(3);
  EXPECT_EQ(listEntered, std::vector<std::string>{"near"});
  pNear->GetTransform()->SetPosition({5, 0, 0});
  Step();
  pNear->GetTransform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(listEntered, (std::vector<std::string>{"near", "near"}));
  // Back from the pool (inactive in between) it enters again.
  pNear->SetActive(false);
  Step();
  pNear->SetActive(true);
  Step();
  EXPECT_EQ(listEntered.size(), 3u);
}

TEST_F(PhysicsTest, DisabledBoxesAndPairsOfTwoTriggersOrNoneReportNothing) {
  std::vector<std::string> listTrigger;
  std::vector<std::string> listSolid;
  std::vector<std::string> listOther;
  BoxCollider* pTrigger = Box(0, listTrigger);
  pTrigger->SetEnabled(false);
  Box(0, listSolid, false);
  Body("body", 0);
  Box(0, listOther, true, "other");
  Step(2);
  EXPECT_TRUE(listTrigger.empty());
  EXPECT_EQ(listSolid, std::vector<std::string>{"other"});
  listSolid.clear();
  listOther.clear();
  // Enabled again it sees both the solid box and the body.
  pTrigger->SetEnabled(true);
  Step();
  EXPECT_EQ(listTrigger, (std::vector<std::string>{"box", "body"}));
  // The solid box hears of the trigger entering it as well.
  EXPECT_EQ(listSolid, std::vector<std::string>{"box"});
}

TEST_F(PhysicsTest, TheBoxTurnsAndScalesWithItsObject) {
  std::vector<std::string> listEntered;
  BoxCollider* pBox = Box(0, listEntered);
  pBox->SetSize({2, 2, 2});
  pBox->SetCenter({3, 1, 0});  // reaches x 2..4 facing right
  Body("right", 3.5f);
  GameObject* pLeft = Body("left", -3.5f);
  Step();
  EXPECT_EQ(listEntered, std::vector<std::string>{"right"});
  // Facing left the centre is on the other side.
  pBox->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
  Step();
  EXPECT_EQ(listEntered, (std::vector<std::string>{"right", "left"}));
  // Half the scale brings the box to x -1..-2: the left body (edge -3) is out, then in again.
  pBox->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  Step();
  pLeft->GetTransform()->SetPosition({-2, 0, 0});
  Step();
  EXPECT_EQ(listEntered, (std::vector<std::string>{"right", "left", "left"}));
}

TEST_F(PhysicsTest, LookAtTurnsForwardToThePointAndFacingShowsInForwardZ) {
  GameObject* pObject = GameObject::Create("o");
  Transform* pTransform = pObject->GetTransform();
  pTransform->SetPosition({1, 0, 0});
  EXPECT_NEAR(pTransform->Forward().z, 1, 1e-6);
  pTransform->SetRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_NEAR(pTransform->Forward().z, -1, 1e-6);
  struct stCase {
    Vector3 m_vPoint;
    Vector3 m_vForward;
  };
  for (const stCase& test : {stCase{{-4, 0, 0}, {-1, 0, 0}}, stCase{{1, 3, 0}, {0, 1, 0}},
                             stCase{{4, 4, 0}, {0.6f, 0.8f, 0}}, stCase{{1, 0, -2}, {0, 0, -1}}}) {
    pTransform->LookAt(test.m_vPoint);
    const Vector3 v = pTransform->Forward();
    EXPECT_NEAR(v.x, test.m_vForward.x, 1e-5);
    EXPECT_NEAR(v.y, test.m_vForward.y, 1e-5);
    EXPECT_NEAR(v.z, test.m_vForward.z, 1e-5);
  }
  // Its own position changes nothing.
  const Quaternion q = pTransform->Rotation();
  pTransform->LookAt({1, 0, 0});
  EXPECT_EQ(pTransform->Rotation(), q);
}

TEST_F(PhysicsTest, AComponentIsFoundUpTheParentChain) {
  GameObject* pRoot = GameObject::Create("root");
  auto* pBody = pRoot->AddComponent<CharacterController>();
  GameObject* pChild = GameObject::Create("child", pRoot->GetTransform());
  auto* pBox = pChild->AddComponent<BoxCollider>();
  EXPECT_EQ(pBox->GetComponentInParent<CharacterController>(), pBody);
  EXPECT_EQ(pBox->GetComponentInParent<BoxCollider>(), pBox);
  EXPECT_EQ(pBody->GetComponentInParent<BoxCollider>(), nullptr);
}

}  // namespace
