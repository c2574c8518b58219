/*
 * Parses JSON input scripts and plays them frame by frame, checking what reaches the pointer, the
 * keys and the quit request. Most of the playing tests hand a script to Input, step the runtime at
 * 60 frames a second and collect a record for each frame with pointer activity. One test drives
 * the player directly, with frame numbers and times of its own choosing. The others feed in
 * malformed text or unusable paths and check both the refusal and its message. The runtime is
 * shared by the whole process, so the fixture resets it before and after each test.
 */
#include "engine/input/input_script.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script_player.hpp"
#include "../../support/test_folder.hpp"

using namespace engine;

namespace {

class InputScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Input::Get().SetScreenSize(800, 600);
  }
  void TearDown() override { Runtime::Reset(); }

  // One line per frame: what the pointer did, where.
  struct Seen {
    std::int64_t frame;
    bool down, held, up, touch;
    Vector2 position;
  };
  // Steps the runtime and records the pointer after each frame. Frames in which it was neither
  // down, held nor up leave no record, so an index into the result is not a frame number; use the
  // frame member for that.
  std::vector<Seen> Run(int frames) {
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
      Runtime::Instance().Frame(1.0 / 60);
      const Pointer& p = Input::Get().pointer();
      if (p.down || p.held || p.up)
        seen.push_back({Runtime::Instance().time().frameCount, p.down, p.held, p.up, p.isTouch, p.position});
    }
    return seen;
  }
  // Parses text that is expected to be valid. A failure is recorded with its message and an empty
  // script is returned, so nothing is dereferenced and the test can go on. ASSERT_TRUE cannot be
  // used here, because it returns without a value.
  static InputScript ScriptOf(const std::string& text) {
    std::string error;
    auto s = InputScript::ParseText(text, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : InputScript{};
  }
};

TEST_F(InputScriptTest, FixturePlaysTapsDragsTouchesBackKeyAndQuit) {
  // Stands in for a camera: a hundred pixels for each world unit. The world tap expected at (200,
  // 100) is therefore world point (2, 1).
  Input::Get().SetWorldToScreen([](Vector3 w) { return Vector2(w.x * 100, w.y * 100); });
  ASSERT_TRUE(Input::Get().LoadScript(TDQ_SOURCE_DIR "/tests/fixtures/input/tap_and_drag.json"));
  bool backSeen = false;
  std::vector<Seen> seen;
  // Steps one frame at a time, because the back key shows as down for a single frame and would be
  // missed if looked at only after the whole run. Fifty frames is just a ceiling; the script's
  // quit ends the loop earlier.
  for (int i = 0; i < 50 && !Runtime::Instance().quitRequested(); ++i) {
    auto part = Run(1);
    seen.insert(seen.end(), part.begin(), part.end());
    backSeen = backSeen || Input::Get().backKeyDown();
  }
  // Two records for the tap, five for the drag (frames 5 to 9), four for the touch (frames 15 to
  // 18) and two for the world tap.
  ASSERT_EQ(seen.size(), 13u);
  // The tap: down at frame 2, up at frame 3.
  EXPECT_EQ(seen[0].frame, 2);
  EXPECT_TRUE(seen[0].down);
  EXPECT_EQ(seen[0].position, Vector2(100, 200));
  EXPECT_EQ(seen[1].frame, 3);
  EXPECT_TRUE(seen[1].up);
  // The drag: down at 5, three moving frames, release at 9 at the end point.
  EXPECT_EQ(seen[2].frame, 5);
  EXPECT_TRUE(seen[2].down);
  EXPECT_EQ(seen[3].position, Vector2(120, 100));
  EXPECT_EQ(seen[4].position, Vector2(140, 100));
  EXPECT_EQ(seen[5].position, Vector2(160, 100));
  EXPECT_TRUE(seen[5].held);
  // The last move reaches the end point on frame 8, still held; the release takes a frame of its
  // own.
  EXPECT_EQ(seen[6].frame, 9);
  EXPECT_TRUE(seen[6].up);
  // The touch by seconds: 0.25 s is frame 15, 0.3 s frame 18.
  EXPECT_EQ(seen[7].frame, 15);
  EXPECT_TRUE(seen[7].touch);
  EXPECT_TRUE(seen[7].down);
  EXPECT_TRUE(seen[8].held);  // frames 16 and 17
  EXPECT_TRUE(seen[9].held);
  EXPECT_EQ(seen[9].frame, 17);
  EXPECT_EQ(seen[10].frame, 18);
  EXPECT_TRUE(seen[10].up);
  EXPECT_EQ(seen[10].position, Vector2(410, 300));
  // The world tap went through the converter; released the frame after.
  EXPECT_EQ(seen[11].frame, 30);
  EXPECT_EQ(seen[11].position, Vector2(200, 100));
  EXPECT_TRUE(seen[12].up);
  EXPECT_TRUE(backSeen);
  EXPECT_TRUE(Runtime::Instance().quitRequested());
  // The loop stopped on the very frame that asked to quit.
  EXPECT_EQ(Runtime::Instance().time().frameCount, 45);
  EXPECT_TRUE(Input::Get().scriptFinished());
}

