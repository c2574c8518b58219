#pragma once
// A cage holding one prisoner (as a rule a character) pinned at its child
// "LockPosition" until a command opens it. Any command, null or a package,
// toggles the cage; a package's "@onComplete" is answered at once, the cage
// moving instantly.
//
// A locked character cannot be selected by a tap, shows no skill buttons
// and joins no pair action (the characters controller reads
// Character.IsLocked). Opening the cage releases the prisoner once: gravity
// back, the lock lifted, its own release (Druv jumps out), at its depth; the
// cage is empty from then on, and its State follows every move all the
// same. A checkpoint taken while the prisoner was held locks it up again
// at the restore.

#include <cstdint>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class JailController : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  enum class JailState : std::int32_t { Closed = 0, Opened = 1 };

  static constexpr const char* kClosedSprite = "Lab_GaiolaFechada";
  static constexpr const char* kOpenedSprite = "Lab_GaiolaAberta";
  static constexpr const char* kLockPositionName = "LockPosition";

  // --- level data --------------------------------------------------------------
  // The prisoner; none once released.
  engine::Ref<engine::GameObject> Target;
  // Kept for the level data; the cage's pictures are fixed (kClosedSprite,
  // kOpenedSprite).
  std::string JailOpenedSpriteName, JailClosedSpriteName;
  JailState StartingState = JailState::Closed;

  // --- run time ------------------------------------------------------------------
  int jailOpenedSpriteId = -1, jailClosedSpriteId = -1;
  // World positions: where the prisoner is held, and where it stood at start.
  engine::Vector3 lockPosition{};
  engine::Vector3 targetInitialPosition{};
  JailState currentState = JailState::Closed;
  engine::Ref<engine::Sprite> sprite;
  JailState cpState = JailState::Closed;
  engine::Vector3 cpTargetPosition{};
  engine::Ref<engine::GameObject> cpTarget;

  void OnStarted() override;
  void OnFrame() override;

  // Toggles the cage; no key is read but "@onComplete", answered at once.
  void Execute(const engine::ValueMapPtr& state) override;
  void GoTo(JailState state);
  void GoToNext();

  void SaveState() override;
  void LoadState() override;

 private:
  void ShowCage(JailState state);
  void Release(engine::GameObject& prisoner);
  void Lock(engine::GameObject& prisoner);
};
