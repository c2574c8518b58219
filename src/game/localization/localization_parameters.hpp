#pragma once
// A source of named parameters for translated texts ("{[NAME]}"), set in
// data. While enabled it is one of the package's parameter sources, and
// enabling it re-translates the texts on screen.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "game/utils/serializable_dictionary.hpp"
#include "platform/localization/localization.hpp"

class LocalizationParameters : public engine::Behaviour, public platform::LocalizationParameterSource {
 public:
  using StringMap = Assets::Scripts::Utils::SerializableDictionary<std::string, std::string>;

  StringMap parameters;

  // The map's value for the name, or none.
  std::optional<std::string> GetParameterValue(std::string_view name) const override;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<platform::LocalizationParameterSource> AsSource();
};
