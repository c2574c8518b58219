/*
 * Steps a clip over time and puts its frames on the object's Sprite. PlayFromFrame copies the clip
 * into `current_` and shows its start frame; OnFrame feeds the frame time to Advance, which turns
 * the summed time into a target step and walks there one step at a time. `step_` counts on without
 * wrapping, while `displayed_` is the index within the clip. Event handlers may call Play or Stop
 * during that walk; `serial_` lets Advance notice and leave the new state alone.
 */
#include "engine/render/sprite_animator.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_info.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_assets.hpp"

namespace engine {

// The pointer leads into `clips` or the library's list and holds only until that list changes,
// which is why PlayFromFrame copies the clip.
const SpriteAnimationClip* SpriteAnimator::GetClipByName(std::string_view name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  if (!library.empty())
    if (const auto* lib = SpriteAssets::Instance().AnimationLibrary(library)) return lib->Find(name);
  return nullptr;
}

bool SpriteAnimator::Play(std::string_view clip) { return PlayFromFrame(clip, 0); }

bool SpriteAnimator::Play() {
  // A default clip that is named but not found gives false; the first clip is not tried instead.
  if (!defaultClip.empty()) return Play(defaultClip);
  if (!clips.empty()) return Play(clips.front().name);
  if (!library.empty())
    if (const auto* lib = SpriteAssets::Instance().AnimationLibrary(library); lib && !lib->clips().empty())
      return Play(lib->clips().front().name);
  return false;
}

bool SpriteAnimator::PlayFromFrame(std::string_view name, int frame) {
  const SpriteAnimationClip* found = GetClipByName(name);
  if (!found) {
    log::Warning("Sprite animator on '{}' has no clip '{}'", gameObject().Path(), name);
    return false;
  }
  if (found->frames.empty()) {
    log::Warning("Clip '{}' of the sprite animator on '{}' has no frames", name, gameObject().Path());
    return false;
  }
  current_ = std::make_shared<const SpriteAnimationClip>(*found);
  int n = current_->frameCount();
  // Wraps negative frames too: with 4 frames, -1 gives (-1 + 4) % 4 = 3. The check for no frames
  // above keeps `n` from being 0, and SetFrame relies on it as well.
  long start = ((frame % n) + n) % n;
  step_ = start;
  time_ = current_->fps > 0 ? start / static_cast<double>(current_->fps) : 0.0;
  playing_ = true;
  paused_ = false;
  startEventPending_ = true;
  ++serial_;
  displayed_ = static_cast<int>(start);
  ShowFrame(*current_, displayed_);
  return true;
}

void SpriteAnimator::Stop() {
  playing_ = false;
  paused_ = false;
  startEventPending_ = false;
  ++serial_;
}

void SpriteAnimator::Pause() {
  if (playing_) paused_ = true;
}

void SpriteAnimator::Resume() { paused_ = false; }

bool SpriteAnimator::IsPlaying(std::string_view clip) const { return Playing() && current_ && current_->name == clip; }

void SpriteAnimator::SetFrame(int frame) {
  if (!current_) return;
  int n = current_->frameCount();
  displayed_ = ((frame % n) + n) % n;
  step_ = displayed_;
  time_ = current_->fps > 0 ? displayed_ / static_cast<double>(current_->fps) : 0.0;
  ShowFrame(*current_, displayed_);
}

int SpriteAnimator::MapStep(const SpriteAnimationClip& clip, long step) const {
  long n = clip.frameCount();
  switch (clip.wrapMode) {
    case SpriteWrapMode::Loop: return static_cast<int>(step % n);
    case SpriteWrapMode::Once: return static_cast<int>(std::min(step, n - 1));
    case SpriteWrapMode::PingPong: {
      if (n == 1) return 0;
      // The turning frames are not repeated: 3 frames give a period of 4, and steps 0 to 4 show 0
      // 1 2 1 0, step 3 being 4 - 3 = 1. A single frame would make the period 0, hence the return
      // above.
      long period = 2 * n - 2;
      long i = step % period;
      return static_cast<int>(i < n ? i : period - i);
    }
  }
  return 0;
}

void SpriteAnimator::ShowFrame(const SpriteAnimationClip& clip, int index) {
  Sprite* sprite = GetComponent<Sprite>();
  if (!sprite || index < 0 || index >= clip.frameCount()) return;
  const SpriteAnimationFrame& f = clip.frames[static_cast<std::size_t>(index)];
  // The collection goes first because the name is then looked up in it. The switch lasts: later
  // frames that name no collection use this one too.
  if (!f.collection.empty() && f.collection != sprite->collectionName()) sprite->SetCollection(f.collection);
  if (!f.spriteName.empty()) sprite->SetSprite(f.spriteName);
  else if (f.spriteId >= 0) sprite->SetSprite(static_cast<int>(f.spriteId));
}

void SpriteAnimator::RaiseFrameEvent(const SpriteAnimationClip& clip, int index) {
  const SpriteAnimationFrame& f = clip.frames[static_cast<std::size_t>(index)];
  if (!f.HasEvent()) return;
  AnimationEventTriggered.Invoke(*this, clip, index);
  if (f.eventName.empty()) return;
  Value argument = f.eventText.empty() ? Value(f.eventNumber) : Value(f.eventText);
  bool received = false;
  for (Behaviour* b : GetComponents<Behaviour>()) {
    // An operation called on an earlier behaviour may have begun destroying this one.
    if (b->IsDestroying() || !b->Type().FindOperation(f.eventName)) continue;
    received = true;
    b->CallOperation(f.eventName, argument);
  }
  if (!received)
    log::Warning("Animation event '{}' of clip '{}' on '{}' has no receiver", f.eventName, clip.name,
                 gameObject().Path());
}

void SpriteAnimator::Advance(double seconds) {
  if (!current_ || !playing_ || paused_) return;
  std::shared_ptr<const SpriteAnimationClip> clip = current_;  // alive through the handlers
  const std::uint64_t serial = serial_;
  auto interrupted = [&] { return serial != serial_ || !playing_; };
  if (startEventPending_) {
    startEventPending_ = false;
    RaiseFrameEvent(*clip, displayed_);
    if (interrupted()) return;
  }
  if (clip->fps <= 0 || !(seconds > 0)) return;
  time_ += seconds;
  const long n = clip->frameCount();
  // At 12 fps, 0.25 s gives step 3, so from step 0 the steps 1, 2 and 3 are played in turn. The
  // small addend keeps a product that rounding left just under a whole number from showing its
  // frame an update late.
  long target = static_cast<long>(std::floor(time_ * clip->fps + 1e-6));
  // After a very long frame only the last two passes are played out.
  if (target - step_ > 2 * n + 2) step_ = target - (2 * n + 2);
  while (step_ < target) {
    ++step_;
    if (clip->wrapMode == SpriteWrapMode::Once && step_ >= n) {
      playing_ = false;
      displayed_ = static_cast<int>(n - 1);
      // The state is settled before the event goes out, so a handler may call Play and the return
      // leaves the new clip untouched.
      ++serial_;
      AnimationCompleted.Invoke(*this, *clip);
      return;
    }
    displayed_ = MapStep(*clip, step_);
    ShowFrame(*clip, displayed_);
    RaiseFrameEvent(*clip, displayed_);
    if (interrupted()) return;
  }
}

void SpriteAnimator::OnStarted() {
  // A clip that is already playing by now is not restarted.
  if (playAutomatically && !Playing()) Play();
}

void SpriteAnimator::OnFrame() { Advance(Time::deltaTime()); }

}  // namespace engine
