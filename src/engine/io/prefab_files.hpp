#pragma once
// Prefabs read from assets/resources/NAME.json. A file is read once and
// kept for later loads by the same source; each load looks at it again
// (its size, time and identity) the first time it asks for it, and reads
// it again when it changed, so an edited file is seen at the next load and
// an unchanged one costs one look instead of a read and a parse. A file
// changed within the last seconds before it was read is read again at each
// load until it is older: file times are kept in steps of a few
// milliseconds, so a second edit that soon could leave the same time.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/io/prefab_source.hpp"

namespace engine::io {

class PrefabFiles final : public PrefabSource {
 public:
  // `resources` is the folder; `displayPrefix` what errors call it
  // ("assets/resources").
  PrefabFiles(std::filesystem::path resources, std::string displayPrefix);
  const Document* Find(const std::string& name) override;
  const std::filesystem::path& folder() const { return folder_; }

  // Starts a new load: what earlier loads read is looked at again before
  // it is used.
  void BeginLoad() { ++load_; }

 private:
  // What tells a file from an edited one.
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    std::unique_ptr<Document> document;
    Stamp stamp;
    bool settled = false;         // its time was well before it was read
    std::uint64_t checkedIn = 0;  // the load that last looked at the file
  };

  std::filesystem::path folder_;
  std::string displayPrefix_;
  std::map<std::string, Entry, std::less<>> cache_;
  std::uint64_t load_ = 1;
};

}  // namespace engine::io
