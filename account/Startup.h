#pragma once
// What runs once when the application starts, before the first scene: the partner protocol's
// formatters become the default of every MessagePack encode and decode.

namespace engine {
struct ResetHook;
}  // namespace engine

class Startup {
 public:
  Startup() = delete;

  // Logs "Startup.Initialize"; the first call of a process registers the resolver chain (the
  // standard forms of plain values, then the protocol's records), later calls only log.
  static void Initialize();

  static inline bool serializerRegistered = false;

 private:
  static const engine::ResetHook s_resetHook;
};
