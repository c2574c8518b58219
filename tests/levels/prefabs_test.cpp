// The prefabs a level is built from (assets/resources/Mechanisms/** and the
// shared crate, barrel and candy), each placed on a small stage as a level
// places it: it loads and runs with no level-data error or warning logged,
// and the ones a player works do what they are for, through the road a
// player's tap takes (a switch) or the package a switch sends (a machine).
// The small level of docs/scene-format.md is played to its exit too.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "game/core/i_command.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "level_run.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

namespace levels_test {
namespace {

using Json = nlohmann::ordered_json;

// What a case does with its prefab once the stage has settled.
enum class Probe {
  None,     // loading and running it is the test
  // Ends when the probe's State() equals `expectedState`.
  Tap,      // a tap at `at` (world): Tuxa walks there and works it
  // No character takes part: the package goes straight to the component whose state is then
  // watched.
  Command,  // `package` is sent to its command receiver
  // The input is the same world tap as for Tap. Only the end differs: a trigger is not asked for a
  // state, the run waits until its IsActive turns false.
  Walk,     // Tuxa is tapped to walk to `at` (world), into a trigger's zone
};

// One row of kCases. The rows are filled by position, so the order of the fields matters, and a
// row may stop early: one that gives only the first three is a None case and keeps the defaults
// for the rest.
struct PrefabCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest demands of parameter names.
  const char* name;  // the test's name
  // Names the prefab the case is about, for the printed parameter and for the check that each
  // mechanism has a case. It places nothing; `objects` does that. The two may differ: the Gear
  // case probes a door that has the gear as its child.
  const char* prefab;
  // The objects added to the stage: the one named "Probe" is probed;
  // "hud" objects go under the HUD camera.
  const char* objects;
  // Any kind but None needs an object named "Probe" among the added ones.
  Probe probe = Probe::None;
  // Read for Tap and Walk only; Command rows write {} here to get to the package.
  engine::Vector2 at{};
  // JSON text, turned into a value map by PackageOf. Read for Command only.
  const char* package = "{}";
  // Read for Tap and Command. It must differ from the state the probe settles in, so a machine
  // that starts at 1 needs a package that leads elsewhere, as the Elevator row does with "state":
  // false and 0.
  int expectedState = 0;
  // Counts from the tap or the command, not from the loading. At 1/60 s a frame, 600 is ten
  // seconds, which for a tap includes Tuxa's walk to the spot.
  int frames = 600;  // how long the probe may take
};

// GoogleTest finds this by argument-dependent lookup and uses it wherever it prints the parameter.
// Without it a struct that has no stream operator is printed as its raw bytes.
void PrintTo(const PrefabCase& c, std::ostream* os) { *os << c.prefab; }

// The stage, the case's objects on it.
std::string StageWith(const PrefabCase& c) {
  // The path starts at the source folder, so the test does not depend on the directory it is run
  // from.
  std::ifstream in(SourceDir() / "tests/fixtures/scenes/levelkit_stage.json");
  Json stage = Json::parse(in);
  // A JSON object with two optional lists, "objects" and "hud". `{}` has neither and leaves the
  // stage as it is, which is what the rows for parts the stage already brings use.
  const Json added = Json::parse(c.objects);
  for (const Json& object : added.value("objects", Json::array())) stage["objects"].push_back(object);
  // The HUD camera is recognised by its prefab, not by its name, and only among the top-level
  // objects. Its "children" list need not exist beforehand: indexing a missing key gives a null,
  // and push_back turns that into an array.
  for (Json& object : stage["objects"])
    if (object.value("prefab", "") == "HUD/HudCamera")
      for (const Json& part : added.value("hud", Json::array())) object["children"].push_back(part);
  // Back to text, because LoadText takes a scene as the text of its file.
  return stage.dump();
}

// Builds the package a switch would send from a flat JSON object, choosing each value's type from
// the JSON. {"id": 0, "state": true, "Action": "MoveNext"} becomes the 32-bit integer 0, the
// boolean true and the string MoveNext.
engine::ValueMapPtr PackageOf(const std::string& json) {
  auto package = std::make_shared<engine::ValueMap>();
  // Kept in a variable on purpose: items() only refers to the JSON it is called on, so calling it
  // on the temporary that parse returns would leave the loop reading a destroyed object.
  const Json entries = Json::parse(json);
  for (const auto& [key, value] : entries.items()) {
    // What is neither a boolean nor an integer is taken for a string. A fraction, a list or a
    // nested object therefore makes get throw and the case fail, so a package that needs one needs
    // a branch of its own here.
    if (value.is_boolean())
      package->Set(key, engine::Value(value.get<bool>()));
    else if (value.is_number_integer())
      package->Set(key, engine::Value(value.get<std::int32_t>()));
    else
      package->Set(key, engine::Value(value.get<std::string>()));
  }
  return package;
}

// Each row becomes one test. In the Tap rows `at` has the x of the probe's position and a height
// on the part to be tapped: the lever stands at (800, 0) and is tapped at (800, 80). Components
// listed on an object set fields on top of the prefab's own. Rows without a probe kind may name
// their object as the level needs it, as the Title row does, or add none. A new file under
// Mechanisms needs a row here, or has to be placed by one, for the last test of this suite to
// pass.
const PrefabCase kCases[] = {
    {"Stage", "Mechanisms/Level/Controllers", R"({})"},
    {"LabBackdrop", "Mechanisms/Level/LabBackdrop", R"({"objects": [{"prefab": "Mechanisms/Level/LabBackdrop"}]})"},
    // Switches: Tuxa is tapped to each and works it.
    {"Lever", "Mechanisms/Switches/Lever",
     R"({"objects": [{"prefab": "Mechanisms/Switches/Lever", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 80}, "{}", 1},
    {"LeverMirrored", "Mechanisms/Switches/Lever",
     R"({"objects": [{"prefab": "Mechanisms/Switches/Lever", "name": "Probe",
                      "transform": {"position": [400, 0], "scale": [-1, 1]}}]})",
     Probe::Tap, {400, 80}, "{}", 1},
    {"FloorButton", "Mechanisms/Switches/FloorButton",
     R"({"objects": [{"prefab": "Mechanisms/Switches/FloorButton", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 20}, "{}", 1},
    {"PressureSwitch", "Mechanisms/Switches/PressureSwitch",
     R"({"objects": [{"prefab": "Mechanisms/Switches/PressureSwitch", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 20}, "{}", 1},
    {"OnePositionLever", "Mechanisms/Switches/OnePositionLever",
     R"({"objects": [{"prefab": "Mechanisms/Switches/OnePositionLever", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 80}, "{}", 1},
    {"HandSwitch", "Mechanisms/Switches/HandSwitch",
     R"({"objects": [{"prefab": "Mechanisms/Switches/HandSwitch", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 60}, "{}", 1},
    {"Valve", "Mechanisms/Switches/Valve",
     R"({"objects": [{"prefab": "Mechanisms/Switches/Valve", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 70}, "{}", 1},
    {"Tap", "Mechanisms/Switches/Tap",
     R"({"objects": [{"prefab": "Mechanisms/Switches/Tap", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 70}, "{}", 1},
    {"AirportLever", "Mechanisms/Switches/AirportLever",
     R"({"objects": [{"prefab": "Mechanisms/Switches/AirportLever", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Tap, {800, 80}, "{}", 1},
    {"AirportLeverInverted", "Mechanisms/Switches/AirportLever",
     R"({"objects": [{"prefab": "Mechanisms/Switches/AirportLever", "name": "Probe", "transform": {"position": [800, 0]},
                      "components": [{"type": "AirportSwitchController", "fields": {"Invert": true}}]}]})",
     Probe::Tap, {800, 80}, "{}", 1},
    // Machines: the package a switch sends moves each to its other state.
    {"Door", "Mechanisms/Doors/Door",
     R"({"objects": [{"prefab": "Mechanisms/Doors/Door", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 1},
    {"Gear", "Mechanisms/Doors/Gear",
     R"({"objects": [{"prefab": "Mechanisms/Doors/Door", "name": "Probe", "transform": {"position": [800, 0]},
                      "children": [{"prefab": "Mechanisms/Doors/Gear", "name": "Engrenagem-20"}]}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 1},
    {"SlidingDoor", "Mechanisms/Doors/SlidingDoor",
     R"({"objects": [{"prefab": "Mechanisms/Doors/SlidingDoor", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 1},
    {"Gate", "Mechanisms/Doors/Gate",
     R"({"objects": [{"prefab": "Mechanisms/Doors/Gate", "name": "Probe", "transform": {"position": [800, -32], "rotation": [0, 0, 90]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 0},
    // Loaded only: a board folding to nothing passes through sizes the
    // physics logs as too small to collide.
    {"Bridge", "Mechanisms/Doors/Bridge",
     R"({"objects": [{"prefab": "Mechanisms/Doors/Bridge", "name": "Probe", "transform": {"position": [800, 0]}}]})"},
    {"Elevator", "Mechanisms/Elevators/Elevator",
     R"({"objects": [{"prefab": "Mechanisms/Elevators/Elevator", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": false})", 0},
    {"CargoLift", "Mechanisms/Elevators/CargoLift",
     R"({"objects": [{"prefab": "Mechanisms/Elevators/CargoLift", "name": "Probe", "transform": {"position": [800, 0]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 1},
    {"Jail", "Mechanisms/Jail/Jail",
     R"({"objects": [{"prefab": "Mechanisms/Jail/Jail", "name": "Probe", "transform": {"position": [-300, 0]},
                      "components": [{"type": "JailController", "fields": {"Target": "Controllers/CharactersController/Druv"}}]}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 1},
    {"BaggageCarousel", "Mechanisms/Conveyor/BaggageCarousel",
     R"({"objects": [{"prefab": "Mechanisms/Conveyor/BaggageCarousel", "name": "Probe", "transform": {"position": [800, 100]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true, "Action": "SwitchDirection"})", -1},
    {"Cargo", "Mechanisms/Conveyor/Cargo",
     R"({"objects": [{"prefab": "Mechanisms/Conveyor/BaggageCarousel", "transform": {"position": [800, 100]}},
                     {"prefab": "Mechanisms/Conveyor/CargoStop", "transform": {"position": [1100, 108]}},
                     {"prefab": "Mechanisms/Conveyor/Cargo", "name": "Probe", "transform": {"position": [900, 130]}}]})"},
    {"CargoStop", "Mechanisms/Conveyor/CargoStop",
     R"({"objects": [{"prefab": "Mechanisms/Conveyor/CargoStop", "name": "Probe", "transform": {"position": [800, 0]}}]})"},
    {"Claw", "Mechanisms/Claw/Claw",
     R"({"objects": [{"prefab": "Mechanisms/Claw/Claw", "name": "Probe", "transform": {"position": [800, 500]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true, "Action": "MoveNext"})", 1},
    {"Flood", "Mechanisms/Water/Flood",
     R"({"objects": [{"prefab": "Mechanisms/Water/Flood", "name": "Probe", "transform": {"position": [1200, 0]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 2},
    {"FloodFedByAJetDrainingATank", "Mechanisms/Water/WaterTank",
     R"({"objects": [{"prefab": "Mechanisms/Water/WaterTank", "transform": {"position": [1600, 300]}},
                     {"prefab": "Mechanisms/Switches/Valve", "name": "Registro", "transform": {"position": [800, 0]}},
                     {"prefab": "Mechanisms/Water/Flood", "name": "Probe", "transform": {"position": [1200, 0]},
                      "components": [{"type": "FloodController", "fields": {"UseGush": true, "WaterTank": "Tanque", "Switch": "Registro"}}]}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 2},
    {"Swamp", "Mechanisms/Water/Swamp",
     R"({"objects": [{"prefab": "Mechanisms/Water/Swamp", "name": "Probe", "transform": {"position": [1200, -30]},
                      "components": [{"type": "SwampFloodController", "fields": {"Speed": 60}}]},
                     {"prefab": "Mechanisms/Water/FloodZone", "transform": {"position": [1200, 0]}}]})"},
    {"Jet", "Mechanisms/Water/Jet",
     R"({"objects": [{"prefab": "Mechanisms/Water/Jet", "name": "Probe", "transform": {"position": [1200, 600]}}]})"},
    {"JetElevator", "Mechanisms/Water/JetElevator",
     R"({"objects": [{"prefab": "Mechanisms/Water/JetElevator", "name": "Probe", "transform": {"position": [1200, 0]}}]})"},
    {"JetElevatorStopped", "Mechanisms/Water/JetStop",
     R"({"objects": [{"prefab": "Mechanisms/Water/JetElevator", "name": "Probe", "transform": {"position": [1200, 0]}},
                     {"prefab": "Mechanisms/Water/JetStop", "transform": {"position": [1200, 120]}}]})"},
    {"GatedJetElevator", "Mechanisms/Water/GatedJetElevator",
     R"({"objects": [{"prefab": "Mechanisms/Water/GatedJetElevator", "name": "Probe", "transform": {"position": [1200, 0]}}]})",
     Probe::Command, {}, R"({"id": 0, "state": true})", 1},
    // Loose things.
    {"FallingBox", "Mechanisms/Jail/FallingBox",
     R"({"objects": [{"prefab": "Mechanisms/Jail/FallingBox", "name": "Probe", "transform": {"position": [800, 20]}}]})"},
    {"Crate", "Crate", R"({"objects": [{"prefab": "Crate", "name": "Probe", "transform": {"position": [800, 40, 65]}}]})"},
    {"Barrel", "Barrel", R"({"objects": [{"prefab": "Barrel", "name": "Probe", "transform": {"position": [800, 45, 65]}}]})"},
    {"Candy", "Candy", R"({"objects": [{"prefab": "Candy", "name": "Probe", "transform": {"position": [800, 30, 60]}}]})"},
    {"CrateWithCandy", "Mechanisms/Crates/CrateWithCandy",
     R"({"objects": [{"prefab": "Mechanisms/Crates/CrateWithCandy", "name": "Probe", "transform": {"position": [800, 40, 65]},
                      "overrides": {"Bonus/Doce": {"components": [{"type": "CandyController", "fields": {"CandyId": 2}}]}}}]})"},
    // The scale, set to its lightest load so that Tuxa alone, walking onto
    // the plate, activates it.
    {"WeightScale", "Mechanisms/Scale/WeightScale",
     R"({"objects": [{"prefab": "Mechanisms/Scale/WeightScale", "name": "Probe", "transform": {"position": [800, 0]},
                      "components": [{"type": "WeightScaleControler", "fields": {"MaximumWeight": 1}}]}]})",
     Probe::Tap, {800, -10}, "{}", 1},
    // The character zones are played through in the levels that use them.
    {"JumpEdges", "Mechanisms/Zones/JumpEdges",
     R"({"objects": [{"prefab": "Mechanisms/Zones/JumpEdges", "name": "Probe", "transform": {"position": [1200, 0]}}]})"},
    {"LaunchEdges", "Mechanisms/Zones/LaunchEdges",
     R"({"objects": [{"prefab": "Mechanisms/Zones/LaunchEdges", "name": "Probe", "transform": {"position": [1200, 0]}}]})"},
    {"Cliff", "Mechanisms/Zones/Cliff",
     R"({"objects": [{"prefab": "Mechanisms/Zones/Cliff", "name": "Probe", "transform": {"position": [1500, 0]}}]})"},
    {"LegUp", "Mechanisms/Zones/LegUp",
     R"({"objects": [{"prefab": "Mechanisms/Zones/LegUp", "name": "Probe", "transform": {"position": [1200, 0]}}]})"},
    {"Ladder", "Mechanisms/Zones/Ladder",
     R"({"objects": [{"prefab": "Mechanisms/Zones/Ladder", "name": "Probe", "transform": {"position": [1200, 0]}}]})"},
    // The level's flow.
    {"Managers", "Mechanisms/Level/Managers", R"({})"},
    {"MainCamera", "Mechanisms/Level/MainCamera", R"({})"},
    {"SectionTrigger", "Mechanisms/Level/SectionTrigger",
     R"({"objects": [{"prefab": "Mechanisms/Level/SectionTrigger", "name": "Probe", "transform": {"position": [1400, 0]},
                      "components": [{"type": "LevelTriggerController", "fields": {"TargetCharacters": "Tuxa"}}]}]})",
     Probe::Walk, {1400, -10}},
    {"SectionTriggerWithArrow", "Mechanisms/Level/SectionArrows",
     R"({"hud": [{"prefab": "Mechanisms/Level/SectionArrows"}],
         "objects": [{"prefab": "Mechanisms/Level/SectionTrigger", "name": "Probe", "transform": {"position": [1900, 0]},
                      "components": [{"type": "LevelTriggerController", "fields": {"Indicator": "Right"}}]}]})"},
    {"Exit", "Mechanisms/Level/Exit",
     R"({"objects": [{"prefab": "Mechanisms/Level/Exit", "name": "Probe", "transform": {"position": [900, 0]},
                      "components": [{"type": "EndLevelTriggerController", "fields": {"TargetCharacters": "Tuxa"}}]}]})",
     Probe::Walk, {900, -10}},
    {"ResetZone", "Mechanisms/Level/ResetZone",
     R"({"objects": [{"prefab": "Mechanisms/Level/ResetZone", "name": "Probe", "transform": {"position": [800, -200]}}]})"},
    {"Title", "Mechanisms/Level/Title",
     R"({"objects": [{"prefab": "Mechanisms/Level/Title", "name": "TriggerNomeFase",
                      "components": [{"type": "LevelNameTriggerController", "fields": {"LevelName": "Stage"}}]}]})"},
    {"Tutorial", "Mechanisms/Level/Tutorial",
     R"({"hud": [{"prefab": "Mechanisms/Level/TutorialPanel"}],
         "objects": [{"prefab": "Mechanisms/Level/Tutorial", "name": "Probe", "transform": {"position": [1200, 0]},
                      "components": [{"type": "TutorialTriggerController", "fields": {"Panel": "HudCamera/PainelTutorial"}}]}]})"},
    {"TutorialWithButton", "Mechanisms/Level/TutorialButton",
     R"({"hud": [{"prefab": "Mechanisms/Level/TutorialPanel"}, {"prefab": "Mechanisms/Level/TutorialButton"}],
         "objects": [{"prefab": "Mechanisms/Level/Tutorial", "name": "Probe", "transform": {"position": [1200, 0]},
                      "components": [{"type": "TutorialTriggerController",
                                      "fields": {"Panel": "HudCamera/PainelTutorial", "Button": "HudCamera/BotaoTutorial"}}]}]})"},
    {"TutorialPanel", "Mechanisms/Level/TutorialPanel", R"({"hud": [{"prefab": "Mechanisms/Level/TutorialPanel"}]})"},
};

