// The main of every test program: the test runtime goes in before any test (or test listing) runs.
#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/engine/Engine.h"
#include "support/TestRuntime.h"

namespace test_runtime {

void Install() {
  platform::Services::SetTestMode(true);
  engine::Engine::Instance().PinStartInstant(kStartTicks);
}

}  // namespace test_runtime

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_runtime::Install();
  return RUN_ALL_TESTS();
}
