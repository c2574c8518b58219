#pragma once
// Small component types the scene-file tests, the benchmark and the fuzzer
// register: between them a field of every kind the reflection tables read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_info.hpp"
#include "engine/core/value.hpp"

namespace scene_test {

enum class SwitchMode { Push = 0, Toggle = 1, Timed = 2 };
enum class Weights : int { None = 0, Tuxa = 1, Druv = 2, Qub = 4, FatQub = 8 };

struct ExampleParameter {
  std::string Key;
  engine::Value Value;
  engine::Ref<engine::GameObject> Target;
};

class ExampleSwitch : public engine::Behaviour {
 public:
  std::string Id;
  SwitchMode Mode = SwitchMode::Push;
  Weights Operators = Weights::None;
  std::vector<engine::Ref<engine::GameObject>> Targets;
  std::vector<ExampleParameter> Parameters;
  void OnCreated() override;
};

class ExampleDoor : public engine::Behaviour {
 public:
  float OpenTime = 0;
  engine::Vector3 OpenOffset;
  engine::Color Tint;
  engine::Rect Area;
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<ExampleSwitch> Lever;
  void OnCreated() override;
};

class ExampleCrate : public engine::Behaviour {
 public:
  int Weight = 1;
  engine::Ref<engine::GameObject> Label;
  void OnCreated() override;
};

// Every number width, and references of each shape.
class Probe : public engine::Behaviour {
 public:
  int Count = 0;
  std::int16_t Small = 0;
  std::int64_t Big = 0;
  std::uint32_t Unsigned = 0;
  double Precise = 0;
  bool Flag = false;
  std::string Label;
  engine::Vector2 Offset;
  engine::Value Extra;
  engine::Ref<engine::Object> Anything;
  engine::Ref<engine::Transform> Anchor;
  engine::Ref<Probe> Peer;
  std::vector<int> Numbers;
  std::vector<ExampleParameter> Parameters;
  // Read through a setter, as engine components do.
  engine::Ref<engine::GameObject> viaSetter;
  int setterCalls = 0;
  void OnCreated() override;
};

// A plain component (not a behaviour).
class Marker : public engine::Component {
 public:
  int Id = 0;
};

// An abstract behaviour, registered so that its fields are inherited.
class Abstract : public engine::Behaviour {
 public:
  virtual void Run() = 0;
  float Shared = 0;
};

class DoorControler : public Abstract {
 public:
  float OpenTime = 0;
  void Run() override {}
};

// Registers the core types and the ones above (safe to call twice).
void RegisterSceneTestTypes();

// Names of the objects whose behaviours got OnCreated, in call order.
std::vector<std::string>& CreatedLog();

}  // namespace scene_test
