// The switches' effects: a floor button's pointers pulse while it is
// pressed; a pressure switch's lights pulse and its lamp flashes while it is
// held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/color_pulser.hpp"
#include "effects/random_flash.hpp"
#include "effects/transform_pulser.hpp"
#include "mechanisms/switches/button_controller.hpp"
#include "mechanisms/switches/position_switch_controller.hpp"
#include "switch_scene.hpp"

namespace mechanisms_test {
namespace {

// Presses and releases switches through Interact(true) and Interact(false) and checks that the
// effects attached to them start and stop with the state. The effect components are added before
// the first frame, because the switch has collected them by the end of it. After each Interact the
// tests wait kQuickFrames plus two frames before they look at the effects.
class SwitchEffectsTest : public SwitchSceneTest {};

TEST_F(SwitchEffectsTest, AButtonsPointersPulseOnlyWhilePressed) {
  auto& s = MakeSwitch<ButtonController>(
      "Button", {"Fundo", "Fundo/Indicador", "Fundo/Indicado", "Fundo/LuzVermelha", "Fundo/LuzVermelha/LuzSprite",
                 "Fundo/LuzVerde", "Fundo/LuzVerde/LuzSprite", "Base", "Base/BotaoBase",
                 "Base/BotaoBase/InteractPosition"});
  std::vector<TransformPulser*> pulsers;
  for (const char* name : {"Fundo/Indicador", "Fundo/Indicado"}) {
    auto& p = s.transform().Find(name)->gameObject().AddComponent<TransformPulser>();
    // Position and speed are set on y alone, so a pulse shows up as a vertical shift of the
    // pointer.
    p.PulsePosition = {0, 10, 0};
    p.PositionSpeed = {0, 1, 0};
    pulsers.push_back(&p);
  }
  Frames(1);
  ASSERT_EQ(s.pointerPulsers.size(), 2u);
  for (auto* p : pulsers) EXPECT_FALSE(p->IsActive) << "a released button shows still pointers";
  // Taken while the button is released; it serves twice, as the place the pointers must keep for
  // 20 frames and as the one they must have left once pressed.
  const engine::Vector3 rest = pulsers[0]->transform().localPosition();
  Frames(20);
  EXPECT_EQ(pulsers[0]->transform().localPosition(), rest);

  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  for (auto* p : pulsers) EXPECT_TRUE(p->IsActive);
  Frames(10);
  EXPECT_NE(pulsers[0]->transform().localPosition(), rest) << "the pointers move while pressed";

  s.Interact(engine::Value(false));
  Frames(kQuickFrames + 2);
  for (auto* p : pulsers) EXPECT_FALSE(p->IsActive);
}

TEST_F(SwitchEffectsTest, APressureSwitchsLightsPulseAndItsLampFlashesWhileHeld) {
  auto& s = MakeSwitch<PositionSwitchController>(
      "Pressure", {"BaseSprite", "BaseSprite/InteractPosition", "BaseSprite/Luz1", "BaseSprite/Luz2",
                   "BaseSprite/FundoLuz1"});
  // The flash sits on the switch's own object, whereas the pulsers sit on its light children.
  auto& flash = s.gameObject().AddComponent<RandomFlash>();
  std::vector<ColorPulser*> pulsers;
  for (const char* name : {"BaseSprite/Luz1", "BaseSprite/Luz2"})
    pulsers.push_back(&s.transform().Find(name)->gameObject().AddComponent<ColorPulser>());
  Frames(1);
  // Two pulsers for three light-like children: "FundoLuz1" was given none, so it adds no entry to
  // the list.
  ASSERT_EQ(s.lightPulsers.size(), 2u);
  ASSERT_EQ(s.flash.get(), &flash);
  EXPECT_FALSE(flash.IsActive);
  for (auto* p : pulsers) EXPECT_FALSE(p->IsActive);

  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  EXPECT_TRUE(flash.IsActive);
  for (auto* p : pulsers) EXPECT_TRUE(p->IsActive);
  // The light's object has to be switched on as well, since a pulser on an inactive object would
  // show nothing.
  EXPECT_TRUE(s.lights[0]->gameObject().activeSelf());

  s.Interact(engine::Value(false));
  Frames(kQuickFrames + 2);
  EXPECT_FALSE(flash.IsActive);
  for (auto* p : pulsers) EXPECT_FALSE(p->IsActive);
}

TEST_F(SwitchEffectsTest, APressureSwitchWithoutEffectsStillWorks) {
  RecordingCommand& door = Receiver("Door");
  // No RandomFlash and no ColorPulser is added, so the flash reference stays empty and the pulser
  // list has no entries; pressing must cope with both.
  auto& s = MakeSwitch<PositionSwitchController>("Pressure", {"BaseSprite", "BaseSprite/Luz1"});
  s.Target = T(door);
  Frames(1);
  EXPECT_FALSE(s.flash);
  EXPECT_TRUE(s.lightPulsers.empty());
  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  // One press delivers one command, even with no effects to drive.
  EXPECT_EQ(door.received.size(), 1u);
}

}  // namespace
}  // namespace mechanisms_test
