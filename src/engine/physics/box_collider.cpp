/*
 * Stores the box's size and centre, and reports a shape change only when a value really differs.
 */
#include "engine/physics/box_collider.hpp"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (size == size_) return;
  size_ = size;
  NoteShapeChanged();
}

void BoxCollider::SetCenter(Vector3 center) {
  if (center == center_) return;
  center_ = center;
  NoteShapeChanged();
}

}  // namespace engine
