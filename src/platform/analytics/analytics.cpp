/*
 * Each event goes to the request log, then to memory and, with file output on, to the file before
 * LogEvent returns. One mutex covers the list, the settings and the write, so this process's lines
 * follow the order of the events in memory.
 */
#include "platform/analytics/analytics.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/data_directory.hpp"

namespace platform {

Analytics& Analytics::Instance() {
  static Analytics instance;
  return instance;
}

void Analytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent event{std::string(name), std::move(parameters)};
  requests_.Record("LogEvent " + event.name);
  std::lock_guard lock(mutex_);
  events_.push_back(event);
  if (file_output_) Append(event);
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : event.parameters) {
    // The stored type decides the JSON: integer 3 is written as 3, double 3 as 3.0. A repeated
    // name keeps its first position but takes the last value.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  nlohmann::ordered_json line;
  line["event"] = event.name;
  line["parameters"] = std::move(params);
  // Invalid UTF-8 is replaced, where the default handler would throw out of LogEvent.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::Append(const AnalyticsEvent& event) {
  std::filesystem::path file = file_ ? *file_ : engine::io::DataDirectory() / kFileName;
  std::error_code ec;
  // A failure here is not checked, since the open below then fails and is reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string line = ToJsonLine(event) + "\n";
  // One write of the whole line with O_APPEND keeps lines whole.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  // Read before close, which may overwrite errno.
  int err = errno;
  if (fd >= 0) ::close(fd);
  if (!ok && !warned_) {
    warned_ = true;  // once: a broken disk must not flood the log
    engine::log::Warning("Analytics events are not written to {}: {}", file.string(), std::strerror(err));
  }
}

std::vector<AnalyticsEvent> Analytics::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void Analytics::Reset() {
  std::lock_guard lock(mutex_);
  events_.clear();
  file_.reset();
  // Output comes back on, so a test that wants no file must switch it off again after each Reset.
  file_output_ = true;
  warned_ = false;
  requests_.Clear();
}

void Analytics::SetFileOutput(bool enabled) {
  std::lock_guard lock(mutex_);
  file_output_ = enabled;
}

void Analytics::SetLogFile(std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  file_ = std::move(file);
}

std::filesystem::path Analytics::LogFile() const {
  std::lock_guard lock(mutex_);
  return file_ ? *file_ : engine::io::DataDirectory() / kFileName;
}

}  // namespace platform
