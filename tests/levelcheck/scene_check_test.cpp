// The scene check: one small level per mistake, each giving its warning
// and no other; a clean level gives none; the shipped scenes of the build
// list give none.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/game_process.hpp"
#include "../support/log_watch.hpp"
#include "app/scene_check_run.hpp"
#include "app/type_registration.hpp"
#include "engine/core/log.hpp"
#include "engine/io/build_list.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/sprite_assets.hpp"
#include "levelcheck/level_checks.hpp"
#include "levelcheck/scene_check_registry.hpp"

namespace {

// The tests use the real asset folder of the source tree, so prefabs such as the lever and the
// door are the shipped ones. A change to those, or to the sound bank, can change the warnings
// expected here.
const std::filesystem::path kAssets = std::filesystem::path(TDQ_SOURCE_DIR) / "assets";

// The box is centred on its position: 40 high around y -20 puts the top at y 0, and 2000 wide
// reaches from x -1000 to 1000. The text ends with a comma because the walls follow it in the same
// list.
const std::string kFloor = R"(
      {"name": "Floor", "layer": "Collisions", "transform": {"position": [0, -20]},
       "components": [{"type": "BoxCollider", "fields": {"size": [2000, 40, 200]}}]},)";
// Carries its own trailing comma, so a case can pass an empty string instead and the level stays
// valid JSON without an exit.
const std::string kExit = R"(
    {"name": "Exit", "prefab": "Mechanisms/Level/Exit", "transform": {"position": [800, 0]}},)";

