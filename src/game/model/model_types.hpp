#pragma once
// The reflection tables of the shared model: the enumerations (readable by
// name, flag sets as "Tuxa|Druv"), the records level data holds in lists
// (CommandParameter, LevelConstraint, BalloonEntry), the text map of
// LocalizationParameters and that component. Call after
// engine::RegisterCoreTypes.

#include "engine/core/type_info.hpp"

void RegisterModelTypes(engine::TypeRegistry& registry);
