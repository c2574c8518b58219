#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/type_info.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/text_mesh.hpp"
#include "render_test_support.hpp"

using namespace engine;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The width of a line in the text's own units, measured as the mesh does.
float Width(const TextMesh& t, const std::string& line) {
  return render::FontCache::Instance().Measure(t.font(), line, 64).x * t.size() / 64;
}

class TextMeshTest : public engine::testing::RenderTest {
 protected:
  TextMesh& MakeText(const std::string& text, float size, float wrap) {
    TextMesh& t = Make("Text").AddComponent<TextMesh>();
    t.SetTextNow(text);
    t.SetSize(size);
    t.SetWrapWidth(wrap);
    return t;
  }
};

TEST_F(TextMeshTest, AWrappedTextBreaksBetweenWordsIntoLinesThatFit) {
  const std::string message = "No video is available right now. Try again later.";
  TextMesh& t = MakeText(message, 28, 480);
  const std::vector<std::string> lines = Lines(t.drawnText());
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(Width(t, line), 480) << line;
    EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << "'" << line << "'";
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, message);  // no word lost or split
  // The block is as tall as its lines, and no wider than the width.
  Rect wrapped = t.GetBounds();
  t.SetWrapWidth(0);
  EXPECT_EQ(t.drawnText(), message);
  Rect single = t.GetBounds();
  EXPECT_GT(wrapped.height, single.height * 1.5f);
  EXPECT_LE(wrapped.width, 480);
}

TEST_F(TextMeshTest, WordsWiderThanTheLineAndTextsWithoutSpacesBreakBetweenCharacters) {
  struct Case {
    const char* text;
    float wrap;
  };
  const Case cases[] = {
      {"Supercalifragilistic", 200},  // one word wider than the line
      {"暂时没有可用的视频，请稍后再试。", 200},  // written without spaces
      {"Était-ce déjà là ?", 120},
  };
  for (const Case& c : cases) {
    TextMesh& t = MakeText(c.text, 40, c.wrap);
    const std::vector<std::string> lines = Lines(t.drawnText());
    EXPECT_GE(lines.size(), 2u) << c.text;
    std::string joined;
    for (const std::string& line : lines) {
      ASSERT_FALSE(line.empty()) << c.text;
      // Never inside a character's bytes.
      EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80) << c.text;
      EXPECT_LE(Width(t, line), c.wrap) << line;
      joined += line;
    }
    std::string compact = c.text;
    std::erase(compact, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact) << c.text;
  }
}

TEST_F(TextMeshTest, ALineOfLatinLettersInAChineseTextFitsInTheFaceTheTextIsDrawnWith) {
  // The whole text is drawn with the Chinese face, whose Latin letters are
  // not as wide as the default face's: each line is measured in the face it
  // is drawn with, or it runs past the width or breaks early.
  const std::string text = "Press the button marked 开始 to open the next door of the level";
  TextMesh& t = MakeText(text, 40, 300);
  TTF_Font* drawn = render::FontCache::Instance().For(t.font(), text, 64);
  ASSERT_NE(drawn, render::FontCache::Instance().Get(t.font(), 64)) << "the Chinese face is not installed";
  const std::vector<std::string> lines = Lines(t.drawnText());
  ASSERT_GE(lines.size(), 3u);
  auto width = [&](const std::string& line) { return render::FontCache::MeasureIn(drawn, line).x * t.size() / 64; };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(width(lines[i]), 300) << lines[i];
    // and no line breaks early: its next word would not have fitted.
    if (i + 1 < lines.size()) {
      const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(width(lines[i] + " " + next), 300) << lines[i];
    }
  }
}

TEST_F(TextMeshTest, LineBreaksOfTheTextStayAndTheWrapWidthIsAField) {
  TextMesh& t = MakeText("Help them\nout!", 40, 1000);
  EXPECT_EQ(t.drawnText(), "Help them\nout!");
  const TypeInfo* type = TypeRegistry::Instance().Find("TextMesh");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->FindField("wrapWidth"), nullptr);
  t.SetWrapWidth(-5);
  EXPECT_EQ(t.wrapWidth(), 0);
}

}  // namespace
