// One frame of the engine world: 1,000 active objects with a per-frame component and 100 routines
// that wait a frame at a time.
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

}  // namespace
