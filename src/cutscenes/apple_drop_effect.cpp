/*
 * Drops an object with a per-frame routine that Play starts and Reset stops. Play stores the
 * starting height in translation, from which Drop works out its target and Reset restores the
 * object.
 */
#include "cutscenes/apple_drop_effect.hpp"

#include "cutscenes/cutscene_parts.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void AppleDropEffect::OnCreated() { apple = CutsceneParts::Find(*this, "ObjetosMexem", "Maca"); }

void AppleDropEffect::Play() {
  engine::Transform* a = apple.get();
  if (!a) return;
  StopAllRoutines();
  translation = a->localPosition().y;
  StartRoutine(Drop());
}

engine::Routine AppleDropEffect::Drop() {
  const float target = translation - DropDistance;
  float t = 0;
  for (engine::Transform* a = apple.get(); a && a->localPosition().y > target; a = apple.get()) {
    const float before = t * t;
    t += static_cast<float>(engine::Time::deltaTime()) * Speed;
    // Moves by the growth of t squared only: if t gains 2 a frame, the first step is 4 and the
    // second 16 - 4 = 12.
    CutsceneParts::MoveLocal(*a, {0, -(t * t - before), 0});
    co_await engine::WaitFrames(1);
  }
}

void AppleDropEffect::Reset() {
  // A drop still under way would carry on from the restored place.
  StopAllRoutines();
  if (engine::Transform* a = apple.get()) CutsceneParts::SetLocalY(*a, translation);
}
