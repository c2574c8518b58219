/*
 * Plays sounds by id through a bounded pool of voices and keeps their time itself, so that the
 * mixer only makes them heard. Start looks the id up, builds a voice, takes a slot, starts the
 * mixer and records the play; BeginFrame then moves, ages, fades and frees the voices. A handle is
 * a slot plus a generation, and Find turns it down once that slot has been freed or reused. Gains
 * are kept in the voice and the player, and reach a running mixer voice through PushVolume.
 */
#include "engine/audio/audio_player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/null_mixer.hpp"
#include "engine/audio/sdl_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {
// Process-wide, so that no generation is ever handed out twice, not even by
// the player of a later runtime.
std::uint64_t NextGeneration() {
  // The first generation is 1, because 0 marks a free voice and an empty handle.
  static std::uint64_t next = 0;
  return ++next;
}

// std::clamp would hand NaN back unchanged, so it is caught first and becomes silence.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioPlayer::AudioPlayer() : mixer_(std::make_unique<NullMixer>()) {}

AudioPlayer::~AudioPlayer() {
  // The mixer is still alive here, since members are destroyed only after this body has run.
  for (auto& v : voices_)
    if (v.generation) Free(v);
}

AudioPlayer& AudioPlayer::Get() { return Runtime::Instance().GetSystem<AudioPlayer>(); }

bool AudioPlayer::LoadBank(const std::filesystem::path& path) {
  std::string error;
  auto bank = SoundBank::LoadFile(path, error);
  if (!bank) {
    log::Error("{}", error);
    return false;
  }
  SetBank(std::move(*bank));
  return true;
}

void AudioPlayer::SetBank(SoundBank bank) {
  bank_ = std::move(bank);
  // Also keeps Start from loading the TDQ_ASSETS bank over this one.
  bankLoaded_ = true;
}

bool AudioPlayer::UseDevice() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::string(driver) == "dummy") {
    log::Info("Audio: dummy driver, sound off");
    return false;
  }
  auto sdl = std::make_unique<SdlMixer>();
  std::string error;
  if (!sdl->Open(error)) {
    log::Warning("Audio: no sound device ({}), sound off", error);
    return false;
  }
  SetMixer(std::move(sdl));
  return true;
}

void AudioPlayer::SetMixer(std::unique_ptr<Mixer> mixer) {
  if (!mixer) mixer = std::make_unique<NullMixer>();
  for (auto& v : voices_) {
    // Voice numbers belong to the mixer that gave them out, so they are stopped and cleared before
    // the swap; kept, they could address some other voice of the new mixer.
    if (v.generation && v.mixerVoice) mixer_->Stop(v.mixerVoice);
    v.mixerVoice = 0;  // goes on silently, on the old mixer's timing
  }
  mixer_ = std::move(mixer);
  // The new mixer counts as running; if the runtime is paused, the next BeginFrame sees the
  // difference and pauses it.
  mixerPaused_ = false;
}

SoundHandle AudioPlayer::Play(const std::string& id) { return Start(id, {}, nullptr, false); }
SoundHandle AudioPlayer::Play(const std::string& id, Vector3 position) { return Start(id, position, nullptr, false); }
SoundHandle AudioPlayer::Play(const std::string& id, Vector3 position, Transform& follow) {
  return Start(id, position, &follow, false);
}

std::size_t AudioPlayer::TakeSlot() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].generation) return i;
  if (voices_.size() < kMaxVoices) {
    voices_.emplace_back();
    return voices_.size() - 1;
  }
  // The pool is full: the one-shot effect that has played longest gives way
  // (loops and the music only when nothing else can).
  std::size_t best = 0;
  double bestElapsed = -1;
  bool bestIsOneShot = false;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    bool oneShot = !v.info.loop && !v.music;
    // A one-shot beats a loop or music whatever its age, and within the same kind the longest
    // played wins. With a loop at 90 s and one-shots at 2 s and 5 s, the one at 5 s goes.
    if ((oneShot && !bestIsOneShot) || (oneShot == bestIsOneShot && v.elapsed > bestElapsed)) {
      best = i;
      bestElapsed = v.elapsed;
      bestIsOneShot = oneShot;
    }
  }
  Free(voices_[best]);
  return best;
}

