/*
 * Loads pictures and hands out their pixels as RGBA surfaces, decoding bitmaps at once and keeping
 * SVGs as source text until surface() is called. Load measures an SVG from its root tag, while
 * Declare takes the size from its caller and leaves the reading to the first surface() call. After
 * ReleasePixels the next call rasterises again from the kept source, at the scale SetVectorScale
 * last set for all pictures. A picture's size in units stays fixed throughout; only the number of
 * pixels behind it varies.
 */
#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/stat.h>

#include "engine/core/log.hpp"
#include "engine/io/text_file.hpp"

namespace engine::render {
namespace {

// Our pictures are a few kilobytes; anything much larger is a mistake.
constexpr std::size_t kMaxSvgBytes = 4u << 20;
// No picture is rasterised larger than this on a side (a full-screen
// backdrop keeps about its design size).
constexpr float kMaxRasterSide = 2048;

// Shared by all vector pictures and read when one is rasterised; pixels already made keep the
// scale they had.
float vectorScale = 1;

// Only the last four characters count, in either case, so "a.SVG" is a vector picture.
bool HasSvgExtension(std::string_view path) {
  constexpr std::string_view kSvg = ".svg";
  if (path.size() < kSvg.size()) return false;
  return std::equal(kSvg.begin(), kSvg.end(), path.end() - kSvg.size(),
                    [](char want, char c) { return std::tolower(static_cast<unsigned char>(c)) == want; });
}

// A number attribute of the root element in plain units ("40", "40px",
// "40.5"); 0 when absent or in other units.
float RootLength(std::string_view root, std::string_view name) {
  // A match counts only with white space before it and an equals sign after it, so "stroke-width"
  // is not taken for "width"; the search then goes on one character further.
  for (std::size_t at = root.find(name); at != std::string_view::npos; at = root.find(name, at + 1)) {
    bool whole = at > 0 && std::isspace(static_cast<unsigned char>(root[at - 1]));
    std::size_t i = at + name.size();
    while (i < root.size() && std::isspace(static_cast<unsigned char>(root[i]))) ++i;
    if (!whole || i >= root.size() || root[i] != '=') continue;
    ++i;
    while (i < root.size() && std::isspace(static_cast<unsigned char>(root[i]))) ++i;
    if (i >= root.size() || (root[i] != '"' && root[i] != '\'')) continue;
    char quote = root[i++];
    std::size_t close = root.find(quote, i);
    if (close == std::string_view::npos) return 0;
    std::string value(root.substr(i, close - i));
    char* rest = nullptr;
    float v = std::strtof(value.c_str(), &rest);
    std::string unit(rest ? rest : "");
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }), unit.end());
    // "40 px" loses its space and gives 40, while "40%" keeps a foreign unit and gives 0, which
    // sends SvgSize to the viewBox.
    return rest != value.c_str() && (unit.empty() || unit == "px") ? v : 0;
  }
  return 0;
}

// The width and height of an SVG document: its root's width and height,
// else its viewBox's.
bool SvgSize(std::string_view text, float& w, float& h) {
  auto start = text.find("<svg");
  if (start == std::string_view::npos) return false;
  auto end = text.find('>', start);
  if (end == std::string_view::npos) return false;
  std::string_view root = text.substr(start, end - start);
  w = RootLength(root, "width");
  h = RootLength(root, "height");
  // Both are needed: when only one is usable, the viewBox replaces the two of them.
  if (w > 0 && h > 0) return true;
  auto box = root.find("viewBox");
  if (box == std::string_view::npos) return false;
  auto open = root.find_first_of("\"'", box);
  if (open == std::string_view::npos) return false;
  auto close = root.find(root[open], open + 1);
  if (close == std::string_view::npos) return false;
  // Commas count as spaces, so "0,0,64,32" and "0 0 64 32" both give 64 by 32. The origin is read
  // only to reach the size.
  std::string values(root.substr(open + 1, close - open - 1));
  std::replace(values.begin(), values.end(), ',', ' ');
  float x = 0, y = 0;
  if (std::sscanf(values.c_str(), "%f %f %f %f", &x, &y, &w, &h) != 4) return false;
  return w > 0 && h > 0;
}

// An SVG's text, no larger than the limit, in a string of its own size (the
// source is held for as long as the picture is, and a buffer the size of
// the limit kept for each of some hundreds of pictures would cost
// gigabytes).
bool ReadSvgSource(const std::string& path, std::string& text, std::string& error) {
  std::optional<std::string> bytes = io::ReadBinaryFile(path, nullptr, kMaxSvgBytes);
  if (!bytes) {
    // The failed read does not say why, so the file's size is asked for to choose the message.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    error = !ec && size > kMaxSvgBytes ? "the picture is too large" : "cannot open the file";
    return false;
  }
  text = std::move(*bytes);
  text.shrink_to_fit();
  return true;
}

// The whole units a picture of this measured size takes (at least one).
int Units(float length) { return std::max(1, static_cast<int>(std::lround(length))); }

SDL_Surface* Transparent() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

}  // namespace

// Zero, negative and NaN scales count as 1, and others are clamped: 6 becomes 4. Pictures already
// rasterised change only after their pixels are released and asked for again.
void Image::SetVectorScale(float pixelsPerUnit) {
  if (!(pixelsPerUnit > 0)) pixelsPerUnit = 1;  // NaN too
  vectorScale = std::clamp(pixelsPerUnit, 0.25f, 4.0f);
}

