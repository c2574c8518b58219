/*
 * Runs a cycle of three state objects, waiting, playing and fading, each of which sets a deadline
 * on entry and moves on to the next once game time reaches it. SetState makes every switch, and
 * the states paint through their owner's sprite list.
 */
#include "effects/random_flash.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"

namespace {
float GameTime() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void RandomFlash::OnStarted() {
  Sprites.clear();
  BaseColors.clear();
  if (Targets.empty()) {
    Sprites.push_back(engine::RefTo(GetComponent<engine::Sprite>()));
  } else {
    // A missing target still adds an empty entry, so Sprites keeps one entry per target.
    for (const auto& target : Targets) {
      auto* object = target.get();
      Sprites.push_back(object ? engine::RefTo(object->GetComponent<engine::Sprite>()) : engine::Ref<engine::Sprite>());
    }
  }
  // BaseColors must stay parallel to Sprites, since painting uses one index for both; an empty
  // entry gets white as a filler.
  for (const auto& s : Sprites) BaseColors.push_back(s ? s->color() : engine::Color::white());

  Waiting = std::make_unique<WaitinigState>(*this);
  Playing = std::make_unique<PlayingState>(*this);
  Fading = std::make_unique<FadingState>(*this);
  // Making the states anew destroys earlier ones, so the old pointer must be cleared before
  // SetState would call Deactivate through it.
  CurrentState = nullptr;
  SetState(*Waiting);
}

void RandomFlash::OnFrame() {
  EffectBehaviour::OnFrame();
  // Deadlines are absolute times and keep running out while inactive, so a state may end on the
  // first frame after reactivation.
  if (IsActive && CurrentState) CurrentState->Update(GameTime());
}

void RandomFlash::SetState(IState& state) {
  const float t = GameTime();
  if (CurrentState) CurrentState->Deactivate(t);
  CurrentState = &state;
  CurrentState->Activate(t);
}

void RandomFlash::PaintAll(engine::Color color) {
  for (const auto& s : Sprites)
    if (auto* sprite = s.get()) sprite->SetColor(color);
}

void RandomFlash::PaintBase() {
  for (std::size_t i = 0; i < Sprites.size(); ++i)
    if (auto* sprite = Sprites[i].get()) sprite->SetColor(BaseColors[i]);
}

void RandomFlash::WaitinigState::Activate(float t) {
  auto& f = _randomFlash;
  // With the defaults, 2 plus or minus 1, the wait lasts 1 to 3 s.
  _playTime = t + f.BaseWaitDuration + engine::Random::Range(-f.WaitDurationDeviation, f.WaitDurationDeviation);
  f.PaintBase();
}

void RandomFlash::WaitinigState::Update(float t) {
  if (t >= _playTime) _randomFlash.SetState(*_randomFlash.Playing);
}

void RandomFlash::PlayingState::Activate(float t) {
  auto& f = _randomFlash;
  // With the defaults, 0.2 plus or minus 0.1, the flash lasts 0.1 to 0.3 s.
  _fadeTime = t + f.BaseFlashDuration + engine::Random::Range(-f.FlashDurationDeviation, f.FlashDurationDeviation);
  f.PaintAll(f.FlashColor);
}

void RandomFlash::PlayingState::Update(float t) {
  if (t >= _fadeTime) _randomFlash.SetState(*_randomFlash.Fading);
}

void RandomFlash::FadingState::Activate(float t) {
  _initialTime = t;
  _waitTime = t + _randomFlash.FadeDuration;
}

void RandomFlash::FadingState::Update(float t) {
  auto& f = _randomFlash;
  // The chance of showing the base colour grows from 0 towards 1 - 1/3.5^2
  // over the fade: a flicker that dies out.
  // A fade of no length shows the base colours at once.
  float p = 1.0f;
  if (f.FadeDuration > 0) {
    // x runs from 1 to 3.5; halfway it is 2.25, so p is about 0.80.
    const float x = (t - _initialTime) * 2.5f / f.FadeDuration + 1.0f;
    p = 1.0f - 1.0f / (x * x);
  }
  for (std::size_t i = 0; i < f.Sprites.size(); ++i) {
    auto* sprite = f.Sprites[i].get();
    if (!sprite) continue;
    // Drawn separately for each sprite, so several targets flicker independently.
    sprite->SetColor(p < engine::Random::Value() ? f.FlashColor : f.BaseColors[i]);
  }
  // Comes after the painting, so that entering the wait overrides a last random flash colour with
  // the base colours.
  if (t >= _waitTime) f.SetState(*f.Waiting);
}
