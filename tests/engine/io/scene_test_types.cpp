/*
 * Gives the scene tests their component types: it registers them with the engine's TypeRegistry
 * under the names the test JSON uses, and has the behaviours note their creation in one shared
 * log. SceneTest::SetUp calls RegisterSceneTestTypes() and then empties the log before each test.
 * Registration happens once per process, while the log is filled and cleared again and again.
 */
#include "scene_test_types.hpp"

#include "engine/core/type_builder.hpp"

namespace scene_test {

// The static is built on first use and handed out by reference, so callers clear and read the same
// list.
std::vector<std::string>& CreatedLog() {
  static std::vector<std::string> log;
  return log;
}

// An entry is the object's full path and the type, such as "Level/Lever#ExampleSwitch", so equal
// types on different objects stay apart.
void ExampleSwitch::OnCreated() { CreatedLog().push_back(gameObject().Path() + "#ExampleSwitch"); }
void ExampleDoor::OnCreated() { CreatedLog().push_back(gameObject().Path() + "#ExampleDoor"); }
void ExampleCrate::OnCreated() { CreatedLog().push_back(gameObject().Path() + "#ExampleCrate"); }
void Probe::OnCreated() { CreatedLog().push_back(gameObject().Path() + "#Probe"); }

void RegisterSceneTestTypes() {
  using namespace engine;
  // The registry lives as long as the process; a second registration would
  // add every field again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  TypeRegistry& r = TypeRegistry::Instance();
  RegisterCoreTypes(r);
  RegisterEnum<SwitchMode>(r, "SwitchMode", {{"Push", 0}, {"Toggle", 1}, {"Timed", 2}});
  // The values are powers of two so that names can be combined: "Tuxa|Qub" is 1 | 4 = 5.
  RegisterEnum<Weights>(r, "Weights", {{"None", 0}, {"Tuxa", 1}, {"Druv", 2}, {"Qub", 4}, {"FatQub", 8}}, true);
  RegisterRecord<ExampleParameter>(r, "ExampleParameter")
      .Field("Key", &ExampleParameter::Key)
      .Field("Value", &ExampleParameter::Value)
      .Field("Target", &ExampleParameter::Target);
  Register<ExampleSwitch, Behaviour>(r, "ExampleSwitch")
      .Field("Id", &ExampleSwitch::Id)
      .Field("Mode", &ExampleSwitch::Mode)
      .Field("Operators", &ExampleSwitch::Operators)
      .Field("Targets", &ExampleSwitch::Targets)
      .Field("Parameters", &ExampleSwitch::Parameters);
  Register<ExampleDoor, Behaviour>(r, "ExampleDoor")
      .Field("OpenTime", &ExampleDoor::OpenTime)
      .Field("OpenOffset", &ExampleDoor::OpenOffset)
      .Field("Tint", &ExampleDoor::Tint)
      .Field("Area", &ExampleDoor::Area)
      .Field("Panel", &ExampleDoor::Panel)
      .Field("Lever", &ExampleDoor::Lever);
  Register<ExampleCrate, Behaviour>(r, "ExampleCrate")
      .Field("Weight", &ExampleCrate::Weight)
      .Field("Label", &ExampleCrate::Label);
  Register<Probe, Behaviour>(r, "Probe")
      .Field("Count", &Probe::Count)
      .Field("Small", &Probe::Small)
      .Field("Big", &Probe::Big)
      .Field("Unsigned", &Probe::Unsigned)
      .Field("Precise", &Probe::Precise)
      .Field("Flag", &Probe::Flag)
      .Field("Label", &Probe::Label)
      .Field("Offset", &Probe::Offset)
      .Field("Extra", &Probe::Extra)
      .Field("Anything", &Probe::Anything)
      .Field("Anchor", &Probe::Anchor)
      .Field("Peer", &Probe::Peer)
      .Field("Numbers", &Probe::Numbers)
      .Field("Parameters", &Probe::Parameters)
      .FieldAccessor<Ref<GameObject>>(
          "ViaSetter", [](const Probe& p) { return p.viaSetter; },
          [](Probe& p, const Ref<GameObject>& v) {
            p.viaSetter = v;
            // Counted so that a test can check the loader calls the setter exactly once.
            ++p.setterCalls;
          });
  // Based on Component, not Behaviour, and it adds nothing to CreatedLog().
  Register<Marker, Component>(r, "Marker").Field("Id", &Marker::Id);
  Register<Abstract, Behaviour>(r, "Abstract").Field("Shared", &Abstract::Shared);
  // Names Abstract as its base, which the line above has just registered.
  Register<DoorControler, Abstract>(r, "DoorControler").Field("OpenTime", &DoorControler::OpenTime);
}

}  // namespace scene_test
