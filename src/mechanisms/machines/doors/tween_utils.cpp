/*
 * Works out how far each gear turns from its object's name and starts one rotation tween per gear.
 * Both StartGearTweens overloads take the target from TurnedAngles and differ in who holds the
 * tweens: the owning behaviour or the caller's list.
 */
#include "mechanisms/machines/doors/tween_utils.hpp"

#include <charconv>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "tween/tween.hpp"

namespace Assets::Scripts::Utils {

namespace {

// A null ease is passed as an empty value, not as a boxed null pointer.
Tweening::OptionList::value_type Ease(const TweenUtils::EasePtr& ease) {
  return {"ease", ease ? engine::Value::Box(ease) : engine::Value()};
}

}  // namespace

const engine::Regex& TweenUtils::gearPattern() {
  static const engine::Regex pattern(R"(Engrenagem(?<speed>-?\d+)?)");
  return pattern;
}

// The pattern is searched for, not matched against the whole name, so text around it does no harm.
// "Engrenagem-20" gives -20, "Engrenagem0" gives 0 and a gear that stands still, and a name
// without the pattern gives 50.
int TweenUtils::GearSpeed(std::string_view name) {
  const engine::Regex::Match match = gearPattern().Search(name);
  if (!match.success) return kDefaultSpeed;
  const std::optional<std::string> speed = match.Group("speed");
  if (!speed || speed->empty()) return kDefaultSpeed;
  int value = kDefaultSpeed;
  const auto [end, error] = std::from_chars(speed->data(), speed->data() + speed->size(), value);
  // Digits beyond an int's range: the gear keeps the default speed.
  if (error != std::errc() || end != speed->data() + speed->size()) return kDefaultSpeed;
  return value;
}

// The turn starts from the angles at the time of the call, so a gear caught in mid-turn goes on
// from where it is. Speed 50 adds 150 degrees and speed -20 takes off 60. The wider integer keeps
// a large speed from overflowing when multiplied.
engine::Vector3 TweenUtils::TurnedAngles(const engine::Transform& gear) {
  // The product in integers, then a float.
  const long long degrees = static_cast<long long>(GearSpeed(gear.gameObject().name())) * kDegreesPerSpeed;
  return gear.eulerAngles() + engine::Vector3(0, 0, static_cast<float>(degrees));
}

void TweenUtils::StartGearTweens(const Gears& gears, Core::TuxaDruvQubBehaviour& owner, double duration,
                                 const EasePtr& ease) {
  for (const auto& ref : gears)
    if (engine::Transform* gear = ref.get())
      owner.To(engine::Value(ref), duration, Tweening::OptionList{{"eulerAngles", TurnedAngles(*gear)}, Ease(ease)});
}

void TweenUtils::StartGearTweens(const Gears& gears, std::vector<Tweening::TweenPtr>& tweens, double duration,
                                 const EasePtr& ease) {
  // Overwrites every slot, even when the count is unchanged, so that no tween of an earlier motion
  // stays listed for a gear that is gone.
  tweens.assign(gears.size(), nullptr);
  for (std::size_t i = 0; i < gears.size(); ++i)
    if (engine::Transform* gear = gears[i].get())
      tweens[i] = Tweening::Tween::to(engine::Value(gears[i]), duration,
                                      Tweening::OptionList{{"eulerAngles", TurnedAngles(*gear)}, Ease(ease)});
}

}  // namespace Assets::Scripts::Utils
