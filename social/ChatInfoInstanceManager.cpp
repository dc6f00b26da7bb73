/*
 * Keeps one chat standing per user id in an owning map: an answer refreshes the held record in
 * place, or files a new one when the id is not held yet.
 */
#include "social/ChatInfoInstanceManager.h"

#include <utility>

#include "core/VornaGlobal.h"

ChatInfoInstanceData* ChatInfoInstanceManager::ParseChatInfo(const json::NodePtr& nodeData) {
  auto pData = std::make_unique<ChatInfoInstanceData>();
  if (!pData->Parse(nodeData)) return nullptr;
  // The record held before is destroyed here, so pointers handed out for this id earlier die with
  // it.
  std::unique_ptr<ChatInfoInstanceData>& pHeld = m_dicChatInfoInstanceData[pData->UNIQUE_ID()];
  pHeld = std::move(pData);
  return pHeld.get();
}

ChatInfoInstanceData* ChatInfoInstanceManager::GetChatInfoInstanceData(int64_t lUserID) const {
  auto it = m_dicChatInfoInstanceData.find(lUserID);
  return it == m_dicChatInfoInstanceData.end() ? nullptr : it->second.get();
}

ChatInfoInstanceData* ChatInfoInstanceManager::AddNewUser(int64_t lUserID) {
  std::unique_ptr<ChatInfoInstanceData>& pHeld = m_dicChatInfoInstanceData[lUserID];
  if (!pHeld) pHeld = std::make_unique<ChatInfoInstanceData>(lUserID);
  return pHeld.get();
}

ChatInfoInstanceData* ChatInfoInstanceManager::ApplyChatInfo(const json::NodePtr& nodeData) {
  if (!nodeData || !nodeData->IsObject()) return nullptr;
  // Reading in place keeps pointers already handed out for this user valid.
  if (ChatInfoInstanceData* pHeld = GetChatInfoInstanceData(VornaGlobal::GetLong(nodeData, "ID"))) {
    pHeld->Parse(nodeData);
    return pHeld;
  }
  return ParseChatInfo(nodeData);
}
