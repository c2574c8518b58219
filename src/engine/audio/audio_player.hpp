#pragma once
// engine::AudioPlayer: the game's sounds by id (from the sound bank),
// played through a pool of sound objects, at a position, following an
// object or not; stopped with a fade; volume by category; music by clip.
//
// Every sound is timed by the player itself with the bank's length, in real
// time (sounds go on while the game's time scale is 0), so that handles
// empty at the same frame in a window and headless. Without an audio device
// (headless, CI with SDL_AUDIODRIVER=dummy, or before UseDevice) the null
// mixer plays nothing; either way the player records what was played.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/sound_handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"

namespace engine {

// One Play (or restart) as the player saw it.
struct SoundRecord {
  std::string id;
  std::string category;
  Vector3 position;
  bool followsObject = false;
  bool restart = false;
  bool music = false;
  std::int64_t frame = 0;
  double time = 0;  // unscaled
};

class AudioPlayer final : public System {
 public:
  static constexpr std::size_t kMaxVoices = 64;
  static constexpr std::size_t kMaxRecords = 4096;
  // An id the bank does not list plays as silence this long.
  static constexpr double kUnknownLength = 1.0;
  static constexpr const char* kUnknownCategory = "Objetos";

  AudioPlayer();
  ~AudioPlayer() override;
  static AudioPlayer& Get();

  int Order() const override { return -900; }
  void BeginFrame() override;

  // --- set-up -----------------------------------------------------------------
  // Loads the bank; false, with the error logged, when it cannot (the
  // player then knows no sounds).
  bool LoadBank(const std::filesystem::path& path);
  void SetBank(SoundBank bank);
  const SoundBank& bank() const { return bank_; }
  // Opens the real audio device (the windowed executable). Stays on the
  // null mixer, with a note in the log, when SDL_AUDIODRIVER is "dummy" or
  // no device opens.
  bool UseDevice();
  void SetMixer(std::unique_ptr<Mixer> mixer);
  const Mixer& mixer() const { return *mixer_; }

  // --- playing ----------------------------------------------------------------
  // Not positioned (at the listener).
  SoundHandle Play(const std::string& id);
  SoundHandle Play(const std::string& id, Vector3 position);
  // Placed at `position` and moved with `follow` from then on, as if it
  // were its child; stops when that object is destroyed.
  SoundHandle Play(const std::string& id, Vector3 position, Transform& follow);

  bool IsPlaying(SoundHandle handle) const;
  // Stops with a fade (seconds; 0 or less: at once). The handle reads as
  // playing until the fade has ended.
  void Stop(SoundHandle handle, float fadeSeconds = 0);
  // From the start again, at full volume (a running fade is cancelled).
  bool Restart(SoundHandle handle);
  void StopAll(float fadeSeconds = 0);
  // The id, position and time left of a playing sound.
  const std::string* IdOf(SoundHandle handle) const;
  std::optional<Vector3> PositionOf(SoundHandle handle) const;
  int playingCount() const;

  // --- music --------------------------------------------------------------------
  // Plays a clip of the bank as the one music; the same clip again goes on
  // undisturbed; another one replaces it (the old one fading out).
  SoundHandle PlayMusic(const std::string& clip, float fadeOutSeconds = 0);
  void StopMusic(float fadeSeconds = 0);
  std::string currentMusic() const;

  // --- volume ---------------------------------------------------------------------
  // 0 to 1; a category never set is at 1. Playing sounds follow at once.
  void SetCategoryVolume(const std::string& category, float volume);
  float GetCategoryVolume(const std::string& category) const;
  // The player's own volume over every category (0 to 1, at 1 until set).
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // What the mixer is told for a playing sound (own x category x fade).
  float EffectiveVolume(SoundHandle handle) const;

  // --- record -----------------------------------------------------------------
  const std::deque<SoundRecord>& played() const { return played_; }
  void ClearRecord() { played_.clear(); }

 private:
  struct Voice {
    std::uint64_t generation = 0;  // 0: free
    SoundInfo info;
    bool silent = false;
    bool music = false;
    Vector3 position;
    bool follows = false;
    Ref<Transform> follow;
    Vector3 localOffset;
    double elapsed = 0;
    bool fading = false;
    float fadeFrom = 1, fadeGain = 1;
    double fadeDuration = 0, fadeElapsed = 0;
    Mixer::Voice mixerVoice = 0;
  };

  SoundHandle Start(const std::string& id, Vector3 position, Transform* follow, bool music);
  Voice* Find(SoundHandle handle);
  const Voice* Find(SoundHandle handle) const;
  std::size_t TakeSlot();
  void Free(Voice& v);
  void PushVolume(Voice& v);
  float VolumeOf(const Voice& v) const;
  void Record(const Voice& v, bool restart);

  SoundBank bank_;
  bool bankLoaded_ = false;
  std::unique_ptr<Mixer> mixer_;
  std::vector<Voice> voices_;
  std::map<std::string, float> categoryVolume_;
  float volume_ = 1;
  std::set<std::string> warned_;
  std::deque<SoundRecord> played_;
  SoundHandle music_;
  bool mixerPaused_ = false;
};

}  // namespace engine
