// A bad file gives one error naming the file, the object path, the
// component and the field, and the load fails whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/scene_loader.hpp"
#include "scene_test_support.hpp"
#include "../../support/case_names.hpp"

using namespace engine;
using namespace scene_test;
using engine::io::SceneLoader;

namespace {

// One row of the table below: text is the whole file content handed to the loader, and error is
// the complete message expected back, compared character for character.
struct BadCase {
  const char* what;
  std::string text;
  std::string error;
};

// GoogleTest finds this overload through argument-dependent lookup, so it has to stay in the
// namespace of BadCase. Without it a row would be printed as raw bytes rather than by its short
// description.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// Wraps root objects into a complete scene text. The argument goes between the brackets as it is,
// so it may hold several objects separated by commas, as the row with P and M does.
std::string Objects(const std::string& inner) { return R"({"objects": [)" + inner + "]}"; }
// The argument has to be a complete JSON object, braces included. The component sits on a child
// rather than on the root, so errors from these rows also prove that the path is built from both
// names, 'Level/Door'.
std::string Door(const std::string& fields) {
  return Objects(R"({"name": "Level", "children": [{"name": "Door", "components": [{"type": "DoorControler", "fields": )" +
                 fields + "}]}]}");
}
// Puts Probe on a single root object, so the expected path is just 'P'. It has neither a Marker
// nor a child, which is why "P#Marker" and "./Kid" lead nowhere.
std::string ProbeAt(const std::string& fields) {
  return Objects(R"({"name": "P", "components": [{"type": "Probe", "fields": )" + fields + "}]}");
}
// Nests the given number of objects below a root, so the result is levels + 1 deep. Deep(1) gives
// a root "n" with one child "n": the first loop opens brackets, the second closes them, and the
// last brace closes the root. Deep(64) is thus 65 deep, one more than its row allows.
std::string Deep(int levels) {
  std::string s = R"({"name": "n")";
  for (int i = 0; i < levels; ++i) s += R"(, "children": [{"name": "n")";
  for (int i = 0; i < levels; ++i) s += "}]";
  return Objects(s + "}");
}

// Start of the messages that blame the scene text itself; it has to match the name the test passes
// to LoadText. Rows whose fault lies inside a prefab do not use it, because there the message
// starts with the prefab's own file.
const std::string F = "assets/scenes/lab.json: ";

class SceneErrors : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

// Runs once per row. The loader has to throw SceneDataError; another exception type is not caught
// here and fails the test through GoogleTest.
TEST_P(SceneErrors, NameFileObjectComponentAndField) {
  const BadCase& c = GetParam();
  SceneLoader loader(FixtureAssets());
  try {
    // The content comes from c.text, so the path serves the messages. Prefabs named in the text
    // are still looked up under the fixture assets, which is how rows reach files such as
    // Examples/Loop.json.
    loader.LoadText(c.text, "assets/scenes/lab.json", "lab", 2);
    FAIL() << c.what << ": loaded";
  } catch (const SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), c.error) << c.what;
  }
  // A load is all or nothing: no component may show up as created, even when the fault is a
  // reference found after its object was read.
  EXPECT_TRUE(CreatedLog().empty());
}

