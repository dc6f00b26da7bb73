// One frame of the engine world: 1,000 active objects with a per-frame component and 100 routines
// that wait a frame at a time. And reading world poses in a deep screen tree against a flat one.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

class Spinner : public engine::Component {
 public:
  float m_fAngle = 0;

  engine::Routine Pulse() {
    for (;;) {
      co_await engine::NextFrame{};
      m_fAngle += 1.f;
    }
  }

 protected:
  void Update() override {
    m_fAngle += engine::World().DeltaTime();
    GetTransform()->SetLocalPosition({m_fAngle, 0, 0});
  }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::ResetRuntime();
  engine::Engine& world = engine::World();
  engine::GameObject* pRoot = engine::GameObject::Create("Root");
  for (int i = 0; i < 1000; ++i) {
    auto* pSpinner = engine::GameObject::Create("Object", pRoot->GetTransform())->AddComponent<Spinner>();
    if (i % 10 == 0) pSpinner->StartRoutine(pSpinner->Pulse());
  }
  world.Tick(1.0 / 60);
  for (auto _ : state) world.Tick(1.0 / 60);
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
  state.counters["routines"] = static_cast<double>(world.RoutineCount());
  engine::ResetRuntime();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// A chain of nDepth objects under one root, each offset, rotated and scaled a little, as screens nest.
engine::Transform* MakeChain(int nDepth) {
  engine::Transform* pTransform = engine::GameObject::Create("Root")->GetTransform();
  for (int i = 0; i < nDepth; ++i) {
    pTransform = engine::GameObject::Create("Node", pTransform)->GetTransform();
    pTransform->SetLocalPosition({1, 2, 0});
    pTransform->SetLocalRotation(engine::Quaternion::Euler(0, 0, 5));
    pTransform->SetLocalScale({1.01f, 1.01f, 1});
  }
  return pTransform;
}

// The world position and a point of the leaf of a chain, read with nothing moved in between.
void BM_WorldPoseRead(benchmark::State& state) {
  engine::ResetRuntime();
  engine::Transform* pLeaf = MakeChain(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(pLeaf->Position());
    benchmark::DoNotOptimize(pLeaf->TransformPoint({1, 1, 0}));
  }
  engine::ResetRuntime();
}
BENCHMARK(BM_WorldPoseRead)->Arg(0)->Arg(10);

// The root of the chain moves before each read, as a scrolled list moves its content.
void BM_WorldPoseReadAfterRootMoves(benchmark::State& state) {
  engine::ResetRuntime();
  engine::Transform* pLeaf = MakeChain(static_cast<int>(state.range(0)));
  engine::Transform* pRoot = pLeaf->Root();
  float fX = 0;
  for (auto _ : state) {
    pRoot->SetLocalPosition({fX += 1, 0, 0});
    benchmark::DoNotOptimize(pLeaf->Position());
  }
  engine::ResetRuntime();
}
BENCHMARK(BM_WorldPoseReadAfterRootMoves)->Arg(0)->Arg(10);

}  // namespace
