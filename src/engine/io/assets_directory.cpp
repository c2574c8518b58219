/*
 * Find tries the sources in order of precedence and returns the first that settles the matter. A
 * directory named by argument or environment is final: if it is unusable the search fails with a
 * message instead of falling through to the guessed places.
 */
#include "engine/io/assets_directory.hpp"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine::io {
namespace {

bool IsDirectory(const std::filesystem::path& p) {
  // The error_code form does not throw, so a path that cannot be examined counts as no directory.
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::optional<std::filesystem::path> Explicit(const std::filesystem::path& p, const char* from, std::string* error) {
  if (IsDirectory(p)) return std::filesystem::absolute(p);
  if (error) *error = std::string("the assets directory given by ") + from + " does not exist: " + p.string();
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> AssetsDirectory::Find(std::span<const char* const> args, std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i] ? args[i] : "";
    if (a == "--assets") {
      if (i + 1 >= args.size() || !args[i + 1]) {
        if (error) *error = "--assets needs a directory";
        return std::nullopt;
      }
      return Explicit(args[i + 1], "--assets", error);
    }
    // The prefix is 9 characters long, so "--assets=data" gives "data". An empty value fails in
    // Explicit.
    if (a.rfind("--assets=", 0) == 0) return Explicit(std::string(a.substr(9)), "--assets", error);
  }
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("TDQ_ASSETS"); env && *env) return Explicit(env, "TDQ_ASSETS", error);

  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Where the link cannot be read, the places beside the executable are skipped.
  if (!ec) {
    candidates.push_back(exe.parent_path() / "assets");
    candidates.push_back(exe.parent_path().parent_path() / "assets");
  }
#ifdef TDQ_SOURCE_DIR
  candidates.push_back(std::filesystem::path(TDQ_SOURCE_DIR) / "assets");
#endif
  for (const auto& c : candidates)
    if (IsDirectory(c)) return c;
  if (error) *error = "no assets directory found (use --assets DIR or TDQ_ASSETS)";
  return std::nullopt;
}

}  // namespace engine::io
