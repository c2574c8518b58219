/*
 * Flies a copy of a candy's picture into the slot and then shows that picture there. SetCandy
 * binds the slot to a candy; Animate queues a wait that ends in FlyIn, which makes the copy and
 * starts two tweens, the growth and the flight, and the flight's end calls Fill. Running copies
 * are listed in flights_ and the tweens, waits included, in tweens, so KillAllTweens can stop
 * everything from those two lists. A restored candy state cuts this short and sets the slot
 * directly.
 */
#include "hud/trophy_controller.hpp"

#include "characters/camera/camera_controller.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/sprite.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "tween/easing/back.hpp"
#include "tween/easing/sine.hpp"
#include "tween/tween.hpp"
#include "game/managers/tweener_manager.hpp"

namespace {

using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::TweenerManager;
namespace Easing = Tweening::Easing;

// The flight's overshooting shrink.
const std::shared_ptr<Easing::BackIn>& ShrinkEase() {
  // A back-in ease dips below 0 before it climbs to 1, so the scale worked out from it first
  // swells past 3 and then drops to 1.
  static const auto ease = std::make_shared<Easing::BackIn>(4.0f);
  return ease;
}

// The candy's picture on another sprite (same collection, same frame).
void CopyPicture(const CandyController* candy, engine::Sprite& to) {
  const engine::Sprite* from = candy ? candy->Sprite() : nullptr;
  // With no candy, or no sprite on it, the target keeps the picture it had; that is what Fill
  // shows if the candy dies during a flight.
  if (!from) return;
  to.SetSprite(from->collectionName(), from->CurrentSpriteName());
}

}  // namespace

// One fly-in: its copy, where it started and how far it has got.
struct TrophyController::Flight {
  // Seconds on the UI clock from pop-up to take-off; the growth fills the first half and the copy
  // rests for the second.
  float hold = 0;
  bool first = true;
  engine::Vector3 boundaryCenter{};
  engine::Ref<engine::GameObject> candy;  // the flying copy
  std::weak_ptr<Tweening::Tween> motion;  // the flight tween
  float progress = 0;
};

void TrophyController::OnCreated() {
  tweens.clear();
  ticker = Managers::Get<TweenerManager>().UiTimeTicker();
  engine::Transform* picture = transform().Find(kPictureName);
  sprite = engine::RefTo(picture ? picture->gameObject().GetComponent<engine::Sprite>() : nullptr);
  particlePrefab = engine::io::Resources::Load(kPulseResource);
  spritePrefab = engine::io::Resources::Load(kCopyResource);
  cameraController = engine::RefTo(Managers::Get<ControllerManager>().Camera());
}

void TrophyController::OnDestroyed() {
  // The copies are made without a parent, so they would outlive the slot if they were not
  // destroyed here.
  KillAllTweens();
  Unfollow();
}

void TrophyController::Unfollow() {
  if (!following_) return;
  if (CandyController* old = Candy.get()) old->StateLoaded().Unsubscribe(loadedToken_);
  following_ = false;
}

void TrophyController::SetCandy(CandyController& candy) {
  // Must come before Candy changes: Unfollow uses it to reach the event that loadedToken_ belongs
  // to.
  Unfollow();
  Candy = engine::RefTo(candy);
  engine::Ref<TrophyController> self = engine::RefTo(*this);
  loadedToken_ = candy.StateLoaded().Subscribe([self](Assets::Scripts::Core::ITrackable&, std::int32_t state) {
    if (auto* me = self.get()) me->OnCandyStateLoaded(state);
  });
  following_ = true;
  if (engine::Sprite* s = sprite.get()) {
    CopyPicture(&candy, *s);
    s->gameObject().SetActive(false);
  }
}

bool TrophyController::ShowsCandy() const {
  const engine::Sprite* s = sprite.get();
  return s && s->gameObject().activeSelf();
}

std::vector<engine::GameObject*> TrophyController::FlyingCopies() const {
  std::vector<engine::GameObject*> copies;
  for (const auto& f : flights_)
    if (engine::GameObject* c = f->candy.get()) copies.push_back(c);
  return copies;
}

void TrophyController::Keep(const Tweening::TweenPtr& tween) {
  std::erase_if(tweens, [](const Tweening::TweenPtr& t) { return !t || t->gc(); });
  if (tween && !tween->gc()) tweens.push_back(tween);
}

void TrophyController::KillAllTweens() {
  std::vector<Tweening::TweenPtr> running;
  // The loop walks a local list, so a change to tweens while one is being killed cannot upset it.
  running.swap(tweens);
  for (auto& t : running)
    if (t) t->kill();
  for (const auto& f : flights_) engine::Destroy(f->candy.get());
  flights_.clear();
}

float TrophyController::AnimateResult(float) { return 0; }

float TrophyController::Animate(float hold, float delay) {
  auto flight = std::make_shared<Flight>();
  flight->hold = hold;
  engine::Ref<TrophyController> self = engine::RefTo(*this);
  // The wait counts game time; the fly-in itself the UI clock.
  auto start = engine::Callback::Make([self, flight](const engine::Value&) {
    if (auto* me = self.get()) me->FlyIn(flight);
  });
  Keep(Tweening::Tween::Create(engine::Value(), delay, Tweening::OptionList{{"onComplete", start}}));
  // With hold 1, delay 0.5 and TweenDuration 1 this gives 2.5. The delay part runs on game time,
  // so a pause during the wait moves the landing back by as much.
  return hold + delay + TweenDuration;
}

