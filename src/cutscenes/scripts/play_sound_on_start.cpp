/*
 * Hands the player both the object's world position at start and its transform.
 */
#include "cutscenes/scripts/play_sound_on_start.hpp"

#include "engine/audio/audio_player.hpp"
#include "engine/core/transform.hpp"

void PlaySoundOnStart::OnStarted() {
  if (audioID.empty()) return;
  engine::AudioPlayer::Get().Play(audioID, transform().position(), transform());
}
