/*
 * Tracks the tweens an object starts so that they can be queried and killed, alone by category or
 * all together when it is destroyed; it also plays sounds placed relative to the camera view and
 * builds display texts. Each To or DelayedCall passes its tween to File, which lists it as active
 * and, if named, under a category. The kill callback given to the tween at creation takes it out
 * of both again, so the lists follow the tweens without polling.
 */
#include "game/core/tuxa_druv_qub_behaviour.hpp"

#include <algorithm>
#include <optional>

#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/transform.hpp"
#include "engine/text/composite_format.hpp"
#include "game/core/i_camera_views.hpp"
#include "game/localization/script_localization.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"

namespace Assets::Scripts::Core {

using Tweening::Tween;
using Tweening::TweenPtr;

// Shared ownership is what lets KillCallback hand out weak pointers to the lists.
TuxaDruvQubBehaviour::TuxaDruvQubBehaviour() : lists_(std::make_shared<Lists>()) {}

// Nothing to kill here: OnDestroyed has done it for a created behaviour, and
// the kill callbacks hold the lists weakly, so a tween that outlives its
// owner (one freed at process exit, without teardown) touches nothing.
TuxaDruvQubBehaviour::~TuxaDruvQubBehaviour() = default;

// --- tweens -----------------------------------------------------------------

Tweening::TweenKillCallback TuxaDruvQubBehaviour::KillCallback() const {
  std::weak_ptr<Lists> weak = lists_;
  // Captures no `this`. The locked pointer keeps the lists alive while Forget works on them.
  return [weak](const TweenPtr& tween) {
    if (auto lists = weak.lock()) Forget(*lists, tween.get());
  };
}

void TuxaDruvQubBehaviour::Forget(Lists& lists, const Tweening::Tween* tween) {
  auto same = [tween](const TweenPtr& t) { return t.get() == tween; };
  std::erase_if(lists.active, same);
  // The callback does not know the tween's category, so every list is searched. Only list contents
  // change, never the map's entries, so the loop stays valid; an emptied category keeps its name.
  for (auto& [name, list] : lists.categories) std::erase_if(list, same);
}

void TuxaDruvQubBehaviour::File(const TweenPtr& tween, const std::string& category) {
  // Over already (its kill callback has run and found nothing to remove).
  if (!tween || tween->gc()) return;
  lists_->active.push_back(tween);
  // A tween without a category is reached by KillAllTweens only, not by the category calls.
  if (!category.empty()) lists_->categories[category].push_back(tween);
}

void TuxaDruvQubBehaviour::To(const engine::Value& target, double duration, const engine::Value& options,
                              const std::string& category) {
  File(Tween::to(target, duration, options, KillCallback()), category);
}

void TuxaDruvQubBehaviour::To(const engine::Value& target, double duration, Tweening::OptionList options,
                              const std::string& category) {
  File(Tween::to(target, duration, options, KillCallback()), category);
}

void TuxaDruvQubBehaviour::DelayedCall(double delay, const engine::CallbackPtr& callback, engine::Value param,
                                       bool useFrames, const std::string& category) {
  File(Tween::delayedCall(delay, callback, std::move(param), KillCallback(), useFrames), category);
}

void TuxaDruvQubBehaviour::DelayedCall(double delay, engine::Callback::Function callback, engine::Value param,
                                       bool useFrames, const std::string& category) {
  DelayedCall(delay, engine::Callback::Make(std::move(callback)), std::move(param), useFrames, category);
}

void TuxaDruvQubBehaviour::KillAllTweens() {
  // Emptied before any kill, so that callbacks which start new tweens (or
  // kill others) work on lists that no longer hold the ones being killed.
  TweenList copy = std::move(lists_->active);
  lists_->active.clear();
  for (auto& [name, list] : lists_->categories) list.clear();
  // `copy` shares ownership, so each tween lives through its own kill even though the lists have
  // let go of it.
  for (const TweenPtr& tween : copy) tween->kill();
}

void TuxaDruvQubBehaviour::KillTweensOf(const std::string& category) {
  auto it = lists_->categories.find(category);
  if (it == lists_->categories.end()) return;
  // Moved out first, because each kill runs Forget, which would otherwise erase from the list
  // being walked. `it` is not used once the kills begin, so callbacks may add categories freely.
  TweenList copy = std::move(it->second);
  it->second.clear();
  for (const TweenPtr& tween : copy) {
    std::erase(lists_->active, tween);
    tween->kill();
  }
}

bool TuxaDruvQubBehaviour::HasActiveTweens(const std::string& category) const {
  auto it = lists_->categories.find(category);
  // A category outlives its tweens in the map, so finding the name alone does not mean that
  // something is running.
  return it != lists_->categories.end() && !it->second.empty();
}

bool TuxaDruvQubBehaviour::HasActiveTweensPattern(const std::string& pattern) const {
  std::optional<engine::Regex> regex = engine::Regex::Compile(pattern);
  if (!regex) {
    engine::log::Error("HasActiveTweensPattern: '{}' is not a valid pattern", pattern);
    return false;
  }
  // Emptied categories are passed over before the match, so a name used earlier does not count as
  // active.
  for (const auto& [name, list] : lists_->categories)
    if (!list.empty() && regex->IsMatch(name)) return true;
  return false;
}

// TrackableBehaviour calls this before it unsubscribes, so kill callbacks run while its checkpoint
// subscriptions still stand.
void TuxaDruvQubBehaviour::OnDestroyed() { KillAllTweens(); }

// --- sounds -----------------------------------------------------------------

void TuxaDruvQubBehaviour::Play(engine::SoundHandle& handle, const std::string& id, engine::Transform* /*parent*/) {
  // A handle that already holds a sound is restarted as it is: `id` and the current position
  // matter only when the handle is empty.
  if (!handle.IsEmpty()) {
    handle.Restart();
    return;
  }
  handle = engine::AudioPlayer::Get().Play(id, GetAudioPosition(), transform());
}

void TuxaDruvQubBehaviour::Stop(engine::SoundHandle& handle, float fade) {
  if (!handle.IsEmpty()) handle.Stop(fade);
}

engine::Vector3 TuxaDruvQubBehaviour::GetAudioPosition() const {
  // Stays zero-sized when there are no camera views, which leaves x and y at the object's own
  // position.
  engine::Rect view{};
  auto& controllers = Managers::Managers::Get<Managers::ControllerManager>();
  if (ICameraViews* views = controllers.CameraViews()) view = views->GetCamBoundaries();
  const engine::Vector3 p = transform().position();
  // Shifts x and y by half the view's size and cancels the object's own z. Position (10, 6, 3)
  // with a view 8 wide and 4 high gives (6, 4, -kAudioDepth).
  return p - engine::Vector3(view.width / 2, view.height / 2, p.z + kAudioDepth);
}

// --- texts ------------------------------------------------------------------

std::string TuxaDruvQubBehaviour::GetWeightString(Model::Weights weight, bool fixFatQub) {
  std::string text;
  for (const Model::EnumMember& member : Model::WeightsMembers()) {
    const auto bits = static_cast<Model::Weights>(member.value);
    // Names are joined without a separator in the order of WeightsMembers; a member with no bits
    // adds nothing.
    if (!Model::IsEmpty(bits) && Model::HasFlags(weight, bits)) text += member.name;
  }
  if (fixFatQub) {
    // The search resumes at the cut, so repeats that follow directly go too: "FatFat" becomes
    // empty.
    for (auto at = text.find("Fat"); at != std::string::npos; at = text.find("Fat", at)) text.erase(at, 3);
  }
  return text;
}

std::string TuxaDruvQubBehaviour::GetSugarAmountString(int value) {
  // Divided as a float to keep the fraction: 1500 gives 1.5, where integer division would give 1.
  return engine::text::Format(ScriptLocalization::SugarAmountPattern(), {static_cast<float>(value) / 1000.0f});
}

}  // namespace Assets::Scripts::Core
