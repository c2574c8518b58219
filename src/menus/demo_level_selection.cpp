/*
 * Turns the children of one world's grid into level cards: the name gives the scene, the scene is
 * registered if the build has it, and its saved score decides the look and the click handler.
 * Setup may run again whenever the save data changes, and its result tells whether the whole grid
 * is locked. A click on a locked card leads to the unlock popup; one on an open card shows the
 * loading screen and hands the scene to the level manager.
 */
#include "menus/demo_level_selection.hpp"

#include <charconv>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/scene_parts.hpp"
#include "menus/sugar_meter_controller.hpp"

namespace {

using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;

}  // namespace

void DemoLevelSelection::OnStarted() { FindLoading(); }

void DemoLevelSelection::OnDestroyed() { clicks_.Clear(); }

// Leaves `loading` empty when the buttons camera or the screen is missing; OnButtonClick then
// searches once more.
void DemoLevelSelection::FindLoading() {
  engine::GameObject* buttons = menus::FindObject(gameObject().scene(), CameraMenuController::kButtonsCameraName);
  engine::GameObject* screen =
      menus::FindChild(buttons ? &buttons->transform() : nullptr, std::string("LowerRight/") + kLoadingName);
  loading = screen ? engine::RefTo(screen->transform()) : nullptr;
}

// "2:labFase01" gives index 2 and scene "labFase01". Names such as ":a", "2:" and "2x:a" are
// refused: the number must fill everything before the colon and the scene may not be empty. `out`
// is written only on success.
bool DemoLevelSelection::ParseCardName(const std::string& name, CardName& out) {
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= name.size()) return false;
  int index = -1;
  const char* end = name.data() + colon;
  auto [at, error] = std::from_chars(name.data(), end, index);
  if (error != std::errc() || at != end) return false;
  out.buildIndex = index;
  out.scene = name.substr(colon + 1);
  return true;
}

bool DemoLevelSelection::Setup() {
  bool result = true;
  // Set up again from scratch: every card keeps exactly one binding.
  clicks_.Clear();
  SaveManager& save = Managers::Get<SaveManager>();
  LevelManager& levels = Managers::Get<LevelManager>();
  const engine::Runtime& runtime = engine::Runtime::Instance();
  engine::Ref<DemoLevelSelection> self = engine::RefTo(*this);

  for (engine::Transform* card : transform().children()) {
    auto* item = card->gameObject().GetComponent<engine::ui::UIItem>();
    if (!item) continue;

    CardName name;
    const bool named = ParseCardName(card->gameObject().name(), name);
    // Only a level the build holds can be registered and opened.
    const int builtAt = named ? runtime.BuildIndexOf(name.scene) : -1;
    if (!named) {
      engine::log::Error("DemoLevelSelection '{}': the card '{}' is not named \"<build index>:<scene>\"",
                         gameObject().Path(), card->gameObject().name());
    } else if (builtAt >= 0) {
      if (builtAt != name.buildIndex)
        engine::log::Warning("DemoLevelSelection '{}': the card '{}' says build index {}; the build has {} at {}",
                             gameObject().Path(), card->gameObject().name(), name.buildIndex, name.scene, builtAt);
      // The build's own index is registered, even where the card's name claims another.
      levels.RegisterLevel(builtAt, name.scene);
    }

    // A builtAt of -1 covers both a badly named card and a scene outside the build. Neither is
    // looked up in the save, so both come out locked.
    const auto info = builtAt >= 0 ? save.GetScore(name.scene) : std::nullopt;
    const bool locked = !info || !info->IsOpen;
    const bool played = info && info->BestScore > 0;

    engine::Transform* lock = card->Find("Lock");
    // Shown on each card first and hidden again in the open branch, so a repeated Setup also
    // corrects cards whose state has changed.
    if (lock) lock->gameObject().SetActive(true);
    engine::Transform* number = card->Find("Numero");
    engine::TextMesh* text = number ? number->gameObject().GetComponent<engine::TextMesh>() : nullptr;
    // `first` guards against a later Setup reading colours that this loop has already replaced. A
    // card without number text leaves it set for the next card.
    if (first && text) {
      // Taken once, from the first card of the first set-up, before any
      // card is recoloured.
      TextUpColor = text->color();
      TextDownColor = text->color2();
      first = false;
    }

    // The handlers keep handles to the grid and the card, and do nothing if either is gone when
    // the click comes.
    engine::Ref<engine::ui::UIItem> clicked = engine::RefTo(*item);
    if (locked) {
      UpdateTrophies(card->Find("Coletaveis"), 0);
      // A card outside the build gets no handler, so tapping it does not offer an unlock.
      if (builtAt >= 0)
        clicks_.Bind(item, [self, clicked] {
          DemoLevelSelection* me = self.get();
          if (me && clicked) me->OnLockedClick(*clicked);
        });
    } else {
      UpdateTrophies(card->Find("Coletaveis"), info->CollectibleMask);
      if (text) {
        text->SetColor(TextUpColor);
        text->SetColor2(TextDownColor);
      }
      if (lock) lock->gameObject().SetActive(false);
      clicks_.Bind(item, [self, clicked] {
        DemoLevelSelection* me = self.get();
        if (me && clicked) me->OnButtonClick(*clicked);
      });
      // One open card is enough. A grid with no cards at all keeps the initial true and counts as
      // locked.
      result = false;
    }
    // Runs after the open branch on purpose: a card that is open but has no points first gets the
    // stored colours, then these.
    if (!played && text) {
      text->SetColor(kUnplayedUp.WithAlpha(TextDownColor.a));
      text->SetColor2(kUnplayedDown.WithAlpha(TextDownColor.a));
    }
  }
  return result;
}

// A mask of 5 has bits 0 and 2 set, so trophies "0" and "2" turn white and "1" turns clear.
// Missing trophies are skipped.
void DemoLevelSelection::UpdateTrophies(engine::Transform* container, int mask) {
  if (!container) return;
  for (int i = 0; i < 3; ++i) {
    engine::Transform* trophy = container->Find(std::to_string(i));
    engine::Sprite* sprite = trophy ? trophy->gameObject().GetComponent<engine::Sprite>() : nullptr;
    if (sprite) sprite->SetColor((mask & (1 << i)) != 0 ? engine::Color::white() : engine::Color::clear());
  }
}

// The popup is the same whichever locked card was tapped, so the item is not used.
void DemoLevelSelection::OnLockedClick(engine::ui::UIItem& item) {
  (void)item;
  if (SugarMeterController* meter = sugarMeterController.get()) meter->OpenUnlockLevelPopup();
}

void DemoLevelSelection::OnButtonClick(engine::ui::UIItem& item) {
  // A second tap while the scene is changing would announce the load twice.
  if (engine::Runtime::Instance().HasPendingLoad()) return;
  CardName name;
  if (!ParseCardName(item.gameObject().name(), name)) return;
  if (!loading) FindLoading();
  // The screen goes up before the load is requested, so it is already active when the level
  // manager takes over.
  if (engine::Transform* screen = loading.get()) screen->gameObject().SetActive(true);
  Managers::Get<LevelManager>().LoadLevel(name.scene);
}
