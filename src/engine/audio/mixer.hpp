#pragma once
// The sound output under the audio player: SDL2_mixer in a window, the null
// mixer headless and in CI. The player keeps every sound's timing itself
// (by the bank's lengths), so a mixer only makes noise; one that cannot
// play a file simply stays silent.

#include <cstdint>
#include <filesystem>

namespace engine {

class Mixer {
 public:
  using Voice = std::int64_t;  // 0: nothing is playing
  virtual ~Mixer() = default;
  virtual const char* name() const = 0;
  // Makes a file ready to play; false when it cannot be read or decoded.
  virtual bool Load(const std::filesystem::path& file, bool music) = 0;
  // Starts a loaded file; 0 when it cannot play now. Voices are never
  // reused, so stopping an old voice never stops a newer sound.
  virtual Voice Start(const std::filesystem::path& file, bool music, bool loop, float volume) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
