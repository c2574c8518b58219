/*
 * Turns tween options, in whichever form the caller wrote them, into one TweenPackage. An option
 * list first becomes a map, and the map goes through the Value overload, which reads the option
 * keys into fields and then strips them. A nested startAt value takes the same path recursively.
 * The package shares the caller's map instead of copying it, so later changes to either show in
 * both.
 */
#include "tween/tween_package.hpp"

#include <array>
#include <fmt/format.h>
#include <stdexcept>
#include <string_view>

#include "tween/extensions.hpp"

namespace Tweening {

namespace {

using engine::Value;

// A key read in ParseObject but left out here would stay in the map and pass for a member to
// tween.
constexpr std::array<std::string_view, 10> kOptionKeys{
    "ease", "delay", "useFrames", "overwrite", "onComplete", "onCompleteParams",
    "immediateRender", "onUpdate", "onUpdateParams", "startAt"};

// A bool option that must hold a bool when it is given at all.
bool StrictBool(const engine::ValueMap& map, std::string_view key) {
  const Value* v = map.Find(key);
  // Only a missing key means false; a key that is present but holds none throws below.
  if (!v) return false;
  if (const bool* b = v->TryGet<bool>()) return *b;
  throw engine::TypeError(fmt::format("The tween option \"{}\" must be a bool, not {}", key, v->KindName()));
}

engine::CallbackPtr CallbackOption(const engine::ValueMap& map, std::string_view key) {
  Value v = Extensions::GetIfContains<Value>(map, key, Value());
  if (const auto* cb = v.TryGet<engine::CallbackPtr>()) return *cb;
  return nullptr;  // another kind is ignored
}

std::shared_ptr<Ease> EaseOption(const engine::ValueMap& map) {
  Value v = Extensions::GetIfContains<Value>(map, "ease", Value());
  // Any other kind, or an object that is not an Ease, ends as null and so selects the default
  // curve.
  if (v.kind() != Value::Kind::Boxed && v.kind() != Value::Kind::Object) return nullptr;
  return std::dynamic_pointer_cast<Ease>(v.ToBoxed());
}

}  // namespace

std::shared_ptr<TweenPackage> TweenPackage::ParseObject(const std::shared_ptr<TweenPackage>& package) {
  if (!package) throw std::invalid_argument("Tween options must not be null");
  return package;
}

std::shared_ptr<TweenPackage> TweenPackage::ParseObject(const Value& options) {
  if (options.IsNone()) throw std::invalid_argument("Tween options must not be null");
  if (options.kind() == Value::Kind::Boxed) {
    if (auto package = std::dynamic_pointer_cast<TweenPackage>(options.ToBoxed())) return package;
  }
  auto package = std::make_shared<TweenPackage>();
  const auto* mapPtr = options.TryGet<engine::ValueMapPtr>();
  if (!mapPtr || !*mapPtr) return package;
  engine::ValueMap& map = **mapPtr;

  package->ease = EaseOption(map);
  package->delay = Extensions::GetIfContains<double>(map, "delay", 0.0);
  package->useFrames = StrictBool(map, "useFrames");
  package->overwrite = StrictBool(map, "overwrite");
  package->onComplete = CallbackOption(map, "onComplete");
  package->onCompleteParams = Extensions::GetIfContains<Value>(map, "onCompleteParams", Value());
  // Left unset unless a bool is given, so an absent option stays distinct from an explicit false.
  if (const Value* v = map.Find("immediateRender"); v && v->Is<bool>()) package->immediateRender = v->Get<bool>();
  package->onUpdate = CallbackOption(map, "onUpdate");
  package->onUpdateParams = Extensions::GetIfContains<Value>(map, "onUpdateParams", Value());
  // None is skipped here because the recursive call would throw on it.
  if (const Value* v = map.Find("startAt"); v && !v->IsNone()) package->startAt = ParseObject(*v);

  // Must follow every read above. A map of x 5.0 and delay 2.0 keeps only x, so parsing it again
  // would give delay 0.
  Extensions::RemoveRange(map, std::span<const std::string_view>(kOptionKeys));
  package->properties = *mapPtr;
  return package;
}

engine::ValueMapPtr TweenPackage::MakeMap(OptionList options) {
  auto map = std::make_shared<engine::ValueMap>();
  for (const auto& [key, value] : options) map->Set(key, value);
  return map;
}

std::shared_ptr<TweenPackage> TweenPackage::ParseObject(OptionList options) {
  return ParseObject(Value(MakeMap(options)));
}

}  // namespace Tweening
