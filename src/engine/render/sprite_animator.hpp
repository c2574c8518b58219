#pragma once
// engine::SpriteAnimator: plays named clips on the sprite of its object.
// Clips come from its own `clips` (scene data) and from the clip library
// asset named by `library` (assets/sprites/animations/<name>.json); its own
// win on equal names.
//
// Timing: frame k of a clip shows from k / fps to (k + 1) / fps seconds of
// game time after the start (a paused game stops the clip). A looping clip
// wraps; a ping-pong clip runs back and forth (0 1 2 1 0 1 ...); a clip
// played once holds its last frame and completes when that frame's time is
// over: it stops and raises AnimationCompleted. Frames skipped by a long
// frame still raise their events, in order.
//
// Frame events: when a frame that carries one is shown, AnimationEventTriggered
// is raised; when the frame names an operation, that operation is called on
// every behaviour of the object that has it, with the frame's text, or its
// number when the text is empty. The first frame's event is raised on the
// first update after Play, so that handlers installed right after Play see
// it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/render/sprite_animation_clip.hpp"

namespace engine {

class Sprite;

class SpriteAnimator : public Behaviour {
 public:
  // --- scene data -------------------------------------------------------------
  std::string library;
  std::vector<SpriteAnimationClip> clips;
  std::string defaultClip;
  bool playAutomatically = false;

  // --- clips ------------------------------------------------------------------
  // Own clips first, then the library's; null when neither has it.
  const SpriteAnimationClip* GetClipByName(std::string_view name) const;

  // Plays a clip from its first frame (or from `frame`, taken modulo the
  // clip's length), restarting it when it is already playing. False, with a
  // warning, for an unknown clip or one without frames.
  bool Play(std::string_view clip);
  bool PlayFromFrame(std::string_view clip, int frame);
  // Plays the default clip (the first clip when none is named).
  bool Play();
  void Stop();
  void Pause();
  void Resume();

  bool Playing() const { return playing_ && !paused_; }
  bool Paused() const { return paused_; }
  bool IsPlaying(std::string_view clip) const;
  // The clip last played (also after it stopped); null before any.
  const SpriteAnimationClip* CurrentClip() const { return current_.get(); }
  // The index of the frame shown within the current clip.
  int CurrentFrame() const { return displayed_; }
  double ClipTimeSeconds() const { return time_; }
  // Shows a frame of the current clip at once, without its event.
  void SetFrame(int frame);

  Event<SpriteAnimator&, const SpriteAnimationClip&> AnimationCompleted;
  Event<SpriteAnimator&, const SpriteAnimationClip&, int> AnimationEventTriggered;

  // Moves the clip on by `seconds` (OnFrame does with the frame time).
  void Advance(double seconds);

  void OnStarted() override;
  void OnFrame() override;

 private:
  int MapStep(const SpriteAnimationClip& clip, long step) const;
  void ShowFrame(const SpriteAnimationClip& clip, int index);
  void RaiseFrameEvent(const SpriteAnimationClip& clip, int index);

  std::shared_ptr<const SpriteAnimationClip> current_;
  bool playing_ = false;
  bool paused_ = false;
  bool startEventPending_ = false;
  double time_ = 0;
  long step_ = 0;
  int displayed_ = 0;
  std::uint64_t serial_ = 0;  // bumped by every Play and Stop
};

}  // namespace engine
