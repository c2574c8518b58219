/*
 * Weighs the characters in a trigger zone and commands its receivers when the load reaches the
 * maximum or drops below it. Enter and exit events change the load's bits and call GoTo, which
 * works out a ratio, schedules FinishMove and starts the drawing through ShowLoad. currentWeight
 * changes as a move starts, but isActive changes and commands go out only in FinishMove. On a tall
 * scale the needle then wobbles in tweens that restart themselves, so a new move, a restore and
 * destruction each have to stop them.
 */
#include "mechanisms/machines/scale/weight_scale_controler.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/commands/command_receivers.hpp"
#include "mechanisms/machines/doors/mechanism_parts.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"
#include "tween/easing/custom_bounce.hpp"
#include "tween/easing/linear.hpp"

using Assets::Scripts::Model::Weights;
using Tweening::Easing::CustomBounceOut;

namespace {

// With a Duration of 3 a needle swing lasts about 2 seconds and a glow 6, so the two do not keep
// the same beat.
constexpr double kNeedleLoopShare = 0.666;  // of Duration, each swing
constexpr double kGlowLoopShare = 2.0;      // of Duration, each glow
constexpr float kFirstNeedleStep = 0.1f;    // degrees
constexpr double kFirstGlowStep = 0.002;
constexpr float kGlowBase = 0.8f;

// A load is used both as a set of bits, when characters come and go, and as a plain number, when
// it is measured against the maximum.
int Bits(Weights w) { return static_cast<int>(w); }

// A missing transform and a missing sprite both give an empty reference, so callers have one test
// to make.
engine::Ref<engine::Sprite> SpriteOn(const engine::Ref<engine::Transform>& t) {
  engine::Transform* transform = t.get();
  engine::Sprite* s = transform ? transform->gameObject().GetComponent<engine::Sprite>() : nullptr;
  return s ? engine::RefTo(*s) : engine::Ref<engine::Sprite>();
}

// The move's curve, and the dial's squash.
std::shared_ptr<CustomBounceOut> MoveEase() { return std::make_shared<CustomBounceOut>(0.33, 0.66, 1, -0.3, 0.12, -0.05); }
std::shared_ptr<CustomBounceOut> SquashEase() { return std::make_shared<CustomBounceOut>(0, 0.33, 0.66, 120, -60, 10); }
// The wobble's two curves, for a swing up (L1) and down (L2); `a` is -1
// for a scale being unloaded.
std::shared_ptr<CustomBounceOut> LoopEase(bool up, float a) {
  // The direction and the sign of `a` each flip the curve: up with a = 1 gives 100, down gives
  // -100, and a = -1 swaps the two.
  const double g = up ? 100.0 * a : -100.0 * a;
  return std::make_shared<CustomBounceOut>(0, 0.5, 1, g, -g, 1);
}

}  // namespace

// --- engine calls ---------------------------------------------------------------------

void WeightScaleControler::OnCreated() {
  TrackableBehaviour::OnCreated();
  TriggerActivator* zone = GetComponent<TriggerActivator>();
  triggerActivator = zone ? engine::RefTo(*zone) : engine::Ref<TriggerActivator>();
  // A move of no length would restart its wobble within the same call for
  // ever; a scale without a maximum could never be read.
  if (!(Duration > 0)) {
    // The condition is written as "not above 0" so that a NaN is refused along with zero and
    // negative values.
    engine::log::Error("WeightScaleControler '{}': a Duration of {} is refused (it must be above 0); {} s is used",
                       gameObject().Path(), Duration, kDefaultDuration);
    Duration = kDefaultDuration;
  }
  if (Bits(MaximumWeight) <= 0) {
    engine::log::Error("WeightScaleControler '{}': a MaximumWeight of {} is refused; {} is used", gameObject().Path(),
                       Bits(MaximumWeight), Bits(kDefaultMaximumWeight));
    MaximumWeight = kDefaultMaximumWeight;
  }
}

