#pragma once
// Paints the live scenes on an SDL renderer: the output cleared black, then
// every camera in ascending depth inside its viewport of the letterboxed
// design frame, each drawing what its culling mask and view let through,
// farthest first. Keeps the textures it made: a picture's until a scene
// unloads without it having been drawn in the last frame, a text's until it
// has not been drawn for a while. A vector picture's pixels are let go as
// soon as its texture holds them, so that they are held once.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"

namespace engine {
class Camera;
class Drawable;
}  // namespace engine

namespace engine::render {

class FramePainter {
 public:
  explicit FramePainter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // The whole frame for an output of this many pixels.
  void Paint(Vector2 outputSize);
  // Lets go of the textures of every picture the last painted frame did not
  // draw (a scene is being unloaded: what the next one shows is made again).
  void ReleaseUnusedPictures();
  // Picture textures held.
  std::size_t picturesHeld() const { return images_.size(); }

 private:
  struct View {
    const Camera* camera;
    Letterbox box;
    Vector2 frame;
    Vector2 Map(Vector2 world) const;
  };
  struct PictureTexture {
    std::shared_ptr<const Image> image;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };

  void PaintCamera(const Camera& camera, Vector2 outputSize, const std::vector<Drawable*>& drawables);
  void DrawQuad(const View& view, const DrawQuad& quad);
  // Draws an upright, untilted quad of one colour as a rectangle copy;
  // false (nothing drawn) for any other quad.
  bool CopyRect(SDL_Texture* texture, const SDL_Vertex (&v)[4]);
  void DrawText(const View& view, const DrawText& text);
  SDL_Texture* ImageTexture(const std::shared_ptr<const Image>& image);
  // `align`: TTF_WRAPPED_ALIGN_LEFT, _CENTER or _RIGHT, for the lines of
  // a text of several.
  const TextTexture* TextureOfText(const std::string& font, const std::string& text, int pixelSize, int align);

  SDL_Renderer* renderer_;
  std::map<const Image*, PictureTexture> images_;
  std::map<std::tuple<std::string, int, int, std::string>, TextTexture> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::render
