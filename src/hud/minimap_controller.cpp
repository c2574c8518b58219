/*
 * Draws the level's sections as a strip between two marks and keeps the camera frame and character
 * icons moving along it. OnStarted finds the scale from world x to HUD x and builds the pieces
 * once from templates; OnFrame then only moves, resizes and toggles them. Both place pieces
 * through the same start, offsetX and ratio, so these have to be set before anything is
 * positioned. Mouse input on the strip is passed on to the game menu as a drag.
 */
#include "hud/minimap_controller.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "characters/camera/camera_controller.hpp"
#include "characters/camera/section.hpp"
#include "characters/camera/sections_controller.hpp"
#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_animator.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "hud/game_menu_controller.hpp"

namespace {

using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;

engine::Sprite* SpriteOf(engine::GameObject& o) { return o.GetComponentInChildren<engine::Sprite>(true); }

// Changes the width alone and writes the sprite's present height back.
void SetWidth(engine::GameObject& piece, float width) {
  if (engine::Sprite* s = SpriteOf(piece)) s->SetDimensions({width, s->dimensions().y});
}

}  // namespace

// The copy becomes a child of the minimap, so its local position is in the same space as the Start
// and Finish marks. Callers must handle null, which is returned for a missing template.
engine::GameObject* MinimapController::Make(const engine::Ref<engine::GameObject>& templ, const std::string& name) {
  engine::GameObject* original = templ.get();
  if (!original) return nullptr;
  engine::GameObject* piece = engine::Instantiate(*original, &transform()).get();
  if (piece) piece->SetName(name);
  return piece;
}

void MinimapController::OnStarted() {
  frameTemplate = engine::io::Resources::Load(kFrameResource);
  pathTemplate = engine::io::Resources::Load(kPathResource);
  characterTemplate = engine::io::Resources::Load(kCharacterResource);
  cameraFrameTemplate = engine::io::Resources::Load(kCameraFrameResource);
  auto& controllers = Managers::Get<ControllerManager>();
  charactersController = engine::RefTo(controllers.Characters());
  sectionsController = engine::RefTo(controllers.Sections());
  cameraController = engine::RefTo(controllers.Camera());
  gameMenuController = engine::RefTo(controllers.GameMenu());
  if (CameraController* camera = cameraController.get()) hudCamera = engine::RefTo(camera->HudCamera());

  engine::Transform* startMark = transform().Find("Start");
  engine::Transform* finishMark = transform().Find("Finish");
  if (!startMark || !finishMark)
    engine::log::Error("MinimapController '{}': no \"Start\" or \"Finish\" mark", gameObject().Path());
  start = startMark ? startMark->localPosition() : engine::Vector3();
  finish = finishMark ? finishMark->localPosition() : engine::Vector3();
  engine::Sprite* frameSprite = frameTemplate ? SpriteOf(*frameTemplate.get()) : nullptr;
  // The strip is as long as the distance between the marks and as high as the frame template's
  // sprite; without that sprite the height is 0.
  dimensions = {finish.x - start.x, frameSprite ? frameSprite->dimensions().y : 0.0f};

  sections.clear();
  std::vector<Section*> ordered;
  if (SectionsController* sc = sectionsController.get()) ordered = sc->Sections();
  // Sorting by left edge makes neighbours in the list neighbours on the strip, which the
  // connecting paths depend on. Sections with equal edges keep the controller's order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Section* a, const Section* b) { return a->Boundaries().x < b->Boundaries().x; });
  for (Section* s : ordered) sections.push_back(engine::RefTo(*s));
  if (ordered.empty()) {
    engine::log::Error("MinimapController '{}': the level has no sections to draw", gameObject().Path());
    // Stops before any piece is made. OnFrame tests for the same empty list, so it never uses the
    // unset scale.
    return;
  }

  offsetX = ordered.front()->Boundaries().xMin();
  // The strip ends at the rightmost edge of any section: a wide section
  // that starts left of the last one can reach further right.
  float right = offsetX;
  for (const Section* s : ordered) right = std::max(right, s->Boundaries().xMax());
  const float span = right - offsetX;
  if (span <= 0)
    engine::log::Warning("MinimapController '{}': the sections span no width; everything is drawn at the start",
                         gameObject().Path());
  // ratio.x is HUD units per world unit, while ratio.y holds the plain strip height. A 300 unit
  // strip over sections from -10 to 140 gives 300 / 150 = 2. A zero span gives 0, which avoids the
  // division and puts every x at the start.
  ratio = {span > 0 ? dimensions.x / span : 0.0f, dimensions.y};
  frameY = dimensions.y;

  const Section* previous = nullptr;
  for (const Section* s : ordered) {
    const engine::Rect& r = s->Boundaries();
    if (previous) {
      const engine::Rect& p = previous->Boundaries();
      // A path covers the gap from the right edge of the previous section to the left edge of this
      // one. Its z of -1 also selects the wider sizing in PositionMinimapElement.
      if (engine::GameObject* path = Make(pathTemplate, fmt::format("Path ({}-{})", previous->id, s->id)))
        PositionMinimapElement(*path, p.xMax() - offsetX, r.xMin() - p.xMax(), -1, 0);
    }
    if (engine::GameObject* frame = Make(frameTemplate, fmt::format("Frame ({})", s->id)))
      PositionMinimapElement(*frame, r.xMin() - offsetX, r.width, 0, 0);
    previous = s;
  }

  // Icons are indexed by character weight, so index 0 stays unused and OnFrame can look one up
  // directly.
  for (std::size_t i = 1; i < kIcons; ++i) {
    engine::GameObject* icon = Make(characterTemplate, fmt::format("Character ({})", i));
    minimapCharacters[i] = engine::RefTo(icon);
    if (!icon) continue;
    if (auto* animator = icon->GetComponentInChildren<engine::SpriteAnimator>(true)) {
      // Playing from frame i and stopping at once holds the icon on the clip's picture for that
      // weight.
      animator->PlayFromFrame(kCharactersClip, static_cast<int>(i));
      animator->Stop();
    }
    // Hidden until OnFrame finds a matching character that may be shown.
    icon->SetActive(false);
  }
  if (engine::GameObject* view = Make(cameraFrameTemplate, "Camera Frame")) {
    CameraFrame = engine::RefTo(*view);
    view->transform().SetLocalPosition({start.x, start.y - 15, -10});
    const float width = cameraController ? cameraController->GetCamBoundaries().width : 0.0f;
    SetWidth(*view, width * ratio.x);
  }
}

