#pragma once
// A decoded picture (a PNG of assets/sprites), shared by every sprite that
// shows it. The pixels stay in memory so that a display can make its own
// texture of them at any time.

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine::render {

class Image {
 public:
  // Reads a PNG (or any format SDL_image knows); null, with the reason in
  // `error`, when it cannot.
  static std::shared_ptr<const Image> Load(const std::string& path, std::string& error);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& path() const { return path_; }
  // The pixels, in a 32-bit RGBA format.
  SDL_Surface* surface() const { return surface_; }

 private:
  Image(SDL_Surface* surface, std::string path);
  SDL_Surface* surface_;
  int width_, height_;
  std::string path_;
};

}  // namespace engine::render
