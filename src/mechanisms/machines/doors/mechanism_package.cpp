/*
 * Reads optional entries out of a command's value map, so that a caller gets either a usable value
 * or a fallback and need not handle a bad entry itself. Flags and integers go through Convert,
 * which tries to convert the value and logs a failure. The callback, the action text and the
 * object lists must already hold the right kind and are otherwise passed over without a log line.
 * A null package reads like an empty one, and nothing is kept between calls.
 */
#include "mechanisms/machines/doors/mechanism_package.hpp"

#include <exception>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "mechanisms/commands/command_package_keys.hpp"

namespace {

// An absent key and an unreadable value both come back as nullopt; only the log tells them apart.
// The reader is used for nothing but naming its type and object path in that log line.
template <class T>
std::optional<T> Convert(const engine::ValueMapPtr& package, std::string_view key, const engine::Component& reader) {
  const engine::Value* v = package ? package->Find(key) : nullptr;
  if (!v) return std::nullopt;
  try {
    return v->As<T>();
  } catch (const std::exception& e) {
    engine::log::Error("{} '{}': the command's \"{}\" ({}) cannot be read and is ignored: {}", reader.TypeName(),
                       reader.gameObject().Path(), key, v->KindName(), e.what());
    return std::nullopt;
  }
}

// Entries that are not a T are dropped, so the result can be shorter than the list and its indexes
// need not match: three entries with one of another type give two.
template <class T>
std::vector<engine::Ref<T>> ListOf(const engine::ValueMapPtr& package, std::string_view key) {
  std::vector<engine::Ref<T>> out;
  const engine::Value* v = package ? package->Find(key) : nullptr;
  const engine::ObjectList* list = v ? v->TryGet<engine::ObjectList>() : nullptr;
  if (!list) return out;
  for (const auto& entry : *list)
    if (auto typed = entry.As<T>()) out.push_back(std::move(typed));
  return out;
}

}  // namespace

bool MechanismPackage::IgnoreCheckpoint(const engine::ValueMapPtr& package, const engine::Component& reader) {
  return Convert<bool>(package, CommandPackageKeys::IgnoreCheckpoint, reader).value_or(false);
}

engine::CallbackPtr MechanismPackage::OnComplete(const engine::ValueMapPtr& package) {
  const engine::Value* v = package ? package->Find(CommandPackageKeys::OnComplete) : nullptr;
  const engine::CallbackPtr* callback = v ? v->TryGet<engine::CallbackPtr>() : nullptr;
  return callback ? *callback : nullptr;
}

// Only a missing or non-text value brings the default; an empty text is returned as it is.
std::string MechanismPackage::Action(const engine::ValueMapPtr& package) {
  const engine::Value* v = package ? package->Find(CommandPackageKeys::Action) : nullptr;
  const std::string* text = v ? v->TryGet<std::string>() : nullptr;
  return text ? *text : std::string(CommandPackageKeys::DefaultAction);
}

std::optional<int> MechanismPackage::Int(const engine::ValueMapPtr& package, std::string_view key,
                                         const engine::Component& reader) {
  return Convert<std::int32_t>(package, key, reader);
}

std::optional<bool> MechanismPackage::Bool(const engine::ValueMapPtr& package, std::string_view key,
                                           const engine::Component& reader) {
  return Convert<bool>(package, key, reader);
}

std::vector<engine::Ref<engine::Transform>> MechanismPackage::Gears(const engine::ValueMapPtr& package) {
  return ListOf<engine::Transform>(package, CommandPackageKeys::Gears);
}

std::vector<engine::Ref<engine::ParticleSystem>> MechanismPackage::Particles(const engine::ValueMapPtr& package) {
  return ListOf<engine::ParticleSystem>(package, CommandPackageKeys::Particles);
}
