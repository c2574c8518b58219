#pragma once
// engine::TextMesh: a line (or lines, split at '\n') of text in the world,
// drawn with the DejaVu faces. Write the text with SetText and show it with
// Commit, as the game does ("writes the amount and commits the text mesh");
// scene data sets the committed text directly. `size` is the font's em size
// in local units; `anchor` is the point of the text block at the object's
// origin; with `useGradient` the colour runs from `color` at the top to
// `color2` at the bottom.

#include <string>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_anchor.hpp"

namespace engine {

class TextMesh : public Renderer {
 public:
  // The text being written (not shown before Commit).
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  void Commit() { shown_ = text_; }
  // Write and commit at once.
  void SetTextNow(std::string text) {
    text_ = std::move(text);
    shown_ = text_;
  }
  const std::string& shownText() const { return shown_; }

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  Color color2() const { return color2_; }
  void SetColor2(Color c) { color2_ = c; }
  bool useGradient() const { return useGradient_; }
  void SetUseGradient(bool on) { useGradient_ = on; }
  SpriteAnchor anchor() const { return anchor_; }
  void SetAnchor(SpriteAnchor a) { anchor_ = a; }
  float size() const { return size_; }
  void SetSize(float s) { size_ = s > 0 ? s : 0.0f; }
  Vector3 scale() const { return scale_; }
  void SetScale(Vector3 s) { scale_ = s; }
  const std::string& font() const { return font_; }
  void SetFont(std::string f) { font_ = std::move(f); }
  float wrapWidth() const { return wrapWidth_; }
  void SetWrapWidth(float w) { wrapWidth_ = w > 0 ? w : 0.0f; }

  // The shown text as it is drawn: broken into lines at `wrapWidth`.
  const std::string& drawnText() const;

  // The shown text's block in local units (after `scale`), placed by the
  // anchor; empty for an empty text.
  Rect GetBounds() const;
  Rect bounds() const override;
  void Emit(render::DrawList& out) const override;

 private:
  std::string text_;
  std::string shown_;
  Color color_ = Color::white();
  Color color2_ = Color::white();
  bool useGradient_ = false;
  SpriteAnchor anchor_ = SpriteAnchor::MiddleCenter;
  float size_ = 32;
  Vector3 scale_{1, 1, 1};
  std::string font_ = "DejaVuSans";
  float wrapWidth_ = 0;
  // The last wrapping, and what it was made for.
  struct Wrapped {
    std::string from, font, lines;
    float size = -1, width = -1;
  };
  mutable Wrapped wrapped_;
};

}  // namespace engine
