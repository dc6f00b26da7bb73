#pragma once
// The partner account service's record of one owned character, as the character records read it.

#include <cstdint>
#include <string>

struct CharacterDataClient {
  int64_t UNIQUE_ID = 0;
  std::string TEMPLATE_DATA;  // the character template key
  int32_t CHARACTER_LEVEL = 0;
  int32_t CHARACTER_ENHANCE = 0;
  int32_t CHARACTER_RANK = 0;
  int32_t STORAGE_TYPE = 0;  // placement bits
  bool IS_AURA = false;
  std::string STAGE_WRAITH;  // carried by the service, not read by the records
};
