// The sizes the shipped sheets give their pictures (so that reading a sheet
// opens none of them) are the sizes the pictures measure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/image.hpp"

namespace {

const std::filesystem::path kSprites = std::filesystem::path(TDQ_SOURCE_DIR) / "assets" / "sprites";

TEST(SheetPictures, EverySizeASheetGivesIsThePicturesOwn) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSprites)) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json sheet = nlohmann::json::parse(std::ifstream(entry.path()));
    for (const auto& frame : sheet.at("frames")) {
      if (!frame.contains("picture")) continue;
      const std::string file = frame.at("file").get<std::string>();
      SCOPED_TRACE(entry.path().filename().string() + ": " + file);
      std::string error;
      auto measured = engine::render::Image::Load((kSprites / file).string(), error);
      ASSERT_TRUE(measured) << error;
      EXPECT_EQ(frame.at("picture"), nlohmann::json::array({measured->width(), measured->height()}));
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << "no sheet gives its pictures' sizes";
}

}  // namespace