// A clean level: floor between two walls, the characters, one open
// section, the exit. `extra` adds objects at the root, `sections` more
// camera sections.
std::string Level(const std::string& extra, const std::string& sections = "", const std::string& floor = kFloor,
                  const std::string& exit = kExit) {
  // The commas belong to the inserted pieces: `floor` and `exit` end with one, `sections` and
  // `extra` begin with one, and an empty piece leaves none behind. The walls, 40 wide around x
  // -1020 and 1020, stand flush with the floor's ends at -1000 and 1000, so the clean level has no
  // edge to fall from.
  return R"({"objects": [
    {"name": "Level", "children": [)" + floor + R"(
      {"name": "LeftWall", "layer": "Collisions", "transform": {"position": [-1020, 500]},
       "components": [{"type": "BoxCollider", "fields": {"size": [40, 1100, 200]}}]},
      {"name": "RightWall", "layer": "Collisions", "transform": {"position": [1020, 500]},
       "components": [{"type": "BoxCollider", "fields": {"size": [40, 1100, 200]}}]}]},)" + exit + R"(
    {"name": "Controllers", "children": [
      {"name": "CharactersController", "prefab": "Characters", "components": [{"type": "CharactersController"}]},
      {"name": "SectionsController", "components": [{"type": "SectionsController"}], "children": [
        {"name": "Section0", "components": [{"type": "Section",
         "fields": {"id": 0, "boundaries": [-1000, -40, 2000, 1080], "locked": false}}]})" +
         sections + R"(]}]})" + extra + "]}";
}

class SceneCheck : public ::testing::Test {
 protected:
  // gtest runs this once for each suite, and SceneCheckCase inherits it. A run of the whole
  // program therefore registers twice, and both registrations have to bear being repeated.
  static void SetUpTestSuite() {
    app::RegisterAllTypes();
    levelcheck::RegisterLevelChecks();
  }
  void SetUp() override {
    // The reset comes first, so that it cannot undo the two roots set after it. TearDown resets
    // again, because the roots and registries are shared by the whole process.
    test_support::ResetGameProcessState();
    engine::io::Resources::SetRoot(kAssets);
    engine::SpriteAssets::Instance().SetRoot(kAssets);
  }
  void TearDown() override { test_support::ResetGameProcessState(); }

  // Loads a level from text and returns the check's warnings as text, in the order the check gives
  // them. The tests compare the whole list, so an additional warning or another order fails just
  // as a missing one does.
  static std::vector<std::string> Warnings(const std::string& text) {
    // Holds the log back for the whole call, as many cases are faulty on purpose. What is captured
    // is not looked at here; only the check's own findings are returned.
    engine::log::Capture quiet;
    engine::io::SceneLoader loader(kAssets);
    // `loaded` has to stay alive through the loop below, which works on the scene it holds.
    engine::io::LoadedScene loaded = loader.LoadText(text, "check.json", "check", -1);
    std::vector<std::string> out;
    for (const auto& w : levelcheck::CheckScene(*loaded.scene)) out.push_back(w.Text());
    return out;
  }
};

// The base of all the cases: as the plain level gives nothing, each warning in a case comes from
// what that case adds or replaces.
TEST_F(SceneCheck, ACleanLevelGivesNoWarning) { EXPECT_EQ(Warnings(Level("")), std::vector<std::string>{}); }

// One mistake: what is added to or replaced in the clean level, and the complete list of warnings
// it must give. The last three members have defaults, so most cases leave them out; a case that
// replaces only the floor still has to write the empty `sections` before it.
struct Case {
  const char* name;
  std::string extra;
  std::vector<std::string> warnings;
  std::string sections = "";
  std::string floor = kFloor;
  std::string exit = kExit;
};

// The floor in two pieces with a gap between x -100 and 100.
const std::string kFloorWithGap = R"(
      {"name": "FloorLeft", "layer": "Collisions", "transform": {"position": [-550, -20]},
       "components": [{"type": "BoxCollider", "fields": {"size": [900, 40, 200]}}]},
      {"name": "FloorRight", "layer": "Collisions", "transform": {"position": [550, -20]},
       "components": [{"type": "BoxCollider", "fields": {"size": [900, 40, 200]}}]},)";

// A lever, a door and (where the case wants one) a hub between them.
const std::string kDoor = R"(, {"name": "Door", "prefab": "Mechanisms/Doors/Door", "transform": {"position": [300, 0]}})";
// Gives the lever as a further root object, with a leading comma so that it can be appended to
// other pieces. `fields` is the JSON object for its SwitchController, and `y` is its height above
// the floor's top at 0.
std::string Lever(const std::string& fields, float y = 0) {
  return R"(, {"name": "Lever", "prefab": "Mechanisms/Switches/Lever", "transform": {"position": [0, )" +
         std::to_string(y) + R"(]}, "components": [{"type": "SwitchController", "fields": )" + fields + "}]}";
}
// Like Lever, a root object with a leading comma; the name "Hub" is what the levers' Target refers
// to.
std::string Hub(const std::string& fields) {
  return R"(, {"name": "Hub", "components": [{"type": "CommandHubController", "fields": )" + fields + "}]}";
}
// A correct table for one switch: a row for each combination of the switches, 2 for 1 activator,
// and a column for each target. Row 0 sends the door 0 and row 1 sends it 1. The cases about
// switch ids use it so that the hub itself gives no warning.
const std::string kOneSwitchHub =
    R"({"Targets": ["Door"], "NumberOfActivators": 1, "DefaultActivatorStates": [false],
        "CommandValuesTable": [{"Columns": [0]}, {"Columns": [1]}]})";