void WeightScaleControler::OnStarted() {
  activateAO.Clear();
  if (TriggerActivator* zone = triggerActivator.get()) {
    engine::Ref<WeightScaleControler> self = engine::RefTo(*this);
    // The zone may outlive the scale, so its handlers hold a Ref and test it instead of keeping a
    // bare pointer.
    zone->TriggerEnter.Subscribe([self](TriggerActivator&, Character& c) {
      if (WeightScaleControler* me = self.get()) me->AddWeight(c);
    });
    zone->TriggerExit.Subscribe([self](TriggerActivator&, Character& c) {
      if (WeightScaleControler* me = self.get()) me->RemoveWeight(c);
    });
  } else {
    engine::log::Error("WeightScaleControler '{}': no TriggerActivator on the object; the scale weighs nobody",
                       gameObject().Path());
  }

  commands.clear();
  // The receiver of Target goes in ahead of those of Targets. The order matters: the first live
  // receiver is the one that gets the gears and sparks in FinishMove.
  if (auto receiver = CommandReceivers::Of(Target.get())) commands.push_back(std::move(receiver));
  CommandReceivers::Collect(Targets, commands);

  fundo = MechanismParts::Child(*this, "BalancaFundo");
  agulha = MechanismParts::Child(*this, "BalancaFundo/BalancaAgulha");
  engine::Ref<engine::Transform> face = MechanismParts::Child(*this, "BalancaFundo/BalancaMostrador");
  prato = MechanismParts::Child(*this, "BalancaPrato");
  colorBar = MechanismParts::Child(*this, "BalancaPrato/BarraCor");
  bar = MechanismParts::Child(*this, "BalancaPrato/Barra");
  pratoSprite = SpriteOn(prato);
  colorBarSprite = SpriteOn(colorBar);
  barSprite = SpriteOn(bar);
  backgroundSprite = SpriteOn(face);
  // The sizes read from here on are the unloaded ones that ShowLoad multiplies at each move. They
  // must be taken before the first GoTo, or the squeeze would be applied to an already squeezed
  // scale.
  if (engine::Transform* plate = prato.get()) pratoInitialPosition = plate->position();
  if (engine::Sprite* s = pratoSprite.get()) pratoInitialScale = s->scale();
  if (engine::Sprite* s = colorBarSprite.get()) colorBarInitialScale = s->scale();
  if (engine::Sprite* s = barSprite.get()) barInitialScale = s->scale();
  if (engine::Transform* dial = fundo.get()) fundoScale = dial->localScale();

  if (engine::Sprite* s = backgroundSprite.get())
    for (std::size_t i = 0; i < kBackgroundSpriteNames.size(); ++i)
      backgroundSpriteIds[i] = s->GetSpriteIdByName(kBackgroundSpriteNames[i]);

  movementParticles =
      MechanismParts::ComponentsOf<engine::ParticleSystem>(MechanismParts::ChildrenMatching(transform(), "Faisca.*"));
  gears = MechanismParts::ChildrenMatching(transform(), R"((Balanca)?Engrenagem(-?\d+)?)");

  // Each type hides the other's display: a tall scale switches off its two bars, a compact one its
  // dial.
  const bool tall = type == WeightScaleType::Tall;
  for (const auto& part : tall ? std::vector<engine::Ref<engine::Transform>>{bar, colorBar}
                               : std::vector<engine::Ref<engine::Transform>>{fundo})
    if (engine::Transform* t = part.get()) t->gameObject().SetActive(false);

  // Draws the empty scale and publishes its state; being instant, it plays no sound and commands
  // no receiver.
  GoTo(static_cast<Weights>(0), true);
}

void WeightScaleControler::OnDestroyed() {
  TrackableBehaviour::OnDestroyed();
  // The wobble runs on the default ticker, not owned by the scale.
  StopLoopAnimation();
}

// --- the load -------------------------------------------------------------------------------

void WeightScaleControler::AddWeight(Character& character) { GoTo(currentWeight | character.Weight(), false); }

// Takes away just the leaver's bits: a load of 6 without a weight of 2 is 6 & ~2 = 4. The load is
// a set and not a sum, so adding bits that are already there changes nothing.
void WeightScaleControler::RemoveWeight(Character& character) { GoTo(currentWeight & ~character.Weight(), false); }

float WeightScaleControler::Ratio(Weights weight) const {
  // Dividing as floats keeps the fraction: 3 against a maximum of 4 is 0.75, where integers would
  // give 0. OnCreated has replaced a maximum of 0 or less.
  return static_cast<float>(Bits(weight)) / static_cast<float>(Bits(MaximumWeight));
}

