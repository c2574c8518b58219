/*
 * Does the whole swallow from Begin: check the partner, release it, place both, then start the
 * clips, the sound and the slide. Update is empty, so the end rests on Qub's clip, whose
 * completion calls Finish.
 */
#include "characters/states/qub_swallowing_character.hpp"

#include "engine/core/math.hpp"

#include "characters/character.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/pair_action_checks.hpp"
#include "engine/audio/audio_player.hpp"
#include "tween/tween.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

QubSwallowingCharacter::QubSwallowingCharacter(Character& character_, Character& target_,
                                               engine::Vector3 groupPosition_)
    : character(character_), target(engine::RefTo(target_)), groupPosition(groupPosition_) {}

void QubSwallowingCharacter::Begin() {
  Character* partner = target.get();
  CharacterStandingToGroup* wait = partner ? WaitingOnTop(*partner) : nullptr;
  // On any failure only Qub is reset; the partner has not been touched yet.
  if (!wait || !AtGroupPosition(character, groupPosition)) {
    isInterruptable = true;
    character.ResetState();
    return;
  }
  character.SetEnableSkills(false);
  // The wait is a plain pointer to the partner's top state, which this release may replace, so it
  // is not used afterwards.
  wait->DoneWaiting();

  // Both get the same direction: Qub at x 100 and the partner at 160 give 1 for each.
  float facing = engine::mathf::Sign(partner->X() - character.X());
  character.SetDirection(facing);
  partner->SetDirection(facing);
  engine::Vector3 p = partner->Position();
  // A weight of 1 gives 1 | 8 = 9, so depth 79; a weight that already has the 8 keeps its value.
  p.z = static_cast<float>(static_cast<int>(partner->Weight() | Character::Weights::FatQub)) + Character::kDepthBase;
  partner->SetPosition(p);

  std::weak_ptr<QubSwallowingCharacter> self = weak_from_this();
  character.PlayAnimation("EngoleTuxa", [self](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    if (auto state = self.lock()) state->Finish();
  });
  partner->PlayAnimation("Engolido");
  engine::AudioPlayer::Get().Play("Swallow", character.Position(), character.transform());

  // Measured from the partner, not from Qub: with direction 1 a partner at x 160 slides to 90.
  // Building on p keeps the new depth during the slide.
  engine::Vector3 mouth = p + engine::Vector3(character.Direction() * -70.0f, -30.0f, 0);
  Tweening::Tween::to(engine::Value(engine::RefTo(partner->transform())), kSlideDuration,
                      Tweening::OptionList{{"position", mouth}, {"delay", static_cast<double>(kSlideDelay)}});
}

void QubSwallowingCharacter::Finish() {
  // Only while the swallow is still what Qub does: the clip's handler
  // outlives a state that something else replaced.
  if (character.PeekState().get() != this) return;
  character.PlayAnimation("Parado");
  isInterruptable = true;
  character.SetState(std::make_shared<CharacterDoneGrouping>(character));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
