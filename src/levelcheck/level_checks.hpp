#pragma once
// Registers the game's own scene checks (idempotent).

namespace levelcheck {

void RegisterLevelChecks();

}  // namespace levelcheck
