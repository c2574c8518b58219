#pragma once

namespace app {

// Registers every subsystem's reflection tables (idempotent).
void RegisterAllTypes();

}  // namespace app
