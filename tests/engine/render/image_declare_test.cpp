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
#include "engine/render/picture_folders.hpp"

namespace {

using engine::render::Image;
using engine::render::PictureFolders;
using Listing = Image::Listing;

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

// A sheet lists each of its picture folders once instead of looking up
// every picture by itself; what the listing cannot tell is looked up.
TEST_F(ImageDeclare, APictureFolderIsListedOnceAndTellsWhatItHolds) {
  Write("top.svg", 4, 4);
  std::filesystem::create_directories(folder.path() / "Menus" / "Inner.svg");
  const auto inside = Write("Menus/Button.svg", 8, 8);
  std::filesystem::create_symlink(inside, folder.path() / "Menus" / "Link.svg");

  PictureFolders folders(folder.path().string());
  EXPECT_EQ(folders.Find("top.svg"), Listing::Present);
  EXPECT_EQ(folders.Find("Menus/Button.svg"), Listing::Present);
  EXPECT_EQ(folders.Find("Menus/Missing.svg"), Listing::Absent);
  EXPECT_EQ(folders.Find("Menus/Inner.svg"), Listing::Absent) << "a folder is no picture";
  EXPECT_EQ(folders.Find("Menus/Link.svg"), Listing::Unknown) << "a link is looked up by itself";
  EXPECT_EQ(folders.Find("Gone/Button.svg"), Listing::Unknown) << "a folder that cannot be listed";

  // Listed once: a file added afterwards is not seen, as a sheet is read at once.
  Write("Menus/Later.svg", 8, 8);
  EXPECT_EQ(folders.Find("Menus/Later.svg"), Listing::Absent);

  std::string error;
  EXPECT_FALSE(Image::Declare((folder.path() / "Menus/Missing.svg").string(), 8, 8, error, Listing::Absent));
  EXPECT_EQ(error, "cannot open the file");
  EXPECT_TRUE(Image::Declare((folder.path() / "Menus/Link.svg").string(), 8, 8, error, Listing::Unknown));
}

// A listed picture is not looked up again when it is declared: one that
// is too large is told when it is first drawn, and drawn as one
// transparent pixel; looked up by itself, it is refused at once.
TEST_F(ImageDeclare, APictureTooLargeIsToldWhenDrawnOnceListed) {
  const std::filesystem::path big = folder.path() / "big.svg";
  {
    std::ofstream out(big);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
    const std::string comment = "<!--" + std::string(1 << 20, 'x') + "-->";
    for (int i = 0; i < 5; ++i) out << comment;
    out << "</svg>";
  }
  std::string error;
  EXPECT_FALSE(Image::Declare(big.string(), 10, 10, error));
  EXPECT_EQ(error, "the picture is too large");

  auto listed = Image::Declare(big.string(), 10, 10, error, Listing::Present);
  ASSERT_TRUE(listed);
  engine::log::Capture log;
  ASSERT_NE(listed->surface(), nullptr);
  EXPECT_EQ(listed->surface()->w, 1);
  EXPECT_TRUE(log.Contains("Cannot draw the picture " + big.string() + ": the picture is too large"));
}

}  // namespace
