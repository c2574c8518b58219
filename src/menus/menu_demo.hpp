#pragma once
// An empty behaviour the selector scene carries; it does nothing.

#include "engine/core/behaviour.hpp"

class MenuDemo : public engine::Behaviour {};
