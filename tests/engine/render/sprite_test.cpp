#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/type_info.hpp"
#include "engine/render/clipped_sprite.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sliced_sprite.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/tiled_sprite.hpp"
#include "../../support/test_folder.hpp"
#include "render_test_support.hpp"

using namespace engine;
using engine::testing::ExpectRect;

namespace {

class SpriteTest : public engine::testing::RenderTest {
 protected:
  template <class S = Sprite>
  S& MakeSprite(const std::string& frame, Vector3 position = {}) {
    S& s = Make("Sprite_" + frame, position).template AddComponent<S>();
    s.SetSprite("render_demo", frame);
    return s;
  }
};

TEST_F(SpriteTest, CollectionAssetGivesFramesSizesAndPictures) {
  log::Capture capture;
  SpriteCollection& c = SpriteAssets::Instance().Collection("render_demo");
  EXPECT_FALSE(c.placeholder());
  ASSERT_EQ(c.size(), 7);
  EXPECT_EQ(c.FindId("Crate"), 0);
  EXPECT_EQ(c.FindId("Lost"), 6);
  EXPECT_EQ(c.GetSpriteIdByName("Nope"), -1);

  const SpriteFrame* crate = c.Frame(0);
  ASSERT_NE(crate->image, nullptr);
  EXPECT_EQ(crate->size, Vector2(32, 32));  // one world unit a pixel
  const SpriteFrame* half = c.Frame(c.FindId("CrateHalf"));
  ExpectRect(half->rect, Rect(0, 0, 16, 32));
  EXPECT_EQ(half->size, Vector2(32, 64));
  const SpriteFrame* tuxa = c.Frame(c.FindId("Tuxa"));
  EXPECT_EQ(tuxa->image, nullptr);  // no picture: drawn flat
  EXPECT_EQ(tuxa->size, Vector2(60, 90));

  // A picture outside the sprite folder is refused; a missing one is drawn
  // flat; both are reported.
  EXPECT_EQ(c.Frame(c.FindId("Escape"))->image, nullptr);
  EXPECT_EQ(c.Frame(c.FindId("Lost"))->image, nullptr);
  EXPECT_EQ(c.Frame(c.FindId("Lost"))->size, Vector2(10, 20));
  EXPECT_TRUE(capture.Contains("frame 'Escape': picture name '../../secret.png' is not allowed"));
  EXPECT_TRUE(capture.Contains("frame 'Lost': cannot read 'render_demo/missing.png'"));
}

TEST_F(SpriteTest, VectorPicturesAreMeasuredAtOnceAndRasterisedAtTheDisplayScaleWhenFirstDrawn) {
  log::Capture capture;
  SpriteCollection& c = SpriteAssets::Instance().Collection("vector_demo");
  ASSERT_EQ(c.size(), 3);
  // The SVG's own width and height are the frame's size in world units;
  // a document with only a viewBox takes its size from it.
  const SpriteFrame* badge = c.Frame(c.FindId("Badge"));
  ASSERT_NE(badge->image, nullptr);
  EXPECT_TRUE(badge->image->vector());
  EXPECT_EQ(badge->size, Vector2(40, 20));
  EXPECT_EQ(badge->pivot, Vector2(0.5f, 0));
  EXPECT_EQ(c.Frame(c.FindId("Boxed"))->size, Vector2(30, 10));
  // Something that is no SVG is reported and drawn flat at its given size.
  EXPECT_EQ(c.Frame(c.FindId("Broken"))->image, nullptr);
  EXPECT_EQ(c.Frame(c.FindId("Broken"))->size, Vector2(8, 8));
  EXPECT_TRUE(capture.Contains("frame 'Broken': cannot read 'vector_demo/broken.svg'"));

  // Until drawn, a picture holds no more than its source.
  const std::size_t source = static_cast<std::size_t>(std::filesystem::file_size(badge->image->path()));
  EXPECT_LE(badge->image->bytesHeld(), source + 32);

  const float before = render::Image::VectorScale();
  render::Image::SetVectorScale(2);
  SDL_Surface* pixels = badge->image->surface();
  render::Image::SetVectorScale(before);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 80);
  EXPECT_EQ(pixels->h, 40);
  // Still 40 x 20 units: a sharper picture, not a larger sprite.
  EXPECT_EQ(badge->image->width(), 40);
  auto pixel = [&](int x, int y) {
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    return std::array<Uint8, 4>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  };
  EXPECT_EQ(pixel(10, 20), (std::array<Uint8, 4>{255, 0, 0, 255}));  // red half on the left
  EXPECT_EQ(pixel(70, 20), (std::array<Uint8, 4>{0, 0, 255, 255}));  // blue half on the right
  // Rasterised once: the same pixels afterwards whatever the scale.
  EXPECT_EQ(badge->image->surface(), pixels);
  EXPECT_LE(badge->image->bytesHeld(), source + 32 + 80u * 40u * 4u);
  EXPECT_GE(badge->image->bytesHeld(), source + 80u * 40u * 4u);
  // Let go, they are made again from the source when next asked for.
  badge->image->ReleasePixels();
  EXPECT_LE(badge->image->bytesHeld(), source + 32);
  SDL_Surface* again = badge->image->surface();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->w, std::lround(40 * render::Image::VectorScale()));  // at the scale in force now
}

