#pragma once
// A tween's parsed options. Call sites write their options as a map of
// option keys and member end values; ParseObject takes the option keys out
// and keeps the rest as `properties` (member name to end value).
//
// It is an engine object so that an option map can carry one (the "startAt"
// key takes a map or a package boxed with engine::Value::Box).

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/value.hpp"
#include "tween/easing/ease.hpp"

namespace Tweening {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;
// Called whenever a tween is killed, its completion included.
using TweenKillCallback = std::function<void(const TweenPtr&)>;
// An option list written at a call site: {{"localPosition", v}, {"ease", e}}.
using OptionList = std::initializer_list<std::pair<std::string, engine::Value>>;

class TweenPackage : public engine::Object {
 public:
  std::shared_ptr<Ease> ease;  // null: the default curve
  double delay = 0;
  bool useFrames = false;
  bool overwrite = false;
  engine::CallbackPtr onComplete;
  TweenKillCallback onKill;
  engine::Value onCompleteParams;
  bool runBackwards = false;
  std::optional<bool> immediateRender;
  engine::CallbackPtr onUpdate;
  engine::Value onUpdateParams;
  std::shared_ptr<TweenPackage> startAt;
  engine::ValueMapPtr properties = std::make_shared<engine::ValueMap>();

  // A package is returned itself; an option map is parsed in place (it
  // loses its option keys and becomes the package's `properties`); any
  // other value gives an empty package. No value at all is a programming
  // error (std::invalid_argument). "useFrames" and "overwrite" of another
  // kind than bool throw engine::TypeError.
  static std::shared_ptr<TweenPackage> ParseObject(const engine::Value& options);
  static std::shared_ptr<TweenPackage> ParseObject(const std::shared_ptr<TweenPackage>& package);
  // A fresh map of the list (a nested option list is written as a nested
  // engine::ValueMap), then parsed.
  static std::shared_ptr<TweenPackage> ParseObject(OptionList options);

  // The option list as a fresh map.
  static engine::ValueMapPtr MakeMap(OptionList options);
};

using TweenPackagePtr = std::shared_ptr<TweenPackage>;

}  // namespace Tweening