// LevelRun gives each case a game started afresh and taken down afterwards, so no prefab meets
// what an earlier one left behind.
class PrefabOnStage : public LevelRun, public ::testing::WithParamInterface<PrefabCase> {};

// Loads the case's stage, lets it settle, works the probe, waits for its end and then lets it play
// on. The log is judged last, so that it covers the loading, the work and what followed.
TEST_P(PrefabOnStage, LoadsCleanAndWorks) {
  const PrefabCase& c = GetParam();
  // The game starts in Splash only to be running; LoadText then puts the stage in its place. The
  // capture begins between the two, so what the start itself logs does not count against the
  // prefab.
  ASSERT_TRUE(Start("Splash"));
  engine::log::Capture log;
  // Named as a level is, so that an exit has a next level to open.
  ASSERT_TRUE(LoadText("stageFase01", StageWith(c))) << ::testing::PrintToString(log.Texts());
  // Past the first selection; everything has started and settled.
  Frames(60);

  // Null for rows without an object of that name, such as Stage or Title. That is no failure by
  // itself; the checks below ask for the probe only where the kind of case needs it.
  auto* probe = engine::Runtime::Instance().activeScene().Find("Probe");
  // Both lookups go by base class, so one test body serves every switch, machine and trigger
  // without knowing its controller.
  auto* trackable = probe ? probe->GetComponent<Assets::Scripts::Core::TrackableBehaviour>() : nullptr;
  auto* trigger = probe ? probe->GetComponent<TriggerControllerBase>() : nullptr;
  if (c.probe == Probe::Tap || c.probe == Probe::Command) {
    // These are ASSERTs because the steps below use the pointer without another check.
    ASSERT_NE(trackable, nullptr) << "no stateful \"Probe\"";
    // Were the probe already in that state, the wait below would end at its first frame and the
    // case would pass with a prefab that does nothing.
    ASSERT_NE(trackable->State(), c.expectedState) << "it starts in the state the probe asks for";
  }
  if (c.probe == Probe::Walk) {
    ASSERT_NE(trigger, nullptr) << "no trigger \"Probe\"";
    // The firing is read from IsActive going false, so it has to be true beforehand for the same
    // reason.
    ASSERT_TRUE(trigger->IsActive);
  }
  if (c.probe == Probe::Tap || c.probe == Probe::Walk) {
    std::string error;
    // A script of a single tap at frame 0. For the lever the position is written as [800.000000,
    // 80.000000]. "world" makes it a place on the stage, so the row need not know where the camera
    // has it on the screen.
    auto script = engine::InputScript::ParseText(
        R"({"events": [{"frame": 0, "type": "tap", "space": "world", "pos": [)" + std::to_string(c.at.x) + ", " +
            std::to_string(c.at.y) + "]}]}",
        error);
    // Must come before the script is moved from below: dereferencing a failed parse is undefined.
    ASSERT_TRUE(script) << error;
    engine::Input::Get().PlayScript(std::move(*script));
  } else if (c.probe == Probe::Command) {
    // A cast across to the command interface of the very component whose state is watched. It
    // yields null when that controller does not implement ICommand.
    auto* receiver = dynamic_cast<Assets::Scripts::Core::ICommand*>(trackable);
    ASSERT_NE(receiver, nullptr) << "the probe takes no commands";
    // Carried out at once, before the next frame; the frames that follow are for the machine's
    // movement.
    receiver->Execute(PackageOf(c.package));
  }
  // FramesUntil returns the number of the frame at which the condition held, or the limit plus
  // one. With 600 frames, success in the very last one gives 600 and passes, while never gives 601
  // and fails.
  if (c.probe == Probe::Walk) {
    EXPECT_LE(FramesUntil([&] { return !trigger->IsActive; }, c.frames), c.frames) << "it never fired";
  } else if (c.probe != Probe::None) {
    // An EXPECT, so that a probe that got stuck still goes on to the log check, whose messages may
    // tell why.
    EXPECT_LE(FramesUntil([&] { return trackable->State() == c.expectedState; }, c.frames), c.frames)
        << "it never reached state " << c.expectedState << " (it shows " << trackable->State() << ")";
  }
  // What it set going plays on for a while.
  Frames(120);

  // Warnings are listed first and errors after them, so the printed order is not the order in
  // which they were logged.
  std::vector<std::string> problems = log.Texts(engine::log::Level::Warning);
  for (const std::string& e : log.Texts(engine::log::Level::Error)) problems.push_back(e);
  // The whole list is printed, so one run shows all that the prefab logged and not just the first
  // message.
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The lambda replaces GoogleTest's running numbers with the row's name: the lever's test is
// Prefabs/PrefabOnStage.LoadsCleanAndWorks/Lever, which a filter can pick and which stays the same
// when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Prefabs, PrefabOnStage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PrefabCase>& info) { return std::string(info.param.name); });

// Starts no game: it compares the names found in the table with the files on disk. Prefabs outside
// the Mechanisms folder, such as Crate or Candy, are not asked for, though they have rows.
TEST(PrefabCases, EveryMechanismPrefabIsPlacedOnTheStage) {
  std::set<std::string> placed;
  for (const PrefabCase& c : kCases) {
    placed.insert(c.prefab);
    // A prefab a case only places beside its probe counts too.
    const std::string objects = c.objects;
    // Searches the text instead of parsing it, which finds prefabs at any depth, children and HUD
    // parts included. It relies on the spelling used in the table, with one space after the colon;
    // a prefab written otherwise is not counted.
    for (std::size_t at = objects.find("\"prefab\": \""); at != std::string::npos;
         at = objects.find("\"prefab\": \"", at + 1)) {
      // 11 is the length of the searched text, so `start` is the first letter of the name. In the
      // Crate row the match is at 14, the name starts at 25 and its closing quote is at 30, which
      // gives the five letters of Crate.
      const std::size_t start = at + 11;
      placed.insert(objects.substr(start, objects.find('"', start) - start));
    }
  }
  // Names are taken relative to this folder and not to Mechanisms, because the table writes them
  // with the leading "Mechanisms/".
  const std::filesystem::path root = AssetsDir() / "resources";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Mechanisms")) {
    // The iterator also visits the folders themselves and whatever else lies beside the prefabs.
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // resources/Mechanisms/Doors/Door.json becomes Mechanisms/Doors/Door. generic_string writes
    // forward slashes on Windows too, where the native form would match no row.
    const std::string name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    // An EXPECT, so that one run names every prefab still without a case.
    EXPECT_TRUE(placed.count(name)) << name << " has no case in kCases";
  }
}

}  // namespace
}  // namespace levels_test

