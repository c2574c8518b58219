#pragma once
// The end-of-run report (`--report FILE`): every object of the live scenes
// with its path, active flag and world position, and the integer state of
// every component whose type exposes a "State" member. Tests and reviewers
// read it to check what a run did.

#include <nlohmann/json.hpp>

#include <string>

namespace app {

nlohmann::ordered_json BuildReport();
// False (with an error logged) when the file cannot be written.
bool WriteReport(const std::string& path);

}  // namespace app
