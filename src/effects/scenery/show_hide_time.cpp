/*
 * Two timers take turns: the running phase adds up frame time and clears the other's timer, and
 * passing its limit flips the flag for the next frame.
 */
#include "effects/scenery/show_hide_time.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"

void ShowHideTime::OnStarted() {
  timePassedHided = 0;
  timePassedVisible = 0;
  hided = StartHided;
}

void ShowHideTime::OnFrame() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (hided) {
    timePassedVisible = 0;
    timePassedHided += dt;
    // Set again each frame, so an outside change to the renderer does not last; without a renderer
    // the phases still alternate.
    if (renderer) renderer->SetEnabled(false);
    if (timePassedHided > TimeStayHided) hided = false;
  } else {
    timePassedHided = 0;
    timePassedVisible += dt;
    if (renderer) renderer->SetEnabled(true);
    if (timePassedVisible > TimeStayVisible) hided = true;
  }
}
