#include "engine/render/font_cache.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.hpp"

namespace engine::render {

FontCache& FontCache::Instance() {
  static FontCache cache;
  return cache;
}

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ready_) TTF_Quit();
}

std::string FontCache::PathOf(const std::string& font) const {
  // Only plain face names: a name from scene data cannot reach another file.
  bool plain = !font.empty();
  for (char c : font)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) plain = false;
  std::string name = plain ? font : kDefaultFont;
  std::string path = std::string(kFontFolder) + "/" + name + ".ttf";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) path = std::string(kFontFolder) + "/" + kDefaultFont + ".ttf";
  return path;
}

TTF_Font* FontCache::Get(const std::string& font, int pixelSize) {
  if (failed_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(font, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!ready_) {
    if (TTF_Init() != 0) {
      log::Error("Cannot start the font renderer: {}; texts are not drawn", TTF_GetError());
      failed_ = true;
      return nullptr;
    }
    ready_ = true;
  }
  TTF_Font* f = TTF_OpenFont(PathOf(font).c_str(), pixelSize);
  if (!f) {
    log::Error("Cannot open the font {}: {}; texts are not drawn", PathOf(font), TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  // Few sizes are in use at once; a long run of zooms must not keep them all.
  if (fonts_.size() > 64) {
    for (auto& [k, open] : fonts_) TTF_CloseFont(open);
    fonts_.clear();
  }
  fonts_.emplace(key, f);
  return f;
}

Vector2 FontCache::Measure(const std::string& font, const std::string& text, int pixelSize) {
  if (text.empty()) return {};
  TTF_Font* f = Get(font, pixelSize);
  if (!f) return {};
  int widest = 0, lines = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  int height = TTF_FontHeight(f) + (lines - 1) * TTF_FontLineSkip(f);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace engine::render
