#include "mechanisms/machines/jail/falling_box.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "mechanisms/machines/crates/crate_controller.hpp"

void FallingBox::OnEnabled() {
  // Routines end when the object is switched off: a box back in play is
  // watched again.
  StopRoutine(watch_);
  watch_ = StartRoutine(Watch());
}

engine::Routine FallingBox::Watch() {
  engine::Ref<engine::Rigidbody> body = engine::RefTo(GetComponent<engine::Rigidbody>());
  while (true) {
    co_await engine::WaitSeconds(kCheckSeconds);
    if (transform().position().y < kiilHeight) {
      if (auto* crate = GetComponent<CrateController>()) crate->ReleaseContents();
      engine::Destroy(&gameObject());
      co_return;
    }
    if (engine::Rigidbody* b = body.get(); b && b->useGravity()) b->WakeUp();
  }
}
