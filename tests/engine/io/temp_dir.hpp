#pragma once
// A fresh directory for one test, removed afterwards (a test may hold
// several at once).

#include <filesystem>

#include "../../support/test_folder.hpp"

class TempDir {
 public:
  TempDir() : folder_("io") {}
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  test_support::TestFolder folder_;
};