// Runs each frame, and does nothing without a camera, a sections controller and at least one
// section.
void MinimapController::OnFrame() {
  CameraController* camera = cameraController.get();
  SectionsController* sc = sectionsController.get();
  if (!camera || !sc || sections.empty()) return;
  const engine::Rect area = sc->Boundaries();
  const engine::Rect view = camera->GetCamBoundaries();
  if (engine::GameObject* frame = CameraFrame.get())
    PositionMinimapElement(*frame, view.center().x - offsetX, view.width, -10, -15);

  CharactersController* characters = charactersController.get();
  if (!characters) return;
  const std::vector<Character*> all = characters->Characters();  // in weight order
  int visible = 0;
  for (Character* c : all)
    if (c && c->IsActive() && !c->IsLocked()) ++visible;
  // The strip's height is shared among the active, unlocked characters. With height 60 and three
  // of them the step is 20, and the icons sit at 10, 30 and 50, the middle of each band.
  const float step = visible > 0 ? frameY / static_cast<float>(visible) : 0.0f;
  int placed = 0;
  for (Character* c : all) {
    if (!c) continue;
    const auto index = static_cast<std::size_t>(c->Weight());
    engine::GameObject* icon = index < kIcons ? minimapCharacters[index].get() : nullptr;
    if (!icon) continue;
    const float x = c->X();
    // A character outside the sections' bounds is hidden but was still counted above, so the band
    // height does not change when it leaves; the icons after it move down one band.
    const bool shown = c->IsActive() && !c->IsLocked() && x >= area.xMin() && x <= area.xMax();
    icon->SetActive(shown);
    if (!shown) continue;
    PositionMinimapCharacter(*icon, x - offsetX, step * (static_cast<float>(placed) + 0.5f));
    ++placed;
  }
}

// x and width are in world units, with x measured from offsetX. A z of 0 marks a section frame,
// drawn 4 units narrower; any other z shifts the piece 5 units left and widens it by 6. At ratio
// 2, a section 40 wide becomes 76 and a gap of 5 becomes 16.
void MinimapController::PositionMinimapElement(engine::GameObject& piece, float x, float width, float z,
                                               float yOffset) const {
  if (z != 0) {
    piece.transform().SetLocalPosition({start.x + ratio.x * x - 5, start.y + yOffset, start.z + z});
    SetWidth(piece, ratio.x * width + 6);
  } else {
    piece.transform().SetLocalPosition({start.x + ratio.x * x, start.y + yOffset, start.z});
    SetWidth(piece, ratio.x * width - 4);
  }
}

// Here x is in world units but y is already in HUD units, so only x is scaled. The z of -2 lies
// between the paths at -1 and the camera frame at -10.
void MinimapController::PositionMinimapCharacter(engine::GameObject& icon, float x, float y) const {
  icon.transform().SetLocalPosition({start.x + ratio.x * x, start.y + y, start.z - 2});
}

// --- the pull-down gesture ------------------------------------------------------------

void MinimapController::HandleMouseDown(engine::Vector3) {
  if (GameMenuController* menu = gameMenuController.get()) menu->BeginDrag();
}

void MinimapController::HandleMouseDrag(engine::Vector3 delta) {
  GameMenuController* menu = gameMenuController.get();
  if (!menu) return;
  // Screen pixels (y up, as the bar's y) to HUD units.
  const engine::Camera* camera = hudCamera.get();
  // If 1536 HUD units cover 768 pixels the scale is 2, and a drag of 10 pixels moves the menu by
  // 20. Without a camera, or with a target height of 0, the scale is 1 and pixels pass through
  // unchanged.
  const float scale = camera && camera->TargetResolution().y != 0
                          ? camera->ScaledResolution().y / camera->TargetResolution().y
                          : 1.0f;
  menu->Drag(delta.y * scale);
}

void MinimapController::HandleMouseUp(engine::Vector3) {
  if (GameMenuController* menu = gameMenuController.get()) menu->EndDrag();
}
