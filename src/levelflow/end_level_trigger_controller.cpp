#include "levelflow/end_level_trigger_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "characters/camera/camera_controller.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/core/game_context.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/configs.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "hud/game_menu_controller.hpp"
#include "hud/i_sugar_meter.hpp"
#include "hud/mandala_controller.hpp"
#include "hud/trophy_controller.hpp"
#include "levelflow/level_name_trigger_controller.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "tween/easing/custom_bounce.hpp"
#include "tween/easing/linear.hpp"
#include "tween/easing/quad.hpp"
#include "tween/easing/sine.hpp"

namespace {

using Assets::Scripts::Core::GameContext;
using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::Configs;
using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;
using Assets::Scripts::Model::CandyInfo;
namespace Easing = Tweening::Easing;

constexpr const char* kWorldKey = "World";
// The fly-ins start this long before the previous one lands.
constexpr float kFlyInOverlap = 0.5f;
constexpr float kFlyInHold = 0.3f;
constexpr float kCountSecondsPerCandy = 1.5f;
constexpr double kReplayDelay = 1.5;
constexpr double kMeterSlide = 0.5;
constexpr double kMeterStay = 5;
constexpr float kDimmed = 0.6f;

int CandyScore(const CandyController& candy) {
  return Configs::GetInt("Candy_" + Assets::Scripts::Model::ToString(candy.CandyType), 0);
}

}  // namespace

engine::Transform* EndLevelTriggerController::PanelChild(const char* path) const {
  engine::Transform* panel = endLevelPanel.get();
  return panel ? panel->Find(path) : nullptr;
}

void EndLevelTriggerController::BindClick(const char* path, void (EndLevelTriggerController::*handler)()) {
  engine::Transform* at = PanelChild(path);
  engine::ui::UIItem* item = at ? at->gameObject().GetComponent<engine::ui::UIItem>() : nullptr;
  if (!item) {
    if (endLevelPanel) engine::log::Error("EndLevelTriggerController '{}': the end panel has no button \"{}\"",
                                          gameObject().Path(), path);
    return;
  }
  engine::Ref<EndLevelTriggerController> self = engine::RefTo(*this);
  clicks_.emplace_back(engine::RefTo(*item), item->OnClick.Subscribe([self, handler] {
    if (auto* me = self.get()) (me->*handler)();
  }));
}

