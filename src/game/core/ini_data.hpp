#pragma once
// A parsed INI document: the keys before the first section (the global
// part) and the sections, each key with the comment lines just above it.

#include <string>
#include <string_view>
#include <vector>

namespace Assets::Scripts::Core {

struct IniKey {
  std::string name;
  std::string value;
  // The comment lines above the key, without their ';', trimmed.
  std::vector<std::string> comments;
  int line = 0;  // 1-based, for messages
};

struct IniSection {
  std::string name;
  std::vector<IniKey> keys;
  int line = 0;
};

struct IniData {
  std::vector<IniKey> global;
  std::vector<IniSection> sections;

  const IniKey* FindGlobal(std::string_view name) const {
    for (const auto& k : global)
      if (k.name == name) return &k;
    return nullptr;
  }
};

}  // namespace Assets::Scripts::Core