TEST_F(SpriteTest, TheVectorScaleStaysWithinItsBounds) {
  const float before = render::Image::VectorScale();
  const std::pair<float, float> cases[] = {{1.5f, 1.5f}, {0.01f, 0.25f}, {100.0f, 4.0f}, {0.0f, 1.0f}, {NAN, 1.0f}};
  for (auto [asked, kept] : cases) {
    render::Image::SetVectorScale(asked);
    EXPECT_FLOAT_EQ(render::Image::VectorScale(), kept) << asked;
  }
  render::Image::SetVectorScale(before);
}

TEST_F(SpriteTest, AMalformedSheetIsReportedByFrameAndItsSpritesAreDrawnFlat) {
  test_support::TestFolder root("render");
  std::filesystem::create_directories(root.path() / "sprites");
  SpriteAssets::Instance().SetRoot(root.path());
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  } cases[] = {
      {"no_frames", R"({"frames": {}})", "expected an object with an array \"frames\""},
      {"no_name", R"({"frames": [{"name": "A"}, {"file": "a.png"}]})", "frame 1: expected an object with a \"name\""},
      {"file_number", R"({"frames": [{"name": "A", "file": 3}]})", "frame 'A': \"file\" must be a text"},
      {"short_rect", R"({"frames": [{"name": "A", "rect": [0, 0, 4]}]})", "frame 'A': \"rect\" must be [x, y, width, height]"},
      {"rect_text", R"({"frames": [{"name": "A", "rect": [0, 0, "w", 4]}]})", "frame 'A': expected a number"},
      {"short_size", R"({"frames": [{"name": "A", "size": [1]}]})", "frame 'A' size: expected [x, y]"},
      {"pivot_text", R"({"frames": [{"name": "A", "pivot": ["x", 0]}]})", "frame 'A' pivot: expected a number"},
      {"border_list", R"({"frames": [{"name": "A", "border": [1]}]})", "frame 'A': \"border\" must be an object"},
      {"border_true", R"({"frames": [{"name": "A", "border": {"left": true}}]})", "frame 'A': expected a number"},
      {"unfinished", R"({"frames": [)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::ofstream(root.path() / "sprites" / (std::string(c.name) + ".json")) << c.text;
    log::Capture capture;
    EXPECT_TRUE(SpriteAssets::Instance().Collection(c.name).placeholder()) << c.name;
    EXPECT_TRUE(capture.Contains(std::string("Sprite collection sprites/") + c.name + ".json: " + c.error +
                                 "; its sprites are drawn flat"))
        << c.name;
  }
  // A byte-order mark and a key written twice (its last value counts) read
  // as any JSON reader takes them.
  std::ofstream(root.path() / "sprites" / "marked.json")
      << "\xEF\xBB\xBF" R"({"frames": [{"name": "A", "size": [1, 2], "size": [30, 40]}]})";
  SpriteCollection& marked = SpriteAssets::Instance().Collection("marked");
  ASSERT_FALSE(marked.placeholder());
  EXPECT_EQ(marked.Frame(marked.FindId("A"))->size, Vector2(30, 40));
}

TEST_F(SpriteTest, ACollectionWithoutAnAssetMakesFlatFramesByName) {
  Sprite& s = Make("Door").AddComponent<Sprite>();
  EXPECT_TRUE(s.SetSprite("lab_sem_arte", "Lab_Porta"));
  EXPECT_TRUE(s.Collection().placeholder());
  EXPECT_GE(s.spriteId(), 0);
  EXPECT_EQ(s.CurrentSpriteName(), "Lab_Porta");
  EXPECT_EQ(s.untrimmedSize(), Vector2(64, 64));
  // Ids looked up by name stay the same.
  EXPECT_EQ(s.GetSpriteIdByName("Lab_Porta"), s.spriteId());
  EXPECT_NE(s.GetSpriteIdByName("Lab_PortaAberta"), s.spriteId());
}

