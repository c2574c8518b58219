/*
 * Forwards handle calls to the audio player, looked up in the runtime each time. With generation 0
 * or no player the handle counts as empty: Stop does nothing and Restart returns false.
 */
#include "engine/audio/sound_handle.hpp"

#include "engine/audio/audio_player.hpp"

namespace engine {

namespace {
AudioPlayer* Player() { return Runtime::Instance().FindSystem<AudioPlayer>(); }
}  // namespace

bool SoundHandle::IsEmpty() const {
  AudioPlayer* p = generation_ ? Player() : nullptr;
  return !p || !p->IsPlaying(*this);
}

void SoundHandle::Stop(float fadeSeconds) const {
  if (AudioPlayer* p = generation_ ? Player() : nullptr) p->Stop(*this, fadeSeconds);
}

bool SoundHandle::Restart() const {
  AudioPlayer* p = generation_ ? Player() : nullptr;
  return p && p->Restart(*this);
}

}  // namespace engine
