/*
 * Turns the drawables of the live scenes into SDL draw calls, one camera at a time. Paint gathers
 * and sorts the drawables once, PaintCamera has those its camera sees emit quads and texts, and
 * DrawQuad and DrawText map the corners through the camera's View to output pixels. Both take
 * textures from caches that stamp an entry with the frame number when it is used. Those stamps
 * decide what is dropped: Paint ends by sweeping old texts, while pictures go only when
 * ReleaseUnusedPictures is called between frames.
 */
#include "engine/render/frame_painter.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/image.hpp"

namespace engine::render {
namespace {

// Texts not drawn for this many frames give their texture back.
constexpr std::uint64_t kTextKeepFrames = 120;
// Texts smaller than this many pixels are not drawn (they cannot be read).
constexpr float kMinTextPixels = 3;
// Texts larger than this are rendered at this size and stretched by their quad, which bounds the
// texture.
constexpr int kMaxTextPixels = 512;

// Channels outside 0..1 are clamped before scaling, so the cast cannot wrap; 0.5 gives 127.5,
// rounded to 128.
SDL_Color ToSdl(Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The lines of a text of several line up on the side its anchor holds.
int LineAlignment(SpriteAnchor anchor) {
  switch (anchor) {
    case SpriteAnchor::UpperLeft:
    case SpriteAnchor::MiddleLeft:
    case SpriteAnchor::LowerLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case SpriteAnchor::UpperRight:
    case SpriteAnchor::MiddleRight:
    case SpriteAnchor::LowerRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// The order is scene, then object, then component; Paint's stable sort relies on it for equal
// depths. The pointers are borrowed from the scenes, so the list is used within one frame and not
// kept.
std::vector<Drawable*> GatherDrawables() {
  std::vector<Drawable*> out;
  for (Scene* s : Runtime::Instance().liveScenes())
    s->ForEachObject(
        [&](GameObject& g) {
          for (const auto& c : g.components())
            if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->IsDrawn()) out.push_back(d);
        },
        false);
  return out;
}

}  // namespace

// The renderer must still exist here, since SDL frees a renderer's textures along with it. A
// picture's entry may hold a null texture, a text's never does.
FramePainter::~FramePainter() {
  for (auto& [key, entry] : images_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
}

// World points are taken on the plane z = 0; the camera gives a point in its design frame, and the
// letterbox moves that to output pixels.
Vector2 FramePainter::View::Map(Vector2 world) const {
  Vector3 s = camera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
  return box.ToOutput({s.x, s.y}, frame.y);
}

void FramePainter::Paint(Vector2 outputSize) {
  // Counted up before anything is drawn, so whatever this frame uses is stamped with the value
  // ReleaseUnusedPictures later compares against.
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  std::vector<Camera*> cameras = Camera::allCameras();
  // Cameras of equal depth keep the order allCameras gave them, so their overlap does not flicker
  // between frames.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (!cameras.empty()) {
    std::vector<Drawable*> drawables = GatherDrawables();
    // Farther first; equal depths keep scene order.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Drawable* a, const Drawable* b) { return a->DrawDepth() > b->DrawDepth(); });
    for (const Camera* c : cameras) PaintCamera(*c, outputSize, drawables);
  }
  // The last camera's clip would otherwise still confine whatever is drawn on this renderer next.
  SDL_RenderSetClipRect(renderer_, nullptr);

  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last drawn in frame 10 survives the sweep of frame 130 and is destroyed at the end of
    // frame 131.
    if (it->second.lastUsed + kTextKeepFrames < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void FramePainter::PaintCamera(const Camera& camera, Vector2 outputSize, const std::vector<Drawable*>& drawables) {
  View view{&camera, Letterbox::Fit(camera.ScreenResolution(), outputSize), camera.ScreenResolution()};
  Rect pr = camera.pixelRect();
  // The viewport's yMax is its top edge while output y grows downwards, so the top left corner
  // comes from xMin and yMax.
  Vector2 topLeft = view.box.ToOutput({pr.xMin(), pr.yMax()}, view.frame.y);
  Vector2 bottomRight = view.box.ToOutput({pr.xMax(), pr.yMin()}, view.frame.y);
  // Rounded outwards so that partly covered edge pixels are kept: 10.4 to 20.2 becomes x = 10 and
  // w = 21 - 10 = 11.
  SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                static_cast<int>(std::ceil(bottomRight.x) - std::floor(topLeft.x)),
                static_cast<int>(std::ceil(bottomRight.y) - std::floor(topLeft.y))};
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  // With any other clear flag the viewport keeps what cameras of lower depth painted. The
  // background's own alpha is ignored: the fill is opaque.
  if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
    SDL_Color bg = ToSdl(camera.backgroundColor.WithAlpha(1));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
  }
  Rect seen = camera.ScreenExtents();
  DrawList list;
  for (Drawable* d : drawables) {
    if (!camera.Sees(d->DrawLayer())) continue;
    Rect b = d->bounds();
    // Empty bounds (a text whose font is missing) are not culled.
    if ((b.width > 0 || b.height > 0) && !b.Overlaps(seen)) continue;
    // One list serves every drawable. Its quads are drawn before its texts, so a drawable's text
    // lies over its own quads.
    list.clear();
    d->Emit(list);
    for (const auto& q : list.quads) DrawQuad(view, q);
    for (const auto& t : list.texts) DrawText(view, t);
  }
}

// The map is keyed by address; the entry's shared pointer keeps the picture alive, so that address
// cannot pass to another picture while the entry stands.
SDL_Texture* FramePainter::ImageTexture(const std::shared_ptr<const Image>& image) {
  if (auto it = images_.find(image.get()); it != images_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // A vector picture is rasterised here at the scale then in force, and the texture keeps that
  // resolution until its entry is released.
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, image->surface());
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  // The texture has its own copy; a vector picture can be rasterised again
  // should another renderer want one.
  image->ReleasePixels();
  // A failed texture is stored as null too, so the creation is not tried again on every draw.
  images_.emplace(image.get(), PictureTexture{image, t, frame_});
  return t;
}

// Meant for between frames: after Paint, a picture that was drawn has lastUsed equal to frame_,
// and anything lower was not. Erasing an entry also drops its hold on the picture.
void FramePainter::ReleaseUnusedPictures() {
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.lastUsed < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

// Corners 0-1 and 3-2 must be level and 0-3 and 1-2 vertical, both on the output and in the
// texture. A true result means the quad is dealt with, even when it rounds to nothing, so the
// caller must not draw it again.
bool FramePainter::CopyRect(SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  auto sameColor = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  const SDL_FPoint* p[4] = {&v[0].position, &v[1].position, &v[2].position, &v[3].position};
  const SDL_FPoint* t[4] = {&v[0].tex_coord, &v[1].tex_coord, &v[2].tex_coord, &v[3].tex_coord};
  bool upright = same(p[0]->y, p[1]->y) && same(p[2]->y, p[3]->y) && same(p[0]->x, p[3]->x) && same(p[1]->x, p[2]->x);
  bool straight = same(t[0]->y, t[1]->y) && same(t[2]->y, t[3]->y) && same(t[0]->x, t[3]->x) && same(t[1]->x, t[2]->x);
  if (!upright || !straight) return false;
  for (int i = 1; i < 4; ++i)
    if (!sameColor(v[0].color, v[i].color)) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  // Texture coordinates become whole texels: u from 0.25 to 0.5 on a texture 64 wide gives src.x =
  // 16 and src.w = 16.
  float u0 = std::min(t[0]->x, t[1]->x), u1 = std::max(t[0]->x, t[1]->x);
  float v0 = std::min(t[0]->y, t[3]->y), v1 = std::max(t[0]->y, t[3]->y);
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
  src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
  // Edges rounded the same way for every piece, so that the pieces of a
  // sliced or tiled sprite meet without a gap.
  auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
  // A piece from 10.4 to 20.6 covers 10 to 21, and its neighbour starting at 20.6 begins at 21.
  // Rounding the width by itself could leave a gap or an overlap.
  int x0 = edge(std::min(p[0]->x, p[1]->x)), x1 = edge(std::max(p[0]->x, p[1]->x));
  int y0 = edge(std::min(p[0]->y, p[3]->y)), y1 = edge(std::max(p[0]->y, p[3]->y));
  SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return true;  // nothing to show
  // The rectangles above hold only minima and maxima, so direction is lost. A side is mirrored
  // when position and texture coordinate run opposite ways along it; if both fall, as with y from
  // 100 to 40 and v from 1 to 0, there is no flip.
  int flip = SDL_FLIP_NONE;
  if ((p[1]->x - p[0]->x > 0) != (t[1]->x - t[0]->x > 0)) flip |= SDL_FLIP_HORIZONTAL;
  if ((p[3]->y - p[0]->y > 0) != (t[3]->y - t[0]->y > 0)) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(texture, v[0].color.r, v[0].color.g, v[0].color.b);
  SDL_SetTextureAlphaMod(texture, v[0].color.a);
  SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  // The tint is state of the cached texture, which other quads share, so it is put back to
  // neutral.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

void FramePainter::DrawQuad(const View& view, const render::DrawQuad& quad) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vector2 p = view.Map(quad.corners[static_cast<std::size_t>(i)]);
    v[i].position = {p.x, p.y};
    v[i].color = ToSdl(quad.colors[static_cast<std::size_t>(i)]);
    v[i].tex_coord = {quad.uv[static_cast<std::size_t>(i)].x, quad.uv[static_cast<std::size_t>(i)].y};
  }
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* texture = quad.image ? ImageTexture(quad.image) : nullptr;
  // This mode governs quads without a picture; a texture blends by the mode set when it was made.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // An upright picture is copied as a rectangle: the software renderer maps
  // a large textured quad's two triangles a little apart.
  if (texture && CopyRect(texture, v)) return;
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

// The key holds what shapes the pixels. Colour is left out because the text is rendered white and
// tinted by its vertices, so a colour change needs no new texture. The returned pointer survives
// later insertions into the map and is good until Paint's sweep.
const FramePainter::TextTexture* FramePainter::TextureOfText(const std::string& font, const std::string& text,
                                                             int pixelSize, int align) {
  auto key = std::make_tuple(font, pixelSize, align, text);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = FontCache::Instance().For(font, text, pixelSize);
  if (!f) return nullptr;
  // The alignment is state of the face, which texts of other alignments share, so it is set before
  // each rendering.
  TTF_SetFontWrappedAlign(f, align);
  // A wrap width of 0 breaks lines only at newlines.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!s) return nullptr;
  TextTexture entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
  entry.width = s->w;
  entry.height = s->h;
  entry.lastUsed = frame_;
  SDL_FreeSurface(s);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return &texts_.emplace(key, entry).first->second;
}

// The text's size is worked out in output pixels first, so the glyphs are rendered at about the
// resolution they appear at, then the block is placed in the text's local axes and mapped like a
// quad.
void FramePainter::DrawText(const View& view, const render::DrawText& text) {
  if (text.text.empty() || text.size <= 0) return;
  Vector2 o = view.Map(text.origin);
  // Mapping the tips of the axes takes in both the text's own scale and the camera's zoom. A zero
  // length would divide by zero below, so such a text is dropped.
  float pxX = (view.Map(text.origin + text.xAxis) - o).Magnitude();  // output pixels per local unit
  float pxY = (view.Map(text.origin + text.yAxis) - o).Magnitude();
  if (pxX <= 0 || pxY <= 0) return;
  float size = text.size;
  float pixels = size * pxY;
  if (text.maxWidth > 0) {
    Vector2 m = FontCache::Instance().Measure(text.font, text.text, std::max(1, static_cast<int>(std::lround(pixels))));
    // The measured pixels are brought back to local units. With size 2, 10 pixels per unit both
    // ways and a measure of 300 pixels, the width is 300 / 20 * 2 = 30; a maxWidth of 15 halves
    // size to 1 and pixels to 10.
    float localWidth = pixels > 0 ? m.x / pixels * size * (pxY / pxX) : 0;
    if (localWidth > text.maxWidth) {
      size *= text.maxWidth / localWidth;
      pixels = size * pxY;
    }
  }
  // Tested after the shrinking, so a text squeezed below the limit is dropped too.
  if (pixels < kMinTextPixels) return;
  int px = std::min(kMaxTextPixels, static_cast<int>(std::lround(pixels)));
  const TextTexture* t = TextureOfText(text.font, text.text, px, LineAlignment(text.anchor));
  if (!t) return;
  // The block in local units: the texture's pixels at `px` per em.
  Vector2 block(t->width * size / px * (pxY / pxX), t->height * size / px);
  Rect r = AnchoredRect(text.anchor, block);
  Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  // Local y grows upwards and texture v downwards, so the two bottom corners take v = 1.
  Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vector2 w = text.origin + text.xAxis * local[i].x + text.yAxis * local[i].y;
    Vector2 p = view.Map(w);
    v[i].position = {p.x, p.y};
    // Corners 0 and 1 are the bottom ones, so the gradient spans the whole block, not each line.
    v[i].color = ToSdl(i < 2 ? text.bottom : text.top);
    v[i].tex_coord = {uv[i].x, uv[i].y};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, t->texture, v, 4, kIndices, 6);
}

}  // namespace engine::render