TEST_F(SpriteTest, UnsafeCollectionNamesAreRefused) {
  log::Capture capture;
  SpriteCollection& c = SpriteAssets::Instance().Collection("../fixtures/sprites/render_demo");
  EXPECT_TRUE(c.placeholder());
  EXPECT_TRUE(capture.Contains("is not allowed"));
}

TEST_F(SpriteTest, UnknownNameInARealCollectionWarnsAndDrawsTheNameFlat) {
  log::Capture capture;
  Sprite& s = Make("Odd").AddComponent<Sprite>();
  EXPECT_FALSE(s.SetSprite("render_demo", "Nope"));
  EXPECT_EQ(s.spriteId(), -1);
  EXPECT_EQ(s.CurrentSpriteName(), "Nope");
  EXPECT_TRUE(capture.Contains("Sprite collection 'render_demo' has no sprite 'Nope'"));
  render::DrawList list;
  s.Emit(list);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].image, nullptr);
  ASSERT_EQ(list.texts.size(), 1u);
  EXPECT_EQ(list.texts[0].text, "Nope");
}

TEST_F(SpriteTest, PlainSpriteSitsOnItsPivotAndScalesWithBothScales) {
  Sprite& s = MakeSprite("Tuxa", {100, 50, 70});  // pivot at the feet
  ExpectRect(s.GetBounds(), Rect(-30, 0, 60, 90));
  s.SetScale({-2, 1, 1});  // mirrored and twice as wide
  ExpectRect(s.GetBounds(), Rect(-60, 0, 120, 90));
  s.transform().SetLocalScale({0.5f, 2, 1});
  ExpectRect(s.bounds(), Rect(70, 50, 60, 180));
  // Mirroring swaps the corners, not the place.
  render::DrawList list;
  s.Emit(list);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].corners[0], Vector2(130, 50));
  EXPECT_EQ(list.quads[0].corners[1], Vector2(70, 50));
}

TEST_F(SpriteTest, SlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
  auto& s = MakeSprite<SlicedSprite>("Panel");
  s.SetAnchor(SpriteAnchor::MiddleCenter);
  s.SetDimensions({100, 40});
  auto pieces = s.Geometry();
  ASSERT_EQ(pieces.size(), 9u);
  ExpectRect(pieces[0].local, Rect(-50, -20, 8, 8));    // lower left corner
  ExpectRect(pieces[0].uv, Rect(0, 0, 1.0f / 3, 1.0f / 3));
  ExpectRect(pieces[4].local, Rect(-42, -12, 84, 24));  // the stretched middle
  ExpectRect(pieces[4].uv, Rect(1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3));
  ExpectRect(pieces[8].local, Rect(42, 12, 8, 8));      // upper right corner
  ExpectRect(s.GetBounds(), Rect(-50, -20, 100, 40));

  // Smaller than its borders: the borders shrink together, no middle.
  s.SetDimensions({8, 40});
  pieces = s.Geometry();
  ASSERT_EQ(pieces.size(), 6u);
  ExpectRect(pieces[0].local, Rect(-4, -20, 4, 8));
}

TEST_F(SpriteTest, TiledChainGrowsDownFromItsTopAndCutsTheLastLink) {
  auto& chain = MakeSprite<TiledSprite>("Link");
  chain.SetAnchor(SpriteAnchor::UpperCenter);
  chain.SetDimensions({16, 40});  // two and a half links
  auto pieces = chain.Geometry();
  ASSERT_EQ(pieces.size(), 3u);
  ExpectRect(pieces[0].local, Rect(-8, -16, 16, 16));  // the first link hangs from the top
  ExpectRect(pieces[1].local, Rect(-8, -32, 16, 16));
  ExpectRect(pieces[2].local, Rect(-8, -40, 16, 8));   // the half link at the bottom
  ExpectRect(pieces[2].uv, Rect(0, 0.5f, 1, 0.5f));     // shows the link's upper half
  // Longer: the top stays where it is.
  chain.SetDimensions({16, 64});
  ExpectRect(chain.GetBounds(), Rect(-8, -64, 16, 64));
}

TEST_F(SpriteTest, TiledBoardGrowsRightFromItsHinge) {
  auto& board = MakeSprite<TiledSprite>("Crate");
  board.SetAnchor(SpriteAnchor::MiddleLeft);
  board.SetDimensions({80, 32});
  auto pieces = board.Geometry();
  ASSERT_EQ(pieces.size(), 3u);
  ExpectRect(pieces[0].local, Rect(0, -16, 32, 32));
  ExpectRect(pieces[2].local, Rect(64, -16, 16, 32));
  ExpectRect(pieces[2].uv, Rect(0, 0, 0.5f, 1));  // the cut tile keeps its hinge side
  board.SetDimensions({0, 32});
  EXPECT_TRUE(board.Geometry().empty());
  // Negative sizes count as nothing.
  board.SetDimensions({-5, 32});
  EXPECT_EQ(board.dimensions(), Vector2(0, 32));
}

