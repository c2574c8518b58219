#include "tween/tween.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "tween/core/block_pool.hpp"
#include "tween/core/game_time_ticker.hpp"
#include "tween/core/property_policy_cache.hpp"
#include "tween/easing/power_curve.hpp"
#include "tween/easing/quad.hpp"

namespace Tweening {

using engine::ObjectList;
using engine::Ref;
using engine::Value;

namespace {

// The process-wide state of the tween core: the live list, the default
// ticker and the update pass's binding.
struct Statics {
  engine::Event<double> tick;
  std::shared_ptr<Core::Ticker> defaultTicker;
  std::shared_ptr<Core::Ticker> boundTicker;  // the ticker whose Tick runs the pass
  engine::EventToken passToken;
  bool boundToStandIn = false;  // boundTicker was made here, for want of a default
  bool isInitialized = false;
  Tween* first = nullptr;
  Tween* last = nullptr;
  std::uint64_t links = 0;  // tweens appended so far
};

Statics& S() {
  static Statics statics;
  return statics;
}

const std::shared_ptr<const Ease>& DefaultCurve() {
  // Curves are immutable, so every tween without an ease shares this one.
  static const std::shared_ptr<const Ease> curve = Ease::Func(&Tween::defaultEase);
  return curve;
}

bool SameRef(const Ref<engine::Object>& a, const Ref<engine::Object>& b) {
  // By owner, so that a destroyed target is still itself and not "null".
  return !a.owner_before(b) && !b.owner_before(a);
}

bool IsNullRef(const Ref<engine::Object>& r) { return SameRef(r, Ref<engine::Object>()); }

// Targets are compared and held as handles: callbacks and boxed objects
// become object handles, a null handle becomes none.
Value NormalizeTarget(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Callback:
    case Value::Kind::Boxed: {
      Ref<engine::Object> r = v.ToObject();
      return r ? Value(r) : Value();
    }
    case Value::Kind::Object:
      return IsNullRef(v.Get<Ref<engine::Object>>()) ? Value() : v;
    default:
      return v;
  }
}

bool SameTarget(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  if (a.kind() == Value::Kind::Object) return SameRef(a.Get<Ref<engine::Object>>(), b.Get<Ref<engine::Object>>());
  if (a.kind() == Value::Kind::ObjectList) {
    const auto& x = a.Get<ObjectList>();
    const auto& y = b.Get<ObjectList>();
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), SameRef);
  }
  return a == b;
}

std::string Describe(const Value& target) {
  switch (target.kind()) {
    case Value::Kind::None:
      return "no target";
    case Value::Kind::Object: {
      auto object = target.Get<Ref<engine::Object>>().lock();
      if (!object) return "a destroyed object";
      if (auto* c = dynamic_cast<engine::Component*>(object.get()))
        return c->gameObject().Path() + " (" + object->TypeName() + ")";
      if (auto* g = dynamic_cast<engine::GameObject*>(object.get())) return g->Path();
      return object->TypeName();
    }
    case Value::Kind::ObjectList:
      return "a list of " + std::to_string(target.Get<ObjectList>().size()) + " objects";
    default:
      return target.ToString();
  }
}

void EnsureInitialized() {
  Statics& s = S();
  if (s.isInitialized) return;
  if (!s.defaultTicker) {
    s.defaultTicker = std::make_shared<Core::GameTimeTicker>();
    s.boundToStandIn = true;
  }
  s.boundTicker = s.defaultTicker;
  s.passToken = s.boundTicker->Tick.Subscribe([](double time) { Tween::UpdateAll(time); });
  s.isInitialized = true;
}

}  // namespace

// --- construction -------------------------------------------------------------

Tween::Tween(Private, const Value& target, double duration, TweenPackagePtr vars,
             std::shared_ptr<Core::Ticker> customTicker)
    : _duration(duration),
      ticker_(customTicker ? std::move(customTicker) : S().defaultTicker ? S().defaultTicker : S().boundTicker),
      vars_(std::move(vars)),
      target_(NormalizeTarget(target)) {
  _time = ticker_->Ticks();
  _frame = 0;
  if (const auto* list = target_.TryGet<ObjectList>()) {
    _targets.emplace();
    for (const auto& r : *list)
      if (r) _targets->push_back(r);
  }
  _ease = vars_->ease ? std::shared_ptr<const Ease>(vars_->ease) : DefaultCurve();
  _useFrames = vars_->useFrames;
  _startTime = (_useFrames ? static_cast<double>(_frame) : _time) + vars_->delay;
  // The shared curves are immutable, so they are known by identity.
  if (_ease == DefaultCurve())
    quickCurve_ = QuickCurve::Default;
  else if (_ease == Easing::Quad::easeOut())
    quickCurve_ = QuickCurve::QuadOut;
  else if (_ease == Easing::Quad::easeIn())
    quickCurve_ = QuickCurve::QuadIn;
  else if (_ease == Easing::Quad::easeInOut())
    quickCurve_ = QuickCurve::QuadInOut;
}

