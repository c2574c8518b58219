#pragma once
// The strip map of the level on the HUD ("Minimap"): one frame per camera
// section laid out left to right, connectors between neighbours, a frame
// for what the camera sees and one icon per visible character at its
// horizontal position. The children "Start" and "Finish" mark the strip's
// ends; the pieces are made from the templates "Minimap/Frame",
// "Minimap/Path", "Minimap/Character" and "Minimap/CameraFrame" when the
// minimap starts and live with it.
//
// It is also the HUD part that takes presses (the input controller hands
// it those that begin on its collider): dragging it pulls the pause bar
// down or pushes it up.
//
// A world x maps to start x + ratio.x x (x - offsetX), where offsetX is the
// left edge of the leftmost section and ratio.x spreads the span up to the
// rightmost section edge over the strip.

#include <array>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_input_handler.hpp"

class CameraController;
class CharactersController;
class GameMenuController;
class Section;
class SectionsController;

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class MinimapController : public engine::Behaviour, public Assets::Scripts::Core::IInputHandler {
 public:
  static constexpr const char* kFrameResource = "Minimap/Frame";
  static constexpr const char* kPathResource = "Minimap/Path";
  static constexpr const char* kCharacterResource = "Minimap/Character";
  static constexpr const char* kCameraFrameResource = "Minimap/CameraFrame";
  static constexpr const char* kCharactersClip = "Minimap Characters";
  static constexpr std::size_t kIcons = 9;  // index = character weight, 1 to 8

  // --- run time ----------------------------------------------------------------
  engine::Ref<engine::GameObject> frameTemplate, pathTemplate, characterTemplate, cameraFrameTemplate;
  engine::Vector3 start{}, finish{};
  engine::Vector2 dimensions{};
  std::vector<engine::Ref<Section>> sections;
  std::array<engine::Ref<engine::GameObject>, kIcons> minimapCharacters;
  engine::Ref<engine::GameObject> CameraFrame;
  engine::Vector2 ratio{};
  engine::Ref<CharactersController> charactersController;
  engine::Ref<SectionsController> sectionsController;
  engine::Ref<CameraController> cameraController;
  engine::Ref<GameMenuController> gameMenuController;
  engine::Ref<engine::Camera> hudCamera;
  float offsetX = 0;
  float frameY = 0;

  void OnStarted() override;
  void OnFrame() override;

  // --- presses that began on the minimap ---------------------------------------------
  void HandleMouseDown(engine::Vector3 position) override;
  void HandleMouseDrag(engine::Vector3 delta) override;
  void HandleMouseUp(engine::Vector3 position) override;

  // A strip piece at a world-relative x with a world width (its sliced
  // width follows); z not 0 puts it that far in front and widens it over
  // its neighbours' edges.
  void PositionMinimapElement(engine::GameObject& piece, float x, float width, float z, float yOffset) const;
  void PositionMinimapCharacter(engine::GameObject& icon, float x, float y) const;

 private:
  engine::GameObject* Make(const engine::Ref<engine::GameObject>& templ, const std::string& name);
};
