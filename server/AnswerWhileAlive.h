#pragma once
// A request's answer for a screen that may be gone when it comes: the local game server answers
// within the send, but a request it forwards to the community server is answered frames later,
// after the player may have closed the screen that asked.

#include "platform/engine/Object.h"
#include "server/ClientNetworkManager.h"

template <class T>
OnPacketComplete AnswerWhileAlive(T* pTarget,
                                  void (T::*pMethod)(ePacketMessageType, ePacketResult, const json::NodePtr&)) {
  const engine::Handle<T> hTarget(pTarget);
  return [hTarget, pMethod](ePacketMessageType eType, ePacketResult eResult, const json::NodePtr& body) {
    if (T* pLive = hTarget.Get(); engine::IsAlive(pLive)) (pLive->*pMethod)(eType, eResult, body);
  };
}