// References appear in three forms: a path from the file's roots ('Level/Nope'), a component on an
// object ('P#Marker') and a path below the object that holds it ('./Kid'). The fraction
// 9223372036854775808.0 is 2^63, one past the largest signed 64-bit integer; that largest value
// rounds to the same double, so a range check made in doubles has to exclude equality. Prefab
// faults name the prefab's file first and then each user outwards, ending at the scene. In the
// malformed row, column 27 is the brace after the trailing comma.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneErrors,
    ::testing::Values(
        BadCase{"wrong value type", Door(R"({"OpenTime": "soon"})"),
                F + "object 'Level/Door' component 'DoorControler' field 'OpenTime': expected a number, found string"},
        BadCase{"unknown field, with the fields it has (base ones too)", Door(R"({"OpenTme": 1})"),
                F + "object 'Level/Door' component 'DoorControler' field 'OpenTme': unknown field (fields: Shared, OpenTime)"},
        BadCase{"unknown component type", Objects(R"({"name": "A", "components": [{"type": "Dor"}]})"),
                F + "object 'A' component 'Dor': unknown component type"},
        BadCase{"abstract type", Objects(R"({"name": "A", "components": [{"type": "Abstract"}]})"),
                F + "object 'A' component 'Abstract': is not a component type that can be created"},
        BadCase{"transform as a component", Objects(R"({"name": "A", "components": [{"type": "Transform"}]})"),
                F + "object 'A' component 'Transform': the transform is set by the object's \"transform\""},
        BadCase{"malformed JSON", R"({"objects": [{"name": "A",}]})",
                F + "malformed JSON: parse error at line 1, column 27: syntax error while parsing object key - "
                    "unexpected '}'; expected string literal"},
        BadCase{"not an object", "[1, 2]", F + "a scene file holds a JSON object, found array"},
        BadCase{"no objects", R"({"object": []})", F + "unknown key 'object' (expected format, objects, settings)"},
        BadCase{"misspelt object key", Objects(R"({"name": "A", "componets": []})"),
                F + "object 'A': unknown key 'componets' (expected name, tag, layer, active, transform, components, children)"},
        BadCase{"reference to nothing", ProbeAt(R"({"Anything": "Level/Nope"})"),
                F + "object 'P' component 'Probe' field 'Anything': reference 'Level/Nope' leads nowhere: no object "
                    "'Level/Nope' in the file"},
        BadCase{"reference to a missing component", ProbeAt(R"({"Anything": "P#Marker"})"),
                F + "object 'P' component 'Probe' field 'Anything': reference 'P#Marker' leads nowhere: object 'P' has "
                    "no component 'Marker'"},
        BadCase{"reference of the wrong type", Objects(R"({"name": "P", "components": [{"type": "Probe", "fields": {"Peer": "M"}}]},
                                                     {"name": "M", "components": [{"type": "Marker"}]})"),
                F + "object 'P' component 'Probe' field 'Peer': reference 'M' leads to a GameObject, which this field "
                    "cannot hold"},
        BadCase{"child that is not there", ProbeAt(R"({"Anything": "./Kid"})"),
                F + "object 'P' component 'Probe' field 'Anything': reference './Kid' leads nowhere: no child 'Kid' below 'P'"},
        BadCase{"reference in a vector of records", ProbeAt(R"({"Parameters": [{"Key": "a"}, {"Target": "Gone"}]})"),
                F + "object 'P' component 'Probe' field 'Parameters': reference 'Gone' leads nowhere: no object 'Gone' in the file"},
        BadCase{"unknown record field", ProbeAt(R"({"Parameters": [{"Kye": "a"}]})"),
                F + "object 'P' component 'Probe' field 'Parameters': unknown field 'Kye' of ExampleParameter"},
        BadCase{"fraction for an integer", ProbeAt(R"({"Count": 1.5})"),
                F + "object 'P' component 'Probe' field 'Count': expected a whole number"},
        BadCase{"integer out of range", ProbeAt(R"({"Small": 40000})"),
                F + "object 'P' component 'Probe' field 'Small': number out of range"},
        BadCase{"2^63 written as a fraction", ProbeAt(R"({"Big": 9223372036854775808.0})"),
                F + "object 'P' component 'Probe' field 'Big': number out of range"},
        BadCase{"negative for unsigned", ProbeAt(R"({"Unsigned": -1})"),
                F + "object 'P' component 'Probe' field 'Unsigned': number out of range"},
        BadCase{"unknown enum name", Objects(R"({"name": "S", "components": [{"type": "ExampleSwitch", "fields": {"Mode": "Flip"}}]})"),
                F + "object 'S' component 'ExampleSwitch' field 'Mode': 'Flip' is not a value of SwitchMode"},
        BadCase{"unknown layer", Objects(R"({"name": "A", "children": [{"name": "B", "layer": "Lava"}]})"),
                F + "object 'A/B' field 'layer': unknown layer 'Lava'"},
        BadCase{"layer out of range", Objects(R"({"name": "A", "layer": 32})"),
                F + "object 'A' field 'layer': expected a layer name or a number from 0 to 31, found 32"},
        BadCase{"bad transform value", Objects(R"({"name": "A", "transform": {"position": [1, "2"]}})"),
                F + "object 'A' field 'transform.position': expected a number, found string"},
        BadCase{"enabled on a plain component", Objects(R"({"name": "A", "components": [{"type": "Marker", "enabled": false}]})"),
                F + "object 'A' component 'Marker' field 'enabled': only behaviours have an enabled flag"},
        BadCase{"bad setting", R"({"settings": {"gravity": "down"}, "objects": []})",
                F + "field 'settings.gravity': expected a vector, found string"},
        BadCase{"unknown prefab", Objects(R"({"name": "A", "children": [{"prefab": "Examples/None"}]})"),
                F + "object 'A/Examples/None' field 'prefab': unknown prefab 'Examples/None'"},
        BadCase{"prefab path leaving the folder", Objects(R"({"prefab": "../scenes/example", "name": "X"})"),
                F + "object 'X' field 'prefab': unknown prefab '../scenes/example'"},
        BadCase{"prefab that contains itself", Objects(R"({"prefab": "Examples/Loop"})"),
                "fixtures/resources/Examples/LoopBack.json: object 'LoopBack/Examples/Loop' field 'prefab': prefab "
                "'Examples/Loop' contains itself (Examples/Loop > Examples/LoopBack > Examples/Loop) (prefab "
                "'Examples/LoopBack' used by object 'Loop/Examples/LoopBack' of fixtures/resources/Examples/Loop.json) "
                "(prefab 'Examples/Loop' used by object 'Examples/Loop' of assets/scenes/lab.json)"},
        BadCase{"bad value inside a prefab", Objects(R"({"prefab": "Broken/BadField", "name": "Here"})"),
                "fixtures/resources/Broken/BadField.json: object 'BadField/Box' component 'ExampleCrate' field 'Weight': "
                "expected a number, found string (prefab 'Broken/BadField' used by object 'Here' of assets/scenes/lab.json)"},
        BadCase{"override of a child the prefab lacks", Objects(R"({"prefab": "Examples/Crate", "overrides": {"Lid": {"active": false}}})"),
                F + "object 'Crate' field 'overrides': prefab 'Examples/Crate' has no child 'Lid'"},
        // An override that renames its object: what was read there before
        // is named as the file had it when it was read.
        BadCase{"reference on an object an override renames",
                Objects(R"({"prefab": "Examples/Crate", "overrides": {"Label": {"name": "Tag",
                    "components": [{"type": "Probe", "fields": {"Anything": "Nope"}}]}}})"),
                F + "object 'Crate/Label' component 'Probe' field 'Anything': reference 'Nope' leads nowhere: no "
                    "object 'Nope' in the file"},
        BadCase{"reference below an object an override renames",
                Objects(R"({"prefab": "Examples/Crate", "overrides": {"Label": {"name": "Tag", "children": [{"name": "Kid",
                    "components": [{"type": "Probe", "fields": {"Anything": "./Nope"}}]}]}}})"),
                F + "object 'Crate/Label/Kid' component 'Probe' field 'Anything': reference './Nope' leads nowhere: no "
                    "child 'Nope' below 'Crate/Label/Kid'"},
        BadCase{"objects nested too deep", Deep(64),
                F + "object 'n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/"
                    "n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n' field 'children': objects are nested deeper than 64 levels"},
        BadCase{"JSON nested too deep", std::string(300, '[') + std::string(300, ']'),
                F + "the data is nested deeper than 256 levels"}),
                         test_support::PrintedName());

