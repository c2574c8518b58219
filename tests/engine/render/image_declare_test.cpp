// A vector picture whose sheet gives its size: looked up when the sheet is
// read, read only when first drawn, and drawn at the sheet's size.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/test_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image.hpp"

namespace {

using engine::render::Image;

class ImageDeclare : public testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, int w, int h) {
    const std::filesystem::path path = folder.path() / name;
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#f00\"/></svg>";
    return path;
  }
  test_support::TestFolder folder{"render"};
};

TEST_F(ImageDeclare, TheSourceIsReadAtTheFirstDrawNotBefore) {
  const auto path = Write("box.svg", 40, 20);
  std::string error;
  auto image = Image::Declare(path.string(), 40, 20, error);
  ASSERT_TRUE(image) << error;
  EXPECT_TRUE(image->vector());
  EXPECT_EQ(image->width(), 40);
  EXPECT_EQ(image->height(), 20);
  const std::size_t source = std::filesystem::file_size(path);
  EXPECT_LT(image->bytesHeld(), source) << "nothing read yet";

  engine::log::Capture log;
  ASSERT_NE(image->surface(), nullptr);
  EXPECT_GE(image->bytesHeld(), source);
  EXPECT_GT(image->surface()->w, 1) << "rasterised, not the transparent stand-in";
  EXPECT_TRUE(log.Texts(engine::log::Level::Warning).empty());
  EXPECT_TRUE(log.Texts(engine::log::Level::Error).empty());
}

TEST_F(ImageDeclare, WhatCannotBeDrawnIsToldWhenAndWhereItShows) {
  std::string error;
  EXPECT_FALSE(Image::Declare((folder.path() / "missing.svg").string(), 10, 10, error));
  EXPECT_EQ(error, "cannot open the file");

  // A picture that measures otherwise than its sheet says is drawn at the
  // sheet's size, with a warning.
  auto other = Image::Declare(Write("other.svg", 30, 30).string(), 40, 20, error);
  ASSERT_TRUE(other);
  {
    engine::log::Capture log;
    ASSERT_NE(other->surface(), nullptr);
    EXPECT_TRUE(log.Contains("measures 30 x 30, its sheet says 40 x 20"));
  }
  EXPECT_EQ(other->width(), 40);

  // A picture gone or spoilt by the time it is drawn: one transparent
  // pixel, with the error logged.
  const auto gone = Write("gone.svg", 10, 10);
  auto late = Image::Declare(gone.string(), 10, 10, error);
  ASSERT_TRUE(late);
  std::filesystem::remove(gone);
  engine::log::Capture log;
  ASSERT_NE(late->surface(), nullptr);
  EXPECT_EQ(late->surface()->w, 1);
  EXPECT_TRUE(log.Contains("Cannot draw the picture " + gone.string() + ": cannot open the file"));

  // Told once: a display that lets the pixels go and makes a new texture
  // gets the transparent pixel again, and the log no second error.
  late->ReleasePixels();
  ASSERT_NE(late->surface(), nullptr);
  EXPECT_EQ(late->surface()->w, 1);
  EXPECT_EQ(log.Texts(engine::log::Level::Error).size(), 1u);
}

}  // namespace
