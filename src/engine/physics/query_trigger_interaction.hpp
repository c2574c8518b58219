#pragma once
// Whether a query reports trigger zones: as the world's setting says
// (queriesHitTriggers, on by default), never, or always.

namespace engine {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
