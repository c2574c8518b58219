#include "engine/render/font_cache.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/text/utf8.hpp"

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
  return Open(font, PathOf(font), pixelSize, true);
}

TTF_Font* FontCache::Open(const std::string& key, const std::string& path, int pixelSize, bool required) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto id = std::make_pair(key, pixelSize);
  if (auto it = fonts_.find(id); it != fonts_.end()) return it->second;
  if (!ready_) {
    if (TTF_Init() != 0) {
      log::Error("Cannot start the font renderer: {}; texts are not drawn", TTF_GetError());
      failed_ = true;
      return nullptr;
    }
    ready_ = true;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    if (required) {
      log::Error("Cannot open the font {}: {}; texts are not drawn", path, TTF_GetError());
      failed_ = true;
    }
    return nullptr;
  }
  // Few sizes are in use at once; a long run of zooms must not keep them all.
  if (fonts_.size() > 64) {
    for (auto& [k, open] : fonts_) TTF_CloseFont(open);
    fonts_.clear();
  }
  fonts_.emplace(id, f);
  return f;
}

namespace {

// The characters of a UTF-8 text, until `visit` says stop.
template <class F>
void ForEachCharacter(std::string_view text, F&& visit) {
  for (std::size_t i = 0; i < text.size();) {
    const text::Utf8Character c = text::DecodeUtf8(text, i);
    if (!visit(static_cast<Uint32>(c.code))) return;
    i += c.length;
  }
}

bool HasEvery(TTF_Font* f, const std::string& text) {
  bool all = true;
  ForEachCharacter(text, [&](Uint32 c) {
    if (c != '\n' && c != ' ' && !TTF_GlyphIsProvided32(f, c)) all = false;
    return all;
  });
  return all;
}

}  // namespace

TTF_Font* FontCache::For(const std::string& font, const std::string& text, int pixelSize) {
  TTF_Font* f = Get(font, pixelSize);
  if (!f || HasEvery(f, text)) return f;
  if (fallbackMissing_) return f;
  TTF_Font* fallback = Open(kFallbackFont, kFallbackFont, pixelSize, false);
  // Not installed: not looked for again at every text that needs it.
  if (!fallback) fallbackMissing_ = true;
  if (fallback && HasEvery(fallback, text)) return fallback;
  // Opening the fallback may have closed every font to make room: the
  // face is asked for again rather than kept.
  return Get(font, pixelSize);
}

Vector2 FontCache::Measure(const std::string& font, const std::string& text, int pixelSize) {
  if (text.empty()) return {};
  return MeasureIn(For(font, text, pixelSize), text);
}

Vector2 FontCache::MeasureIn(TTF_Font* face, const std::string& text) {
  if (text.empty() || !face) return {};
  int widest = 0, lines = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(face, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  int height = TTF_FontHeight(face) + (lines - 1) * TTF_FontLineSkip(face);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace engine::render