float Image::VectorScale() { return vectorScale; }


// For an SVG the whole source is read and kept but nothing is rasterised, so a fault in its
// drawing shows up only in surface(). On failure null is returned and `error` is set.
std::shared_ptr<const Image> Image::Load(std::string path, std::string& error) {
  if (HasSvgExtension(path)) {
    std::string text;
    if (!ReadSvgSource(path, text, error)) return nullptr;
    float w = 0, h = 0;
    if (!SvgSize(text, w, h)) {
      error = "not an SVG picture with a width and height";
      return nullptr;
    }
    return std::make_shared<const Image>(Made{}, Units(w), Units(h), std::move(text), std::move(path));
  }
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    error = IMG_GetError();
    return nullptr;
  }
  // Bitmaps come in many formats; converting them gives callers one layout. The decoded original
  // is freed whether or not the conversion worked.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_shared<const Image>(Made{}, rgba, std::move(path));
}

// Width and height matter only for an SVG; a bitmap has its own. With Listing::Present the disk is
// not touched at all.
std::shared_ptr<const Image> Image::Declare(std::string path, int width, int height, std::string& error,
                                            Listing listing) {
  if (!HasSvgExtension(path)) return Load(std::move(path), error);  // a bitmap is read whole
  if (listing == Listing::Absent) {
    error = "cannot open the file";
    return nullptr;
  }
  if (listing == Listing::Unknown) {
    // Looked up by its name as it stands: a sheet declares a hundred
    // pictures before the first frame.
    struct stat info {};
    // A folder or other special file that bears the name is refused as if it were absent.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      error = "cannot open the file";
      return nullptr;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxSvgBytes) {
      error = "the picture is too large";
      return nullptr;
    }
  }
  // Sizes below 1 are raised to 1, since surface() divides by the larger side.
  auto image = std::make_shared<Image>(Made{}, std::max(1, width), std::max(1, height), std::string(), std::move(path));
  // Marks the empty source as not yet read, so that surface() fetches it before rasterising.
  image->sourcePending_ = true;
  return image;
}

// Takes ownership of the surface, which must not be null because its size is read here.
Image::Image(Made, SDL_Surface* surface, std::string path)
    : surface_(surface), width_(surface->w), height_(surface->h), path_(std::move(path)) {}

Image::Image(Made, int width, int height, std::string svg, std::string path)
    : surface_(nullptr), width_(width), height_(height), vector_(true), svg_(std::move(svg)), path_(std::move(path)) {}

Image::~Image() {
  if (surface_) SDL_FreeSurface(surface_);
}

// Makes the pixels on demand and keeps them in mutable members, so a const picture changes here
// without any lock: calls on one picture must not overlap. The surface stays the picture's own;
// callers must not free it.
SDL_Surface* Image::surface() const {
  if (surface_ || !vector_) return surface_;
  // Reached when the pixels of a failed picture were released: the transparent pixel is made again
  // without a second log entry.
  if (broken_) return surface_ = Transparent();
  if (sourcePending_) {
    // Cleared before the attempt, so the file is read once whether or not that succeeds.
    sourcePending_ = false;
    std::string error;
    float w = 0, h = 0;
    if (!ReadSvgSource(path_, svg_, error) || !SvgSize(svg_, w, h)) {
      // An empty error means the file was read but held no usable size.
      if (error.empty()) error = "not an SVG picture with a width and height";
      log::Error("Cannot draw the picture {}: {}", path_, error);
      svg_.clear();
      broken_ = true;
      return surface_ = Transparent();
    }
    // Only a warning: width_ and height_ stay as declared, and the drawing is scaled to them.
    if (Units(w) != width_ || Units(h) != height_) {
      log::Warning("The picture {} measures {} x {}, its sheet says {} x {}; drawn at the sheet's size", path_,
                   Units(w), Units(h), width_, height_);
    }
  }
  // The cap applies to the longer side and keeps the proportions: 1024 x 512 at scale 4 is held to
  // 2048 / 1024 = 2, giving 2048 x 1024 pixels.
  float scale = std::min(vectorScale, kMaxRasterSide / static_cast<float>(std::max(width_, height_)));
  int pw = std::max(1, static_cast<int>(std::lround(width_ * scale)));
  int ph = std::max(1, static_cast<int>(std::lround(height_ * scale)));
  // The stream reads svg_ in place without a copy, so the source must stay unchanged until the
  // stream is closed. The SVG loader does not close it itself.
  SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!rgba) {
    log::Error("Cannot draw the picture {}: {}", path_, IMG_GetError());
    // Remembered so that later calls skip the rasterising and the log.
    broken_ = true;
    rgba = Transparent();
  }
  surface_ = rgba;
  return surface_;
}

// Pointers got from surface() earlier are dangling after this, so a texture must be made before it
// is called.
void Image::ReleasePixels() const {
  if (!vector_ || !surface_) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

// Counts the string's capacity, not its length, and the surface's pitch, which includes any
// padding at the end of a row.
std::size_t Image::bytesHeld() const {
  std::size_t pixels = surface_ ? static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h) : 0;
  return svg_.capacity() + pixels;
}

}  // namespace engine::render