void EndLevelTriggerController::OnStarted() {
  TriggerControllerBase::OnStarted();
  levelDescName.reset();
  if (engine::GameObject* title = engine::FindGameObject(kTitleObject))
    if (auto* intro = title->GetComponent<LevelNameTriggerController>()) levelDescName = intro->LevelName;

  auto& controllers = Managers::Get<ControllerManager>();
  cameraController = engine::RefTo(controllers.Camera());
  gameMenuController = engine::RefTo(controllers.GameMenu());
  mandalaController = engine::RefTo(controllers.Mandala());
  trophyPrefab = engine::io::Resources::Load(kTrophyResource);
  trophies.clear();

  engine::Camera* hudCamera = cameraController ? cameraController->HudCamera() : nullptr;
  engine::Transform* hud = hudCamera ? &hudCamera->transform() : nullptr;
  if (!hud) {
    engine::log::Error("EndLevelTriggerController '{}': the level has no HUD camera; the end panel cannot show",
                       gameObject().Path());
    return;
  }
  sugarMeterObject = engine::RefTo(hud->Find("AnchorLowerRight/SugarMeter"));
  if (engine::Transform* meter = sugarMeterObject.get())
    if (auto* m = meter->gameObject().GetComponent<ISugarMeter>())
      sugarMeter = engine::RefTo(dynamic_cast<engine::Component&>(*m)).As<ISugarMeter>();
  endLevelPanel = engine::RefTo(hud->Find("AnchorMiddleCenter/MenuFinalFase"));
  if (!endLevelPanel) {
    engine::log::Error("EndLevelTriggerController '{}': the HUD has no end panel \"MenuFinalFase\"",
                       gameObject().Path());
    return;
  }
  auto component = [this]<class T>(const char* path, T*) {
    engine::Transform* t = PanelChild(path);
    T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!c) engine::log::Error("EndLevelTriggerController '{}': the end panel has no \"{}\"", gameObject().Path(), path);
    return engine::RefTo(c);
  };
  bg = component("TelaCinza", static_cast<engine::Sprite*>(nullptr));
  particles = component("ExplodeFolha", static_cast<engine::ParticleSystem*>(nullptr));
  namePanel = engine::RefTo(PanelChild("AreaNome"));
  nameTextMesh = component("AreaNome/NomeText", static_cast<engine::TextMesh*>(nullptr));
  trophiesPanel = engine::RefTo(PanelChild("AreaColetaveis"));
  trophiesPanelStart = engine::RefTo(PanelChild("AreaColetaveis/StartPoint"));
  trophiesPanelEnd = engine::RefTo(PanelChild("AreaColetaveis/EndPoint"));
  scoreTextMesh = component("AreaColetaveis/Pontos", static_cast<engine::TextMesh*>(nullptr));
  animContainer = engine::RefTo(PanelChild("AnimationContainer"));
  continueButton = component("AreaBotoes/BotaoContinue", static_cast<engine::ui::UIItem*>(nullptr));
  BindClick("AreaBotoes/BotaoContinue", &EndLevelTriggerController::OnContinueButtonClick);
  BindClick("AreaBotoes/BotaoRestart", &EndLevelTriggerController::OnRestartButtonClick);
  BindClick("AreaBotoes/BotaoSai", &EndLevelTriggerController::OnBackButtonClick);
}

void EndLevelTriggerController::OnDestroyed() {
  for (auto& [item, token] : clicks_)
    if (engine::ui::UIItem* i = item.get()) i->OnClick.Unsubscribe(token);
  clicks_.clear();
  TriggerControllerBase::OnDestroyed();
}

// --- scoring -----------------------------------------------------------------------

std::vector<engine::Ref<CandyController>> EndLevelTriggerController::CollectedCandies(
    const std::vector<engine::Ref<CandyController>>& all) {
  std::vector<engine::Ref<CandyController>> collected;
  std::set<std::int32_t> ids;
  for (const auto& ref : all) {
    const CandyController* candy = ref.get();
    // A candy gone with its crate was never collected.
    if (!candy || !candy->WasConsumed) continue;
    if (ids.insert(candy->CandyId).second) collected.push_back(ref);
  }
  return collected;
}

std::optional<int> EndLevelTriggerController::WorldOfLevel(const std::string& levelName) {
  for (int w = 1; w <= 3; ++w) {
    const std::string prefix = GameContext::GetWorldPrefix(w) + "Fase";
    if (levelName.rfind(prefix, 0) == 0) return w;
  }
  return std::nullopt;
}

engine::Vector3 EndLevelTriggerController::GetPositionBetween(engine::Vector3 a, engine::Vector3 b, int seguiments,
                                                              int position) {
  return GameMenuController::GetPositionBetween(a, b, seguiments, position);
}

