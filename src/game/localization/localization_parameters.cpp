/*
 * Answers lookups from the map and joins or leaves the package's sources as the component is
 * switched on and off.
 */
#include "game/localization/localization_parameters.hpp"

std::optional<std::string> LocalizationParameters::GetParameterValue(std::string_view name) const {
  std::string value;
  // An empty stored text still counts as found.
  if (parameters.TryGetValue(std::string(name), value)) return value;
  return std::nullopt;
}

std::shared_ptr<platform::LocalizationParameterSource> LocalizationParameters::AsSource() {
  // Shares this component's owner, so the package's weak hold reads empty
  // once the component is freed.
  return std::shared_ptr<platform::LocalizationParameterSource>(shared_from_this(), this);
}

void LocalizationParameters::OnEnabled() {
  auto& package = platform::Localization::Instance();
  auto source = AsSource();
  // Registered before the texts are refreshed, so that they can already use these parameters; the
  // check avoids a second entry.
  if (!package.HasParameterSource(source)) package.AddParameterSource(source);
  package.LocalizeAll();
}

void LocalizationParameters::OnDisabled() { platform::Localization::Instance().RemoveParameterSource(AsSource()); }
