/*
 * Gives the water mechanisms null-tolerant access to their parts and checks the stop indices they
 * work with. The look-ups return Refs, empty when a part is absent, and the play, stop and
 * activate helpers skip an empty Ref, so a caller can pass a look-up result straight on. The index
 * helpers hold no state: they log a bad value with the owner's type and path, then reject it or
 * bring it into range.
 */
#include "mechanisms/water/water_parts.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"

namespace {

// Walks depth first and adds a parent before its own descendants, in child order. A child that
// does not match is still searched below.
void Collect(const engine::Transform& t, const engine::Regex& regex, std::vector<engine::Ref<engine::Transform>>& out) {
  for (engine::Transform* child : t.children()) {
    if (regex.IsMatch(child->gameObject().name())) out.push_back(engine::RefTo(*child));
    Collect(*child, regex, out);
  }
}

// Clears playOnAwake on the component itself, so the change stays after the returned Ref is
// dropped.
engine::Ref<engine::ParticleSystem> TakeOver(engine::ParticleSystem* p) {
  if (!p) return {};
  p->playOnAwake = false;
  return engine::RefTo(*p);
}

}  // namespace

engine::Ref<engine::Transform> WaterParts::Find(const engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? engine::RefTo(*t) : engine::Ref<engine::Transform>();
}

engine::Ref<engine::ParticleSystem> WaterParts::Particles(const engine::Behaviour& owner,
                                                          const engine::Ref<engine::Transform>& part, bool required,
                                                          bool takeOver) {
  const engine::Transform* t = part.get();
  engine::ParticleSystem* p = t ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
  // A missing part is not reported here, even when required; the log is for a part that exists
  // without the component.
  if (!p && t && required)
    engine::log::Error("{} '{}': \"{}\" has no particle system", owner.TypeName(), owner.gameObject().Path(),
                       t->gameObject().name());
  if (!takeOver) return p ? engine::RefTo(*p) : engine::Ref<engine::ParticleSystem>();
  return TakeOver(p);
}

std::vector<engine::Ref<engine::ParticleSystem>> WaterParts::ChildParticles(const engine::Transform* part) {
  std::vector<engine::Ref<engine::ParticleSystem>> out;
  if (!part) return out;
  // Grandchildren are not visited, but a child with several particle systems adds each of them.
  for (engine::Transform* child : part->children())
    for (engine::ParticleSystem* p : child->gameObject().GetComponents<engine::ParticleSystem>())
      out.push_back(TakeOver(p));
  return out;
}

std::vector<engine::Ref<engine::Transform>> WaterParts::Matching(const engine::Transform* root,
                                                                 std::string_view pattern) {
  std::vector<engine::Ref<engine::Transform>> out;
  if (!root) return out;
  // Compiled once here and shared by the whole recursion.
  const engine::Regex regex(pattern);
  Collect(*root, regex, out);
  return out;
}

std::vector<engine::Ref<engine::Transform>> WaterParts::Stops(const engine::Transform* stopsRoot) {
  std::vector<engine::Ref<engine::Transform>> out;
  if (!stopsRoot) return out;
  for (engine::Transform* t : stopsRoot->ChildrenSortedByName()) out.push_back(engine::RefTo(*t));
  return out;
}

bool WaterParts::CheckStop(const engine::Behaviour& owner, std::int32_t index, std::int32_t minimum,
                           std::int32_t count, std::string_view what) {
  if (index >= minimum && index < count) return true;
  if (count <= 0)
    engine::log::Error("{} '{}': {} stop {} on a mechanism without stops; ignored", owner.TypeName(),
                       owner.gameObject().Path(), what, index);
  else
    engine::log::Error("{} '{}': {} stop {} is outside {} to {}; ignored", owner.TypeName(), owner.gameObject().Path(),
                       what, index, minimum, count - 1);
  return false;
}

std::optional<std::int32_t> WaterParts::NextStop(const engine::Behaviour& owner, std::int32_t current,
                                                 std::int32_t count) {
  if (count <= 0) {
    // With a count of 0 this check cannot pass, so it is called for its log message alone.
    CheckStop(owner, current + 1, 0, 0, "the next");
    return std::nullopt;
  }
  // With 3 stops, 0 gives 1, 2 wraps to 0 and a shut-down -1 gives 0. The current stop must be at
  // least -1, because the remainder of a negative number is not positive.
  return (current + 1) % count;
}

std::int32_t WaterParts::ClampStart(const engine::Behaviour& owner, std::int32_t index, std::int32_t minimum,
                                    std::int32_t count) {
  // std::clamp needs its upper bound to be no less than the lower one. With 0 stops and a minimum
  // of 0, count - 1 is -1, so the inner max lifts it to 0.
  const std::int32_t clamped = std::clamp(index, minimum, std::max(minimum, count - 1));
  if (clamped != index)
    engine::log::Error("{} '{}': starting stop {} is outside {} to {}; it starts at {}", owner.TypeName(),
                       owner.gameObject().Path(), index, minimum, count - 1, clamped);
  return clamped;
}

void WaterParts::Play(const engine::Ref<engine::ParticleSystem>& p) {
  if (engine::ParticleSystem* s = p.get()) s->Play();
}

void WaterParts::Stop(const engine::Ref<engine::ParticleSystem>& p, bool clear) {
  if (engine::ParticleSystem* s = p.get()) s->Stop(clear);
}

bool WaterParts::IsPlaying(const engine::Ref<engine::ParticleSystem>& p) {
  const engine::ParticleSystem* s = p.get();
  return s && s->isPlaying();
}

void WaterParts::SetActive(const engine::Ref<engine::Transform>& part, bool active) {
  if (engine::Transform* t = part.get()) t->gameObject().SetActive(active);
}

void WaterParts::SetActive(const std::vector<engine::Ref<engine::Transform>>& parts, bool active) {
  for (const auto& part : parts) SetActive(part, active);
}

float WaterParts::Signed(float degrees) {
  // fmod keeps the sign of its input, hence the step that adds 360. So 270 becomes -90, -190
  // becomes 170 and 180 stays 180.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d > 180.0f ? d - 360.0f : d;
}
