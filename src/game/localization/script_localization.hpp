#pragma once
// The translated texts that the code itself formats.

#include <string>

class ScriptLocalization {
 public:
  ScriptLocalization() = delete;

  static constexpr const char* kSugarAmountPatternTerm = "MISC/SugarAmountPattern";

  // The pattern with one placeholder that shows sugar amounts, in the
  // current language. "{0}" (the plain number) when the data lacks it, so
  // an amount never shows as an empty text.
  static std::string SugarAmountPattern();
};