void WeightScaleControler::GoTo(Weights weight, bool instant) {
  const float r = Ratio(weight);
  // The unclamped ratio decides the activation, while this one drives the drawing, so an
  // overloaded scale looks just full.
  const float c = std::clamp(r, 0.0f, 1.0f);
  double duration = 0;
  if (!instant) {
    // With a maximum of 4, a load going from 5 to 7 reads 1 both times: no sound plays, and a move
    // under way runs on undisturbed.
    if (std::fabs(c - std::clamp(Ratio(currentWeight), 0.0f, 1.0f)) < 0.001f) {
      // The dial reads the same, but the load is who stands there now: one
      // of them leaving later takes only its own bits away.
      currentWeight = weight;
      return;
    }
    Play(activateAO, ActivateSound);
    duration = Duration;
  }
  const bool isReverse = Bits(weight) < Bits(currentWeight);

  // A squash that was cut short is undone first, so that the next one starts from the dial's own
  // size.
  if (engine::Transform* dial = fundo.get()) dial->SetLocalScale(fundoScale);
  // The wobble turns the same needle as the new move, and KillAllTweens does not cover it because
  // the scale does not own its tweens.
  StopLoopAnimation();
  // A move still under way is replaced, its finish included.
  if (isTweening) KillAllTweens();
  isTweening = true;

  const bool willActivate = r >= 1;
  // isActive still holds the result of the last finished move. A load that reaches the maximum and
  // drops again before the move ends therefore sends no command.
  const bool executeCommand = willActivate != isActive;
  // A load from 0.666 up that still falls short of the maximum is shown reduced: 0.75 picks its
  // dial face as 0.75 * 0.6 = 0.45, and the needle's angle shrinks by the same factor. ShowLoad
  // reads this, so it is set first.
  needleFactor_ = (c >= 0.666f && !willActivate) ? 0.6f : 1.0f;
  engine::Ref<WeightScaleControler> self = engine::RefTo(*this);
  // The finish has a timer of its own, so it does not depend on the needle, plate or bars being
  // present.
  DelayedCall(duration, [self, willActivate, executeCommand, instant](const engine::Value&) {
    if (WeightScaleControler* me = self.get()) me->FinishMove(willActivate, executeCommand, instant);
  });
  ShowLoad(c, willActivate, duration, isReverse, Bits(weight) > 0);
  currentWeight = weight;
}

// Only draws: the load, the activation and the published state are left alone, which lets
// LoadState use it for showing an empty scale.
void WeightScaleControler::ShowLoad(float c, bool /*willActivate*/, double duration, bool reverse, bool loaded) {
  // The share of height left under the load. If maxCompression were 0.2, half a load would give 1
  // - 0.5 * 0.2 = 0.9.
  const float b = 1 - c * maxCompression;
  const engine::Value moveEase = engine::Value::Box(MoveEase());
  if (pratoSprite)
    To(engine::Value(pratoSprite), duration,
       Tweening::OptionList{{"scale", engine::Vector3(1, pratoInitialScale.y * b, 1)}, {"ease", moveEase}});

  if (type == WeightScaleType::Tall) {
    if (engine::Transform* needle = agulha.get()) {
      const engine::Vector3 e = needle->eulerAngles();
      const float z = FixAngle((rotation0 + c * (rotation100 - rotation0)) * needleFactor_, e.z);
      engine::Ref<WeightScaleControler> self = engine::RefTo(*this);
      // Stays empty for an unloaded scale, whose needle then comes to rest without a wobble.
      engine::Value done;
      if (loaded)
        done = engine::Value(engine::Callback::Make([self, reverse](const engine::Value&) {
          if (WeightScaleControler* me = self.get()) me->StartLoopAnimation(reverse);
        }));
      To(engine::Value(agulha), duration,
         Tweening::OptionList{{"eulerAngles", engine::Vector3(e.x, e.y, z)}, {"ease", moveEase}, {"onComplete", done}});
    }
    if (fundo)
      To(engine::Value(fundo), duration,
         Tweening::OptionList{{"localScale", engine::Vector3(fundoScale.x * 1.003f, fundoScale.y * 0.998f, fundoScale.z)},
                              {"ease", engine::Value::Box(SquashEase())}});
  }

  if (colorBarSprite) {
    engine::Ref<WeightScaleControler> self = engine::RefTo(*this);
    To(engine::Value(colorBarSprite), duration,
       Tweening::OptionList{
           {"scale", engine::Vector3(c * colorBarInitialScale.x, b * colorBarInitialScale.y, 1)},
           {"ease", moveEase},
           {"onUpdate", engine::Value(engine::Callback::Make([self](const engine::Value&) {
              if (WeightScaleControler* me = self.get()) me->ColourUpdate();
            }))}});
    // Also run once right away, so colour and face do not wait for the tween's first update.
    ColourUpdate();
  }

  if (type == WeightScaleType::Compact && barSprite)
    To(engine::Value(barSprite), duration,
       Tweening::OptionList{{"scale", engine::Vector3(barInitialScale.x, b * barInitialScale.y, 1)}, {"ease", moveEase}});
}

