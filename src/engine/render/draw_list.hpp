#pragma once
// What a drawable component asks to be drawn, in world coordinates, free of
// any SDL type: the painter turns it into pixels for a camera, and tests
// read it to check geometry.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite_anchor.hpp"

namespace engine::render {

class Image;

// A quad, corners in the order lower left, lower right, upper right, upper
// left (as the sprite sees them; a mirrored sprite swaps them on screen).
// uv are picture fractions with y down (SDL's convention); `image` null
// draws the quad in its vertex colours alone.
struct DrawQuad {
  std::array<Vector2, 4> corners;
  std::array<Vector2, 4> uv;
  std::array<Color, 4> colors;
  std::shared_ptr<const Image> image;
};

// A text laid out by the painter: `origin` is the world point of the
// anchor; xAxis and yAxis are the world images of one local unit along x and
// y (they carry scale, mirroring and rotation); `size` is the font's em
// size in local units. The top and bottom colours make a vertical
// gradient. With `maxWidth` above 0 the text shrinks to fit that many local
// units.
struct DrawText {
  std::string text;
  std::string font;
  Vector2 origin;
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  float size = 32;
  SpriteAnchor anchor = SpriteAnchor::MiddleCenter;
  Color top = Color::white();
  Color bottom = Color::white();
  float maxWidth = 0;
};

struct DrawList {
  std::vector<DrawQuad> quads;
  std::vector<DrawText> texts;
  // Painting order within one drawable: quads first, then texts.
  bool empty() const { return quads.empty() && texts.empty(); }
  void clear() {
    quads.clear();
    texts.clear();
  }
};

}  // namespace engine::render
