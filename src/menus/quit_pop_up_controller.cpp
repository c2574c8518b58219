/*
 * Adds quit and cancel buttons to the pop-up base; quitting stops the audio before it asks the
 * runtime to end.
 */
#include "menus/quit_pop_up_controller.hpp"

#include "engine/audio/audio_player.hpp"
#include "engine/core/runtime.hpp"

void QuitPopUpController::OnCreated() {
  PopUpController::OnCreated();
  clicks_.Bind(quitButton.get(), *this, &QuitPopUpController::Quit);
  clicks_.Bind(cancelButton.get(), *this, &QuitPopUpController::Cancel);
}

void QuitPopUpController::Quit() {
  engine::AudioPlayer::Get().StopAll();
  engine::Runtime::Instance().Quit();
}

// Expects a shown window, since a toggle opens a hidden one.
void QuitPopUpController::Cancel() { ToggleWindow(); }
