#pragma once
// Where this library reports bad data (a malformed pattern from the
// localisation files, say). It cannot use the engine's log, which sits above
// it, so the engine installs a sink; until then warnings go to stderr.

#include <functional>
#include <string_view>

namespace engine::text {

using WarningSink = std::function<void(std::string_view)>;

// Replaces the sink (an empty function restores the stderr default).
void SetWarningSink(WarningSink sink);
void Warn(std::string_view message);

}  // namespace engine::text
