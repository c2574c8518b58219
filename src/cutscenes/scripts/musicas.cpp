#include "cutscenes/scripts/musicas.hpp"

#include "engine/audio/audio_player.hpp"

void Musicas::OnStarted() {
  auto& audio = engine::AudioPlayer::Get();
  if (!nomeClip.empty()) {
    // From its beginning, also when the same music is already playing.
    const bool alreadyPlaying = audio.currentMusic() == nomeClip;
    engine::SoundHandle music = audio.PlayMusic(nomeClip);
    if (alreadyPlaying) audio.Restart(music);
  }
  audio.SetVolume(1);
}
