#pragma once
// Look-ups and small steps the water mechanisms share (beside the named
// parts every mechanism looks up, MechanismParts): parts a mechanism may
// lack, the stops under a "Stops" child, the particle systems a jet
// drives, and the checks on stop indices that come from level data or
// commands.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {
class Behaviour;
class ParticleSystem;
class Transform;
}  // namespace engine

struct WaterParts {
  WaterParts() = delete;

  // The child (or path) of `root`, when it has one; a part the mechanism
  // does without (nothing is logged).
  static engine::Ref<engine::Transform> Find(const engine::Transform* root, std::string_view path);
  // The particle system on the part; null (logged when `required`)
  // without one. With `takeOver` the mechanism alone plays it: it no
  // longer plays by itself when it starts.
  static engine::Ref<engine::ParticleSystem> Particles(const engine::Behaviour& owner,
                                                       const engine::Ref<engine::Transform>& part,
                                                       bool required = true, bool takeOver = true);
  // The particle systems of the part's direct children, taken over too.
  static std::vector<engine::Ref<engine::ParticleSystem>> ChildParticles(const engine::Transform* part);
  // Every descendant of `root` (inactive ones included, `root` excluded)
  // whose name contains `pattern` as a regular expression.
  static std::vector<engine::Ref<engine::Transform>> Matching(const engine::Transform* root, std::string_view pattern);
  // The children of `stopsRoot` ordered by name; empty without one.
  static std::vector<engine::Ref<engine::Transform>> Stops(const engine::Transform* stopsRoot);

  // Whether `index` lies in [minimum, count - 1]; otherwise logs a
  // level-data error naming the owner, what asked for it and the range.
  static bool CheckStop(const engine::Behaviour& owner, std::int32_t index, std::int32_t minimum,
                        std::int32_t count, std::string_view what);
  // The stop after `current`, wrapping (a shut-down, -1, is followed by
  // stop 0); none, logged, without stops.
  static std::optional<std::int32_t> NextStop(const engine::Behaviour& owner, std::int32_t current,
                                              std::int32_t count);
  // A start value brought into [minimum, count - 1] (minimum when there
  // are no stops), logged when it had to change.
  static std::int32_t ClampStart(const engine::Behaviour& owner, std::int32_t index, std::int32_t minimum,
                                 std::int32_t count);

  static void Play(const engine::Ref<engine::ParticleSystem>& p);
  static void Stop(const engine::Ref<engine::ParticleSystem>& p, bool clear = false);
  static bool IsPlaying(const engine::Ref<engine::ParticleSystem>& p);
  static void SetActive(const engine::Ref<engine::Transform>& part, bool active);
  static void SetActive(const std::vector<engine::Ref<engine::Transform>>& parts, bool active);

  // An angle in degrees read in (-180, 180]: above 180 counts as angle - 360.
  static float Signed(float degrees);
};