TEST_F(InputScriptTest, DragHoldsBeforeMovingAndMayStayDown) {
  Input::Get().PlayScript(
      ScriptOf(R"([{"frame": 1, "type": "drag", "from": [0, 0], "to": [10, 0], "steps": 2, "hold": 2,
                    "release": false, "pointer": "touch", "finger": 2}])"));
  // Frame 1 presses, 2 and 3 hold, 4 and 5 move by 5 each, and 6 to 8 stay down at the end point.
  // Every frame has pointer activity, so all eight leave a record.
  auto seen = Run(8);
  ASSERT_EQ(seen.size(), 8u);  // down, then held for ever
  EXPECT_EQ(seen[0].position, Vector2(0, 0));
  EXPECT_EQ(seen[2].position, Vector2(0, 0));  // frames 2 and 3 hold still
  EXPECT_EQ(seen[3].position, Vector2(5, 0));
  EXPECT_EQ(seen[4].position, Vector2(10, 0));
  EXPECT_FALSE(seen.back().up);
  // The argument is an index into the current touches, not a finger id: the only touch sits at
  // index 0 and carries id 2.
  EXPECT_EQ(Input::Get().GetTouch(0).fingerId, 2);
  // Finished means that no event is left to play; a finger may still be down.
  EXPECT_TRUE(Input::Get().scriptFinished());
}

TEST_F(InputScriptTest, TapWithHoldZeroIsAClickWithinOneFrame) {
  Input::Get().PlayScript(ScriptOf(R"([{"frame": 3, "type": "tap", "x": 7, "y": 8, "hold": 0}])"));
  auto seen = Run(5);
  // Down and up share one record here, whereas a tap that gives no hold is released in the
  // following frame and leaves two.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].down);
  EXPECT_TRUE(seen[0].up);
}

TEST_F(InputScriptTest, WorldEventsWithoutAConverterAreSkippedWithAnError) {
  // Set up before the script plays, so that the error logged along the way is caught.
  log::Capture capture;
  Input::Get().PlayScript(ScriptOf(R"([{"frame": 1, "type": "tap", "pos": [1, 1], "space": "world"},
                                       {"frame": 2, "type": "tap", "pos": [3, 4]}])"));
  auto seen = Run(4);
  // Both records belong to the second tap, pressed on frame 2 and released on frame 3. The skipped
  // event does not stop the ones after it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].position, Vector2(3, 4));
  EXPECT_TRUE(capture.Contains("event 0 uses world coordinates but no camera converts them"));
}

