#pragma once
// A lever's tweened return to one of its poses, owned by the switch (so
// that killing the switch's tweens stops it). A length of 0 applies the
// pose before the call returns. The rotation turns the short way round:
// angles read back in 0..360, and a pose at -30 degrees must not swing
// the lever through the bottom to reach 330.

#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "mechanisms/switches/lever_look.hpp"

struct LeverMotion {
  LeverMotion() = delete;

  // World position and rotation of the pose.
  static void ToPose(Assets::Scripts::Core::TuxaDruvQubBehaviour& owner, const LeverLook& look, bool activated,
                     double seconds);
  // Local position and local rotation of the pose.
  static void ToLocalPose(Assets::Scripts::Core::TuxaDruvQubBehaviour& owner, const LeverLook& look, bool activated,
                          double seconds);
  // `target` moved by whole turns to lie within 180 degrees of `from`.
  static engine::Vector3 NearestAngles(engine::Vector3 from, engine::Vector3 target);
};
