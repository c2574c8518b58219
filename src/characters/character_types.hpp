#pragma once
// The reflection tables of the characters' scene types (the eight forms,
// their level data, the test levels' shuttle). Call after the core, physics,
// render and model registrations.

#include "engine/core/type_info.hpp"

void RegisterCharacterTypes(engine::TypeRegistry& registry);
