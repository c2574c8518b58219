#pragma once
// Tweening::Tween: moves named members of one target object (or of every
// object of a list) from the values they hold when the tween starts to end
// values, over seconds of its ticker's clock or over update passes, shaped
// by an ease curve; it can call back on every render and on completion. A
// delayed call is a zero-length tween that only calls back.
//
// All live tweens form one list in creation order. One update pass, run by
// the Tick of the ticker that was the default when the first tween was made
// (TweenerManager's game-time ticker in the game), renders every live tween
// at its own ticker's time. A tween stays in the list, owned by it, until
// it completes or is killed; callers may keep the returned handle to a dead
// tween.
//
// Targets are held as engine::Ref handles: a member of a destroyed target
// is not written. Everything here runs on the main thread.
//
// A tween whose render throws (an end value that does not convert to its
// member's type, a callback that fails) is logged and killed; the pass goes
// on with the other tweens.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/value.hpp"
#include "tween/core/ticker.hpp"
#include "tween/core/tween_property.hpp"
#include "tween/easing/ease.hpp"
#include "tween/tween_package.hpp"

namespace Tweening {

class Tween : public std::enable_shared_from_this<Tween> {
  struct Private {};

 public:
  // Creates and starts a tween on customTicker, or on the default ticker
  // when none is given. The target is an object (engine::Ref, a callback),
  // a list of objects, or none (a timer for its callbacks). A zero-length
  // tween with no delay completes before this returns.
  static TweenPtr Create(const engine::Value& target, double duration, const engine::Value& options,
                         std::shared_ptr<Core::Ticker> customTicker = nullptr);
  static TweenPtr Create(const engine::Value& target, double duration, const TweenPackagePtr& options,
                         std::shared_ptr<Core::Ticker> customTicker = nullptr);
  static TweenPtr Create(const engine::Value& target, double duration, OptionList options,
                         std::shared_ptr<Core::Ticker> customTicker = nullptr);

  // A tween on the default ticker whose package's onKill is `onKill`.
  static TweenPtr to(const engine::Value& target, double duration, const engine::Value& options,
                     TweenKillCallback onKill = {});
  static TweenPtr to(const engine::Value& target, double duration, const TweenPackagePtr& options,
                     TweenKillCallback onKill = {});
  static TweenPtr to(const engine::Value& target, double duration, OptionList options, TweenKillCallback onKill = {});

  // Calls `callback` with `param` after `delay` seconds (or passes, with
  // useFrames) of the default ticker; at once when the delay is 0. The
  // callback itself is the tween's target, so killTweensOf(callback)
  // cancels it.
  static TweenPtr delayedCall(double delay, const engine::CallbackPtr& callback, engine::Value param = {},
                              TweenKillCallback onKill = {}, bool useFrames = false);

  // Kills the tween for one target of its list (it goes on for the others
  // until none is left), or entirely when the argument is none or the tween
  // has a single target. onKill runs whenever the tween dies, and again on
  // every later kill of a dead tween.
  void kill(const engine::Value& target = {});
  // Kills every live tween of the target (objects compared by identity).
  static void killTweensOf(const engine::Value& target);

  // Raised at the end of every update pass with the pass's time.
  static engine::Event<double>& Tick();
  static const std::shared_ptr<Core::Ticker>& defaultTicker();
  // Tweens made from now on without a ticker of their own use this one.
  // The update pass stays bound to the ticker it was bound to, except when
  // that is the stand-in clock made for tweens started before any default
  // existed (nothing advances that one): the pass then follows the new
  // default, so that those early tweens move too.
  static void SetDefaultTicker(std::shared_ptr<Core::Ticker> ticker);
  // The default curve: the quadratic ease-out, -(t/d)(t/d - 2).
  static double defaultEase(double t, double b, double c, double d, std::span<const double> extra);
  // The update pass (normally run by the bound ticker's Tick).
  static void UpdateAll(double time);
  // The live tweens in list order (tests, tools).
  static std::vector<TweenPtr> LiveTweens();
  // Drops every tween without calling anyone and forgets the default
  // ticker and the pass's binding, as at process start.
  static void ResetForTests();

