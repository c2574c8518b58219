/*
 * Plays sounds through SDL2_mixer, with effects on a fixed set of channels and music on its single
 * stream. Open must succeed first; until then Load fails and Start returns 0. Load keeps each file
 * under its path until the destructor, and Start draws voice numbers for both kinds from one
 * counter. Later calls map a voice back to the music or to the channel it still owns, and ignore
 * stale voices.
 */
#include "engine/audio/sdl_mixer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {
constexpr int kChannels = 64;
// Rounds to the nearest step of 0 to 128: 0.7 gives 89.6 + 0.5, cut to 90. Volumes outside 0 to 1
// are clamped.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlMixer::~SdlMixer() {
  if (!open_) return;
  // Playback ends before the sounds it reads are freed, and they are freed before the device
  // closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  for (auto& [path, music] : musics_) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::Open(std::string& error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  channelOwner_.assign(kChannels, 0);
  open_ = true;
  return true;
}

bool SdlMixer::Load(const std::filesystem::path& file, bool music) {
  if (!open_) return false;
  std::string key = file.string();
  if (music) {
    if (musics_.count(key)) return true;
    Mix_Music* m = Mix_LoadMUS(key.c_str());
    if (!m) return false;
    musics_[key] = m;
    return true;
  }
  if (chunks_.count(key)) return true;
  Mix_Chunk* c = Mix_LoadWAV(key.c_str());
  if (!c) return false;
  chunks_[key] = c;
  return true;
}

Mixer::Voice SdlMixer::Start(const std::filesystem::path& file, bool music, bool loop, float volume) {
  if (!Load(file, music)) return 0;
  std::string key = file.string();
  if (music) {
    Mix_VolumeMusic(MixVolume(volume));
    // Music counts plays, so 1 is once; the chunk call below counts repeats, so there 0 is once.
    if (Mix_PlayMusic(musics_[key], loop ? -1 : 1) != 0) return 0;
    musicVoice_ = ++next_;
    return musicVoice_;
  }
  int channel = Mix_PlayChannel(-1, chunks_[key], loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  // A channel keeps the volume of its last sound, so each start sets it anew.
  Mix_Volume(channel, MixVolume(volume));
  Voice v = ++next_;
  // Say voice 5 ended on channel 2 and voice 9 starts there: the owner becomes 9, and the loop
  // below erases 5.
  channelOwner_[static_cast<std::size_t>(channel)] = v;
  channels_[v] = channel;
  // Forget voices whose channel has been taken over since.
  for (auto it = channels_.begin(); it != channels_.end();)
    it = channelOwner_[static_cast<std::size_t>(it->second)] == it->first ? std::next(it) : channels_.erase(it);
  return v;
}

int SdlMixer::ChannelOf(Voice voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  return channelOwner_[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
}

void SdlMixer::SetVolume(Voice voice, float volume) {
  if (voice != 0 && voice == musicVoice_) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlMixer::Stop(Voice voice) {
  if (voice != 0 && voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
  channels_.erase(voice);
}

void SdlMixer::SetPaused(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
