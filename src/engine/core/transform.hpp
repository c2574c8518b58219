#pragma once
// The transform of a game object: parent, ordered children and the local
// pose (position, Euler angles in degrees, scale). The world is side-on:
// rotation happens about z; the x and y angles are kept as data. World
// values are derived through the parent chain: positions through every
// parent's translation, z rotation and scale (a negative x scale mirrors
// what is below it); world angles are the sum of the chain's angles, as a
// rotation is independent of scale.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  // Read back normalised to [0, 360).
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 e);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e);
  // The product of the chain's scales.
  Vector3 lossyScale() const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when `worldPositionStays` (position, angles and,
  // as far as it can, scale); otherwise keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // itself included

  // A direct child by exact name, or a path of names ("Base/Botao/Ponto").
  // Sees inactive objects.
  Transform* Find(std::string_view path) const;
  // The first descendant (depth first) of exactly that name, inactive ones
  // included.
  Transform* FindInDescendants(std::string_view name) const;
  // The direct children ordered by name (ordinal, stable for equal names).
  std::vector<Transform*> ChildrenSortedByName() const;

  // Local point to world point and back (scale, rotation, translation).
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Local direction to world (rotation only).
  Vector3 TransformDirection(Vector3 local) const;

  // Moves in self space (the local axes) or in world space.
  void Translate(Vector3 delta, bool selfSpace = true);
  // Turns by Euler angles in self space (about z only changes the pose).
  void Rotate(Vector3 eulers);

  // Incremented on every change to this transform's local pose or parent;
  // engine layers compare it to notice moves.
  std::uint64_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Runtime;
  void Touch();
  void DetachFromParent();

  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;  // non-owning: the scene owns every object
  std::vector<Transform*> children_;
  std::uint64_t version_ = 0;
  std::uint64_t changeNoted_ = 0;  // the runtime's change epoch it was last noted in
};

}  // namespace engine
