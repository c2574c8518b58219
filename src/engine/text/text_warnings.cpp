/*
 * Passes warnings to one process-wide sink guarded by a mutex, or to stderr while none is set.
 */
#include "engine/text/text_warnings.hpp"

#include <fmt/core.h>

#include <cstdio>
#include <mutex>

namespace engine::text {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
WarningSink& Sink() {
  static WarningSink sink;
  return sink;
}

}  // namespace

void SetWarningSink(WarningSink sink) {
  std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

void Warn(std::string_view message) {
  // A copy is called after the lock is released, so a sink may itself call Warn or SetWarningSink
  // without deadlocking.
  WarningSink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = Sink();
  }
  if (sink) {
    sink(message);
  } else {
    fmt::print(stderr, "[text] {}\n", message);
  }
}

}  // namespace engine::text
