#pragma once
// The reflection tables of the level mechanisms' scene types (zones,
// triggers, command routing). The executable and the tests call this once,
// after the core, physics, model and character registrations.

#include "engine/core/type_info.hpp"

void RegisterMechanismTypes(engine::TypeRegistry& registry);