Tween::~Tween() = default;

TweenPtr Tween::Create(const Value& target, double duration, const Value& options,
                       std::shared_ptr<Core::Ticker> customTicker) {
  EnsureInitialized();
  auto vars = TweenPackage::ParseObject(options);
  return Start(std::allocate_shared<Tween>(Core::PooledAllocator<Tween>(), Private{}, target, duration, std::move(vars),
                                           std::move(customTicker)));
}

TweenPtr Tween::Create(const Value& target, double duration, const TweenPackagePtr& options,
                       std::shared_ptr<Core::Ticker> customTicker) {
  EnsureInitialized();
  auto vars = TweenPackage::ParseObject(options);
  return Start(std::allocate_shared<Tween>(Core::PooledAllocator<Tween>(), Private{}, target, duration, std::move(vars),
                                           std::move(customTicker)));
}

TweenPtr Tween::Create(const Value& target, double duration, OptionList options,
                       std::shared_ptr<Core::Ticker> customTicker) {
  return Create(target, duration, Value(TweenPackage::MakeMap(options)), std::move(customTicker));
}

TweenPtr Tween::Start(TweenPtr tween) {
  const TweenPackage& vars = *tween->vars_;
  if (vars.overwrite) killTweensOf(tween->target_);  // this one is not linked yet
  tween->Link();
  const bool render = vars.immediateRender.value_or(false) ||
                      (tween->_duration == 0 && vars.delay == 0 && vars.immediateRender != false);
  if (render) {
    try {
      tween->Render(0);
    } catch (...) {
      // Leave no broken tween behind for the passes; the caller sees the
      // error.
      if (!tween->_gc) {
        try {
          tween->kill();
        } catch (const std::exception& e) {
          engine::log::Error("The kill callback of a failed tween threw: {}", e.what());
        }
      }
      throw;
    }
  }
  return tween;
}

TweenPtr Tween::to(const Value& target, double duration, const Value& options, TweenKillCallback onKill) {
  EnsureInitialized();
  auto vars = TweenPackage::ParseObject(options);
  vars->onKill = std::move(onKill);
  return Create(target, duration, vars);
}

TweenPtr Tween::to(const Value& target, double duration, const TweenPackagePtr& options, TweenKillCallback onKill) {
  auto vars = TweenPackage::ParseObject(options);
  vars->onKill = std::move(onKill);
  return Create(target, duration, vars);
}

TweenPtr Tween::to(const Value& target, double duration, OptionList options, TweenKillCallback onKill) {
  return to(target, duration, Value(TweenPackage::MakeMap(options)), std::move(onKill));
}

TweenPtr Tween::delayedCall(double delay, const engine::CallbackPtr& callback, Value param, TweenKillCallback onKill,
                            bool useFrames) {
  auto vars = std::make_shared<TweenPackage>();
  vars->delay = delay;
  vars->onComplete = callback;
  vars->onCompleteParams = std::move(param);
  vars->useFrames = useFrames;
  vars->onKill = std::move(onKill);
  return Create(Value(callback), 0, vars);
}

// --- the live list ------------------------------------------------------------

void Tween::Link() {
  Statics& s = S();
  _prev = s.last;
  _next = nullptr;
  if (s.last)
    s.last->_next = this;
  else
    s.first = this;
  s.last = this;
  linkOrder_ = ++s.links;
  liveHold_ = shared_from_this();
}

void Tween::Unlink() {
  Statics& s = S();
  if (_prev)
    _prev->_next = _next;
  else if (s.first == this)
    s.first = _next;
  if (_next)
    _next->_prev = _prev;
  else if (s.last == this)
    s.last = _prev;
  _next = nullptr;
  _prev = nullptr;
  // Callers hold the tween while they kill it, so this never frees it here.
  liveHold_.reset();
}

Tween* Tween::FirstLinkedAfter(std::uint64_t links) {
  // Appends go to the end, so the late ones are the list's tail.
  Tween* found = nullptr;
  for (Tween* t = S().last; t && t->linkOrder_ > links; t = t->_prev) found = t;
  return found;
}

// --- the update pass ------------------------------------------------------------

