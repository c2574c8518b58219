#pragma once
// The fonts of text meshes and sprite labels: the DejaVu faces Debian
// installs (fonts-dejavu-core), opened once per pixel size. DejaVu has no
// Chinese characters: a text with characters its face lacks is drawn with
// the WenQuanYi Micro Hei face (fonts-wqy-microhei, Latin letters included)
// when that has them all, so a Chinese player reads words, not boxes. Without the font files texts are
// not drawn and measure as empty; the first failure is logged.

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
  static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  static FontCache& Instance();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // A face by its file name without ".ttf" ("DejaVuSans", "DejaVuSans-Bold");
  // an empty or unknown name falls back to the default face. Null when no
  // font can be opened.
  TTF_Font* Get(const std::string& font, int pixelSize);
  // The face to draw `text` with: `font`, or the fallback face when `font`
  // lacks one of its characters and the fallback has every one.
  TTF_Font* For(const std::string& font, const std::string& text, int pixelSize);
  // The size in pixels of `text` (lines split at '\n'); (0, 0) when empty or
  // when there is no font.
  Vector2 Measure(const std::string& font, const std::string& text, int pixelSize);
  // The same in a face already chosen (a part of a text is measured in the
  // face the whole text is drawn with); (0, 0) for a null face.
  static Vector2 MeasureIn(TTF_Font* face, const std::string& text);

 private:
  FontCache() = default;
  std::string PathOf(const std::string& font) const;
  TTF_Font* Open(const std::string& key, const std::string& path, int pixelSize, bool required);
  bool ready_ = false;
  bool failed_ = false;
  bool fallbackMissing_ = false;  // the fallback face is not installed
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine::render
