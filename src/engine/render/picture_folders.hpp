#pragma once
// The pictures of a sheet's folders, each folder listed once: a sheet names
// a hundred pictures before the first frame, and looking each one up by
// itself costs a call to the system apiece.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/render/image.hpp"

namespace engine::render {

class PictureFolders {
 public:
  // The folder that the names given to Find are relative to.
  explicit PictureFolders(std::string root) : root_(std::move(root)) {}

  // What the listing of its folder says of `file` (folders below the root
  // joined by '/'): a file, not there (or not a file), or Unknown when the
  // listing cannot tell (a link, a folder that cannot be listed, a file
  // system that does not give the kinds of its entries); the caller then
  // looks the file up by itself.
  Image::Listing Find(std::string_view file);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // A folder's entries by name; none when it could not be listed.
  struct Folder {
    bool listed = false;
    std::unordered_map<std::string, Image::Listing, NameHash, std::equal_to<>> entries;
  };
  const Folder& Listed(std::string_view folder);

  std::string root_;
  std::unordered_map<std::string, Folder, NameHash, std::equal_to<>> folders_;
};

}  // namespace engine::render
