#pragma once
// A level candy: the collectible whose bit CandyId sets in the level's
// candy mask. Any character touching its trigger collider collects it: the
// sound "Coletavel", its sparkles, the glow and bob stop, the picture fades
// out over kFadeSeconds, and the "candy_collected" report goes out at once.
// WasConsumed is true from the touch; State becomes 1 when the fade ends.
//
// Children: "particula" (the sparkles' particle system) and "Luz" (the glow,
// a sprite with a ColorPulser); the candy's own object carries its sprite,
// a trigger BoxCollider and a TransformPulser (the bob).
//
// A candy inside an intact crate is held (SetHeld): it cannot be collected
// and does not bob until the crate lets it out, whatever a checkpoint
// restore of the candy says.
//
// At its start the candy registers with the pause menu (ICandyRegistry
// through ControllerManager.GameMenu); a level without one just has no
// trophies for it.

#include <cstdint>

#include "engine/core/ref.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/model/candies.hpp"

namespace engine {
class BoxCollider;
class Collider;
class ParticleSystem;
class Sprite;
}  // namespace engine

class ColorPulser;
class TransformPulser;
class ICandyRegistry;

class CandyController : public Assets::Scripts::Core::TrackableBehaviour {
 public:
  using Candies = Assets::Scripts::Model::Candies;

  static constexpr float kFadeSeconds = 0.3f;
  static constexpr const char* kCollectSound = "Coletavel";

  // --- state and level data --------------------------------------------------------
  bool WasConsumed = false;
  std::int32_t CandyId = 0;
  Candies CandyType = Candies::Lollypop;

  // --- run time ----------------------------------------------------------------------
  engine::Ref<ICandyRegistry> gameMenu;
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Sprite> lightSprite;
  engine::Ref<ColorPulser> colorPulser;
  engine::Ref<TransformPulser> transformPulser;
  float initialLightAlpha = 1;
  float initialAlpha = 1;
  // The collect fade, 1 to 0.
  float progress = 1;
  bool cpConsumed = false;

  // Its own sprite (the trophies copy its picture).
  engine::Sprite* Sprite() const;
  // Shows the picture named after CandyType ("Lollypop", "GummyBear" ...).
  void SetSprite();

  // Held inside an intact crate: not collectable, no bob. Let out: both
  // back unless the candy has been collected.
  void SetHeld(bool held);
  bool IsHeld() const { return held_; }
  // Can a character collect it now?
  bool IsCollectable() const;

  // --- engine calls ------------------------------------------------------------------
  void OnStarted() override;
  void OnZoneEnter(engine::Collider& other) override;

  void SaveState() override;
  void LoadState() override;

 private:
  engine::BoxCollider* Collider() const;
  // Collider and bob follow held and consumed; the glow follows consumed.
  void ApplyCollectable();
  void Collect(const engine::GameObject& by);
  void OnFade();

  bool held_ = false;
};