  Tween(Private, const engine::Value& target, double duration, TweenPackagePtr vars,
        std::shared_ptr<Core::Ticker> customTicker);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  ~Tween();

  const engine::Value& target() const { return target_; }
  const TweenPackagePtr& vars() const { return vars_; }
  const std::shared_ptr<Core::Ticker>& ticker() const { return ticker_; }
  double duration() const { return _duration; }
  double startTime() const { return _startTime; }
  double time() const { return _time; }
  std::uint32_t frame() const { return _frame; }
  double ratio() const { return ratio_; }
  bool useFrames() const { return _useFrames; }
  bool gc() const { return _gc; }  // dead (killed or completed)
  bool initted() const { return _initted; }
  const std::shared_ptr<const Ease>& ease() const { return _ease; }
  const std::optional<engine::ObjectList>& targets() const { return _targets; }
  const std::vector<Core::TweenProperty>& properties() const { return _props; }

 private:
  static TweenPtr Start(TweenPtr tween);
  void Link();
  void Unlink();
  void Render(double t);
  // Whether a render at `clock` can run no code but the tween's own: no
  // update callback, no completion, every member a plain one (no setter
  // that might kill tweens), captured already.
  bool RendersQuietly(double clock) const {
    return quiet_ && clock - _startTime < _duration;
  }
  void RenderQuietly(double t);
  // The curve's ratio at t (past the start, before the end).
  double CurveRatio(double t) const;
  // Notes what the quiet renders need once the members are final.
  void PrepareQuietRenders();
  void Init();
  void Capture(const engine::Ref<engine::Object>& object, std::vector<Core::TweenProperty>& out) const;
  void KillFor(const engine::Value& object);
  void Die();
  void Fail(const char* what);
  // A linked tween is owned by the list, so its hold is set.
  static TweenPtr Hold(Tween* t) { return t ? t->liveHold_ : nullptr; }
  // The first live tween appended after `links` tweens had been, if any.
  static Tween* FirstLinkedAfter(std::uint64_t links);

  // What every pass reads of a tween, first and together: with the
  // handle's count before it, a tween's block (core/block_pool.hpp)
  // starts on a cache line and these fields fill its first two.
  Tween* _next = nullptr;
  double _time = 0;
  double _startTime = 0;
  double _duration = 0;
  double ratio_ = 0;
  // A quiet tween of one float or double field keeps it here, beside its
  // clock, so that the pass writes it without reaching the member list.
  double singleS0_ = 0;
  double singleC0_ = 0;
  std::uint32_t _frame = 0;
  bool _gc = false;
  bool _useFrames = false;
  // Set only for a quiet tween (below).
  Core::TweenProperty::Numeric single_ = Core::TweenProperty::Numeric::None;
  // The curves most tweens use are computed in the pass itself: the
  // default one and the three quadratic ones.
  enum class QuickCurve : unsigned char { None, Default, QuadOut, QuadIn, QuadInOut };
  QuickCurve quickCurve_ = QuickCurve::None;
  // The single field itself (valid while singleTarget_ lives).
  void* singleField_ = nullptr;
  std::weak_ptr<engine::Object> singleTarget_;
  std::shared_ptr<Core::Ticker> ticker_;

  // Captured, with no update callback and only fields for members (the
  // package's callbacks are read once: a started tween's stay as they are).
  bool quiet_ = false;
  std::shared_ptr<const Ease> _ease;
  TweenPackagePtr vars_;
  engine::Value target_;
  bool _initted = false;
  // Render order (the head of the member list first).
  std::vector<Core::TweenProperty> _props;
  // Links of the live list; the list owns its tweens through `liveHold_`.
  Tween* _prev = nullptr;
  TweenPtr liveHold_;
  // When it was appended to the live list (the list is in this order).
  std::uint64_t linkOrder_ = 0;
  std::optional<engine::ObjectList> _targets;
};

}  // namespace Tweening
