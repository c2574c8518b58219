#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::render {

std::shared_ptr<const Image> Image::Load(const std::string& path, std::string& error) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::shared_ptr<const Image>(new Image(rgba, path));
}

Image::Image(SDL_Surface* surface, std::string path)
    : surface_(surface), width_(surface->w), height_(surface->h), path_(std::move(path)) {}

Image::~Image() { SDL_FreeSurface(surface_); }

}  // namespace engine::render