// Must stay below the strings it is built from, because globals of one file are initialized in the
// order they are written. The numbers in the warnings follow from the pieces: the left floor is
// 900 wide around x -550, so its right end is at -550 + 450 = -100, and the right floor begins at
// 550 - 450 = 100. A lever at y 80 stands 80 above the floor's top, beyond the reach of 30, and
// warns once for each of its two interaction points.
const std::vector<Case> kCases = {
    {"DropWithoutResetZone", "",
     {"object 'Level/FloorLeft': nothing below its right end (x -100, y 0) and no reset zone to catch a character who "
      "falls there",
      "object 'Level/FloorRight': nothing below its left end (x 100, y 0) and no reset zone to catch a character who "
      "falls there"},
     "", kFloorWithGap},
    {"DropWithAResetZoneBelow",
     R"(, {"name": "Pit", "prefab": "Mechanisms/Level/ResetZone", "transform": {"position": [0, -200]}})", {}, "",
     kFloorWithGap},
    {"LevelWithoutExit", "", {"the level has no exit: no active EndLevelTriggerController"}, "", kFloor, ""},
    {"SwitchIdLeftAtZero", Lever(R"({"Target": "Hub"})") + Hub(kOneSwitchHub) + kDoor,
     {"object 'Lever' component 'SwitchController' field 'SwitchId': 0 switches the hub 'Hub' on and off rather than "
     "setting one of its 1 activators (ids 1 to 1)"}},
    {"SwitchIdBeyondTheHub", Lever(R"({"Target": "Hub", "SwitchId": 2})") + Hub(kOneSwitchHub) + kDoor,
     {"object 'Lever' component 'SwitchController' field 'SwitchId': 2 is none of the hub 'Hub''s activators (ids 1 "
     "to 1); the hub ignores it"}},
    {"HubTableTooShort",
     Lever(R"({"Target": "Hub", "SwitchId": 1})") +
         Hub(R"({"Targets": ["Door"], "NumberOfActivators": 1, "DefaultActivatorStates": [false],
                 "CommandValuesTable": [{"Columns": [0]}]})") +
         kDoor,
     {"object 'Hub' component 'CommandHubController' field 'CommandValuesTable': 1 rows for 1 activators; the hub "
     "needs 2 (one per combination of its switches)"}},
    {"HubRowShort",
     Lever(R"({"Target": "Hub", "SwitchId": 1})") +
         Hub(R"({"Targets": ["Door"], "NumberOfActivators": 1, "DefaultActivatorStates": [false],
                 "CommandValuesTable": [{"Columns": [0]}, {"Columns": []}]})") +
         kDoor,
     {"object 'Hub' component 'CommandHubController' field 'CommandValuesTable': row 1 has 0 values for 1 targets"}},
    {"InteractionPointOutOfReach", Lever(R"({"Target": "Door"})", 80) + kDoor,
     {"object 'Lever' component 'SwitchController': its interaction point 'ActivatePosition' is 80 units above the "
      "ground 'Level/Floor'; a character reaches 30",
      "object 'Lever' component 'SwitchController': its interaction point 'DeactivatePosition' is 80 units above the "
      "ground 'Level/Floor'; a character reaches 30"}},
    {"SectionTriggerLeavesOutACharacter",
     R"(, {"name": "Gate", "prefab": "Mechanisms/Level/SectionTrigger", "transform": {"position": [500, 0]},
           "components": [{"type": "LevelTriggerController", "fields": {"TargetCharacters": "Tuxa|Druv"}}]})",
     {"object 'Gate' component 'LevelTriggerController' field 'TargetCharacters': leaves out Qub, active in the level: "
     "a character the section trigger does not take along is removed at the next restore"},
     R"(, {"name": "Section1", "components": [{"type": "Section",
          "fields": {"id": 1, "boundaries": [-1000, -40, 2000, 1080], "locked": true}}]})"},
    {"SoundNotInTheBank", Lever(R"({"Target": "Door", "ActivateSound": "Manivella"})") + kDoor,
     {"object 'Lever' component 'SwitchController' field 'ActivateSound': no sound 'Manivella' in the sound bank "
     "(sounds/bank.json)"}},
    {"TargetTakesNoCommands", Lever(R"({"Target": "Level/Floor"})"),
     {"object 'Lever' component 'SwitchController' field 'Target': 'Level/Floor' takes no commands; what is sent to "
     "it is dropped"}},
    {"SwitchCommandsNothing", Lever("{}"),
     {"object 'Lever' component 'SwitchController' field 'Targets': the switch commands nothing and no trigger "
     "watches it"}},
    {"ChildRenamed",
     R"(, {"name": "Lever", "prefab": "Mechanisms/Switches/Lever", "components": [{"type": "SwitchController",
           "fields": {"Target": "Door"}}], "overrides": {"Manopla": {"name": "Handle"}}})" + kDoor,
     {"object 'Lever' component 'SwitchController': no child 'Manopla', which it looks up by name"}},
    {"SectionNeverOpened", "",
     {"object 'Controllers/SectionsController/Section1' component 'Section' field 'id': no section trigger opens "
     "section 1 (a LevelTriggerController with SectionId 1)"},
     R"(, {"name": "Section1", "components": [{"type": "Section",
          "fields": {"id": 1, "boundaries": [-1000, -40, 2000, 1080], "locked": true}}]})"},
    {"SectionWithoutCheckpoint",
     R"(, {"name": "Gate", "prefab": "Mechanisms/Level/SectionTrigger", "transform": {"position": [500, 0]},
           "components": [{"type": "LevelTriggerController", "fields": {"ShouldSetCheckpoint": false}}]})",
     {"object 'Gate' component 'LevelTriggerController' field 'ShouldSetCheckpoint': section 1 opens without a "
     "checkpoint: a reset there goes back to the section before"},
     R"(, {"name": "Section1", "components": [{"type": "Section",
          "fields": {"id": 1, "boundaries": [-1000, -40, 2000, 1080], "locked": true}}]})"},
};

