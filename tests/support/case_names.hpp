#pragma once
// Names for the cases of a parameterised table, as --gtest_filter, the
// test listing and CTest show them. GoogleTest accepts only letters, digits
// and underscores in a name, so a case's own words ("Quad.easeOut at 0.25")
// become "Quad_easeOut_at_0_25". A table names its cases with
// `test_support::PrintedName()`, which takes each case as GoogleTest prints
// it: a row type gives itself a PrintTo that prints its name.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test_support {

inline std::string CaseName(std::string_view words) {
  std::string out;
  for (char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else if (c == '-' && out.empty()) {
      out += "Minus";  // a leading sign, as in "-1"
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? std::string("Unnamed") : out;
}

struct PrintedName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return CaseName(::testing::PrintToString(info.param));
  }
};

}  // namespace test_support
