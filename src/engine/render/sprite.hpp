#pragma once
// engine::Sprite: a picture from a sprite collection, in one of four kinds:
//   Plain    the frame at its own size, placed by the frame's pivot;
//   Sliced   a nine-patch stretched to `dimensions` (the frame's borders
//            keep their size), placed by `anchor`;
//   Tiled    the frame repeated over `dimensions`, starting at the anchor's
//            side: an UpperCenter chain grows down from its top, a
//            MiddleLeft board to the right from its hinge; the tile at the
//            far end is cut;
//   Clipped  the frame with only the part `ClipRect` shows (fractions of the
//            frame, (0, 0, 1, 1) whole, y up).
// The sprite's own `scale` multiplies the transform's (a negative x mirrors
// it), and `color` tints it, alpha included. Without a picture the frame is
// drawn as a flat shape in a colour made from its name, with the name
// written small on it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_anchor.hpp"
#include "engine/render/sprite_collection.hpp"

namespace engine {

class Sprite : public Renderer {
 public:
  enum class Kind { Plain, Sliced, Tiled, Clipped };

  // One piece of the sprite's geometry: a rectangle in local units before
  // the sprite's scale, and the part of the frame it shows (fractions, y
  // up).
  struct Piece {
    Rect local;
    Rect uv;
  };

  Sprite() = default;
  explicit Sprite(Kind kind) : kind_(kind) {}

  Kind kind() const { return kind_; }
  void SetKind(Kind kind) { kind_ = kind; }

  // --- the picture ------------------------------------------------------------
  const std::string& collectionName() const { return collection_; }
  // Keeps the current sprite by name (or by id when it was set by id).
  void SetCollection(const std::string& name);
  SpriteCollection& Collection() const;
  // The current frame's id (-1 when there is none).
  int spriteId() const;
  void SetSprite(int id);
  // False, with a warning, when the collection has no frame of that name
  // (the sprite then shows the name as a flat shape).
  bool SetSprite(std::string_view name);
  bool SetSprite(const std::string& collection, std::string_view name);
  // The current frame's name, or the name asked for when the collection
  // lacks it.
  std::string CurrentSpriteName() const;
  const SpriteFrame* CurrentFrame() const;
  int GetSpriteIdByName(std::string_view name) const;
  // The current frame's size in world units before any scale.
  Vector2 untrimmedSize() const;

  // --- look ---------------------------------------------------------------------
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  Vector3 scale() const { return scale_; }
  void SetScale(Vector3 s) { scale_ = s; }
  // Size of a sliced or tiled sprite in local units (before `scale`);
  // negative sizes count as 0.
  Vector2 dimensions() const { return dimensions_; }
  void SetDimensions(Vector2 d);
  SpriteAnchor anchor() const { return anchor_; }
  void SetAnchor(SpriteAnchor a) { anchor_ = a; }
  // Kept within the frame: x and y in [0, 1], width and height so that the
  // rectangle does not leave it.
  Rect ClipRect() const { return clipRect_; }
  void SetClipRect(Rect r);

  // --- geometry -------------------------------------------------------------------
  std::vector<Piece> Geometry() const;
  // Local bounds after the sprite's scale; world bounds after the transform.
  Rect GetBounds() const;
  Rect bounds() const override;
  void Emit(render::DrawList& out) const override;

  // The flat colour of a frame without a picture.
  static Color FlatColor(std::string_view name);

 private:
  int Resolve() const;

  Kind kind_ = Kind::Plain;
  std::string collection_;
  std::string spriteName_;  // asked for by name, or
  int spriteId_ = -1;       // by id
  bool byName_ = true;
  mutable bool warned_ = false;
  Color color_ = Color::white();
  Vector3 scale_{1, 1, 1};
  Vector2 dimensions_{64, 64};
  SpriteAnchor anchor_ = SpriteAnchor::LowerLeft;
  Rect clipRect_{0, 0, 1, 1};
};

}  // namespace engine
