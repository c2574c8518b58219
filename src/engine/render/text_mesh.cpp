#include "engine/render/text_mesh.hpp"

#include "engine/render/font_cache.hpp"

namespace engine {
namespace {
// Texts are measured at this pixel size and scaled to their own.
constexpr int kMeasureSize = 64;
}  // namespace

Rect TextMesh::GetBounds() const {
  if (shown_.empty() || size_ <= 0) return {};
  Vector2 px = render::FontCache::Instance().Measure(font_, shown_, kMeasureSize);
  Vector2 local = px * (size_ / kMeasureSize);
  Rect r = AnchoredRect(anchor_, local);
  float x0 = r.xMin() * scale_.x, x1 = r.xMax() * scale_.x, y0 = r.yMin() * scale_.y, y1 = r.yMax() * scale_.y;
  return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

Rect TextMesh::bounds() const { return WorldRect(GetBounds()); }

void TextMesh::Emit(render::DrawList& out) const {
  if (shown_.empty() || size_ <= 0) return;
  render::DrawText t;
  t.text = shown_;
  t.font = font_;
  t.origin = ToWorld({0, 0});
  t.xAxis = ToWorld({scale_.x, 0}) - t.origin;
  t.yAxis = ToWorld({0, scale_.y}) - t.origin;
  t.size = size_;
  t.anchor = anchor_;
  t.top = color_;
  t.bottom = useGradient_ ? color2_ : color_;
  out.texts.push_back(std::move(t));
}

}  // namespace engine
