/*
 * Answers whether a picture exists from a cached listing of its folder: Find splits the name at
 * its last slash, and Listed reads that folder on the first request and keeps the result in
 * folders_.
 */
#include "engine/render/picture_folders.hpp"

#include <dirent.h>

namespace engine::render {

Image::Listing PictureFolders::Find(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  const Folder& listed = Listed(slash == std::string_view::npos ? std::string_view() : file.substr(0, slash));
  // A name that ends in a slash leaves nothing to look up.
  if (!listed.listed || name.empty()) return Image::Listing::Unknown;
  const auto it = listed.entries.find(name);
  return it != listed.entries.end() ? it->second : Image::Listing::Absent;
}

const PictureFolders::Folder& PictureFolders::Listed(std::string_view folder) {
  if (auto it = folders_.find(folder); it != folders_.end()) return it->second;
  // Stored before the folder is opened, so one that cannot be opened stays cached as unlisted and
  // is not tried again.
  Folder& f = folders_[std::string(folder)];
  const std::string path = folder.empty() ? root_ : root_ + "/" + std::string(folder);
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return f;
  f.entries.reserve(64);  // a sheet's folder holds some tens of pictures
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    Image::Listing kind = Image::Listing::Absent;  // a folder, a device, ...: no picture
    if (entry->d_type == DT_REG) kind = Image::Listing::Present;
    else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) kind = Image::Listing::Unknown;
    f.entries.emplace(name, kind);
  }
  ::closedir(dir);
  f.listed = true;
  return f;
}

}  // namespace engine::render
