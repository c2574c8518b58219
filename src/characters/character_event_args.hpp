#pragma once
// What a character event carries: the character and, for a grouping, the
// partner it grouped with.

#include <functional>

#include "engine/core/ref.hpp"

class Character;

struct CharacterEventArgs {
  CharacterEventArgs(engine::Ref<::Character> character, engine::Ref<::Character> groupedCharacter)
      : Character(std::move(character)), GroupedCharacter(std::move(groupedCharacter)) {}

  engine::Ref<::Character> Character;
  engine::Ref<::Character> GroupedCharacter;
};

using CharacterEventHandler = std::function<void(const CharacterEventArgs&)>;
