/*
 * Runs the kicker's half of a pair action, driven by the frames of its clip. Begin checks the
 * partner and the position, releases the partner and starts the kick; the hit frame then plays the
 * sound and ends the state. An embedded standing state pins the character meanwhile.
 */
#include "characters/states/druv_kicking_fat_qub.hpp"

#include <sstream>

#include "characters/character.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/pair_action_checks.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_animation_clip.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {
bool IsHitFrame(const engine::SpriteAnimationClip* clip, int frame) {
  // A kick without its clip has no frames to wait for: it hits at once,
  // or the kick would never end.
  if (!clip) return true;
  // The frame is checked before it is used as an index into the clip's frames.
  if (frame < 0 || frame >= clip->frameCount()) return false;
  const auto& f = clip->frames[static_cast<std::size_t>(frame)];
  return f.eventText == "Hit" || f.eventName == "Hit";
}
}  // namespace

DruvKickingFatQub::DruvKickingFatQub(Character& character_, Character& target_, engine::Vector3 groupPos)
    : character(character_), target(engine::RefTo(target_)), groupPosition(groupPos), state(character_, false) {}

void DruvKickingFatQub::Begin() {
  state.Begin();
  std::ostringstream where;
  where << character.Position() << ' ' << character.Offset() << ' ' << groupPosition;
  engine::log::Info("{}", where.str());

  Character* partner = target.get();
  CharacterStandingToGroup* wait = partner ? WaitingOnTop(*partner) : nullptr;
  // Both must still hold on entry: the partner may have been taken away, or the character may have
  // stopped short. The state opens itself first so that the reset is not refused.
  if (!wait || !AtGroupPosition(character, groupPosition)) {
    isInterruptable = true;
    character.ResetState();
    return;
  }
  wait->DoneWaiting();
  character.SetDirection(partner->Direction());

  // The clip may outlive this state, so its handler holds no owning pointer. The state must itself
  // be owned by a shared_ptr, or the lock would fail and the hit would never end the kick.
  std::weak_ptr<DruvKickingFatQub> self = weak_from_this();
  engine::Ref<Character> owner = engine::RefTo(character);
  character.PlayAnimation(
      "Chuta",
      [owner](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
        // This handler refers to the character, not the state, because the hit has normally
        // replaced the state before the clip ends.
        if (auto* c = owner.get()) c->PlayAnimation("Parado");
      },
      [self](engine::SpriteAnimator*, const engine::SpriteAnimationClip* clip, int frame) {
        if (!IsHitFrame(clip, frame)) return;
        if (auto s = self.lock()) s->Hit();
      });
}

void DruvKickingFatQub::Hit() {
  // A further hit frame, or one arriving after another state took over, must neither sound again
  // nor replace that state.
  if (character.PeekState().get() != this) return;
  engine::AudioPlayer::Get().Play("Kick", character.Position(), character.transform());
  isInterruptable = true;
  character.SetState(std::make_shared<CharacterDoneGrouping>(character));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
