/*
 * Stores only the local pose and derives world values on demand by walking the parent chain, so a
 * moved parent carries its descendants with no update pass. World setters convert into the
 * parent's space before storing. Pose setters end in Touch, which tells the runtime, while changes
 * of parent or child order also note a structure change.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"

namespace engine {
namespace {

Vector3 Normalise(Vector3 e) { return {mathf::Repeat360(e.x), mathf::Repeat360(e.y), mathf::Repeat360(e.z)}; }

// Rotates (x, y) by `degrees` about z.
Vector3 RotateZ(Vector3 v, float degrees) {
  // The early return keeps unrotated points exact, free of sine and cosine rounding.
  if (degrees == 0.0f) return v;
  double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

// An axis scaled to zero has no inverse; it yields 0 here instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

// Bumps this transform alone: children keep their version although their world pose moves too.
void Transform::Touch() {
  ++version_;
  Runtime& rt = Runtime::Instance();
  rt.NoteTransformChanged();
  rt.NoteObjectChanged(*this);
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}

Vector3 Transform::localEulerAngles() const { return Normalise(localEuler_); }

void Transform::SetLocalEulerAngles(Vector3 e) {
  localEuler_ = e;
  Touch();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

// The order matters. With scale 2, angle 90 and position (5,0,0), the point (1,0,0) becomes
// (2,0,0), then (0,2,0), then (5,2,0), which the parent maps onward.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = Vector3::Scale(local, localScale_);
  p = RotateZ(p, localEuler_.z);
  p += localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the outermost ancestor inwards, so the parent's inverse must run
// before the local steps.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p -= localPosition_;
  p = RotateZ(p, -localEuler_.z);
  return {SafeDivide(p.x, localScale_.x), SafeDivide(p.y, localScale_.y), SafeDivide(p.z, localScale_.z)};
}

// Ignores scale, so the length is kept and a mirrored parent does not flip the direction.
Vector3 Transform::TransformDirection(Vector3 local) const { return RotateZ(local, eulerAngles().z); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  for (Transform* t = parent_; t; t = t->parent_) e += t->localEuler_;
  return Normalise(e);
}

// The difference is stored unwrapped: asking for 10 under a parent at 350 stores -340, which reads
// back as 20 locally and 10 in the world.
void Transform::SetEulerAngles(Vector3 e) {
  Vector3 parentAngles = parent_ ? parent_->eulerAngles() : Vector3{};
  localEuler_ = e - parentAngles;
  Touch();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

// Leaves the transform in no child list; SetParent then gives it its new place.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Captured before detaching, because these values are derived through the old parent.
  Vector3 worldPos = position();
  Vector3 worldAngles = eulerAngles();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  } else {
    gameObject().MoveToRootOf(parent ? parent->gameObject().scene() : gameObject().scene());
  }
  // parent_ is already the new one here, so the saved world pose is re-expressed in its space.
  // World scale 2 under a parent of scale 4 becomes local 0.5.
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localEuler_ = worldAngles - (parent_ ? parent_->eulerAngles() : Vector3{});
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)};
  }
  gameObject().OnParentChanged();
  Touch();
  Runtime::Instance().NoteStructureChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject().RootIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject().SetRootIndex(index);
    return;
  }
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Clamping
  // turns an oversized index into the last place.
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  Runtime::Instance().NoteStructureChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Starts at this transform itself, which is how SetParent also refuses to parent an object to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Takes the first name match at each level and never backtracks: if two children are called A and
// only the second holds B, "A/B" returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (true) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    if (slash == std::string_view::npos) return const_cast<Transform*>(next);
    current = next;
    path.remove_prefix(slash + 1);
  }
}

// A match deep under an earlier child wins over a later direct child.
Transform* Transform::FindInDescendants(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name() == name) return c;
    if (Transform* deeper = c->FindInDescendants(name)) return deeper;
  }
  return nullptr;
}

// Sorts a copy, so sibling order stays untouched.
std::vector<Transform*> Transform::ChildrenSortedByName() const {
  std::vector<Transform*> sorted = children_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](Transform* a, Transform* b) { return a->gameObject().name() < b->gameObject().name(); });
  return sorted;
}

// A self-space step is turned but not scaled, then added to the world position.
void Transform::Translate(Vector3 delta, bool selfSpace) {
  if (selfSpace) delta = TransformDirection(delta);
  SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers) {
  localEuler_ += eulers;
  Touch();
}

}  // namespace engine
