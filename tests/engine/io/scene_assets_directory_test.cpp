/*
 * Checks the order in which AssetsDirectory::Find looks for the assets folder: a --assets option,
 * then the TDQ_ASSETS variable, then a folder found without either.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/assets_directory.hpp"
#include "temp_dir.hpp"

using engine::io::AssetsDirectory;

namespace {

TEST(AssetsDirectoryTest, CommandLineThenEnvironmentThenBesideTheProgram) {
  TempDir a, b;
  ::setenv("TDQ_ASSETS", b.path().c_str(), 1);
  std::string dir = a.path().string();
  const char* withOption[] = {"--headless", "--assets", dir.c_str()};
  // Both folders exist and TDQ_ASSETS names b, so getting a proves that the option wins.
  EXPECT_EQ(AssetsDirectory::Find(withOption), a.path());
  std::string joined = "--assets=" + dir;
  const char* withEquals[] = {joined.c_str()};
  EXPECT_EQ(AssetsDirectory::Find(withEquals), a.path());
  EXPECT_EQ(AssetsDirectory::Find(), b.path());

  std::string error;
  const char* missing[] = {"--assets", "/no/such/dir"};
  // TDQ_ASSETS still names an existing folder here, and the call must fail rather than fall back
  // to it.
  EXPECT_FALSE(AssetsDirectory::Find(missing, &error).has_value()) << "an explicit folder is never second-guessed";
  EXPECT_EQ(error, "the assets directory given by --assets does not exist: /no/such/dir");
  const char* dangling[] = {"--assets"};
  EXPECT_FALSE(AssetsDirectory::Find(dangling, &error).has_value());
  EXPECT_EQ(error, "--assets needs a directory");

  ::unsetenv("TDQ_ASSETS");
  auto found = AssetsDirectory::Find();
  ASSERT_TRUE(found.has_value()) << "the source tree's assets folder";
  EXPECT_TRUE(std::filesystem::is_directory(*found));
}

}  // namespace
