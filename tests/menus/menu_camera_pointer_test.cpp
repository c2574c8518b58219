// The menu camera's pointer: a quick tap replayed after the lift, a held
// press that follows the finger, a drag that moves the camera target and
// clicks nothing, and the presses the menu leaves alone.

#include <vector>

#include "menu_camera_scene.hpp"

namespace menus_test {
namespace {

// What one item saw, in order.
struct ItemLog {
  std::vector<std::string> events;
  std::vector<engine::EventToken> tokens;
  // Turns null when the item is destroyed, which lets a log outlive the scene it watched.
  engine::Ref<engine::ui::UIItem> item;

  // The handlers capture this, so a log has to stay where it was built and must not be copied or
  // moved. The tokens are stored in the order down, up, click, release, and the destructor picks
  // them by that index.
  explicit ItemLog(engine::ui::UIItem& i) : item(engine::RefTo(i)) {
    tokens.push_back(i.OnDown.Subscribe([this] { events.push_back("down"); }));
    tokens.push_back(i.OnUp.Subscribe([this] { events.push_back("up"); }));
    tokens.push_back(i.OnClick.Subscribe([this] { events.push_back("click"); }));
    tokens.push_back(i.OnRelease.Subscribe([this] { events.push_back("release"); }));
  }
  // Unsubscribes so that the item can't call into a dead log; an item that is already gone needs
  // nothing.
  ~ItemLog() {
    if (engine::ui::UIItem* i = item.get()) {
      i->OnDown.Unsubscribe(tokens[0]);
      i->OnUp.Unsubscribe(tokens[1]);
      i->OnClick.Unsubscribe(tokens[2]);
      i->OnRelease.Unsubscribe(tokens[3]);
    }
  }
  // Puts one space between events, so a down and an up give "down up", and a log without events
  // gives an empty string.
  std::string Joined() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
  }
};

class MenuPointerTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
  }
  static engine::ui::UIItem& Play() { return Get<engine::ui::UIItem>("SpritesMoveis/Inicio/BotaoPlay"); }
};

TEST_F(MenuPointerTest, AQuickTapReachesItsItemAsAWholePressAfterTheLift) {
  ItemLog play(Play());
  const Vector2 at = ScreenOf("SpritesMoveis/Inicio/BotaoPlay");
  // The finger is down for one frame, well under the 0.2 s that make a held press, so the item
  // hears nothing until the lift.
  Down(at);
  Step();
  Up(at);
  Step();
  EXPECT_EQ(play.Joined(), "down") << "pressed once the finger is up";
  // The finger id tells the replayed press from a real one.
  EXPECT_EQ(Play().touch().fingerId, CameraMenuController::kSyntheticFinger);
  Step();
  EXPECT_EQ(Play().touch().phase, engine::TouchPhase::Stationary);
  // 13 frames, 14 since the replayed press began: about 0.22 s, and it is still held. The next 6
  // frames bring it to about 0.31 s, by which time it has been released.
  RunFor(0.2);
  EXPECT_EQ(play.Joined(), "down");
  RunFor(0.1);
  EXPECT_EQ(play.Joined(), "down up click release");
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection) << "Play goes to the world selection";
}

TEST_F(MenuPointerTest, AHeldPressPressesItsItemWhileTheFingerIsDown) {
  ItemLog play(Play());
  const Vector2 at = ScreenOf("SpritesMoveis/Inicio/BotaoPlay");
  Down(at);
  Step();
  // With the Step before it this makes 11 frames, about 0.17 s. The next 6 frames reach about 0.27
  // s and cross the limit.
  RunFor(0.15);
  EXPECT_EQ(play.Joined(), "") << "not before 0.2 s";
  RunFor(0.1);
  EXPECT_EQ(play.Joined(), "down");
  EXPECT_TRUE(Play().isPressed());
  // Five pixels are too few to turn the press into a drag, so the item keeps it and still gets its
  // click.
  MoveTo(at + Vector2(5, 0));
  Step();
  EXPECT_EQ(Play().touch().phase, engine::TouchPhase::Moved);
  EXPECT_EQ(Play().touch().deltaPosition, Vector2(-5, 0)) << "the way back to where the finger landed";
  Up(at + Vector2(5, 0));
  Step();
  EXPECT_EQ(play.Joined(), "down up click release");
  EXPECT_FALSE(Menu().isPressing);
  // Longer than the roughly 0.3 s a replayed tap takes, so a late one would show up in the log.
  RunFor(0.5);
  EXPECT_EQ(play.Joined(), "down up click release") << "no replayed tap after a held press";
}

