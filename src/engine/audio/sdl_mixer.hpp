#pragma once
// SDL2_mixer output: effects on mixing channels, music streamed. Open()
// starts the audio device; the destructor closes it.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixer final : public Mixer {
 public:
  SdlMixer() = default;
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  // False (with SDL's reason in `error`) when no audio device opens.
  bool Open(std::string& error);

  const char* name() const override { return "SDL_mixer"; }
  bool Load(const std::filesystem::path& file, bool music) override;
  Voice Start(const std::filesystem::path& file, bool music, bool loop, float volume) override;
  void SetVolume(Voice voice, float volume) override;
  void Stop(Voice voice) override;
  void SetPaused(bool paused) override;

 private:
  // The channel a voice plays on, while no newer voice took it over.
  int ChannelOf(Voice voice) const;

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> musics_;
  std::vector<Voice> channelOwner_;  // per channel: the last voice started there
  std::map<Voice, int> channels_;
  Voice musicVoice_ = 0;
  Voice next_ = 0;
};

}  // namespace engine