void WeightScaleControler::FinishMove(bool willActivate, bool executeCommand, bool instant) {
  isTweening = false;
  // The receivers are commanded before the activation is published, as a
  // switch's flip does; a checkpoint set by either saves the new state.
  isActive = willActivate;
  if (!instant && executeCommand) {
    const engine::ValueMapPtr package = CreateCommandPackage();
    // The loop walks a copy, so it stays valid if a command leads to the list itself being
    // changed.
    const std::vector<engine::Ref<ICommand>> receivers = commands;
    bool first = true;
    for (const auto& receiver : receivers) {
      ICommand* command = receiver.get();
      // Receivers that are gone are passed over before `first` is looked at, so the parts go to
      // the first one still there.
      if (!command) continue;
      if (!first) {
        command->Execute(package);
        continue;
      }
      first = false;
      // The first receiver also turns the scale's gears and sparks.
      auto withParts = std::make_shared<engine::ValueMap>(*package);
      engine::ObjectList gearList(gears.begin(), gears.end());
      engine::ObjectList sparks;
      for (const auto& p : movementParticles) sparks.push_back(p);
      // The parts are set on the copy alone; the other receivers share the plain package and so do
      // not get the same gears to turn.
      withParts->Set(std::string(CommandPackageKeys::Gears), engine::Value(std::move(gearList)));
      withParts->Set(std::string(CommandPackageKeys::Particles), engine::Value(std::move(sparks)));
      command->Execute(withParts);
    }
  }
  SetState(isActive ? 1 : 0);
}

// The flag asks receivers to leave this command out of their checkpoints: the chain elevator then
// saves its starting stop. That fits a scale that is drawn empty after a restore.
engine::ValueMapPtr WeightScaleControler::CreateCommandPackage() const {
  auto package = std::make_shared<engine::ValueMap>();
  package->Set(std::string(CommandPackageKeys::IgnoreCheckpoint), engine::Value(true));
  return package;
}

// --- the dial ---------------------------------------------------------------------------------

void WeightScaleControler::ColourUpdate() {
  engine::Sprite* bar = colorBarSprite.get();
  if (!bar || colorBarInitialScale.x == 0) return;
  engine::Vector3 scale = bar->scale();
  // The bar's present width as a share of its full width, which also mixes the colour: 0.25 gives
  // 0.75 red and 0.25 green, and a full bar is pure green.
  const float s = scale.x / colorBarInitialScale.x;
  bar->SetColor(engine::Color(1 - s, s, 0, 1));
  // The bounce's overshoot is folded back into the bar.
  if (s < 0) {
    scale.x = -scale.x;
    bar->SetScale(scale);
  } else if (s > 1) {
    // With a full width of 100, an overshoot to 104 is shown as 2 * 100 - 104 = 96.
    scale.x = 2 * colorBarInitialScale.x - scale.x;
    bar->SetScale(scale);
  }
  const float shown = s * needleFactor_;
  // Face 0 is for a bar with practically no width. The two limits part the other three faces, and
  // a value equal to a limit takes the higher one. The share from before the folding is used, so
  // an overshoot still counts here.
  const std::int32_t index = std::fabs(shown) < 1e-5f ? 0 : shown < lowerLimit ? 1 : shown < upperLimit ? 2 : 3;
  if (index != backgroundSpriteIdIndex) ShowBackground(index);
}

void WeightScaleControler::ShowBackground(std::int32_t index) {
  backgroundSpriteIdIndex = index;
  engine::Sprite* face = backgroundSprite.get();
  if (!face) return;
  const std::size_t i = static_cast<std::size_t>(index);
  // By id when the collection has the face, else by name (drawn flat).
  if (backgroundSpriteIds[i] >= 0)
    face->SetSprite(backgroundSpriteIds[i]);
  else
    face->SetSprite(std::string_view(kBackgroundSpriteNames[i]));
}

float WeightScaleControler::FixAngle(float angle, float referenceAngle) {
  // Puts the target in the same turn as the needle's reading. With the needle at 350 and a target
  // of -20, a tween to -20 would sweep through 370 degrees; to 340 it turns by 10.
  return referenceAngle > 180 && referenceAngle <= 360 ? angle + 360 : angle;
}

// --- the wobble -------------------------------------------------------------------------------