// SceneCheck already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneCheckCase : public SceneCheck, public ::testing::WithParamInterface<Case> {};

TEST_P(SceneCheckCase, GivesItsWarning) {
  const Case& c = GetParam();
  EXPECT_EQ(Warnings(Level(c.extra, c.sections, c.floor, c.exit)), c.warnings);
}

// The case names become part of the test names, so gtest needs them to be unique and made of
// letters, digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Mistakes, SceneCheckCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(SceneCheck, APictureTheCollectionLacks) {
  // A collection with a file (made here) has exactly its own pictures.
  engine::SpriteCollection sheet("CheckSheet");
  // The only picture of the collection; the name "Known" is what separates the good sprite from
  // the bad one below.
  engine::SpriteFrame known;
  known.name = "Known";
  sheet.Add(known);
  // The collection has to be in the shared store before Warnings runs the check. `sheet` has been
  // moved from and is not used again.
  engine::SpriteAssets::Instance().Add(std::move(sheet));
  // Builds a root object with one Sprite, again with a leading comma, so that two of them can
  // simply be joined.
  auto sprite = [](const char* name, const char* picture) {
    return std::string(R"(, {"name": ")") + name + R"(", "components": [{"type": "Sprite", "fields":
             {"collection": "CheckSheet", "spriteName": ")" + picture + R"("}}]})";
  };
  // Both sprites stand in the same level: the silence about "Good" shows that the collection was
  // found, so the warning about "Bad" concerns the picture alone.
  EXPECT_EQ(Warnings(Level(sprite("Good", "Known") + sprite("Bad", "Unknown"))),
            std::vector<std::string>{
                "object 'Bad' component 'Sprite' field 'spriteName': no picture 'Unknown' in the collection 'CheckSheet'"});
}

// Ties the checks to the real data: a new check that warns about a shipped scene fails here, and
// so does a scene edited into a mistake.
TEST_F(SceneCheck, EveryShippedSceneOfTheBuildListIsClean) {
  const engine::io::BuildList list = engine::io::BuildList::Read(kAssets / "build.json", "assets/build.json");
  engine::io::SceneLoader loader(kAssets);
  for (std::size_t i = 0; i < list.scenes.size(); ++i) {
    const std::string& name = list.scenes[i];
    // Whatever loading the scene logs is a fault of its data as much as
    // what the check finds.
    const test_support::LogWatch watch;
    // The watch above is made anew for each scene and before the load, so that the problems logged
    // here are counted for this scene only.
    engine::io::LoadedScene loaded = loader.Load(name, static_cast<int>(i));
    // The log is read before the check runs, so anything the check itself might log is not mixed
    // into the list.
    std::vector<std::string> found = watch.Problems();
    for (const auto& w : levelcheck::CheckScene(*loaded.scene)) found.push_back(w.Text());
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every scene with findings,
    // each under its name.
    EXPECT_EQ(found, std::vector<std::string>{}) << name;
  }
}

// Runs the check as the command line does, with string streams in place of the console. The result
// is the exit code: 0 for a scene without warnings, 2 for one that does not exist.
TEST_F(SceneCheck, TheCommandLineSaysWhatItFoundAndExitsByIt) {
  app::Options options;
  options.assetsDir = kAssets.string();
  std::ostringstream out, err;
  options.checkScene = "Splash";
  EXPECT_EQ(app::RunSceneCheck(options, out, err), 0);
  // Compared as a whole while only the first run has written to `out`; the second run shares both
  // streams.
  EXPECT_EQ(out.str(), "assets/scenes/Splash.json: no warnings\n");
  options.checkScene = "NoSuchScene";
  EXPECT_EQ(app::RunSceneCheck(options, out, err), 2);
  // Only the scene's name is looked for, so the wording of the message can change without breaking
  // the test.
  EXPECT_NE(err.str().find("NoSuchScene"), std::string::npos) << err.str();
}

}  // namespace
