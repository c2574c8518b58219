/*
 * Keeps one trigger box on the object and reuses it for each query, with `checking` deciding
 * whether zone entries are recorded. OnStarted has to run first, since CheckCollisions works on
 * the box it creates.
 */
#include "game/editor/box_caster.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"

void BoxCaster::OnStarted() {
  auto& box = gameObject().AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetEnabled(false);
  boxCollider = engine::RefTo(box);
}

void BoxCaster::OnZoneEnter(engine::Collider& other) {
  // Entries that arrive outside a check are dropped.
  if (checking) collisions.push_back(engine::RefTo(other));
}

std::int32_t BoxCaster::CheckCollisions(const engine::BoxCollider& subject, engine::Vector3 position) {
  engine::BoxCollider* box = boxCollider.get();
  if (!box) return 0;
  const engine::Vector3 size = subject.bounds().size;
  const engine::Vector3 from = position, to = position + size;
  // The box in its own object's space, spanning from `position` over the
  // subject's size.
  box->SetSize(size);
  // `position` is the box's lowest corner, not its middle: from (0, 0, 0) with size (10, 4, 2) the
  // world midpoint is (5, 2, 1), converted because the centre is local.
  box->SetCenter(transform().InverseTransformPoint((from + to) * 0.5f));
  engine::log::Info("BoxCaster ({}): from ({}, {}, {}) to ({}, {}, {})", gameObject().Path(), from.x, from.y, from.z, to.x,
                    to.y, to.z);
  checking = true;
  box->SetEnabled(true);
  const auto count = static_cast<std::int32_t>(collisions.size());
  cleanup();
  return count;
}

void BoxCaster::cleanup() {
  collisions.clear();
  checking = false;
}
