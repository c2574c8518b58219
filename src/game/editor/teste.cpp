/*
 * Fixes a target x at start, steps towards it each frame, and does nothing more once `parou` is
 * set.
 */
#include "game/editor/teste.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"
#include "engine/render/sprite_animator.hpp"

void Teste::OnStarted() { final = transform().position().x + kDistance; }

void Teste::OnFrame() {
  if (parou) return;
  engine::SpriteAnimator* druv = Druv.get();
  // Played once and left running, not restarted every frame.
  if (druv && !druv->IsPlaying("AndaTeste")) druv->Play("AndaTeste");
  engine::Vector3 p = transform().position();
  // Clamping makes the equality test below exact: with a target of 700, 698 becomes 700, not
  // 700.5.
  p.x = p.x < final ? std::min(p.x + kStep, final) : std::max(p.x - kStep, final);
  transform().SetPosition(p);
  if (p.x == final) {
    parou = true;
    if (druv) druv->Play("IdleTeste");
  }
}
