#pragma once
// The nickname index beside the accounts in the main cloud database: one child per nickname in
// use, holding the user id of its player. The nickname screens ask it whether a name is free, so
// no device reads other players' accounts; the local game server moves a player's entry when
// the nickname changes.

#include <cstdint>
#include <string>

#include "platform/cloud/Database.h"

class NicknameIndex {
 public:
  static constexpr const char* kNode = "NICKNAME_INDEX";

  NicknameIndex() = delete;

  // The nickname as one path segment: the characters a path refuses, and '%', become "%XX".
  static std::string KEY(const std::string& strNickName);
  // The index entry of the nickname.
  static cloud::DatabaseReference Entry(const std::string& strNickName);
  // The new name points at the user; the old one is released when it still points at the user
  // (an empty name is neither added nor released).
  static void Move(const std::string& strOldNickName, const std::string& strNewNickName, int64_t lUserID);
};
