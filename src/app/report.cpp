/*
 * Collects the state of the live scenes into one ordered JSON object and writes it out as indented
 * text. BuildReport only gathers and touches no file. WriteReport opens the file before calling
 * it, so a path that cannot be opened fails before any object is visited.
 */
#include "app/report.hpp"

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_info.hpp"

namespace app {

nlohmann::ordered_json BuildReport() {
  using nlohmann::ordered_json;
  auto& rt = engine::Runtime::Instance();
  ordered_json report;
  report["scene"] = rt.activeScene().name();
  report["buildIndex"] = rt.activeScene().buildIndex();
  report["frame"] = engine::Time::frameCount();
  report["time"] = engine::Time::time();
  ordered_json objects = ordered_json::array();
  for (engine::Scene* scene : rt.liveScenes()) {
    scene->ForEachObject([&](engine::GameObject& g) {
      ordered_json o;
      o["path"] = g.Path();
      o["scene"] = scene->name();
      o["active"] = g.activeInHierarchy();
      engine::Vector3 p = g.transform().position();
      o["position"] = {p.x, p.y, p.z};
      ordered_json states = ordered_json::object();
      for (const auto& c : g.components()) {
        const engine::MemberInfo* m = c->Type().FindMember("State");
        if (!m || !m->get) continue;
        try {
          // Keyed by type name, so of two components of one type on an object the later value
          // stays. The right side is evaluated first, so a conversion that throws leaves no empty
          // entry behind.
          states[c->TypeName()] = m->get(*c).ToInt32();
        } catch (const std::exception&) {
          // A state that is not a number is not reported.
        }
      }
      // Objects without a reported state have no "states" key at all.
      if (!states.empty()) o["states"] = states;
      objects.push_back(std::move(o));
    });
  }
  report["objects"] = std::move(objects);
  return report;
}

bool WriteReport(const std::string& path) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    engine::log::Error("Cannot write the report to '{}'", path);
    return false;
  }
  out << BuildReport().dump(2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace app
