// The menu camera's view: the zoom with its correction for narrow screens,
// the rectangle of each state, the clamp of the drag target and the
// follow.

#include "menu_camera_scene.hpp"
#include "../support/case_names.hpp"

namespace menus_test {
namespace {

// --- the zoom correction --------------------------------------------------------------

struct ScreenCase {
  // Width and height in pixels.
  Vector2 screen;
  // The factor expected on top of the zoom of whichever state is shown.
  float correction;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y; }

// Doesn't load the fixture scene: the test builds a bare one, because the screen size has to be
// known before the controller exists.
class MenuZoomTest : public MenuSceneTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(MenuZoomTest, NarrowScreensSeeThePictureCloserInEveryState) {
  const ScreenCase c = GetParam();
  engine::Scene& scene = engine::Runtime::Instance().NewEmptyScene("Zoom");
  scene.CreateObject("Managers").AddComponent<Managers>();
  engine::GameObject& cam = scene.CreateObject("Main Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  // Has to come before the controller is added, since the correction is checked right after that
  // with no frame in between.
  camera.SetScreenResolution(c.screen);
  engine::GameObject& child = scene.CreateObject("Behind", &cam.transform());
  auto& behind = child.AddComponent<engine::Camera>();
  scene.CreateObject("CameraTarget", &cam.transform());
  // Added last, so that it finds both the camera on its own object and the one on the child.
  auto& menu = cam.AddComponent<CameraMenuController>();

  ASSERT_EQ(menu.cameras.size(), 2u);
  EXPECT_FLOAT_EQ(menu.zoomCorrection, c.correction);
  EXPECT_FLOAT_EQ(camera.ZoomFactor(), c.correction);
  EXPECT_FLOAT_EQ(behind.ZoomFactor(), c.correction);

  RunFor(2);  // the opening places the main menu at once
  // On a 16:9 screen this is 1.25 * 0.95 = 1.1875.
  EXPECT_FLOAT_EQ(camera.ZoomFactor(), c.correction * CameraMenuController::kMainMenuZoom);
  EXPECT_FLOAT_EQ(behind.ZoomFactor(), c.correction * CameraMenuController::kMainMenuZoom);

  Enter(States::LevelSelection);
  EXPECT_FLOAT_EQ(camera.ZoomFactor(), c.correction * CameraMenuController::kLevelSelectionZoom);
  // currentZoom holds the state's zoom without the correction, while the cameras carry the
  // product: 0.8 here against 1.25 * 0.8 = 1 on a 16:9 screen.
  EXPECT_FLOAT_EQ(menu.currentZoom, CameraMenuController::kLevelSelectionZoom);
  EXPECT_FALSE(menu.isZooming);
}

// The correction is 1 from 2:1 upwards, and a portrait screen gets the same 1.25 as 16:9 rather
// than a larger value.
INSTANTIATE_TEST_SUITE_P(Screens, MenuZoomTest,
                         ::testing::Values(ScreenCase{{1920, 1080}, 1.25f},  // 16:9, quotient 1
                                           ScreenCase{{2160, 1080}, 1.0f},   // 2:1
                                           ScreenCase{{2560, 1080}, 1.0f},   // wider still
                                           ScreenCase{{1080, 1920}, 1.25f}   // portrait
                                           ),
                         test_support::PrintedName());

// --- the rectangle of each state ------------------------------------------------------------

struct StateCase {
  const char* name;
  // The state to pass through first, so that the tested one is really entered.
  States from;
  States state;
  Rect rect;
  // Before the correction for the screen, which the test multiplies in.
  float zoom;
  // True where the view must sit on the middle of the rectangle and not merely inside it.
  bool centred;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class MenuStateBoundariesTest : public MenuSceneTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MenuStateBoundariesTest, EachStateHoldsTheViewInItsRectangle) {
  const StateCase c = GetParam();
  LoadMenu();
  // The menu already opens on the main menu, so that start needs no step of its own.
  if (c.from != States::MainMenu) Enter(c.from);
  Enter(c.state);

  CameraMenuController& menu = Menu();
  EXPECT_EQ(menu.CurrentState(), c.state);
  EXPECT_EQ(menu.boundaries, c.rect);
  EXPECT_FLOAT_EQ(MainCamera().ZoomFactor(), c.zoom * menu.zoomCorrection);
  const Rect view = menu.GetCamBoundaries();
  // The follow stops within DragEpslon / 10 of its target.
  EXPECT_TRUE(Inside(view, c.rect, 2)) << view.x << "," << view.y << " " << view.width << "x" << view.height;
  // Much tighter than the 2 units allowed above, so a view that the follow left slightly off
  // centre would fail.
  if (c.centred) {
    EXPECT_NEAR(view.center().x, c.rect.center().x, 0.01f);
    EXPECT_NEAR(view.center().y, c.rect.center().y, 0.01f);
  }
  // The back button shows everywhere but on the main menu.
  EXPECT_EQ(Object("CameraBotoes/LowerLeft/BotaoVolta").activeSelf(), c.state != States::MainMenu);
}

// The values are x, y, width and height, with y growing upwards.
constexpr Rect kMainMenu{0, 0, 1920, 1080};
// Reaches from 1400 to 2600 in height. The world and level selections share it and differ in zoom.
constexpr Rect kWorlds{0, 1400, 3000, 1200};
// Reaches from x 4000 to 7000, so the movie and the credits centre on (5500, 540).
constexpr Rect kStrip{4000, 0, 3000, 1080};

// The main menu case comes from the world selection, because entering the state the menu opens in
// would prove nothing.
INSTANTIATE_TEST_SUITE_P(
    States, MenuStateBoundariesTest,
    ::testing::Values(StateCase{"MainMenu", States::WorldSelection, States::MainMenu, kMainMenu, 0.95f, false},
                      StateCase{"WorldSelection", States::MainMenu, States::WorldSelection, kWorlds, 1, false},
                      StateCase{"LevelSelection", States::WorldSelection, States::LevelSelection, kWorlds, 0.8f, false},
                      StateCase{"Movie", States::MainMenu, States::Movie, kStrip, 1, true},
                      StateCase{"Credits", States::MainMenu, States::Credits, kStrip, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, TheMainMenuOpensOnItsPositionWithTheCoverLiftedAndTheMeterIn) {
  // Doesn't run the opening, so that its stages can be checked one after the other.
  LoadMenu(false);
  EXPECT_TRUE(Object("CameraBotoes/MiddleCenter/Splash").activeSelf()) << "the cover hides the scene at first";
  EXPECT_EQ(Prefs().GetInt("SawMovie", 0), 1);
  EXPECT_FALSE(Object("VideoIntro").activeSelf());
  EXPECT_FALSE(Object("Creditos").activeSelf());
  RunFor(1.2);
  // The middle of the 1920 x 1080 main menu, reached exactly because the opening places the camera
  // instead of moving it there.
  EXPECT_EQ(Menu().transform().position(), Vector3(960, 540, -100));
  EXPECT_TRUE(Object("CameraBotoes/MiddleCenter/Splash").activeSelf()) << "held for a second";
  RunFor(0.6);  // the cover fades in half a second
  EXPECT_FALSE(Object("CameraBotoes/MiddleCenter/Splash").activeSelf());
  EXPECT_TRUE(Menu().IsCoverLifted());
  // About 2.4 s since loading, when the meter has finished sliding in.
  RunFor(0.6);
  EXPECT_EQ(Object("CameraBotoes/UpperRight/Medidor").transform().localPosition(),
            Vector3(CameraMenuController::kSugarMeterShownX, 0, 0));
}

TEST_F(MenuSceneTest, ReturningFromALevelOpensOnTheWorldSelection) {
  // Has to be set before the scene loads, because the opening reads it.
  Assets::Scripts::Core::GameContext::MenuBoundaries = Assets::Scripts::Core::MenuBoundaries::WorldSelection;
  LoadMenu();
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection);
  EXPECT_EQ(Menu().boundaries, kWorlds);
  // The world selection has a zoom of 1, which leaves the correction alone.
  EXPECT_FLOAT_EQ(MainCamera().ZoomFactor(), Menu().zoomCorrection);
  EXPECT_TRUE(Inside(Menu().GetCamBoundaries(), kWorlds));
  EXPECT_EQ(Worlds().clears, 0) << "the opening places the camera without entering the state";
}

TEST_F(MenuSceneTest, AForcedCoverIsLiftedAfterItsLimit) {
  Assets::Scripts::Core::GameContext::ForceSplashScreen = true;
  LoadMenu(false);
  // Half a second short of the one-second hold plus the limit. The 1.5 s that follow end a full
  // second past that point, which leaves room for the fade.
  RunFor(1 + CameraMenuController::kForcedCoverLimit - 0.5);
  EXPECT_TRUE(Object("CameraBotoes/MiddleCenter/Splash").activeSelf());
  RunFor(1.5);
  EXPECT_FALSE(Object("CameraBotoes/MiddleCenter/Splash").activeSelf());
}

// --- the clamp ---------------------------------------------------------------------------------

struct ClampCase {
  const char* name;
  Rect area;
  Vector2 target;   // where the drag left the target
  Vector2 clamped;  // where the clamp puts it
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// Calls the clamp directly on a known view, so the results don't depend on the follow or on frame
// timing.
class MenuClampTest : public MenuSceneTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(MenuClampTest, TheTargetIsPushedBackSoThatTheViewStaysInside) {
  const ClampCase c = GetParam();
  LoadMenu();
  CameraMenuController& menu = Menu();
  // Together with the fixed position below, this keeps the camera from chasing the target, so the
  // clamp works from a known place.
  menu.isFollowingTarget = false;
  MainCamera().SetZoomFactor(1);  // a view of 1920 x 1080 around the camera
  menu.transform().SetPosition({960, 540, -100});
  menu.boundaries = c.area;
  menu.target->SetPosition({c.target.x, c.target.y, 0});
  // Half the view is 960 x 540, so the target has to keep that distance from the edges of the
  // area.
  menu.ClampTargetToBoundaries();
  EXPECT_EQ(menu.target->position().xy(), c.clamped);
}

// Past the right edge, 3500 + 960 exceeds 4000, so x becomes 4000 - 960 = 3040; past the top, y
// becomes 2000 - 540 = 1460. The last area ends at 1100 and 600, which gives 1100 - 960 = 140 and
// 600 - 540 = 60, although the view then sticks out at the left and bottom.
INSTANTIATE_TEST_SUITE_P(
    Edges, MenuClampTest,
    ::testing::Values(ClampCase{"Inside", {0, 0, 4000, 2000}, {1500, 800}, {1500, 800}},
                      ClampCase{"PastTheRight", {0, 0, 4000, 2000}, {3500, 800}, {3040, 800}},
                      ClampCase{"PastTheLeft", {0, 0, 4000, 2000}, {100, 800}, {960, 800}},
                      ClampCase{"AboveTheTop", {0, 0, 4000, 2000}, {1500, 1900}, {1500, 1460}},
                      ClampCase{"BelowTheBottom", {0, 0, 4000, 2000}, {1500, -300}, {1500, 540}},
                      ClampCase{"PastACorner", {0, 0, 4000, 2000}, {-500, 2500}, {960, 1460}},
                      // A rectangle smaller than the view: its right and top edges win.
                      ClampCase{"LargerThanTheArea", {100, 100, 1000, 500}, {600, 350}, {140, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the follow ------------------------------------------------------------------------------------

TEST_F(MenuSceneTest, TheCameraFollowsItsTargetWithoutOvershootAtAnyFrameRate) {
  LoadMenu();
  CameraMenuController& menu = Menu();
  // Wide enough that the clamp can't touch the target and the follow is measured alone.
  menu.boundaries = {-100000, -100000, 200000, 200000};
  const Vector3 start = menu.transform().position();

  // A short frame covers SmoothFactor x dt of the distance.
  menu.target->SetPosition(start + Vector3(400, 0, 0));
  Step();
  // With a SmoothFactor of 8 and 1/64 s, the camera covers an eighth of the way: 50 of 400 units.
  EXPECT_NEAR(menu.transform().position().x - start.x, 400 * 8 * test_support::kStep, 0.01);

  // A long frame (half a second) lands on the target, not past it.
  menu.transform().SetPosition(start);
  menu.target->SetPosition(start + Vector3(400, -200, 0));
  // 8 * 0.5 is 4, so without a cap at the whole distance the camera would shoot far past the
  // target.
  test_support::Step(0.5);
  EXPECT_NEAR(menu.transform().position().x, start.x + 400, 0.01);
  EXPECT_NEAR(menu.transform().position().y, start.y - 200, 0.01);

  // Less than DragEpslon / 10 (2 units) away: the camera stays.
  menu.target->SetPosition(menu.transform().position() + Vector3(1.5f, 0, 0));
  const Vector3 before = menu.transform().position();
  Step();
  // Compared exactly, because inside the dead zone the camera must not creep at all.
  EXPECT_EQ(menu.transform().position(), before);
}

}  // namespace
}  // namespace menus_test
