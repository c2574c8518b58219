#include "engine/render/text_mesh.hpp"

#include "engine/render/font_cache.hpp"
#include "engine/text/utf8.hpp"

#include <string_view>
#include <vector>

namespace engine {
namespace {
// Texts are measured at this pixel size and scaled to their own.
constexpr int kMeasureSize = 64;

// The UTF-8 characters of a word, each a view into it.
std::vector<std::string_view> Characters(std::string_view word) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t n = text::DecodeUtf8(word, i).length;
    out.push_back(word.substr(i, n));
    i += n;
  }
  return out;
}

// One paragraph (no '\n') broken greedily into lines no wider than `width`
// pixels at the measuring size, in `face`: the face of the whole text, as
// it is drawn (a line of Latin letters in a Chinese text is drawn with the
// Chinese face, whose letters are wider than the default face's).
std::string WrapParagraph(TTF_Font* face, std::string_view paragraph, float width) {
  auto fits = [&](const std::string& line) { return render::FontCache::MeasureIn(face, line).x <= width; };
  std::string out, line;
  auto place = [&](std::string_view piece, bool spaced) {
    std::string candidate = line.empty() ? std::string(piece) : line + (spaced ? " " : "") + std::string(piece);
    if (line.empty() || fits(candidate)) {
      line = std::move(candidate);
      return;
    }
    out += line + "\n";
    line = std::string(piece);
  };
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(start, end - start);
    if (!word.empty()) {
      if (fits(std::string(word))) {
        place(word, true);
      } else {
        bool first = true;
        for (std::string_view c : Characters(word)) {
          place(c, first);
          first = false;
        }
      }
    }
    start = end + 1;
  }
  return out + line;
}

}  // namespace

const std::string& TextMesh::drawnText() const {
  if (wrapWidth_ <= 0 || size_ <= 0) return shown_;
  if (wrapped_.from == shown_ && wrapped_.font == font_ && wrapped_.size == size_ && wrapped_.width == wrapWidth_)
    return wrapped_.lines;
  const float pixels = wrapWidth_ * kMeasureSize / size_;
  TTF_Font* face = render::FontCache::Instance().For(font_, shown_, kMeasureSize);
  std::string lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = shown_.find('\n', start);
    std::string_view paragraph = std::string_view(shown_).substr(start, end == std::string::npos ? std::string::npos : end - start);
    lines += WrapParagraph(face, paragraph, pixels);
    if (end == std::string::npos) break;
    lines += '\n';
    start = end + 1;
  }
  wrapped_ = {shown_, font_, std::move(lines), size_, wrapWidth_};
  return wrapped_.lines;
}

Rect TextMesh::GetBounds() const {
  if (shown_.empty() || size_ <= 0) return {};
  Vector2 px = render::FontCache::Instance().Measure(font_, drawnText(), kMeasureSize);
  Vector2 local = px * (size_ / kMeasureSize);
  Rect r = AnchoredRect(anchor_, local);
  float x0 = r.xMin() * scale_.x, x1 = r.xMax() * scale_.x, y0 = r.yMin() * scale_.y, y1 = r.yMax() * scale_.y;
  return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

Rect TextMesh::bounds() const { return WorldRect(GetBounds()); }

void TextMesh::Emit(render::DrawList& out) const {
  if (shown_.empty() || size_ <= 0) return;
  render::DrawText t;
  t.text = drawnText();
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
