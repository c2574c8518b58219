#pragma once
// The reflection tables of the game's own scene types. The executable and
// the tests call this once, after engine::RegisterCoreTypes.

#include "engine/core/type_info.hpp"

void RegisterGameTypes(engine::TypeRegistry& registry);
