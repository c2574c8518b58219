#pragma once
// The moving surfaces a body touches, in the order it touched them. The
// body rides the one it touched last: it takes that surface's force and
// follows its ForceChanged; a surface touched earlier is ignored until the
// later ones are left, and then its current force is taken again. Leaving
// the last surface gives a force of 0.
//
// Surfaces are held by weak handles and every subscription ends when the
// surface is left, cleared or this object is destroyed.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_force_applier.hpp"

class ForceApplierContacts {
 public:
  using IForceApplier = Assets::Scripts::Core::IForceApplier;
  // Called with the ridden force each time it changes hands or value.
  using ForceHandler = std::function<void(float)>;

  explicit ForceApplierContacts(ForceHandler onForce);
  ~ForceApplierContacts();
  ForceApplierContacts(const ForceApplierContacts&) = delete;
  ForceApplierContacts& operator=(const ForceApplierContacts&) = delete;

  // The surface becomes the ridden one (touching it again moves it to the
  // front); its current force is handed on.
  void Touch(IForceApplier& applier);
  // Forgets the surface; when it was the ridden one the previous surface
  // still touched takes over (0 when none is left).
  void Leave(IForceApplier& applier);
  // Forgets surfaces destroyed since they were touched; when that was the
  // ridden one, the previous surface takes over.
  void Prune();
  // Forgets every surface without handing anything on.
  void Clear();

  // How many surfaces are touched (those destroyed since are not counted).
  std::size_t Count() const;
  // The ridden surface's force, 0 when none.
  float Force() const;

 private:
  struct Link {
    engine::Ref<IForceApplier> applier;
    engine::EventToken token;
  };
  struct Shared {
    std::vector<Link> links;  // touch order, the ridden one last
    ForceHandler onForce;
  };

  static void DropDead(Shared& shared);
  static void Unsubscribe(Link& link);
  void HandOn();

  std::shared_ptr<Shared> shared_;
};