void EndLevelTriggerController::Execute() {
  GameMenuController* menu = gameMenuController.get();

  // 1. The level's name and the stored sugar.
  if (engine::TextMesh* name = nameTextMesh.get()) {
    name->SetText(LevelNameTriggerController::DisplayedName(levelDescName.value_or("")));
    name->Commit();
  }
  if (engine::Transform* meter = sugarMeterObject.get()) meter->gameObject().SetActive(true);
  if (ISugarMeter* meter = sugarMeter.get()) meter->RefreshSugarAmount();

  // 2. The panel's trophy slots.
  CreateTrophies();

  // 3. The score: every collected candy still in the level, each id once.
  scoredCandies = CollectedCandies(menu ? menu->Candies() : std::vector<engine::Ref<CandyController>>{});
  std::vector<CandyInfo> infos;
  std::int64_t sum = 0;
  bool got[3] = {false, false, false};
  for (const auto& ref : scoredCandies) {
    const CandyController& candy = *ref.get();
    infos.push_back({candy.CandyId, CandyScore(candy)});
    sum += infos.back().Score;
    if (candy.CandyId >= 0 && candy.CandyId < 3) got[candy.CandyId] = true;
  }
  score = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));

  // 4. The level and its world: the world of the level just played, not
  // the world last chosen in the selector (a level may be started from
  // elsewhere).
  const std::string levelName = gameObject().scene().name();
  world = WorldOfLevel(levelName).value_or(engine::io::PreferencesStore::Instance().Plain().GetInt(kWorldKey, 1));

  // 5 to 8. The record, the report, the next level, the reward.
  auto& save = Managers::Get<SaveManager>();
  newScore = save.SetScore(levelName, infos);
  Managers::Get<AnalyticsManager>().NotifyLevelCompleted(newScore, got[0], got[1], got[2]);
  save.UnlockNextLevel(world, levelName, !GameContext::SugarMeterEnabled);
  newScore.SugarReward = std::max(0, newScore.SugarReward);
  save.StoreSugar(newScore.SugarReward);
  // A finished level is never lost to a crash before the next pause.
  save.Flush();
  engine::log::Info("Level {} completed: score {}{}, sugar reward {}", levelName, newScore.Score,
                    newScore.Best ? " (a new best)" : "", newScore.SugarReward);

  // 9. A closed (or missing) next level greys the continue button; it
  // stays clickable and then leads back to the selector.
  const std::optional<std::string> next = Managers::Get<LevelManager>().GetNextLevelName();
  if (!next || !save.IsOpen(*next)) {
    if (engine::ui::UIItem* button = continueButton.get())
      if (engine::Transform* picture = button->transform().Find("Botao"))
        if (auto* s = picture->gameObject().GetComponent<engine::Sprite>())
          s->SetColor(engine::Color(kDimmed, kDimmed, kDimmed, 1));
  }

  // 10. The HUD leaves.
  KillAllTweens();
  if (menu) menu->HideMenu(0);
  if (MandalaController* wheel = mandalaController.get()) wheel->HideMandala(1);

  engine::Transform* panel = endLevelPanel.get();
  if (!panel) return;  // logged at start; the level's result is recorded

  // 11 to 14. The panel bounces in over the darkening background.
  panel->SetLocalScale({kZoomStartScale, kZoomStartScale, kZoomStartScale});
  panel->gameObject().SetActive(true);
  if (engine::Sprite* shade = bg.get()) shade->SetColor(engine::Color(0, 0, 0, 0));
  engine::Ref<EndLevelTriggerController> self = engine::RefTo(*this);
  DelayedCall(ZoomInDuration * 0.7, [self](const engine::Value&) {
    if (auto* me = self.get())
      if (engine::ParticleSystem* p = me->particles.get()) p->Play();
  });
  if (engine::Sprite* shade = bg.get()) {
    shade->gameObject().SetActive(true);
    progress = 0;
    auto shadeUpdate = engine::Callback::Make([self](const engine::Value&) {
      if (auto* me = self.get())
        if (engine::Sprite* s = me->bg.get()) s->SetColor(engine::Color(0, 0, 0, me->progress * 0.5f));
    });
    To(engine::Value(self), BackgroundFadeDuration,
       Tweening::OptionList{{"progress", 1.0f},
                            {"ease", engine::Value::Box(Easing::Quad::easeInOut())},
                            {"onUpdate", shadeUpdate}});
  }
  auto zoomed = engine::Callback::Make([self](const engine::Value&) {
    if (auto* me = self.get()) {
      me->ShowEpicAnimation(me->world);
      me->AnimateTrophies();
    }
  });
  To(engine::Value(engine::RefTo(*panel)), ZoomInDuration,
     Tweening::OptionList{{"localScale", engine::Vector3(1, 1, 1)},
                          {"ease", engine::Value::Box(Easing::CustomBounceOut::ease())},
                          {"onComplete", zoomed}});

  // 15. The score counts up once the candies have flown in.
  if (engine::TextMesh* text = scoreTextMesh.get()) {
    text->SetText("0");
    text->Commit();
  }
  const auto n = static_cast<float>(infos.size());
  last = 0;
  scoreProgress = 0;
  auto count = engine::Callback::Make([self](const engine::Value&) {
    if (auto* me = self.get()) me->CountUp();
  });
  auto counted = engine::Callback::Make([self](const engine::Value&) {
    if (auto* me = self.get()) me->FinishCount();
  });
  To(engine::Value(self), n * kCountSecondsPerCandy,
     Tweening::OptionList{{"scoreProgress", 1.0f},
                          {"ease", engine::Value::Box(Easing::Linear::ease())},
                          {"delay", n + ZoomInDuration},
                          {"onUpdate", count},
                          {"onComplete", counted}});
}