void WeightScaleControler::StartLoopAnimation(bool isReverse) {
  const float a = isReverse ? -1.0f : 1.0f;
  LoopNeedle(kFirstNeedleStep, Duration * kNeedleLoopShare, a);
  if (engine::Sprite* face = backgroundSprite.get()) {
    engine::Color colour = face->color();
    colour.a = 1;
    face->SetColor(colour);
  }
  LoopGlow(kFirstGlowStep, Duration * kGlowLoopShare, a);
}

void WeightScaleControler::LoopNeedle(float step, double seconds, float a) {
  engine::Transform* needle = agulha.get();
  if (!needle) return;
  engine::Ref<WeightScaleControler> self = engine::RefTo(*this);
  // Read afresh for each swing, as the target is relative to where the needle stands; steps of 0.1
  // and -0.1 degrees take turns and cancel out.
  const engine::Vector3 e = needle->eulerAngles();
  // Each swing starts the next, the other way; the newest is kept, so that
  // stopping the wobble stops the swing under way.
  loopTween = Tweening::Tween::to(
      engine::Value(agulha), seconds,
      Tweening::OptionList{{"eulerAngles", engine::Vector3(e.x, e.y, e.z + step)},
                           {"ease", engine::Value::Box(LoopEase(step > 0, a))},
                           {"immediateRender", true},
                           {"onComplete", engine::Value(engine::Callback::Make([self, step, seconds, a](const engine::Value&) {
                              if (WeightScaleControler* me = self.get()) me->LoopNeedle(-step, seconds, a);
                            }))}});
}

void WeightScaleControler::LoopGlow(double inc, double seconds, float a) {
  engine::Ref<WeightScaleControler> self = engine::RefTo(*this);
  // The tween below only runs a clock evenly from 0 to 1; the bounce comes from passing that clock
  // through this curve at each update.
  const std::shared_ptr<CustomBounceOut> curve = LoopEase(inc > 0, a);
  // Each glow runs its clock from 0 again, the other way.
  brightTweenTime = 0;
  brightTween = Tweening::Tween::to(
      engine::Value(self), seconds,
      Tweening::OptionList{{"brightTweenTime", 1.0},
                           {"ease", engine::Value::Box(Tweening::Easing::Linear::easeNone())},
                           {"immediateRender", true},
                           {"onUpdate", engine::Value(engine::Callback::Make([self, inc, curve](const engine::Value&) {
                              WeightScaleControler* me = self.get();
                              engine::Sprite* face = me ? me->backgroundSprite.get() : nullptr;
                              if (!face) return;
                              engine::Color colour = face->color();
                              // Where the curve gives 1, the first glow has an alpha of 0.002 +
                              // 0.8 = 0.802, and the following one, with its sign turned, 0.798.
                              colour.a = static_cast<float>(curve->getRatio(me->brightTweenTime) * inc) + kGlowBase;
                              face->SetColor(colour);
                            }))},
                           {"onComplete", engine::Value(engine::Callback::Make([self, inc, seconds, a](const engine::Value&) {
                              if (WeightScaleControler* me = self.get()) me->LoopGlow(-inc, seconds, a);
                            }))}});
}

void WeightScaleControler::StopLoopAnimation() {
  // May be called with no wobble running. The handles are dropped as well, so a later call does
  // not kill the same tweens again.
  if (loopTween) loopTween->kill();
  if (brightTween) brightTween->kill();
  loopTween.reset();
  brightTween.reset();
}

// --- checkpoints ------------------------------------------------------------------------------

void WeightScaleControler::SaveState() {
  TrackableBehaviour::SaveState();
  // The same as State, but inside a finishing move too (a trigger on a
  // receiver setting the checkpoint before the activation is published).
  _cpState = isActive ? 1 : 0;
}

void WeightScaleControler::LoadState() {
  // The saved activation, announced as loaded (no StateChanged).
  TrackableBehaviour::LoadState();
  Stop(activateAO, 0);
  KillAllTweens();
  StopLoopAnimation();
  isTweening = false;
  // GoTo compares the next load with this, so it has to match the restored state. If the scale was
  // saved as active, reaching the maximum again sends no second command.
  isActive = State() == 1;
  // The empty scale at once; nothing is sent and the state stays as saved.
  needleFactor_ = 1;
  // Drawn directly, because GoTo would schedule a FinishMove that publishes 0 over the state just
  // loaded.
  ShowLoad(0, false, 0, false, false);
  currentWeight = static_cast<Weights>(0);
}