SoundHandle AudioPlayer::Start(const std::string& id, Vector3 position, Transform* follow, bool music) {
  if (!bankLoaded_) {
    // Tests and tools that never loaded a bank get the game's own.
    bankLoaded_ = true;
    // The flag is already set, so a failed load is not tried again on every later play.
    if (const char* assets = std::getenv("TDQ_ASSETS")) {
      std::string error;
      if (auto bank = SoundBank::LoadFile(std::filesystem::path(assets) / "sounds" / "bank.json", error))
        bank_ = std::move(*bank);
    }
  }
  Voice v;
  v.generation = NextGeneration();
  v.music = music;
  if (const SoundInfo* info = bank_.Find(id)) {
    v.info = *info;
  } else {
    // insert reports true only the first time, so each id warns once; the prefixes keep the three
    // kinds of warning apart in the one set.
    if (warned_.insert("id:" + id).second) log::Warning("Unknown sound id \"{}\": it plays as silence", id);
    v.info.id = id;
    v.info.category = kUnknownCategory;
    v.info.length = kUnknownLength;
    v.silent = true;
  }
  // Overrides the bank's category, so that music answers to the "Music" volume wherever it is
  // listed.
  if (music) v.info.category = "Music";
  v.position = position;
  if (follow) {
    v.follows = true;
    v.follow = RefTo(*follow);
    // Kept in the followed object's own space, so that BeginFrame can carry the sound along when
    // the object moves, turns or scales.
    v.localOffset = follow->InverseTransformPoint(position);
  }
  if (!v.silent) {
    if (v.info.file.empty()) {
      v.silent = true;
      if (warned_.insert("nofile:" + id).second) log::Warning("Sound \"{}\" has no file: it plays as silence", id);
    } else if (!mixer_->Load(bank_.PathOf(v.info), music)) {
      v.silent = true;
      std::string path = bank_.PathOf(v.info).string();
      if (warned_.insert("file:" + path).second) log::Warning("Sound file missing or unreadable: {}", path);
    }
  }
  // The slot is taken only once the voice is complete, as this may cut off another sound or grow
  // the vector, which invalidates references into it. A silent voice takes a slot too, and its
  // handle reads as playing for the sound's length.
  std::size_t slot = TakeSlot();
  voices_[slot] = std::move(v);
  Voice& placed = voices_[slot];
  if (!placed.silent)
    placed.mixerVoice = mixer_->Start(bank_.PathOf(placed.info), music, placed.info.loop, VolumeOf(placed));
  Record(placed, false);
  return SoundHandle(static_cast<std::uint32_t>(slot), placed.generation);
}

AudioPlayer::Voice* AudioPlayer::Find(SoundHandle h) {
  // Without the generation test an empty handle would match a free slot, as both hold 0.
  if (!h.generation() || h.slot() >= voices_.size()) return nullptr;
  Voice& v = voices_[h.slot()];
  return v.generation == h.generation() ? &v : nullptr;
}
const AudioPlayer::Voice* AudioPlayer::Find(SoundHandle h) const {
  return const_cast<AudioPlayer*>(this)->Find(h);
}

bool AudioPlayer::IsPlaying(SoundHandle h) const { return Find(h) != nullptr; }

void AudioPlayer::Free(Voice& v) {
  if (v.mixerVoice) mixer_->Stop(v.mixerVoice);
  // Resetting the generation to 0 is what empties every handle to this voice.
  v = Voice{};
}

void AudioPlayer::Stop(SoundHandle h, float fadeSeconds) {
  Voice* v = Find(h);
  if (!v) return;
  // Written as a negation so that NaN stops at once too; an infinite fade would never end.
  if (!(fadeSeconds > 0) || !std::isfinite(fadeSeconds)) {
    Free(*v);
    return;
  }
  v->fading = true;
  // Starts from the present gain: a second Stop at gain 0.4 fades on from 0.4 instead of jumping
  // back to full.
  v->fadeFrom = v->fadeGain;
  v->fadeDuration = fadeSeconds;
  v->fadeElapsed = 0;
}

bool AudioPlayer::Restart(SoundHandle h) {
  Voice* v = Find(h);
  if (!v) return false;
  // The generation stays the same, so the caller's handle remains valid.
  v->elapsed = 0;
  v->fading = false;
  v->fadeGain = 1;
  if (!v->silent) {
    if (v->mixerVoice) mixer_->Stop(v->mixerVoice);
    v->mixerVoice = mixer_->Start(bank_.PathOf(v->info), v->music, v->info.loop, VolumeOf(*v));
  }
  Record(*v, true);
  return true;
}

