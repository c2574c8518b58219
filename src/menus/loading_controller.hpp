#pragma once
// Puts the black fade overlay ("HUD/PretoFade") under the HUD camera when
// the scene starts. Nothing fades it: FadeIn and FadeOut are kept for the
// scenes and animations that call them, and do nothing.

#include "engine/core/ref.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LoadingController : public Assets::Scripts::Core::TuxaDruvQubBehaviour {
 public:
  static constexpr const char* kOverlayResource = "HUD/PretoFade";

  float FadeTime = 1;
  engine::Ref<engine::Transform> cameraHUD;

  void OnStarted() override;
  void FadeIn() {}
  void FadeOut() {}

  engine::Ref<engine::GameObject> Overlay() const { return overlay_; }

 private:
  engine::Ref<engine::GameObject> overlay_;
};
