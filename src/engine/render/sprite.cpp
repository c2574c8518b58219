/*
 * Turns a sprite's settings into quads or, when there is no picture, into a flat coloured shape
 * with its name on it. Resolve finds the frame by name or by id at each use, so a change of sprite
 * or collection shows at the next call. Geometry then cuts the shape into pieces according to the
 * kind, each a local rectangle with the part of the picture it shows. GetBounds and Emit build on
 * these pieces and apply scale_ themselves, before the object's transform.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_assets.hpp"

namespace engine {
namespace {

// More tiles than this are drawn as one stretched picture: a tiled sprite
// sized by mistake must not stall the frame.
constexpr int kMaxTiles = 4096;

// Takes h, s and v from 0 to 1. c is the strongest channel, x the second, and m lifts the three to
// the wanted brightness: (0.5, 0.5, 0.8) gives c = x = m = 0.4 in sector 3, so (0.4, 0.8, 0.8).
Color Hsv(float h, float s, float v) {
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  int sector = static_cast<int>(h * 6) % 6;
  switch (sector) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Cells of one axis of a tiled sprite: [start, end) in local units and the
// part of the tile each shows.
struct Span {
  float a, b, ua, ub;
};

// From 0 to 25 with tiles of 10 this gives 0-10, 10-20 and a cut 20-25 that shows 0 to 0.5 of the
// tile. With fromHigh it gives 15-25, 5-15 and a cut 0-5 that shows 0.5 to 1.
std::vector<Span> TileAxis(float lo, float hi, float tile, bool fromHigh) {
  std::vector<Span> out;
  float length = hi - lo;
  if (length <= 0) return out;
  // A tile without size cannot be repeated, and the division below needs one, so a single span
  // covers the length.
  if (tile <= 0) {
    out.push_back({lo, hi, 0, 1});
    return out;
  }
  // The small tolerance counts 2.99999 tiles as 3, so rounding leaves no sliver at the end; the
  // rest may then be slightly negative and is set to 0.
  int whole = static_cast<int>(std::floor(length / tile + 1e-4f));
  float rest = length - whole * tile;
  if (rest < tile * 1e-4f) rest = 0;
  for (int i = 0; i < whole; ++i) {
    if (fromHigh) out.push_back({hi - (i + 1) * tile, hi - i * tile, 0, 1});
    else out.push_back({lo + i * tile, lo + (i + 1) * tile, 0, 1});
  }
  if (rest > 0) {
    float f = rest / tile;
    // The cut tile keeps the side that touches its neighbour.
    if (fromHigh) out.push_back({lo, lo + rest, 1 - f, 1});
    else out.push_back({hi - rest, hi, 0, f});
  }
  return out;
}

}  // namespace

void Sprite::SetCollection(const std::string& name) {
  // The current sprite is looked up again, by name or by id, in the new one.
  collection_ = name;
  warned_ = false;
}

SpriteCollection& Sprite::Collection() const { return SpriteAssets::Instance().Collection(collection_); }

// Gives the id of a frame that exists, or -1.
int Sprite::Resolve() const {
  SpriteCollection& c = Collection();
  if (!byName_) return c.Frame(spriteId_) ? spriteId_ : -1;
  if (spriteName_.empty()) return -1;
  int id = c.GetSpriteIdByName(spriteName_);
  // Resolve runs several times per drawn frame, so warned_ limits the message to one for each
  // choice; the setters reset it.
  if (id < 0 && !warned_) {
    warned_ = true;
    log::Warning("Sprite collection '{}' has no sprite '{}' (on '{}'); drawn flat", collection_, spriteName_,
                 gameObject().Path());
  }
  return id;
}

int Sprite::spriteId() const { return Resolve(); }

void Sprite::SetSprite(int id) {
  byName_ = false;
  spriteId_ = id;
  spriteName_.clear();
  warned_ = false;
}

// The name is kept even when the result is false, so a later change of collection can still find
// it.
bool Sprite::SetSprite(std::string_view name) {
  byName_ = true;
  spriteName_ = std::string(name);
  warned_ = false;
  return Resolve() >= 0;
}

bool Sprite::SetSprite(const std::string& collection, std::string_view name) {
  collection_ = collection;
  return SetSprite(name);
}

std::string Sprite::CurrentSpriteName() const {
  if (const SpriteFrame* f = CurrentFrame()) return f->name;
  // The requested name is the fallback, which lets Emit label a sprite that was not found.
  return byName_ ? spriteName_ : std::string();
}

const SpriteFrame* Sprite::CurrentFrame() const { return Collection().Frame(Resolve()); }

int Sprite::GetSpriteIdByName(std::string_view name) const { return Collection().GetSpriteIdByName(name); }

Vector2 Sprite::untrimmedSize() const {
  if (const SpriteFrame* f = CurrentFrame()) return f->size;
  return {SpriteCollection::kDefaultFrameSize, SpriteCollection::kDefaultFrameSize};
}

void Sprite::SetDimensions(Vector2 d) {
  // NaN counts as 0 too.
  dimensions_ = {d.x > 0 ? d.x : 0.0f, d.y > 0 ? d.y : 0.0f};
}

void Sprite::SetClipRect(Rect r) {
  // The comparison is false for NaN, which therefore becomes 0. Width and height are then cut to
  // what is left: x 0.75 with width 0.5 gives width 0.25.
  auto unit = [](float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; };
  float x = unit(r.x), y = unit(r.y);
  clipRect_ = Rect(x, y, std::min(unit(r.width), 1 - x), std::min(unit(r.height), 1 - y));
}

std::vector<Sprite::Piece> Sprite::Geometry() const {
  std::vector<Piece> out;
  const SpriteFrame* frame = CurrentFrame();
  Vector2 size = untrimmedSize();
  Vector2 pivot = frame ? frame->pivot : Vector2{0.5f, 0.5f};
  // Puts the pivot at the local origin: a size of 100 x 50 with pivot (0.5, 0) spans -50 to 50 and
  // 0 to 50.
  Rect base(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
  switch (kind_) {
    case Kind::Plain:
      out.push_back({base, Rect(0, 0, 1, 1)});
      break;
    case Kind::Clipped: {
      const Rect& c = clipRect_;
      // The same fractions cut the shape and the picture, so clipping hides a part without
      // squeezing the rest.
      out.push_back({Rect(base.x + c.x * size.x, base.y + c.y * size.y, c.width * size.x, c.height * size.y), c});
      break;
    }
    case Kind::Sliced: {
      Rect area = AnchoredRect(anchor_, dimensions_);
      SpriteBorder b = frame ? frame->border : SpriteBorder{};
      float l = std::max(b.left, 0.0f), r = std::max(b.right, 0.0f);
      float bo = std::max(b.bottom, 0.0f), t = std::max(b.top, 0.0f);
      // Borders wider than the sprite shrink together.
      if (l + r > area.width && l + r > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5.
        float k = area.width / (l + r);
        l *= k;
        r *= k;
      }
      if (bo + t > area.height && bo + t > 0) {
        float k = area.height / (bo + t);
        bo *= k;
        t *= k;
      }
      float xs[4] = {area.xMin(), area.xMin() + l, area.xMax() - r, area.xMax()};
      float ys[4] = {area.yMin(), area.yMin() + bo, area.yMax() - t, area.yMax()};
      auto frac = [](float v, float total) { return total > 0 ? v / total : 0.0f; };
      // The cuts in the picture use the borders before they shrink, so a narrowed border still
      // shows its whole strip.
      float us[4] = {0, frac(b.left, size.x), 1 - frac(b.right, size.x), 1};
      float vs[4] = {0, frac(b.bottom, size.y), 1 - frac(b.top, size.y), 1};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          // Cells without area are left out; a frame without borders yields just the middle one.
          if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
          out.push_back({Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1])});
        }
      break;
    }
    case Kind::Tiled: {
      Rect area = AnchoredRect(anchor_, dimensions_);
      Vector2 f = AnchorFraction(anchor_);
      // An anchor at the high end lays the tiles from there, which puts the cut tile at the
      // opposite side.
      auto xs = TileAxis(area.xMin(), area.xMax(), size.x, f.x >= 1.0f);
      auto ys = TileAxis(area.yMin(), area.yMax(), size.y, f.y >= 1.0f);
      if (xs.size() * ys.size() > static_cast<std::size_t>(kMaxTiles)) {
        out.push_back({area, Rect(0, 0, 1, 1)});
        break;
      }
      for (const auto& y : ys)
        for (const auto& x : xs) out.push_back({Rect::MinMax(x.a, y.a, x.b, y.b), Rect::MinMax(x.ua, y.ua, x.ub, y.ub)});
      break;
    }
  }
  return out;
}

Rect Sprite::GetBounds() const {
  auto pieces = Geometry();
  if (pieces.empty()) return {};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& p : pieces) {
    // A negative scale swaps the two edges, so both are compared for the minimum and the maximum.
    float ax = p.local.xMin() * scale_.x, bx = p.local.xMax() * scale_.x;
    float ay = p.local.yMin() * scale_.y, by = p.local.yMax() * scale_.y;
    x0 = std::min({x0, ax, bx});
    x1 = std::max({x1, ax, bx});
    y0 = std::min({y0, ay, by});
    y1 = std::max({y1, ay, by});
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

Rect Sprite::bounds() const { return WorldRect(GetBounds()); }

Color Sprite::FlatColor(std::string_view name) {
  // A 32-bit FNV-1a hash gives a name the same colour in every run. Hue and saturation take
  // different parts of it, with the saturation between 0.35 and 0.64.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  float hue = static_cast<float>(h % 360u) / 360.0f;
  float sat = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
  return Hsv(hue, sat, 0.85f);
}

void Sprite::Emit(render::DrawList& out) const {
  const SpriteFrame* frame = CurrentFrame();
  std::string name = CurrentSpriteName();
  if (!frame && name.empty()) return;
  auto pieces = Geometry();
  if (pieces.empty()) return;
  // A frame may lack its image; it is then drawn flat, like a name that was not found.
  const render::Image* image = frame ? frame->image.get() : nullptr;
  Color flat = Multiply(FlatColor(name), color_);
  int index = 0;
  for (const auto& p : pieces) {
    render::DrawQuad q;
    Vector2 local[4] = {{p.local.xMin(), p.local.yMin()}, {p.local.xMax(), p.local.yMin()},
                        {p.local.xMax(), p.local.yMax()}, {p.local.xMin(), p.local.yMax()}};
    Vector2 uv[4] = {{p.uv.xMin(), p.uv.yMin()}, {p.uv.xMax(), p.uv.yMin()}, {p.uv.xMax(), p.uv.yMax()},
                     {p.uv.xMin(), p.uv.yMax()}};
    for (int i = 0; i < 4; ++i) {
      q.corners[i] = ToWorld({local[i].x * scale_.x, local[i].y * scale_.y});
      if (image) {
        const Rect& r = frame->rect;
        // The piece's v runs upwards but picture rows run downwards. For a rect at y 10, 40 high,
        // in an image 100 high, v 0 gives 0.5 and v 1 gives 0.1.
        q.uv[i] = {(r.x + uv[i].x * r.width) / image->width(), (r.y + (1 - uv[i].y) * r.height) / image->height()};
      }
    }
    if (image) {
      q.image = frame->image;
      q.colors.fill(color_);
    } else {
      // Alternate tiles a shade apart, so a tiled shape shows its links.
      float shade = (kind_ == Kind::Tiled && index % 2 == 1) ? 0.82f : 1.0f;
      q.colors.fill(Color(flat.r * shade, flat.g * shade, flat.b * shade, flat.a));
    }
    out.quads.push_back(std::move(q));
    ++index;
  }
  if (!image) {
    // The name, small, centred on the shape, upright even when mirrored.
    Rect local = GetBounds();
    if (local.width <= 0 || local.height <= 0) return;
    Vector2 c = local.center();
    Vector2 o = ToWorld(c);
    // Unit steps taken through the transform give the text its world axes, with the object's
    // rotation and size. scale_ is already part of the local bounds.
    Vector2 xa = ToWorld(c + Vector2(1, 0)) - o;
    Vector2 ya = ToWorld(c + Vector2(0, 1)) - o;
    if (xa.x < 0) xa = -xa;
    if (ya.y < 0) ya = -ya;
    render::DrawText t;
    t.text = name;
    t.origin = o;
    t.xAxis = xa;
    t.yAxis = ya;
    // A quarter of the shorter side, within 2 to 20: a shape of 64 x 32 gets 8.
    t.size = std::clamp(std::min(local.width, local.height) * 0.25f, 2.0f, 20.0f);
    t.maxWidth = local.width * 0.92f;
    t.anchor = SpriteAnchor::MiddleCenter;
    t.top = t.bottom = Color(0.08f, 0.08f, 0.1f, color_.a);
    out.texts.push_back(std::move(t));
  }
}

}  // namespace engine