void EndLevelTriggerController::CountUp() {
  const double eased = 1 - std::pow(1 - static_cast<double>(scoreProgress), 3);
  const int shown = static_cast<int>(std::floor(eased * score));
  if (engine::TextMesh* text = scoreTextMesh.get()) {
    text->SetText(std::to_string(shown));
    text->Commit();
  }
  if (last < shown) engine::AudioPlayer::Get().Play(kScoreSound);
  last = shown;
}

void EndLevelTriggerController::FinishCount() {
  CountUp();
  if (GameContext::SugarMeterEnabled) {
    engine::Ref<EndLevelTriggerController> self = engine::RefTo(*this);
    const int reward = newScore.SugarReward;
    DelayedCall(kReplayDelay, [self, reward](const engine::Value&) {
      if (auto* me = self.get())
        if (ISugarMeter* meter = me->sugarMeter.get()) meter->ReplayAddSugar(reward);
    });
    if (engine::Transform* meter = sugarMeterObject.get()) {
      const engine::Value target(engine::RefTo(*meter));
      To(target, kMeterSlide,
         Tweening::OptionList{{"localPosition", kMeterIn}, {"ease", engine::Value::Box(Easing::Sine::easeIn())}});
      DelayedCall(kMeterStay, [self](const engine::Value&) {
        EndLevelTriggerController* me = self.get();
        engine::Transform* m = me ? me->sugarMeterObject.get() : nullptr;
        if (!m) return;
        me->To(engine::Value(engine::RefTo(*m)), kMeterSlide,
               Tweening::OptionList{{"localPosition", kMeterOut},
                                    {"ease", engine::Value::Box(Easing::Sine::easeIn())}});
      });
    }
  }
  if (newScore.Best)
    if (engine::Transform* record = PanelChild("NewRecord")) record->gameObject().SetActive(true);
  ScoreShown.Invoke();
}

// --- the panel's trophies ------------------------------------------------------------

void EndLevelTriggerController::CreateTrophies() {
  trophies.clear();
  GameMenuController* menu = gameMenuController.get();
  if (!menu) return;
  for (const auto& ref : menu->Trophies()) {
    TrophyController* barTrophy = ref.get();
    CandyController* candy = barTrophy ? barTrophy->Candy.get() : nullptr;
    if (!candy) continue;  // gone with its crate: its place stays empty
    if (TrophyController* made = CreateTrophy(*candy)) trophies.push_back(engine::RefTo(*made));
  }
  PositionTrophies();
}

TrophyController* EndLevelTriggerController::CreateTrophy(CandyController& candy) {
  engine::GameObject* templ = trophyPrefab.get();
  engine::Transform* area = trophiesPanel.get();
  if (!templ || !area) return nullptr;
  engine::GameObject* made = engine::Instantiate(*templ, area).get();
  TrophyController* trophy = made ? made->GetComponent<TrophyController>() : nullptr;
  if (!trophy) {
    engine::Destroy(made);
    return nullptr;
  }
  if (engine::Transform* start = trophiesPanelStart.get()) made->transform().SetLocalPosition(start->localPosition());
  trophy->SetCandy(candy);
  return trophy;
}

