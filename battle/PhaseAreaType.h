#pragma once
// The battlefield's horizontal lanes: where a character stands decides its drawing order.

#include <cstdint>

enum class ePhaseAreaType : int32_t {
  FLY_AREA = 0,
  PET_FLY_AREA = 1,
  TOP_AREA = 1000,
  CENTER_AREA = 1001,
  BOTTOM_AREA = 1002,
  BETWEEN_TOP_CENTER_AREA = 1003,
  BETWEEN_CENTER_BOTTOM_AREA = 1004,
  PET_BOTTOM_AREA = 1005,
};
