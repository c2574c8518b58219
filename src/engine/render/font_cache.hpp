#pragma once
// The fonts of text meshes and sprite labels: the DejaVu faces Debian
// installs (fonts-dejavu-core), opened once per pixel size. Without the
// font files texts are not drawn and measure as empty; the first failure is
// logged.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/math.hpp"

namespace engine::render {

class FontCache {
 public:
  static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kDefaultFont = "DejaVuSans";

  static FontCache& Instance();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // A face by its file name without ".ttf" ("DejaVuSans", "DejaVuSans-Bold");
  // an empty or unknown name falls back to the default face. Null when no
  // font can be opened.
  TTF_Font* Get(const std::string& font, int pixelSize);
  // The size in pixels of `text` (lines split at '\n'); (0, 0) when empty or
  // when there is no font.
  Vector2 Measure(const std::string& font, const std::string& text, int pixelSize);

 private:
  FontCache() = default;
  std::string PathOf(const std::string& font) const;
  bool ready_ = false;
  bool failed_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine::render