inline double Tween::CurveRatio(double t) const {
  if (t <= 0) return 0;
  const double p = t / _duration;
  switch (quickCurve_) {
    case QuickCurve::Default: return defaultEase(p, 0, 1, 1, {});
    case QuickCurve::QuadOut: return Easing::PowerCurveRatio(1, 1, p);
    case QuickCurve::QuadIn: return Easing::PowerCurveRatio(2, 1, p);
    case QuickCurve::QuadInOut: return Easing::PowerCurveRatio(3, 1, p);
    case QuickCurve::None: break;
  }
  return _ease->getRatio(p);
}

void Tween::UpdateAll(double time) {
  // Most tweens only write numbers into fields: they are walked without
  // holding them, since nothing they run can unlink or free a tween. The
  // others are held, with the next one, while their code runs.
  Tween* walk = S().first;
  TweenPtr current;
  while (walk || current) {
    Tween& tween = walk ? *walk : *current;
    ++tween._frame;
    tween._time = tween.ticker_->Ticks();
    const double clock = tween._useFrames ? static_cast<double>(tween._frame) : tween._time;
    const bool renders = clock >= tween._startTime && !tween._gc;
    if (walk) {
      if (!renders) {
        walk = tween._next;
        continue;
      }
      // The common case, a quiet tween of one float or double field, is
      // worked out here: it cannot throw, nor reach anything but its field.
      // Only a quiet tween has `single_` set, so the time alone is checked
      // (RendersQuietly's other half, read again, costs the pass ~15%).
      if (tween.single_ != Core::TweenProperty::Numeric::None && clock - tween._startTime < tween._duration) {
        const double ratio = tween.ratio_ = tween.CurveRatio(clock - tween._startTime);
        if (!tween.singleTarget_.expired()) {
          if (tween.single_ == Core::TweenProperty::Numeric::Single)
            *static_cast<float*>(tween.singleField_) =
                static_cast<float>(tween.singleC0_ * ratio) + static_cast<float>(tween.singleS0_);
          else
            *static_cast<double*>(tween.singleField_) = tween.singleC0_ * ratio + tween.singleS0_;
        }
        walk = tween._next;
        continue;
      }
    }
    std::optional<std::string> failure;  // a quiet render that threw
    if (walk) {
      if (tween.RendersQuietly(clock)) {
        try {
          tween.RenderQuietly(clock - tween._startTime);
          walk = tween._next;
          continue;
        } catch (const std::exception& e) {
          failure = e.what();
        } catch (...) {
          failure = "unknown exception";
        }
      }
      current = Hold(walk);
      walk = nullptr;
    }
    // Taken before rendering: a tween that dies while it renders is passed
    // over safely. When a callback kills this next one, its links are gone
    // and the pass ends with it; the rest resume on the next pass.
    TweenPtr next = Hold(tween._next);
    const std::uint64_t linksBefore = S().links;
    if (failure) {
      tween.Fail(failure->c_str());
    } else if (renders) {
      try {
        tween.Render(clock - tween._startTime);
      } catch (const std::exception& e) {
        tween.Fail(e.what());
      } catch (...) {
        tween.Fail("unknown exception");
      }
    }
    // The last tween had no next when it was taken; tweens its callbacks
    // appended are still visited in this pass, from the first of them that
    // is alive (this tween may have died and left the list meanwhile).
    if (!next) next = Hold(FirstLinkedAfter(linksBefore));
    // A next one still in the list is walked again; one that was killed
    // (out of the list) is visited held, and its pass ends with it.
    if (next && next->liveHold_) {
      walk = next.get();
      current.reset();
    } else {
      current = std::move(next);
    }
  }
  S().tick.Invoke(time);
}

void Tween::Fail(const char* what) {
  // One bad tween must not stop the pass (every other animation and the UI
  // clock behind it) nor fail again on every frame: it is stopped here.
  engine::log::Error("A tween of {} failed and was stopped: {}", Describe(target_), what);
  if (_gc) return;
  try {
    kill();
  } catch (const std::exception& e) {
    engine::log::Error("The kill callback of a failed tween threw: {}", e.what());
  } catch (...) {
    engine::log::Error("The kill callback of a failed tween threw an unknown exception");
  }
}

// --- rendering ------------------------------------------------------------------

