#pragma once
// What every test program sets before its first test (tests/support/TestMain.cpp): the platform
// services in tests mode, so a missing fake stops the test instead of reaching the network or the
// working folder, and one pinned instant for UTC now, so no result depends on the day it runs.

#include <cstdint>

namespace test_runtime {

// 2025-03-12 09:30:00 UTC, a Wednesday: mid-morning in the middle of a week and of a month, so a
// test reaches a day, week or month boundary only by stepping there. Every fresh engine world
// (ResetRuntime) starts its clock here.
constexpr int64_t kStartTicks = 638'773'686'000'000'000;

void Install();

}  // namespace test_runtime
