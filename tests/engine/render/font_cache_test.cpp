#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font_cache.hpp"

namespace {

using engine::render::FontCache;

// A Chinese text is drawn with a face that has its characters; any other
// keeps the face asked for.
TEST(FontCacheTest, TextsWithCharactersDejaVuLacksAreDrawnWithTheFallbackFace) {
  if (!std::filesystem::exists(FontCache::kFallbackFont)) GTEST_SKIP() << "no " << FontCache::kFallbackFont;
  FontCache& fonts = FontCache::Instance();
  TTF_Font* dejavu = fonts.Get(FontCache::kDefaultFont, 32);
  ASSERT_NE(dejavu, nullptr);
  EXPECT_EQ(fonts.For(FontCache::kDefaultFont, "Play, Jouer, Música", 32), dejavu);

  TTF_Font* chinese = fonts.For(FontCache::kDefaultFont, "开始 制作人员", 32);
  ASSERT_NE(chinese, nullptr);
  EXPECT_NE(chinese, dejavu);
  for (Uint32 c : {0x5F00u, 0x59CBu, 0x5236u})  // 开 始 制
    EXPECT_TRUE(TTF_GlyphIsProvided32(chinese, c)) << c;
  // Two characters about two ems wide, measured with the face that draws them.
  const float width = fonts.Measure(FontCache::kDefaultFont, "开始", 32).x;
  EXPECT_GT(width, 1.6f * 32);
  EXPECT_LT(width, 2.4f * 32);
}

// A text that neither face can draw whole keeps the face asked for, even
// when opening the fallback made the cache close every face it held.
TEST(FontCacheTest, ATextNoFaceHasWholeKeepsAFaceThatIsStillOpen) {
  if (!std::filesystem::exists(FontCache::kFallbackFont)) GTEST_SKIP() << "no " << FontCache::kFallbackFont;
  FontCache& fonts = FontCache::Instance();
  const std::string& face = FontCache::kDefaultFont;
  // Sizes opened one after another until the cache lets them all go (a
  // face held before is then opened anew): it holds the two faces since.
  TTF_Font* watched = fonts.Get(face, 300);
  int size = 301;
  for (; size < 500 && fonts.Get(face, 300) == watched; ++size) ASSERT_NE(fonts.Get(face, size), nullptr);
  ASSERT_LT(size, 500);
  // Filled to the brim: the fallback's opening makes it start afresh.
  for (int more = 0; more < 63; ++more) ASSERT_NE(fonts.Get(face, 600 + more), nullptr);
  const std::string unknown = "A\xF4\x8F\xBF\xBD";  // U+10FFFD, in no face
  TTF_Font* kept = fonts.For(face, unknown, 300);
  EXPECT_EQ(kept, fonts.Get(face, 300)) << "a face the cache has closed";
  EXPECT_GT(fonts.Measure(face, unknown, 300).x, 0);
}

}  // namespace
