/*
 * Points the default MessagePack options at a resolver chain once, guarded by a flag that an
 * engine reset clears so the next Initialize registers again.
 */
#include "account/Startup.h"

#include "account/GeneratedResolver.h"
#include "account/MessagePackSerializer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

const CompositeResolver& Chain() {
  // Static, so the address stored in DefaultOptions outlives the call.
  static const CompositeResolver s_chain({&StandardResolver::Instance(), &GeneratedResolver::Instance()});
  return s_chain;
}

}  // namespace

const engine::ResetHook Startup::s_resetHook([] { serializerRegistered = false; });

void Startup::Initialize() {
  engine::Log("Startup.Initialize");
  if (serializerRegistered) return;
  MessagePackSerializer::DefaultOptions.Resolver = &Chain();
  serializerRegistered = true;
}