void EndLevelTriggerController::PositionTrophies() {
  // The slots share the line as the bar's do: one step per candy of the
  // level, gone ones included, by candy id.
  GameMenuController* menu = gameMenuController.get();
  const int n = menu ? static_cast<int>(menu->Trophies().size()) : static_cast<int>(trophies.size());
  const engine::Vector3 a = trophiesPanelStart ? trophiesPanelStart->localPosition() : engine::Vector3();
  const engine::Vector3 b = trophiesPanelEnd ? trophiesPanelEnd->localPosition() : engine::Vector3();
  for (const auto& ref : trophies) {
    TrophyController* trophy = ref.get();
    CandyController* candy = trophy ? trophy->Candy.get() : nullptr;
    if (!candy) continue;
    trophy->transform().SetLocalPosition(GetPositionBetween(a, b, n + 1, candy->CandyId + 1) +
                                         engine::Vector3(0, kTrophyLift, 0));
  }
}

void EndLevelTriggerController::AnimateTrophies() {
  // The candies scored are the ones that fly in, in order of their ids.
  std::vector<TrophyController*> flying;
  for (const auto& ref : trophies) {
    TrophyController* trophy = ref.get();
    CandyController* candy = trophy ? trophy->Candy.get() : nullptr;
    if (!candy) continue;
    const bool scored = std::any_of(scoredCandies.begin(), scoredCandies.end(),
                                    [candy](const engine::Ref<CandyController>& c) { return c.get() == candy; });
    if (scored) flying.push_back(trophy);
  }
  std::stable_sort(flying.begin(), flying.end(), [](TrophyController* a, TrophyController* b) {
    return a->Candy->CandyId < b->Candy->CandyId;
  });
  float delay = 0;
  for (TrophyController* trophy : flying) delay = trophy->Animate(kFlyInHold, delay) - kFlyInOverlap;
}

void EndLevelTriggerController::ShowEpicAnimation(int forWorld) {
  std::string folder = fmt::format(fmt::runtime(kAnimationsFolder), forWorld);
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  const std::vector<engine::Ref<engine::GameObject>> animations = engine::io::Resources::LoadAll(folder);
  if (animations.empty()) {
    engine::log::Warning("EndLevelTriggerController '{}': no celebration in \"{}\"", gameObject().Path(), folder);
    return;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(animations.size()));
  engine::GameObject* templ = animations[static_cast<std::size_t>(pick)].get();
  engine::Transform* container = animContainer.get();
  if (!templ || !container) return;
  if (engine::GameObject* made = engine::Instantiate(*templ, container).get()) {
    made->transform().SetLocalScale({1, 1, 1});
    made->transform().SetLocalPosition(kAnimationPosition);
  }
}

// --- the buttons ---------------------------------------------------------------------

void EndLevelTriggerController::OnContinueButtonClick() {
  auto& levels = Managers::Get<LevelManager>();
  const std::optional<std::string> next = levels.GetNextLevelName();
  if (!ShouldGoBackToMenu && next && Managers::Get<SaveManager>().IsOpen(*next)) {
    levels.LoadNextLevel();
    return;
  }
  Managers::Get<AnalyticsManager>().NotifyReturnToMainMenu(kAnalyticsSource);
  levels.LoadLevelSelector();
}

void EndLevelTriggerController::OnRestartButtonClick() {
  Managers::Get<AnalyticsManager>().NotifyLevelReloaded(kAnalyticsSource);
  Managers::Get<LevelManager>().ReloadLevel();
}

void EndLevelTriggerController::OnBackButtonClick() {
  Managers::Get<AnalyticsManager>().NotifyReturnToMainMenu(kAnalyticsSource);
  Managers::Get<LevelManager>().LoadLevelSelector();
}
