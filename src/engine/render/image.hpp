#pragma once
// A picture of assets/sprites, shared by every sprite that shows it. A
// bitmap (PNG) is decoded when it is read; a vector picture (SVG) is only
// measured then and rasterised when it is first drawn, at the display's
// pixels per unit, so that it is sharp on any screen and a scene that is
// never drawn (a headless run) costs no rasterising. A vector picture keeps
// its source, so a display that has made its texture can let the pixels go
// and have them rasterised again when another texture is wanted.

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine::render {

class Image {
 public:
  // Reads a PNG (or any format SDL_image knows) or measures an SVG; null,
  // with the reason in `error`, when it cannot.
  static std::shared_ptr<const Image> Load(std::string path, std::string& error);
  // What the caller already knows of a picture's file from its folder's
  // listing (PictureFolders).
  enum class Listing {
    Unknown,  // looked up here
    Present,  // listed as a file: not looked up again
    Absent,   // not listed, or not as a file
  };
  // A vector picture whose size its sheet gives: only looked up now (the
  // file must be there, and within the size limit when looked up here; a
  // listed one's size is checked when it is first drawn); its source is
  // read when it is first drawn, so reading a sheet opens none of its
  // pictures. A picture found then to measure otherwise than its sheet says
  // is drawn at the sheet's size, with a warning; one that cannot be read
  // then, or is too large, is one transparent pixel, with the error logged.
  // A bitmap is read as Load reads it.
  static std::shared_ptr<const Image> Declare(std::string path, int width, int height, std::string& error,
                                              Listing listing = Listing::Unknown);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // The size in the picture's own units: pixels for a bitmap, the SVG's
  // width and height for a vector picture (the game draws them one unit a
  // world unit).
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& path() const { return path_; }
  bool vector() const { return vector_; }
  // The pixels, in a 32-bit RGBA format; a vector picture is rasterised on
  // the first call (a picture that cannot be is one transparent pixel, with
  // the error logged once, however often its pixels are made again).
  SDL_Surface* surface() const;
  // Frees the pixels of a vector picture (the next surface() call
  // rasterises it again, at the scale then in force); a bitmap keeps its
  // pixels, which cannot be made again.
  void ReleasePixels() const;
  // The memory the picture holds: its source and its pixels.
  std::size_t bytesHeld() const;

  // Pixels per unit at which vector pictures are rasterised from now on
  // (the display sets it from its size; kept within [0.25, 4]).
  static void SetVectorScale(float pixelsPerUnit);
  static float VectorScale();

 private:
  // The key to the constructors, which only Load and Declare hold: the
  // constructors are public so that a picture and its shared count are one
  // allocation.
  struct Made {
    explicit Made() = default;
  };

 public:
  Image(Made, SDL_Surface* surface, std::string path);
  Image(Made, int width, int height, std::string svg, std::string path);

 private:
  mutable SDL_Surface* surface_;
  int width_, height_;
  bool vector_ = false;
  mutable std::string svg_;  // the vector source
  mutable bool sourcePending_ = false;  // declared: the source is read at the first draw
  mutable bool broken_ = false;  // could not be drawn: told once, transparent from then on
  std::string path_;
};

}  // namespace engine::render
