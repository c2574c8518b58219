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

}  // namespace
