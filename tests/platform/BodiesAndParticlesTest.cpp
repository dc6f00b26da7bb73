/*
 * Checks rigid body motion and particle clocks against hand-worked numbers. Time moves only when a
 * test ticks the world or calls Simulate, so results don't depend on real time.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace {

class BodiesAndParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetRuntime(); }
  void TearDown() override { engine::ResetRuntime(); }
};

TEST_F(BodiesAndParticlesTest, AnImpulseSetsTheVelocityAtOnceAndGravityBendsTheFlight) {
  engine::GameObject* pCoin = engine::GameObject::Create("Coin");
  auto* pBody = pCoin->AddComponent<engine::Rigidbody2D>();
  pBody->SetMass(2);
  pBody->SetMass(0);  // not a mass: kept
  // Impulse divided by mass gives the speed: {4, 10} / 2 = {2, 5}. Had the mass of 0 been taken,
  // this would not hold.
  pBody->AddForce({4, 10}, engine::ForceMode2D::Impulse);
  EXPECT_EQ(pBody->Velocity(), (engine::Vector2{2, 5}));
  EXPECT_EQ(pBody->TotalImpulse(), (engine::Vector2{4, 10}));
  // One fixed step of 0.02 s: the speed loses g x 0.02, the body moves by the new speed.
  engine::World().Tick(0.02);
  const float fVy = 5 + engine::Rigidbody2D::kGravity * 0.02f;
  EXPECT_NEAR(pBody->Velocity().y, fVy, 1e-5);
  // Sideways speed is untouched by gravity: 2 x 0.02 = 0.04.
  EXPECT_NEAR(pCoin->GetTransform()->Position().x, 0.04f, 1e-5);
  EXPECT_NEAR(pCoin->GetTransform()->Position().y, fVy * 0.02f, 1e-5);
  // Taken back and out again, a body is at rest.
  pCoin->SetActive(false);
  pCoin->SetActive(true);
  EXPECT_EQ(pBody->Velocity(), (engine::Vector2{}));
}

TEST_F(BodiesAndParticlesTest, SimulateAdvancesTheSystemAndOptionallyTheOnesUnderIt) {
  engine::GameObject* pRoot = engine::GameObject::Create("Effect");
  auto* pParent = pRoot->AddComponent<render::ParticleSystem>();
  auto* pChild = engine::GameObject::Create("Spark", pRoot->GetTransform())->AddComponent<render::ParticleSystem>();
  pParent->SetDuration(2);
  pParent->SetLoop(true);
  pChild->SetDuration(0.5f);
  pParent->Simulate(0.3f, false);
  EXPECT_FLOAT_EQ(pParent->Time(), 0.3f);
  EXPECT_FLOAT_EQ(pChild->Time(), 0);
  // The parent reaches 0.3 + 1.9 = 2.2 and wraps at 2 to 0.2; the child, still at 0, would reach
  // 1.9 but is held at 0.5.
  pParent->Simulate(1.9f, true);
  EXPECT_NEAR(pParent->Time(), 0.2f, 1e-5) << "a loop wraps";
  EXPECT_FLOAT_EQ(pChild->Time(), 0.5f) << "a one-shot stops at its end";
  // The third argument restarts from zero: both read 0.1, not 0.3 for the parent and 0.5 for the
  // child.
  pParent->Simulate(0.1f, true, true);
  EXPECT_FLOAT_EQ(pParent->Time(), 0.1f);
  EXPECT_FLOAT_EQ(pChild->Time(), 0.1f);

  // Playing, it follows game time; paused game time leaves it.
  pChild->Play();
  engine::World().SetTimeScale(0);
  engine::World().Tick(0.1);
  EXPECT_FLOAT_EQ(pChild->Time(), 0.1f);
  engine::World().SetTimeScale(1);
  // With the scale back at 1 the clock goes on from 0.1 to 0.2; the paused tick is not made up.
  engine::World().Tick(0.1);
  EXPECT_NEAR(pChild->Time(), 0.2f, 1e-5);
}

}  // namespace
