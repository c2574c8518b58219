/*
 * Starts tweens that carry a lever from where it stands to a pose, in world or in parent space.
 * Both variants read the lever's present angles at the call and adjust the target angle on each
 * axis, so the interpolation takes the shorter arc.
 */
#include "mechanisms/switches/lever_motion.hpp"

#include <cmath>

#include "engine/core/transform.hpp"

namespace {

float Nearest(float from, float target) {
  // fmod keeps the sign of its first operand, so delta lies between -360 and 360 before the
  // corrections. From 330 to 30 it is -300, becomes 60, and the result is 390 rather than 30.
  float delta = std::fmod(target - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return from + delta;
}

}  // namespace

engine::Vector3 LeverMotion::NearestAngles(engine::Vector3 from, engine::Vector3 target) {
  return {Nearest(from.x, target.x), Nearest(from.y, target.y), Nearest(from.z, target.z)};
}

void LeverMotion::ToPose(Assets::Scripts::Core::TuxaDruvQubBehaviour& owner, const LeverLook& look, bool activated,
                         double seconds) {
  engine::Transform* lever = look.leaver.get();
  engine::Transform* pose = look.Pose(activated);
  if (!lever || !pose) return;
  owner.To(engine::Value(look.leaver), seconds,
           Tweening::OptionList{{"position", pose->position()},
                                {"eulerAngles", NearestAngles(lever->eulerAngles(), pose->eulerAngles())}});
}

void LeverMotion::ToLocalPose(Assets::Scripts::Core::TuxaDruvQubBehaviour& owner, const LeverLook& look,
                              bool activated, double seconds) {
  engine::Transform* lever = look.leaver.get();
  engine::Transform* pose = look.Pose(activated);
  if (!lever || !pose) return;
  owner.To(engine::Value(look.leaver), seconds,
           Tweening::OptionList{
               {"localPosition", pose->localPosition()},
               {"localEulerAngles", NearestAngles(lever->localEulerAngles(), pose->localEulerAngles())}});
}