namespace levels_test {
namespace {

using WorkedExample = LevelRun;

// The small level docs/scene-format.md builds from the prefabs, played by
// its script: nothing logged, the three candies taken, the exit reached.
TEST_F(WorkedExample, TheDocumentedLevelLoadsCleanAndItsScriptReachesTheExit) {
  // Read as plain text and passed on unchanged: unlike the stage of the cases above, this level
  // has nothing added to it.
  std::ifstream in(SourceDir() / "tests/fixtures/scenes/levelkit_example.json");
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_TRUE(Start("Splash"));
  // Set up after the start and before the loading, so that it holds the level's messages and not
  // those of Splash.
  engine::log::Capture log;
  ASSERT_TRUE(LoadText("exampleFase01", text.str())) << ::testing::PrintToString(log.Texts());
  // Loaded only once the level is in place and before its first frame is stepped, so none of the
  // script is spent on Splash.
  ASSERT_TRUE(engine::Input::Get().LoadScript(SourceDir() / "tests/fixtures/input/levelkit_example_solve.json"));
  // Object throws when the name is missing; the check below is for an object that has no trigger
  // on it.
  auto* exit = Object("TriggerFimFase").GetComponent<TriggerControllerBase>();
  ASSERT_NE(exit, nullptr);
  // 3000 frames are 50 seconds of play. An ASSERT, since the candies say little about a run that
  // did not finish; the text saying where it stands is only put together on failure.
  ASSERT_LE(FramesUntil([&] { return !exit->IsActive; }, 3000), 3000) << "the exit never fired; " << WhereTheRunStands();
  // Looked up right after the frame in which the exit fired, while the level is still the active
  // scene. They are named one by one, so a missed candy is reported by its path.
  for (const char* candy : {"Doces/Doce0", "Doces/Doce1", "Doces/Doce2"})
    EXPECT_TRUE(Object(candy).GetComponent<CandyController>()->WasConsumed) << candy;
  // Collected after the whole run, so a warning raised midway through the script fails the test
  // even though the exit was reached.
  std::vector<std::string> problems = log.Texts(engine::log::Level::Warning);
  for (const std::string& e : log.Texts(engine::log::Level::Error)) problems.push_back(e);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace levels_test
