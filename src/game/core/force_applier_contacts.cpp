/*
 * Keeps the touched surfaces in a list whose last entry is the ridden one. Touch, Leave and Prune
 * edit the list and pass the new force on through HandOn; in between, a ForceChanged event from
 * the last surface goes straight to the handler. The list and handler sit in a shared block, which
 * lets a subscription notice that this object is gone.
 */
#include "game/core/force_applier_contacts.hpp"

#include <algorithm>
#include <utility>

ForceApplierContacts::ForceApplierContacts(ForceHandler onForce) : shared_(std::make_shared<Shared>()) {
  shared_->onForce = std::move(onForce);
}

ForceApplierContacts::~ForceApplierContacts() { Clear(); }

void ForceApplierContacts::Unsubscribe(Link& link) {
  if (IForceApplier* a = link.applier.get()) a->ForceChanged().Unsubscribe(link.token);
}

void ForceApplierContacts::DropDead(Shared& shared) {
  std::erase_if(shared.links, [](const Link& link) { return !link.applier; });
}

void ForceApplierContacts::Touch(IForceApplier& applier) {
  Shared& shared = *shared_;
  auto it = std::find_if(shared.links.begin(), shared.links.end(),
                         [&](const Link& link) { return link.applier.get() == &applier; });
  if (it != shared.links.end()) {
    // The link moves with its token, so a surface touched again keeps its single subscription: A,
    // B becomes B, A.
    Link moved = std::move(*it);
    shared.links.erase(it);
    shared.links.push_back(std::move(moved));
  } else {
    // A strong pointer here would let the surface's event keep the block alive after this object.
    std::weak_ptr<Shared> weak = shared_;
    IForceApplier* source = &applier;
    engine::EventToken token = applier.ForceChanged().Subscribe([weak, source](float force) {
      std::shared_ptr<Shared> s = weak.lock();
      if (!s) return;
      // Without this, a destroyed surface at the end of the list would mute the one below it.
      DropDead(*s);
      // Only the ridden surface moves the body.
      if (s->links.empty() || s->links.back().applier.get() != source) return;
      if (s->onForce) s->onForce(force);
    });
    shared.links.push_back({engine::RefTo(applier), token});
  }
  HandOn();
}

void ForceApplierContacts::Leave(IForceApplier& applier) {
  Shared& shared = *shared_;
  auto it = std::find_if(shared.links.begin(), shared.links.end(),
                         [&](const Link& link) { return link.applier.get() == &applier; });
  if (it == shared.links.end()) return;
  // Must be read before the erase, which invalidates the iterator. With A, B, C touched, leaving B
  // hands nothing on, while leaving C hands on B's force.
  const bool ridden = std::next(it) == shared.links.end();
  Unsubscribe(*it);
  shared.links.erase(it);
  if (ridden) HandOn();
}

void ForceApplierContacts::Prune() {
  Shared& shared = *shared_;
  // Tested before DropDead, which removes the entry that shows it.
  const bool riddenGone = !shared.links.empty() && !shared.links.back().applier;
  DropDead(shared);
  if (riddenGone) HandOn();
}

void ForceApplierContacts::Clear() {
  for (Link& link : shared_->links) Unsubscribe(link);
  shared_->links.clear();
}

std::size_t ForceApplierContacts::Count() const {
  return static_cast<std::size_t>(
      std::count_if(shared_->links.begin(), shared_->links.end(), [](const Link& l) { return bool(l.applier); }));
}

float ForceApplierContacts::Force() const {
  // Walks back from the ridden end and passes over destroyed surfaces, since a const method does
  // not remove them.
  for (auto it = shared_->links.rbegin(); it != shared_->links.rend(); ++it)
    if (IForceApplier* a = it->applier.get()) return a->Force();
  return 0.0f;
}

void ForceApplierContacts::HandOn() {
  DropDead(*shared_);
  if (shared_->onForce) shared_->onForce(Force());
}
