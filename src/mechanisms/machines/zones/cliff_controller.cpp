/*
 * Turns the zone's enter and stay events into get-out requests through one shared handler. The
 * request's sign is -1 for a drop on the right and 1 for one on the left.
 */
#include "mechanisms/machines/zones/cliff_controller.hpp"

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

void CliffController::OnStarted() {
  // Links from an earlier start go first, or each event would push twice.
  zones_.Clear();
  TriggerActivator* zone = GetComponent<TriggerActivator>();
  triggerActivator = zone ? engine::RefTo(*zone) : engine::Ref<TriggerActivator>();
  if (!zone) {
    engine::log::Error("CliffController '{}': no TriggerActivator on the object; the cliff pushes nobody back",
                       gameObject().Path());
    return;
  }
  // The handler keeps a Ref and looks it up on each event, so it does nothing once the controller
  // is gone.
  engine::Ref<CliffController> self = engine::RefTo(*this);
  auto push = [self](TriggerActivator& z, Character& c) {
    if (CliffController* me = self.get()) me->MoveOut(z, c);
  };
  zones_.Add(*zone, &TriggerActivator::TriggerEnter, push);
  zones_.Add(*zone, &TriggerActivator::TriggerStay, push);
}

void CliffController::MoveOut(TriggerActivator&, Character& character) {
  character.HandleGetOutRequest(CliffDirection == CliffDirections::Right ? -1.0f : 1.0f);
}
