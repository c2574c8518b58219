#pragma once
// Screenshots beside their golden pictures: a PNG read as 32-bit RGBA, and
// how far two pictures of one size are apart. Font and filtering details
// may move a few pixels; a change to what is drawn moves many.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace test_support {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture in RGBA, or null when it cannot be read.
inline Picture LoadPicture(const std::filesystem::path& path) {
  Picture raw(IMG_Load(path.string().c_str()));
  if (!raw) return nullptr;
  return Picture(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct PictureDifference {
  double meanChannel = 0;  // the mean over pixels of the largest channel difference
  int differingPixels = 0;  // pixels off by more than a faint shade (48) in a channel
};

// Two RGBA pictures of one size.
inline PictureDifference Compare(const SDL_Surface& a, const SDL_Surface& b) {
  PictureDifference out;
  long total = 0;
  for (int y = 0; y < a.h; ++y) {
    const Uint8* ra = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
    const Uint8* rb = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
    for (int x = 0; x < a.w * 4; x += 4) {
      const int d = std::max({std::abs(ra[x] - rb[x]), std::abs(ra[x + 1] - rb[x + 1]), std::abs(ra[x + 2] - rb[x + 2])});
      total += d;
      if (d > 48) ++out.differingPixels;
    }
  }
  out.meanChannel = static_cast<double>(total) / (static_cast<double>(a.w) * a.h);
  return out;
}

// TDQ_UPDATE_GOLDEN=1: the golden pictures are drawn again, not compared.
inline bool UpdatingGoldens() {
  const char* update = std::getenv("TDQ_UPDATE_GOLDEN");
  return update && std::strcmp(update, "1") == 0;
}

}  // namespace test_support