// Partner of the Deep(64) row: together they pin the limit from both sides. One root and 63 nested
// children make 64 levels, the last depth that loads.
TEST_F(SceneTest, NestingJustInsideTheLimitLoads) {
  SceneLoader loader(FixtureAssets());
  std::string s = R"({"name": "n")";
  // Each pass leaves an array and an object open and the next loop closes as many, so the two
  // counts have to stay equal or the text is no longer valid JSON.
  for (int i = 0; i < 63; ++i) s += R"(, "children": [{"name": "n")";
  for (int i = 0; i < 63; ++i) s += "}]";
  auto loaded = loader.LoadText(Objects(s + "}"), "deep.json", "deep", -1);
  EXPECT_EQ(loaded.scene->objectCount(), 64u);
}

// Prefabs inside prefabs multiply: the object budget stops a small file
// from asking for billions of objects.
TEST_F(SceneTest, ObjectBudgetStopsRunawayInstancing) {
  SceneLoader loader(FixtureAssets());
  loader.limits.maxObjects = 10;
  std::string many;
  // Each crate brings at least its root and its Label child, so six of them need 12 objects or
  // more, over the budget of 10. The text itself lists just six entries, so counting those would
  // not trip the limit. The comma goes in front of each entry but the first, as a trailing one is
  // malformed.
  for (int i = 0; i < 6; ++i) many += std::string(i ? "," : "") + R"({"prefab": "Examples/Crate"})";
  try {
    loader.LoadText(Objects(many), "many.json", "many", -1);
    FAIL();
  } catch (const SceneDataError& e) {
    // Only the budget's wording is compared, which leaves open the object at which the load stops.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("more than 10 objects in one load"));
  }
}

}  // namespace
