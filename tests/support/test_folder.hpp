#pragma once
// A folder of the test's own under the system's temporary folder:
// "tdq_<area>_<suite>_<test>_<pid>", one flat level even for parameterised
// names (their "/" become "_"), so that removing it leaves no parent
// behind. A second folder of the same test gets "_1", "_2" ... The folder
// is created empty and removed whole, whatever the test put in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

class TestFolder {
 public:
  explicit TestFolder(std::string_view area) {
    std::string name = "tdq_" + std::string(area);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      name += std::string("_") + info->test_suite_name() + "_" + info->name();
    name += "_" + std::to_string(::getpid());
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
    const std::filesystem::path base = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
      std::filesystem::path candidate = base;
      if (n > 0) candidate += "_" + std::to_string(n);
      if (std::filesystem::create_directory(candidate, ec)) {
        path_ = candidate;
        return;
      }
    }
    ADD_FAILURE() << "no test folder could be made beside " << base << ": " << ec.message();
  }
  ~TestFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // A test may have locked its folder to see a write fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