void AudioPlayer::StopAll(float fadeSeconds) {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].generation) Stop(SoundHandle(static_cast<std::uint32_t>(i), voices_[i].generation), fadeSeconds);
}

const std::string* AudioPlayer::IdOf(SoundHandle h) const {
  const Voice* v = Find(h);
  return v ? &v->info.id : nullptr;
}

std::optional<Vector3> AudioPlayer::PositionOf(SoundHandle h) const {
  const Voice* v = Find(h);
  if (!v) return std::nullopt;
  return v->position;
}

int AudioPlayer::playingCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.generation != 0; }));
}

SoundHandle AudioPlayer::PlayMusic(const std::string& clip, float fadeOutSeconds) {
  if (Voice* current = Find(music_); current && current->info.id == clip) {
    // StopMusic empties `music_`, so the current music can be fading only after a Stop on its
    // handle or a StopAll.
    if (current->fading) {  // was on its way out: it stays
      current->fading = false;
      current->fadeGain = 1;
      PushVolume(*current);
    }
    return music_;
  }
  StopMusic(fadeOutSeconds);
  music_ = Start(clip, {}, nullptr, true);
  return music_;
}

void AudioPlayer::StopMusic(float fadeSeconds) {
  Stop(music_, fadeSeconds);
  // Dropped at once although the voice may still be fading in the pool; asking for the same clip
  // now starts a second voice.
  music_ = {};
}

std::string AudioPlayer::currentMusic() const {
  const Voice* v = Find(music_);
  return v ? v->info.id : std::string();
}

void AudioPlayer::SetCategoryVolume(const std::string& category, float volume) {
  categoryVolume_[category] = Clamp01(volume);
  for (auto& v : voices_)
    if (v.generation && v.info.category == category) PushVolume(v);
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  for (auto& v : voices_)
    if (v.generation) PushVolume(v);
}

float AudioPlayer::GetCategoryVolume(const std::string& category) const {
  auto it = categoryVolume_.find(category);
  return it == categoryVolume_.end() ? 1.0f : it->second;
}

float AudioPlayer::VolumeOf(const Voice& v) const {
  // A sound at 0.8 in a category at 0.5, with the player at 1 and a fade halfway down, gives 0.8 x
  // 0.5 x 1 x 0.5 = 0.2.
  return v.info.volume * GetCategoryVolume(v.info.category) * volume_ * v.fadeGain;
}

float AudioPlayer::EffectiveVolume(SoundHandle h) const {
  const Voice* v = Find(h);
  return v ? VolumeOf(*v) : 0.0f;
}

void AudioPlayer::PushVolume(Voice& v) {
  if (v.mixerVoice) mixer_->SetVolume(v.mixerVoice, VolumeOf(v));
}

void AudioPlayer::Record(const Voice& v, bool restart) {
  SoundRecord r;
  r.id = v.info.id;
  r.category = v.info.category;
  r.position = v.position;
  r.followsObject = v.follows;
  r.restart = restart;
  r.music = v.music;
  r.frame = Time::frameCount();
  r.time = Time::unscaledTime();
  played_.push_back(std::move(r));
  while (played_.size() > kMaxRecords) played_.pop_front();
}

void AudioPlayer::BeginFrame() {
  bool paused = Runtime::Instance().paused();
  // The mixer is told only when the state changes, not every frame.
  if (paused != mixerPaused_) {
    mixer_->SetPaused(paused);
    mixerPaused_ = paused;
  }
  if (paused) return;  // the application is in the background: sounds wait
  double dt = Time::unscaledDeltaTime();
  for (auto& v : voices_) {
    if (!v.generation) continue;
    if (v.follows) {
      Transform* t = v.follow.get();
      if (!t || t->IsDestroying()) {
        Free(v);
        continue;
      }
      v.position = t->TransformPoint(v.localOffset);
    }
    v.elapsed += dt;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1 and would otherwise
    // cost an eleventh frame. A sound that reaches its end during a fade is freed here.
    if (!v.info.loop && v.elapsed >= v.info.length - 1e-9) {
      Free(v);
      continue;
    }
    if (v.fading) {
      v.fadeElapsed += dt;
      if (v.fadeElapsed >= v.fadeDuration - 1e-9) {
        Free(v);
        continue;
      }
      // Linear in time: 0.5 s into a 2 s fade from 1 gives 0.75.
      v.fadeGain = v.fadeFrom * static_cast<float>(1.0 - v.fadeElapsed / v.fadeDuration);
      PushVolume(v);
    }
  }
}

}  // namespace engine