void Tween::Render(double t) {
  if (!_initted) Init();
  if (t >= _duration) {
    ratio_ = 1;
    t = _duration;
  } else if (t > 0) {
    ratio_ = CurveRatio(t);
  } else {
    ratio_ = 0;
  }
  // By index: a setter or callback may kill this tween for a target.
  for (std::size_t i = 0; i < _props.size(); ++i) {
    const Core::TweenProperty& pt = _props[i];
    auto object = pt.t.lock();
    if (!object) continue;  // destroyed: nothing to write
    Value v = pt.policy->Add(pt.policy->Multiply(pt.c, ratio_), pt.s);
    pt.p->set(*object, v);
  }
  // The package lives as long as the tween, which its caller holds.
  const TweenPackage& vars = *vars_;
  if (vars.onUpdate) vars.onUpdate->Invoke(vars.onUpdateParams);
  if (t == _duration) {
    kill();
    if (vars.onComplete) vars.onComplete->Invoke(vars.onCompleteParams);
  }
}

void Tween::RenderQuietly(double t) {
  ratio_ = CurveRatio(t);
  for (const Core::TweenProperty& pt : _props) {
    if (pt.t.expired()) continue;  // destroyed: nothing to write
    switch (pt.numeric) {
      case Core::TweenProperty::Numeric::Single:
        *static_cast<float*>(pt.field) = static_cast<float>(pt.c0 * ratio_) + static_cast<float>(pt.s0);
        break;
      case Core::TweenProperty::Numeric::Double:
        *static_cast<double*>(pt.field) = pt.c0 * ratio_ + pt.s0;
        break;
      case Core::TweenProperty::Numeric::Vector2:
        *static_cast<engine::Vector2*>(pt.field) = pt.cv.xy() * static_cast<float>(ratio_) + pt.sv.xy();
        break;
      case Core::TweenProperty::Numeric::Vector3:
        *static_cast<engine::Vector3*>(pt.field) = pt.cv * static_cast<float>(ratio_) + pt.sv;
        break;
      case Core::TweenProperty::Numeric::None:
        pt.p->set(*pt.raw, pt.policy->Add(pt.policy->Multiply(pt.c, ratio_), pt.s));
        break;
    }
  }
}

void Tween::Init() {
  if (vars_->startAt) {
    vars_->startAt->immediateRender = true;
    to(target_, 0, vars_->startAt);
  }
  std::vector<Core::TweenProperty> captured;
  if (_targets) {
    for (auto it = _targets->rbegin(); it != _targets->rend(); ++it) Capture(*it, captured);
  } else if (const auto* r = target_.TryGet<Ref<engine::Object>>()) {
    Capture(*r, captured);
  }
  if (vars_->runBackwards) {
    for (auto& pt : captured) {
      pt.s = pt.policy->Add(pt.s, pt.c);
      pt.c = pt.policy->Negate(pt.c);
    }
  }
  // Each capture went to the head of the member list.
  std::reverse(captured.begin(), captured.end());
  for (auto& pt : captured) {
    // A property (reached only through its setter) keeps its policy's
    // arithmetic.
    if (!pt.p->address) continue;
    using Kind = engine::Value::Kind;
    if (pt.p->kind == Kind::Float && pt.s.kind() == Kind::Float && pt.c.kind() == Kind::Float) {
      pt.numeric = Core::TweenProperty::Numeric::Single;
      pt.s0 = pt.s.ToSingle();
      pt.c0 = pt.c.ToSingle();
    } else if (pt.p->kind == Kind::Double && pt.s.kind() == Kind::Double && pt.c.kind() == Kind::Double) {
      pt.numeric = Core::TweenProperty::Numeric::Double;
      pt.s0 = pt.s.ToDouble();
      pt.c0 = pt.c.ToDouble();
    } else if (pt.p->kind == Kind::Vector2 && pt.s.kind() == Kind::Vector2 && pt.c.kind() == Kind::Vector2) {
      pt.numeric = Core::TweenProperty::Numeric::Vector2;
      pt.sv = pt.s.Get<engine::Vector2>();
      pt.cv = pt.c.Get<engine::Vector2>();
    } else if (pt.p->kind == Kind::Vector3 && pt.s.kind() == Kind::Vector3 && pt.c.kind() == Kind::Vector3) {
      pt.numeric = Core::TweenProperty::Numeric::Vector3;
      pt.sv = pt.s.Get<engine::Vector3>();
      pt.cv = pt.c.Get<engine::Vector3>();
    }
    if (pt.numeric != Core::TweenProperty::Numeric::None) pt.field = pt.p->address(*pt.raw);
  }
  _props = std::move(captured);
  _initted = true;
  PrepareQuietRenders();
}

void Tween::PrepareQuietRenders() {
  quiet_ = _initted && _duration > 0 && !vars_->onUpdate &&
           std::none_of(_props.begin(), _props.end(), [](const Core::TweenProperty& pt) { return pt.p->isProperty; });
  single_ = Core::TweenProperty::Numeric::None;
  if (!quiet_ || _props.size() != 1) return;
  const Core::TweenProperty& pt = _props[0];
  if (pt.numeric != Core::TweenProperty::Numeric::Single && pt.numeric != Core::TweenProperty::Numeric::Double)
    return;
  single_ = pt.numeric;
  singleS0_ = pt.s0;
  singleC0_ = pt.c0;
  singleField_ = pt.field;
  singleTarget_ = pt.t.weak();
}