TEST_F(MenuPointerTest, ADragMovesTheTargetByThePointerInWorldUnitsAndClicksNothing) {
  ItemLog play(Play());
  CameraMenuController& menu = Menu();
  const Vector3 before = menu.target->position();
  const Vector2 at = ScreenOf("SpritesMoveis/Inicio/BotaoPlay");
  // The part of the world in view, in world units, which converts pixels into the target's
  // movement.
  const Vector2 visible = MainCamera().ScaledResolution();
  Down(at);
  Step();
  MoveTo(at + Vector2(100, 40));
  Step();
  EXPECT_TRUE(menu.isDragging);
  // The target moves against the pointer, as if the picture were held by the finger. With 1600
  // units in view, 100 pixels would be 100 * 1600 / 1920, about 83 units to the left.
  EXPECT_NEAR(menu.target->position().x, before.x - 100 * visible.x / 1920, 0.01);
  EXPECT_NEAR(menu.target->position().y, before.y - 40 * visible.y / 1080, 0.01);
  Up(at + Vector2(100, 40));
  // One second lets the camera catch up and would also let a replayed tap arrive.
  RunFor(1);
  EXPECT_EQ(play.Joined(), "");
  EXPECT_FALSE(menu.isDragging);
  EXPECT_EQ(menu.CurrentState(), States::MainMenu);
  EXPECT_NEAR(menu.transform().position().x, menu.target->position().x, 2) << "the camera followed";
}

TEST_F(MenuPointerTest, ADragPastTheEdgeLeavesTheViewAtTheEdge) {
  CameraMenuController& menu = Menu();
  const Vector2 at(960, 540);
  Down(at);
  Step();
  // Ten moves of 100 pixels add up to far more than the main menu has to spare at its right edge.
  for (int i = 1; i <= 10; ++i) {
    MoveTo(at - Vector2(100.0f * i, 0));  // the picture dragged left: the camera goes right
    Step();
  }
  Up(at - Vector2(1000, 0));
  RunFor(2);
  const Rect view = menu.GetCamBoundaries();
  EXPECT_NEAR(view.xMax(), 1920, 2);
  EXPECT_TRUE(Inside(view, menu.MainMenuBoundaries, 2));
}

TEST_F(MenuPointerTest, APressOnAButtonOfTheButtonsCameraIsTheToolkitsOwn) {
  // The back button is hidden on the main menu, so the test needs another state first.
  Enter(States::WorldSelection);
  CameraMenuController& menu = Menu();
  const Vector3 before = menu.target->position();
  const Vector2 back(80, 80);  // BotaoVolta in the lower-left corner
  Down(back);
  Step();
  // The toolkit holds the press itself here, with no replay or relay by the menu camera.
  ASSERT_EQ(engine::ui::UISystem::Get().pressedItem(), &Get<engine::ui::UIItem>("CameraBotoes/LowerLeft/BotaoVolta"));
  // Moves away and back, so that a drag would have had its chance and the lift still lands on the
  // button.
  MoveTo(back + Vector2(30, 0));
  Step();
  MoveTo(back);
  Step();
  EXPECT_FALSE(menu.isDragging);
  EXPECT_EQ(menu.target->position(), before);
  Up(back);
  Step();
  EXPECT_EQ(menu.CurrentState(), States::MainMenu) << "the back button went back";
}

TEST_F(MenuPointerTest, WhileTheDrawerIsOutTheMenuTakesNoPressAndNoBackKeyAndTheGearTurns) {
  CameraMenuController& menu = Menu();
  ItemLog play(Play());
  menu.configMenu->OpenMenu();
  Step();
  // Read after the drawer has opened, so the later difference covers just the frames counted
  // below.
  const float angle = Object("SpritesMoveis/Inicio/BotaoConfig/Engrenagem").transform().eulerAngles().z;
  const Vector2 at = ScreenOf("SpritesMoveis/Inicio/BotaoPlay");
  Down(at);
  Step();
  Up(at);
  RunFor(0.5);
  EXPECT_EQ(play.Joined(), "");
  const float turned = Object("SpritesMoveis/Inicio/BotaoConfig/Engrenagem").transform().eulerAngles().z - angle;
  // One Step and 32 frames at 60 degrees a second: 60 * 33 / 64, about 31 degrees.
  EXPECT_NEAR(turned, 60 * (0.5 + test_support::kStep), 0.5);

  Back();
  RunFor(0.1);
  EXPECT_EQ(menu.CurrentState(), States::MainMenu);
  EXPECT_EQ(Get<TestPopUp>("CameraBotoes/MiddleCenter/PopUpExit").toggles, 0) << "the back key closed the drawer only";
  // The drawer needs time to slide shut before IsOpen is read.
  RunFor(1.2);
  EXPECT_FALSE(menu.configMenu->IsOpen);
}

}  // namespace
}  // namespace menus_test