TEST_F(InputScriptTest, MalformedScriptsAreRefusedNamingTheEventAndField) {
  // A script with one fault and a part of the message it must give. Only that part is compared, so
  // the wording around it may change.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"steps": []})", "expected a list of events"},
      {R"([{"type": "tap", "pos": [1, 2]}])", "event 0: give exactly one of \"frame\" and \"time\""},
      {R"([{"frame": 1, "time": 2, "type": "tap", "pos": [1, 2]}])", "exactly one of"},
      {R"([{"frame": 1, "type": "tap", "pos": [1, 2]}, {"frame": 2, "type": "jump"}])", "event 1: unknown type \"jump\""},
      {R"([{"frame": -1, "type": "back"}])", "\"frame\" must be between"},
      {R"([{"frame": 1.5, "type": "back"}])", "\"frame\" must be a whole number"},
      {R"([{"time": -1, "type": "back"}])", "\"time\" must be between 0 and 600"},
      // Beyond the documented bounds: ten minutes of frames or seconds, and
      // coordinates no float computation can lose.
      {R"([{"frame": 36001, "type": "back"}])", "\"frame\" must be between 0 and 36000"},
      {R"([{"frame": 2147483647, "type": "back"}])", "\"frame\" must be between 0 and 36000"},
      {R"([{"time": 600.5, "type": "back"}])", "\"time\" must be between 0 and 600"},
      {R"([{"time": 1e300, "type": "back"}])", "\"time\" must be between 0 and 600"},
      {R"([{"frame": 1, "type": "tap", "pos": [1e30, 0]}])", "\"pos\" must be between -1000000 and 1000000"},
      {R"([{"frame": 1, "type": "tap", "x": 0, "y": -1e39}])", "\"y\" must be between"},
      {R"([{"frame": 1, "type": "drag", "from": [0, 0], "to": [0, 1e7]}])", "\"to\" must be between"},
      {R"([{"frame": 1, "type": "tap", "pos": [0, 0], "hold": 36001}])", "\"hold\" must be between 0 and 36000"},
      {"[[[[[[[[[[[[]]]]]]]]]]]]", "not valid JSON (the data is nested deeper than 8 levels)"},
      {R"([{"frame": 1, "type": "tap"}])", "a position is missing"},
      {R"([{"frame": 1, "type": "tap", "pos": [1]}])", "\"pos\" must be a list of two"},
      {R"([{"frame": 1, "type": "tap", "pos": ["a", 1]}])", "\"pos\" must be a number"},
      {R"([{"frame": 1, "type": "drag", "from": [0, 0]}])", "needs \"from\" and \"to\""},
      {R"([{"frame": 1, "type": "drag", "from": [0, 0], "to": [1, 1], "steps": 0}])", "\"steps\" must be between 1"},
      {R"([{"frame": 1, "type": "drag", "from": [0, 0], "to": [1, 1], "steps": 99999999}])", "\"steps\" must be between"},
      {R"([{"frame": 1, "type": "tap", "pos": [0, 0], "finger": 10}])", "\"finger\" must be between 0 and 9"},
      {R"([{"frame": 1, "type": "tap", "pos": [0, 0], "space": "sky"}])", "\"space\" must be"},
      {R"([{"frame": 1, "type": "tap", "pos": [0, 0], "pointer": "pen"}])", "\"pointer\" must be"},
      {R"([{"frame": 1, "type": "tap", "pos": [0, 0], "frmae": 3}])", "unknown field \"frmae\""},
      {R"([{"frame": 1, "type": "press", "pos": [0, 0], "hold": 3}])", "\"hold\" belongs to a tap or a drag"},
      {R"([{"frame": 1, "type": "key", "key": "NoSuchKey"}])", "unknown key \"NoSuchKey\""},
      {R"([7])", "an event must be an object"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message from the previous one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(InputScript::ParseText(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST_F(InputScriptTest, KeyNamesResolveWithoutAnSdlKeyboard) {
  auto s = ScriptOf(R"([{"frame": 1, "type": "key", "key": "Escape"}, {"frame": 1, "type": "key", "key": "AC Back"},
                        {"frame": 1, "type": "key", "key": "A"}, {"frame": 1, "type": "key", "key": "Left"}])");
  ASSERT_EQ(s.events().size(), 4u);
  EXPECT_EQ(s.events()[0].key, SDLK_ESCAPE);
  EXPECT_EQ(s.events()[1].key, SDLK_AC_BACK);
  // SDL names letter keys in upper case, but their key codes are the lower-case characters.
  EXPECT_EQ(s.events()[2].key, SDLK_a);
  EXPECT_EQ(s.events()[3].key, SDLK_LEFT);
}

// The player keeps each kind of event in the order it falls due, so a
// frame only looks at what is due; the order in which they start is still
// file order.
TEST_F(InputScriptTest, EventsStartWhenDueInFileOrderWhateverTheirOrderInTheFile) {
  InputScriptPlayer player;
  // Frame and time triggers are mixed and out of order on purpose. Within one frame, file order
  // has to win over both the due time and the kind of trigger.
  player.Start(ScriptOf(R"([{"frame": 5, "type": "key", "key": "a"},
                            {"time": 0.03, "type": "key", "key": "b"},
                            {"frame": 2, "type": "key", "key": "c"},
                            {"frame": 5, "type": "key", "key": "d"},
                            {"time": 0.0, "type": "key", "key": "e"},
                            {"frame": 1, "type": "key", "key": "f"}])"));
  std::vector<std::string> started;
  auto sink = [&](const InputEvent& e) {
    // Releases come through the same sink and are left out. SDL's codes for letter keys are their
    // ASCII characters, so the cast gives back the letter.
    if (e.type == InputEvent::Type::KeyDown) started.push_back(std::string(1, static_cast<char>(e.key)));
  };
  // Started late, at frame 3: everything due by then starts at once, in
  // file order; the rest when due.
  player.Frame(3, 0.05, {}, sink, [] {});
  // At frame 3 and 0.05 s, b (0.03 s), c (frame 2), e (0 s) and f (frame 1) are due; a and d wait
  // for frame 5. Sorting by due moment would have put e first.
  EXPECT_EQ(started, (std::vector<std::string>{"b", "c", "e", "f"}));
  player.Frame(4, 0.06, {}, sink, [] {});
  // Nothing new is due at frame 4, and what has already started does not start again.
  EXPECT_EQ(started.size(), 4u);
  player.Frame(5, 0.07, {}, sink, [] {});
  EXPECT_EQ(started, (std::vector<std::string>{"b", "c", "e", "f", "a", "d"}));
  EXPECT_FALSE(player.finished());  // the last keys go up next frame
  player.Frame(6, 0.08, {}, sink, [] {});
  EXPECT_TRUE(player.finished());
}

TEST_F(InputScriptTest, AScriptFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  test_support::TestFolder folder("input");
  const std::filesystem::path fifo = folder.path() / "script.json";
  // Opening a pipe for reading waits for a writer, and none ever comes here. The file type
  // therefore has to be checked before the file is opened in the ordinary way.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  log::Capture capture;
  EXPECT_FALSE(Input::Get().LoadScript(fifo));  // would block for ever if read
  EXPECT_TRUE(capture.Contains("is not a regular file"));
  // A device that never reaches its end: reading it whole would not finish.
  EXPECT_FALSE(Input::Get().LoadScript("/dev/zero"));
}

TEST_F(InputScriptTest, MissingFileIsAnErrorNamingIt) {
  log::Capture capture;
  EXPECT_FALSE(Input::Get().LoadScript("/nonexistent/script.json"));
  EXPECT_TRUE(capture.Contains("/nonexistent/script.json: cannot read the input script"));
}

}  // namespace
