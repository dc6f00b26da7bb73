#pragma once
// The partner inventory service's record of one item stack, as the item records read it.

#include <cstdint>
#include <string>

struct ItemDataModel {
  int64_t id = 0;
  int32_t user_index = 0;  // the service's own, not read by the records
  std::string template_;   // "template" on the wire
  std::string count;       // decimal text
  int32_t level = 0;
  int32_t super_level = 0;
  int32_t inven_type = 0;
  int64_t inven_target = 0;
  int64_t last_charge_ticks = 0;
  int32_t renewal_version = 0;
};
