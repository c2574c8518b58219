#pragma once
// A behaviour that writes every engine call it receives into a shared
// journal, so that tests can assert the order of lifecycle calls.

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace engine::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Behaviour {
 public:
  std::string id;
  explicit Recorder(std::string id_ = "r") : id(std::move(id_)) {}
  void Note(const char* what) { Journal().push_back(id + "." + what); }
  void OnCreated() override { Note("OnCreated"); }
  void OnStarted() override { Note("OnStarted"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnLateFrame() override { Note("OnLateFrame"); }
  void OnPhysicsStep() override { Note("OnPhysicsStep"); }
  void OnEnabled() override { Note("OnEnabled"); }
  void OnDisabled() override { Note("OnDisabled"); }
  void OnDestroyed() override { Note("OnDestroyed"); }
  void OnPause(bool p) override { Note(p ? "OnPause(true)" : "OnPause(false)"); }
  void OnQuit() override { Note("OnQuit"); }
};

// Journal entries that begin with `prefix`.
inline std::vector<std::string> Calls(const std::string& prefix = "") {
  std::vector<std::string> out;
  for (const auto& e : Journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace engine::testing