void Tween::Capture(const Ref<engine::Object>& ref, std::vector<Core::TweenProperty>& out) const {
  auto object = ref.lock();
  if (!object) return;
  const engine::TypeInfo& type = object->Type();
  for (const auto& [key, end] : *vars_->properties) {
    const engine::MemberInfo* member = type.FindMember(key);
    if (!member) continue;
    const Core::IPropertyTypePolicy* policy = Core::PropertyPolicyCache::GetPolicy(member->kind);
    if (!policy) continue;
    Value s = member->get(*object);
    Value c = policy->Add(end, policy->Negate(s));
    Core::TweenProperty pt;
    pt.t = ref;
    pt.p = member;
    pt.s = std::move(s);
    pt.c = std::move(c);
    pt.policy = policy;
    pt.raw = object.get();
    out.push_back(std::move(pt));
  }
}

// --- killing --------------------------------------------------------------------

void Tween::kill(const Value& target) {
  TweenPtr keep = shared_from_this();
  const bool whole = target.IsNone();
  Value what = whole ? (_targets ? Value(*_targets) : target_) : NormalizeTarget(target);
  if (const auto* list = what.TryGet<ObjectList>()) {
    if (whole && _targets && _targets->empty()) {
      Die();
      return;
    }
    const ObjectList elements = *list;
    for (const auto& e : elements) KillFor(IsNullRef(e) ? Value() : Value(e));
    return;
  }
  KillFor(what);
}

void Tween::KillFor(const Value& object) {
  if (_targets) {
    if (const auto* r = object.TryGet<Ref<engine::Object>>()) {
      auto it = std::find_if(_targets->begin(), _targets->end(), [&](const auto& e) { return SameRef(e, *r); });
      if (it != _targets->end()) _targets->erase(it);
      std::erase_if(_props, [&](const Core::TweenProperty& pt) { return SameRef(pt.t, *r); });
      PrepareQuietRenders();
    }
    if (!_targets->empty()) return;  // still moving its other targets
  }
  Die();
}

void Tween::Die() {
  if (!_gc) {
    _gc = true;
    Unlink();
  }
  if (vars_->onKill) {
    TweenKillCallback onKill = vars_->onKill;
    onKill(shared_from_this());
  }
}

void Tween::killTweensOf(const Value& target) {
  const Value what = NormalizeTarget(target);
  TweenPtr current = Hold(S().first);
  while (current) {
    TweenPtr next = Hold(current->_next);
    if (SameTarget(current->target_, what))
      current->kill();
    else if (current->_targets)
      current->kill(what);
    current = std::move(next);
  }
}

// --- static state ----------------------------------------------------------------

engine::Event<double>& Tween::Tick() { return S().tick; }

const std::shared_ptr<Core::Ticker>& Tween::defaultTicker() { return S().defaultTicker; }

void Tween::SetDefaultTicker(std::shared_ptr<Core::Ticker> ticker) {
  Statics& s = S();
  s.defaultTicker = std::move(ticker);
  if (s.isInitialized && s.boundToStandIn && s.defaultTicker && s.defaultTicker != s.boundTicker) {
    s.boundTicker->Tick.Unsubscribe(s.passToken);
    s.boundTicker = s.defaultTicker;
    s.passToken = s.boundTicker->Tick.Subscribe([](double time) { Tween::UpdateAll(time); });
    s.boundToStandIn = false;
  }
}

double Tween::defaultEase(double t, double /*b*/, double /*c*/, double d, std::span<const double> /*extra*/) {
  return -(t / d) * (t / d - 2);
}

std::vector<TweenPtr> Tween::LiveTweens() {
  std::vector<TweenPtr> out;
  for (Tween* t = S().first; t; t = t->_next) out.push_back(Hold(t));
  return out;
}

void Tween::ResetForTests() {
  Statics& s = S();
  std::vector<TweenPtr> holds;
  for (Tween* t = s.first; t;) {
    Tween* next = t->_next;
    t->_next = nullptr;
    t->_prev = nullptr;
    holds.push_back(std::move(t->liveHold_));
    t = next;
  }
  if (s.boundTicker) s.boundTicker->Tick.Unsubscribe(s.passToken);
  s = Statics{};
  holds.clear();
}

}  // namespace Tweening
