#include "engine/render/picture_folders.hpp"

#include <dirent.h>

namespace engine::render {

Image::Listing PictureFolders::Find(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  const std::string folder(slash == std::string_view::npos ? std::string_view() : file.substr(0, slash));
  const Folder& listed = Listed(folder);
  if (!listed.listed || name.empty()) return Image::Listing::Unknown;
  const auto it = listed.entries.find(name);
  return it != listed.entries.end() ? it->second : Image::Listing::Absent;
}

const PictureFolders::Folder& PictureFolders::Listed(const std::string& folder) {
  auto [it, added] = folders_.try_emplace(folder);
  Folder& f = it->second;
  if (!added) return f;
  const std::string path = folder.empty() ? root_ : root_ + "/" + folder;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return f;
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
