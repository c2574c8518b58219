/*
 * Resolves the handle, lamp, glow and pose objects of a lever once, then applies one of two states
 * to them on request. Find has to run first, since it fills the references and sprite ids that the
 * other methods read. Those methods resolve each reference again on every call, so a missing
 * sprite is skipped while the rest of the look still changes.
 */
#include "mechanisms/switches/lever_look.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/switches/switch_parts.hpp"

namespace {

engine::Transform* Child(engine::Transform& root, const char* name) { return SwitchParts::Child(root, name).get(); }

engine::Ref<engine::Sprite> SpriteOf(engine::Transform* t) {
  if (!t) return {};
  engine::Sprite* s = t->gameObject().GetComponent<engine::Sprite>();
  return s ? engine::RefTo(*s) : engine::Ref<engine::Sprite>();
}

// By id when the collection has the frame, else by name (drawn flat, and
// still readable as the current sprite's name).
void ShowSprite(const engine::Ref<engine::Sprite>& sprite, int id, const std::string& name) {
  engine::Sprite* s = sprite.get();
  if (!s) return;
  // A negative id means the collection had no such frame. The name test on the fallback path
  // avoids setting the same sprite again when a state is shown twice.
  if (id >= 0)
    s->SetSprite(id);
  else if (s->CurrentSpriteName() != name)
    s->SetSprite(std::string_view(name));
}

}  // namespace

void LeverLook::Find(engine::Transform& root, SpriteNames spriteNames) {
  names = std::move(spriteNames);
  engine::Transform* lever = Child(root, "Manopla");
  engine::Transform* lamp = Child(root, "LuzSpirte");
  // The glow is searched below the lamp, not below root. Without a lamp this search is skipped, so
  // only the lamp is logged as missing.
  engine::Transform* glow = lamp ? Child(*lamp, "LuzAura") : nullptr;
  engine::Transform* on = Child(root, "ActivatedLeaverTransform");
  engine::Transform* off = Child(root, "DeactivatedLeaverTransform");
  leaver = lever ? engine::RefTo(*lever) : engine::Ref<engine::Transform>();
  activatedLeaverTransform = on ? engine::RefTo(*on) : engine::Ref<engine::Transform>();
  deactivatedLeaverTransform = off ? engine::RefTo(*off) : engine::Ref<engine::Transform>();
  leaverSprite = SpriteOf(lever);
  lightSprite = SpriteOf(lamp);
  brightSprite = SpriteOf(glow);
  // Without a lever sprite the ids keep their earlier values, -1 at first; ShowSprite returns on
  // the same null sprite before it reads them.
  if (const engine::Sprite* s = leaverSprite.get()) {
    activated_leaverSpriteId = s->GetSpriteIdByName(names.activatedLeaver);
    deactivated_leaverSpriteId = s->GetSpriteIdByName(names.deactivatedLeaver);
  }
  if (const engine::Sprite* s = lightSprite.get()) {
    activated_lightSpriteId = s->GetSpriteIdByName(names.activatedLight);
    deactivated_lightSpriteId = s->GetSpriteIdByName(names.deactivatedLight);
  }
}

engine::Transform* LeverLook::Pose(bool activated) const {
  return activated ? activatedLeaverTransform.get() : deactivatedLeaverTransform.get();
}

void LeverLook::SnapTo(bool activated) const {
  engine::Transform* lever = leaver.get();
  engine::Transform* pose = Pose(activated);
  // Both ends are needed: with the lever or the chosen pose missing, the lever stays where it is.
  if (!lever || !pose) return;
  lever->SetPosition(pose->position());
  lever->SetEulerAngles(pose->eulerAngles());
}

void LeverLook::SnapLocalTo(bool activated) const {
  engine::Transform* lever = leaver.get();
  engine::Transform* pose = Pose(activated);
  if (!lever || !pose) return;
  lever->SetLocalPosition(pose->localPosition());
  lever->SetLocalEulerAngles(pose->localEulerAngles());
}

void LeverLook::Show(bool on) const {
  ShowSprite(leaverSprite, on ? activated_leaverSpriteId : deactivated_leaverSpriteId,
             on ? names.activatedLeaver : names.deactivatedLeaver);
  ShowSprite(lightSprite, on ? activated_lightSpriteId : deactivated_lightSpriteId,
             on ? names.activatedLight : names.deactivatedLight);
  if (engine::Sprite* glow = brightSprite.get()) glow->SetColor(on ? kGlowOn : kGlowOff);
}
