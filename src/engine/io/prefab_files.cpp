/*
 * Finds a prefab by name and parses its JSON file when no cached copy will do. Find tries the
 * cheapest way first: an entry already looked at in this load, then a stat whose stamp matches a
 * settled entry, then a full read.
 */
#include "engine/io/prefab_files.hpp"

#include <sys/stat.h>
#include <time.h>

#include "engine/core/asset_path.hpp"
#include "engine/io/scene_builder.hpp"
#include "engine/io/scene_document.hpp"

namespace engine::io {
namespace {

// How long before its reading a file must have been written last for its
// stamp to tell every later edit.
constexpr std::int64_t kSettleSeconds = 2;

}  // namespace

PrefabFiles::PrefabFiles(std::filesystem::path resources, std::string displayPrefix)
    : folder_(std::move(resources)), displayPrefix_(std::move(displayPrefix)) {}

const PrefabSource::Document* PrefabFiles::Find(const std::string& name) {
  auto cached = cache_.find(name);
  if (cached != cache_.end() && cached->second.checkedIn == load_) return cached->second.document.get();
  if (!AssetPath::IsValid(name)) return nullptr;
  const std::filesystem::path path = AssetPath::Join(folder_, name, ".json");
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (cached != cache_.end()) cache_.erase(cached);
    return nullptr;
  }
  const Stamp stamp{info.st_dev, info.st_ino, info.st_size, static_cast<std::int64_t>(info.st_mtim.tv_sec),
                    static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
  if (cached != cache_.end() && cached->second.settled && cached->second.stamp == stamp) {
    cached->second.checkedIn = load_;
    return cached->second.document.get();
  }
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // A file written at second 100 is settled at 103, since 102 < 103, but not at 102.
  const bool settled = stamp.seconds + kSettleSeconds < static_cast<std::int64_t>(now.tv_sec);
  std::string display = displayPrefix_ + "/" + name + ".json";
  // The stamp was taken before this read, so an edit in between shows as a different stamp at the
  // next load.
  SceneDocument source = SceneDocument::Read(path, display);
  SceneValue root = SceneBuilder::PrefabRootOf(source.root(), display);
  Entry entry{std::make_unique<Document>(Document{std::move(display), std::move(source), root}), stamp, settled,
              load_};
  const Document* out = entry.document.get();
  // Replacing an entry frees its earlier Document, so pointers from a previous load end here.
  cache_.insert_or_assign(name, std::move(entry));
  return out;
}

}  // namespace engine::io