void TrophyController::FlyIn(const std::shared_ptr<Flight>& flight) {
  CandyController* candy = Candy.get();
  engine::GameObject* copyTemplate = spritePrefab.get();
  // A candy that is gone has nothing to show.
  if (!candy || !copyTemplate) return;

  engine::Rect view;
  if (CameraController* camera = cameraController.get()) view = camera->GetHudCamBoundaries();
  // The flight keeps this z throughout. For a slot at z 0 the copy waits at -50 and moves to -30
  // with the first flight update.
  flight->boundaryCenter = {view.center().x, view.center().y, transform().position().z - 30};
  engine::GameObject* copy = engine::Instantiate(*copyTemplate).get();
  if (!copy) return;
  flight->candy = engine::RefTo(*copy);
  if (auto* s = copy->GetComponentInChildren<engine::Sprite>(true)) CopyPicture(candy, *s);
  copy->transform().SetPosition(flight->boundaryCenter + engine::Vector3(0, 0, -20));
  copy->transform().SetLocalScale({0, 0, 0});
  if (engine::GameObject* pulseTemplate = particlePrefab.get()) {
    if (engine::GameObject* pulse = engine::Instantiate(*pulseTemplate, &copy->transform()).get()) {
      pulse->transform().SetPosition(flight->boundaryCenter + engine::Vector3(0, 0, -40));
      pulse->transform().SetLocalScale({candyScale, candyScale, candyScale});
    }
  }
  flights_.push_back(flight);

  // (2 + 1) x 0.7 = 2.1, the scale at which the copy waits for take-off.
  const float grown = (kZoom + 1) * candyScale;
  Keep(Tweening::Tween::Create(engine::Value(engine::RefTo(copy->transform())), flight->hold * 0.5,
                               Tweening::OptionList{{"localScale", engine::Vector3(grown, grown, grown)},
                                                    {"ease", engine::Value::Box(Easing::Back::easeOut())}},
                               ticker));

  engine::Ref<TrophyController> self = engine::RefTo(*this);
  // The callbacks hold both slot and flight weakly, so a tween keeps neither alive, and each
  // callback has to look them up again before using them.
  std::weak_ptr<Flight> weak = flight;
  auto update = engine::Callback::Make([self, weak](const engine::Value&) {
    TrophyController* me = self.get();
    std::shared_ptr<Flight> f = weak.lock();
    engine::GameObject* copy = f ? f->candy.get() : nullptr;
    if (!me || !copy) return;
    if (auto motion = f->motion.lock()) f->progress = static_cast<float>(motion->ratio());
    // The first update comes only after the hold, so the sound marks the take-off and not the
    // pop-up.
    if (f->first) {
      engine::AudioPlayer::Get().Play(kFlightSound);
      f->first = false;
    }
    // Read anew on each update, so the copy still lands in the slot when the slot moves during the
    // flight.
    const engine::Vector3 slot = me->sprite ? me->sprite->transform().position() : me->transform().position();
    const engine::Vector3 d = slot - f->boundaryCenter;
    const double p = f->progress;
    // Different eases on the two axes bend the path: halfway through, x has covered about 0.29 of
    // its distance and y 0.5.
    const float rx = static_cast<float>(Easing::Sine::easeIn()->getRatio(p));
    const float ry = static_cast<float>(Easing::Sine::easeInOut()->getRatio(p));
    const float rs = static_cast<float>(ShrinkEase()->getRatio(p));
    copy->transform().SetPosition(f->boundaryCenter + engine::Vector3(d.x * rx, d.y * ry, 0));
    const float scale = (1 - rs) * kZoom + 1;
    copy->transform().SetLocalScale({scale, scale, scale});
  });
  auto land = engine::Callback::Make([self, weak](const engine::Value&) {
    TrophyController* me = self.get();
    std::shared_ptr<Flight> f = weak.lock();
    if (!me || !f) return;
    engine::Destroy(f->candy.get());
    // The local f keeps the flight alive past its removal from the list.
    std::erase(me->flights_, f);
    engine::AudioPlayer::Get().Play(kLandingSound);
    me->Fill();
  });
  Tweening::TweenPtr motion = Tweening::Tween::Create(
      engine::Value(), TweenDuration,
      Tweening::OptionList{{"delay", flight->hold}, {"onUpdate", update}, {"onComplete", land}}, ticker);
  flight->motion = motion;
  Keep(motion);
}

void TrophyController::Fill() {
  if (engine::Sprite* s = sprite.get()) {
    CopyPicture(Candy.get(), *s);
    s->gameObject().SetActive(true);
    s->SetScale({candyScale, candyScale, candyScale});
  }
}

void TrophyController::OnCandyStateLoaded(std::int32_t newState) {
  // A restore puts the slot as the candy now is, with no flight left over.
  KillAllTweens();
  if (engine::Sprite* s = sprite.get()) {
    // State 1 shows the slot and any other hides it; the picture is copied again only when it will
    // be seen.
    const bool consumed = newState == 1;
    if (consumed) CopyPicture(Candy.get(), *s);
    s->gameObject().SetActive(consumed);
  }
}