TEST_F(SpriteTest, ClippedSpriteShowsOnlyItsClipRect) {
  auto& crate = MakeSprite<ClippedSprite>("Crate");
  crate.SetClipRect({0.5f, 0, 0.5f, 1});  // the right half
  auto pieces = crate.Geometry();
  ASSERT_EQ(pieces.size(), 1u);
  ExpectRect(pieces[0].local, Rect(0, -16, 16, 32));
  ExpectRect(pieces[0].uv, Rect(0.5f, 0, 0.5f, 1));
  // The picture's pixels follow: the right half of the crate picture.
  render::DrawList list;
  crate.Emit(list);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_FLOAT_EQ(list.quads[0].uv[0].x, 0.5f);
  EXPECT_FLOAT_EQ(list.quads[0].uv[1].x, 1.0f);
  EXPECT_FLOAT_EQ(list.quads[0].uv[0].y, 1.0f);  // lower left corner: picture bottom
  EXPECT_FLOAT_EQ(list.quads[0].uv[3].y, 0.0f);
  // The rectangle is kept inside the frame.
  crate.SetClipRect({0.8f, -1, 0.5f, 3});
  ExpectRect(crate.ClipRect(), Rect(0.8f, 0, 0.2f, 1));
}

TEST_F(SpriteTest, TweenableMembersAreInTheReflectionTable) {
  auto& s = MakeSprite<TiledSprite>("Link");
  const TypeInfo& type = s.Type();
  EXPECT_EQ(type.name(), "TiledSprite");
  struct Case {
    const char* name;
    Value::Kind kind;
    Value value;
  };
  const Case cases[] = {
      {"scale", Value::Kind::Vector3, Value(Vector3(2, 3, 1))},
      {"dimensions", Value::Kind::Vector2, Value(Vector2(16, 48))},
      {"ClipRect", Value::Kind::Rect, Value(Rect(0, 0, 0.5f, 1))},
      {"color", Value::Kind::Color, Value(Color(1, 0, 0, 0.5f))},
  };
  for (const auto& c : cases) {
    const MemberInfo* m = type.FindMember(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->kind, c.kind) << c.name;
    m->set(s, c.value);
    EXPECT_EQ(m->get(s), c.value) << c.name;
  }
  EXPECT_EQ(s.dimensions(), Vector2(16, 48));
  EXPECT_EQ(s.alpha(), 0.5f);
}

TEST_F(SpriteTest, InstantiateCopiesEverySpriteSetting) {
  auto& s = MakeSprite<TiledSprite>("Link", {5, 6, 7});
  s.SetAnchor(SpriteAnchor::UpperCenter);
  s.SetDimensions({16, 100});
  s.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
  s.SetScale({-1, 1, 1});
  s.SetEnabled(false);
  Ref<GameObject> copy = Instantiate(s.gameObject());
  ASSERT_TRUE(copy);
  auto* c = copy->GetComponent<TiledSprite>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->collectionName(), "render_demo");
  EXPECT_EQ(c->CurrentSpriteName(), "Link");
  EXPECT_EQ(c->kind(), Sprite::Kind::Tiled);
  EXPECT_EQ(c->anchor(), SpriteAnchor::UpperCenter);
  EXPECT_EQ(c->dimensions(), Vector2(16, 100));
  EXPECT_EQ(c->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_EQ(c->scale(), Vector3(-1, 1, 1));
  EXPECT_FALSE(c->enabled());
}

TEST_F(SpriteTest, FlatColourComesFromTheName) {
  EXPECT_EQ(Sprite::FlatColor("Tuxa"), Sprite::FlatColor("Tuxa"));
  EXPECT_NE(Sprite::FlatColor("Tuxa"), Sprite::FlatColor("Druv"));
  Color c = Sprite::FlatColor("Qub");
  EXPECT_EQ(c.a, 1.0f);
  // A tint multiplies it, alpha included.
  Sprite& s = MakeSprite("Tuxa");
  s.SetColor({1, 1, 1, 0.25f});
  render::DrawList list;
  s.Emit(list);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_FLOAT_EQ(list.quads[0].colors[0].a, 0.25f);
  EXPECT_EQ(list.quads[0].colors[0].WithAlpha(1), Sprite::FlatColor("Tuxa"));
}

}  // namespace
