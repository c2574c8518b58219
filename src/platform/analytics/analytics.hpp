#pragma once
// Stand-in for the analytics service: an event by name with an ordered list
// of named parameters (text, 64-bit integer, double), or none. Each event is
// kept in memory and appended as one JSON line to analytics.jsonl in the
// data directory:
//   {"event":"level_completed","parameters":{"world":1,"level_name":"labFase03","complete_time":12.5}}
// Events arrive on the caller's thread; nothing is batched or retried.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/request_log.hpp"

namespace platform {

struct AnalyticsParameter {
  using Value = std::variant<std::string, std::int64_t, double>;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  AnalyticsParameter(std::string n, T v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

  std::string name;
  Value value;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  static Analytics& Instance();

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

  std::vector<AnalyticsEvent> Events() const;
  // Forgets the events in memory and the file setting (the file stays).
  void Reset();

  // Off: events are kept in memory only.
  void SetFileOutput(bool enabled);
  // Default: DataDirectory()/analytics.jsonl, read at each event.
  void SetLogFile(std::filesystem::path file);
  std::filesystem::path LogFile() const;
  const RequestLog& Requests() const { return requests_; }

  // The JSON line written for an event.
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  void Append(const AnalyticsEvent& event);

  mutable std::mutex mutex_;
  std::vector<AnalyticsEvent> events_;
  std::optional<std::filesystem::path> file_;
  bool file_output_ = true;
  bool warned_ = false;
  RequestLog requests_;
};

}  // namespace platform
