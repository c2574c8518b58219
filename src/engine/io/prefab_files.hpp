#pragma once
// Prefabs read from assets/resources/NAME.json, each file read once per
// source (a scene load makes one, so edited files are seen at the next load).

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

 private:
  std::filesystem::path folder_;
  std::string displayPrefix_;
  std::map<std::string, std::unique_ptr<Document>, std::less<>> cache_;
};

}  // namespace engine::io
