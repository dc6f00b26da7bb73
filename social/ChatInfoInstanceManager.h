#pragma once
// Chat standings of players, by user id, as the community server sends them; the client copy only.

#include <cstdint>
#include <map>
#include <memory>

#include "data/BaseInstanceManager.h"
#include "social/ChatInfoInstanceData.h"

class ChatInfoInstanceManager : public BaseInstanceManager {
 public:
  eInstanceManagerType MANAGER_TYPE() const override { return eInstanceManagerType::CHAT_INFO_MANAGER; }
  eInstanceDataType INSTANCE_DATA_TYPE() const override { return eInstanceDataType::CHAT_INFO_DATA; }

  // A new record read from the value, filed under its id in place of any held one; null when the
  // value is no object.
  ChatInfoInstanceData* ParseChatInfo(const json::NodePtr& nodeData);
  ChatInfoInstanceData* GetChatInfoInstanceData(int64_t lUserID) const;
  bool HasUser(int64_t lUserID) const { return m_dicChatInfoInstanceData.count(lUserID) > 0; }
  // The held record of the id, else a new empty one filed under it.
  ChatInfoInstanceData* AddNewUser(int64_t lUserID);
  // An answer's "CHAT_INFO_UPDATE" value: the held record of its "ID" is read again in place,
  // else a new one is filed. Null when the value is no object.
  ChatInfoInstanceData* ApplyChatInfo(const json::NodePtr& nodeData);
  const std::map<int64_t, std::unique_ptr<ChatInfoInstanceData>>& DIC_CHAT_INFO_INSTANCE_DATA() const {
    return m_dicChatInfoInstanceData;
  }

 private:
  std::map<int64_t, std::unique_ptr<ChatInfoInstanceData>> m_dicChatInfoInstanceData;
};
