#pragma once
// The base of most of the game's scene behaviours. It owns the tweens it
// starts (optionally filed under a named category, so that one motion can
// be cancelled or asked about by name) and kills whatever is left of them
// when it is destroyed, so that no tween goes on writing to objects that
// are being torn down with their scene. It also plays and stops sounds
// through handles, and formats weights and sugar amounts as text.
//
// Filing a tween under a category kills nothing: a caller that wants a new
// motion to replace the running one calls KillTweensOf(category) first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_handle.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/value.hpp"
#include "game/model/weights.hpp"
#include "tween/tween.hpp"

namespace engine {
class Transform;
}

namespace Assets::Scripts::Core {

class TuxaDruvQubBehaviour : public engine::Behaviour {
 public:
  using TweenList = std::vector<Tweening::TweenPtr>;

  // The z the audio position is pushed back to.
  static constexpr float kAudioDepth = 250.0f;

  TuxaDruvQubBehaviour();
  ~TuxaDruvQubBehaviour() override;

  // --- tweens -------------------------------------------------------------
  // Starts Tween::to on the target and files the tween under this
  // behaviour (and the category, when one is given). A tween that is over
  // before this returns (zero length, no delay) is not filed.
  void To(const engine::Value& target, double duration, const engine::Value& options,
          const std::string& category = {});
  void To(const engine::Value& target, double duration, Tweening::OptionList options,
          const std::string& category = {});
  // Calls `callback` with `param` after `delay` seconds of game time (or
  // `delay` update passes with useFrames); at once when the delay is 0.
  void DelayedCall(double delay, const engine::CallbackPtr& callback, engine::Value param = {},
                   bool useFrames = false, const std::string& category = {});
  void DelayedCall(double delay, engine::Callback::Function callback, engine::Value param = {},
                   bool useFrames = false, const std::string& category = {});

  // Kills every tween this behaviour still owns; the categories stay,
  // empty. onKill callbacks run, onComplete callbacks do not.
  virtual void KillAllTweens();
  // Kills the tweens of one category; a category never used does nothing.
  virtual void KillTweensOf(const std::string& category);
  // Whether the category holds a live tween.
  bool HasActiveTweens(const std::string& category) const;
  // Whether some category whose name matches the pattern (a match
  // anywhere in the name) holds a live tween. An invalid pattern is logged
  // and matches nothing.
  bool HasActiveTweensPattern(const std::string& pattern) const;

  const TweenList& activeTweens() const { return lists_->active; }
  const std::map<std::string, TweenList, std::less<>>& categorizedTweens() const { return lists_->categories; }

  // Engine call: kills every owned tween. An override calls this first.
  void OnDestroyed() override;

  // --- sounds -------------------------------------------------------------
  // Restarts the handle's sound when it still plays; otherwise plays `id`
  // at GetAudioPosition(), following this behaviour's own object, and keeps
  // the new sound in the handle. `parent` is accepted for the callers'
  // sake and has no effect: the sound always follows this object.
  void Play(engine::SoundHandle& handle, const std::string& id, engine::Transform* parent = nullptr);
  // Stops the handle's sound with a fade in seconds; nothing when empty.
  void Stop(engine::SoundHandle& handle, float fade);
  // This object's world position minus (w/2, h/2, z + 250), where w and h
  // are the size of the main camera's view. A scene without a camera
  // controller (the menus) counts the view as empty, which places the
  // sound at (x, y, -250).
  engine::Vector3 GetAudioPosition() const;

  // --- texts --------------------------------------------------------------
  // The names of the Weights members contained in the weight, in ascending
  // value order, without separator ("TuxaDruvQub" for 7); with fixFatQub
  // every "Fat" is then removed (8 gives "Qub").
  static std::string GetWeightString(Model::Weights weight, bool fixFatQub);
  // The sugar amount (thousandths) through the localised pattern, as value
  // / 1000 in the invariant culture: 2500 shows as "2.5" in "{0}".
  static std::string GetSugarAmountString(int value);

 private:
  // Shared with the kill callbacks by a weak handle, so that a tween that
  // dies after its owner is gone touches nothing.
  struct Lists {
    TweenList active;
    std::map<std::string, TweenList, std::less<>> categories;
  };

  void File(const Tweening::TweenPtr& tween, const std::string& category);
  Tweening::TweenKillCallback KillCallback() const;
  static void Forget(Lists& lists, const Tweening::Tween* tween);

  std::shared_ptr<Lists> lists_;
};

}  // namespace Assets::Scripts::Core
