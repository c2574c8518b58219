/*
 * Follows settings from INI text to the typed values the game asks for. The parser splits text
 * into a global part and sections and keeps each key's value, line and comments; ProjectPrefs gets
 * "prefs.ini" through the asset parser and types each global key by its first comment. Configs
 * then answers from those values once the services are registered. A parse error keeps its line
 * number on the way up, where it is logged and callers get their defaults. The values are held
 * after the first read, so a changed asset or root needs a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/io/resources.hpp"
#include "game/core/asset_ini_data_parser.hpp"
#include "game/core/ini_data_parser.hpp"
#include "game/core/project_prefs.hpp"
#include "game/managers/config_manager.hpp"
#include "game/managers/configs.hpp"
#include "game/managers/managers.hpp"
#include "game/model/candies.hpp"
#include "managers_test_fixture.hpp"

namespace {

using Assets::Scripts::Core::AssetIniDataParser;
using Assets::Scripts::Core::IniAssetError;
using Assets::Scripts::Core::IniData;
using Assets::Scripts::Core::IniDataParser;
using Assets::Scripts::Core::IniParseError;
using Assets::Scripts::Core::ProjectPrefs;
using namespace Assets::Scripts::Managers;
using tdq_test::ServicesTest;

TEST(IniDataParser, ReadsTheGlobalPartWithItsCommentsAndSetsSectionsApart) {
  // The text mixes line endings, begins with a byte order mark and has stray spaces around keys,
  // values and comments; none of that may reach the parsed result.
  IniData data = IniDataParser().Parse(
      "\xEF\xBB\xBF; Int32\n"
      ";  the cost of a level  \r\n"
      "  UnlockLevel =  1000  \r\n"
      "; String\n"
      "Greeting = a = b ; not a comment\n"
      "[Later]\n"
      "; Int32\n"
      "UnlockLevel = 5\n");
  ASSERT_EQ(data.global.size(), 2u);
  EXPECT_EQ(data.global[0].name, "UnlockLevel");
  EXPECT_EQ(data.global[0].value, "1000");
  EXPECT_EQ(data.global[0].comments, (std::vector<std::string>{"Int32", "the cost of a level"}));
  EXPECT_EQ(data.global[0].line, 3);
  // Only the first equals sign splits the line, and a semicolon starts a comment only at the
  // beginning of a line. The rest stays in the value.
  EXPECT_EQ(data.global[1].value, "a = b ; not a comment");
  ASSERT_EQ(data.sections.size(), 1u);
  EXPECT_EQ(data.sections[0].name, "Later");
  EXPECT_EQ(data.sections[0].keys.size(), 1u);

  // A blank line ends a comment block: the file's opening remarks type no key.
  IniData spaced = IniDataParser().Parse("; Settings of the game\n\n; Int32\nA = 1\n; Int32\n\nB = 2\n");
  // Each blank line drops the comments gathered so far. The opening remark therefore does not
  // reach A, which keeps only "Int32", and B ends up with no comment at all, although an "Int32"
  // stands above the blank line.
  EXPECT_EQ(spaced.global[0].comments, (std::vector<std::string>{"Int32"}));
  EXPECT_TRUE(spaced.global[1].comments.empty());
}

TEST(IniDataParser, ParseErrorsNameTheLineAtFault) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  };
  const Case cases[] = {
      {"; Int32\nA = 1\njust words\n", 3, "not a key = value line"},
      {"; Int32\n = 1\n", 2, "a key needs a name"},
      {"; Int32\nA = 1\n; Int32\nA = 2\n", 4, "duplicate key 'A'"},
      {"[Open\n", 1, "must end with ']'"},
      {"[ ]\n", 1, "empty section name"},
      {"[S]\nK = 1\nK = 2\n", 3, "duplicate key 'K'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Caught by hand because the line and the message are checked too. ADD_FAILURE records a
    // missing error without leaving the loop, so the remaining rows still run.
    try {
      IniDataParser().Parse(c.text);
      ADD_FAILURE() << "no parse error";
    } catch (const IniParseError& e) {
      EXPECT_EQ(e.line, c.line);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  // The same key in another part is no duplicate.
  EXPECT_NO_THROW(IniDataParser().Parse("; Int32\nK = 1\n[S]\nK = 2\n"));
}

class ProjectPrefsTest : public ServicesTest {};

TEST_F(ProjectPrefsTest, ValuesTakeTheTypeTheirFirstCommentNames) {
  // The doubled backslashes put a backslash and a letter into the file, and reading a String turns
  // them into real line breaks. TRUE shows that the case of a Boolean does not matter, and
  // 9000000000 is too large for 32 bits, so it needs Int64.
  WritePrefs(
      "; Int32\nLives = -3\n"
      "; Boolean\nMusic = TRUE\n"
      "; Single\nSpeed = 2.5\n"
      "; Double\nRatio = 1e-3\n"
      "; Int64\nBig = 9000000000\n"
      "; String\nHello = line one\\nline two\\r!\n"
      "[Ignored]\n; Int32\nOther = 7\n");
  EXPECT_EQ(ProjectPrefs::GetInt("Lives", 0), -3);
  EXPECT_TRUE(ProjectPrefs::GetBool("Music", false));
  EXPECT_FLOAT_EQ(ProjectPrefs::GetFloat("Speed", 0), 2.5f);
  EXPECT_DOUBLE_EQ(ProjectPrefs::GetValue<double>("Ratio", 0), 1e-3);
  EXPECT_EQ(ProjectPrefs::GetValue<std::int64_t>("Big", 0), 9000000000LL);
  EXPECT_EQ(ProjectPrefs::GetString("Hello", ""), "line one\nline two\r!");
  // Sections are not read; absent keys give the caller's default.
  EXPECT_FALSE(ProjectPrefs::HasKey("Other"));
  // The key exists only inside a section, so the caller's 42 comes back and not the 7 from the
  // file.
  EXPECT_EQ(ProjectPrefs::GetInt("Other", 42), 42);
  // GetPrefs keeps file order.
  std::vector<std::string> keys;
  for (const auto& [k, v] : ProjectPrefs::GetPrefs()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Lives", "Music", "Speed", "Ratio", "Big", "Hello"}));
  // The value is of its own type, not of any asked one.
  EXPECT_THROW(ProjectPrefs::GetFloat("Lives", 0), engine::TypeError);
}

TEST_F(ProjectPrefsTest, KeysThatCannotBeTypedAreLoggedWithTheirLineAndLeftOut) {
  WritePrefs(
      "Untyped = 1\n"
      "; Whatever\nBadType = 1\n"
      "; Int32\nNotANumber = 12abc\n"
      "; Int32\nGood = 5\n");
  // Must be in place before the first read, because that is when the file is parsed and the bad
  // keys are logged.
  engine::log::Capture capture;
  EXPECT_EQ(ProjectPrefs::GetInt("Good", 0), 5);
  EXPECT_EQ(ProjectPrefs::GetInt("Untyped", 9), 9);
  EXPECT_EQ(ProjectPrefs::GetInt("BadType", 9), 9);
  // The whole value has to be a number: "12abc" is refused and not cut down to 12.
  EXPECT_EQ(ProjectPrefs::GetInt("NotANumber", 9), 9);
  auto errors = capture.Texts(engine::log::Level::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("prefs.ini line 1: key 'Untyped'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("prefs.ini line 3: key 'BadType'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("prefs.ini line 5: key 'NotANumber'"), std::string::npos) << errors[2];
}

TEST_F(ProjectPrefsTest, AssetErrors) {
  AssetIniDataParser parser;
  try {
    parser.ReadAsset("");
    FAIL();
  } catch (const IniAssetError& e) {
    EXPECT_STREQ(e.what(), "Bad asset name.");
  }
  WritePrefs("; Int32\nA = 1\noops\n");
  try {
    parser.ReadAsset("prefs.ini");
    FAIL();
  } catch (const IniAssetError& e) {
    EXPECT_STREQ(e.what(), "Could not parse asset prefs.ini");
    // The line of the parse error is passed on in the asset error, so callers can name it without
    // knowing about the parser's own exception.
    EXPECT_EQ(e.line, 3);
  }
  EXPECT_THROW(parser.ReadAsset("missing.ini"), IniAssetError);
  // The path would lead back to an existing file but steps out of the resource folder on the way,
  // and that alone gets it refused.
  EXPECT_THROW(parser.ReadAsset("../resources/prefs.ini"), IniAssetError);
}

// A broken or missing "prefs.ini" must not take the services down with it:
// the line at fault is logged and the callers' defaults answer.
TEST_F(ProjectPrefsTest, ABrokenOrMissingAssetStillLetsTheServicesStart) {
  // The null pointer stands for the missing file. It is cast so that both elements of the list
  // have the same type, which the loop needs.
  for (const char* text : {"; Int32\nUnlockLevel = 800\nthis line is broken\n", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(text ? "broken" : "missing");
    Managers::ResetForTests();
    if (text)
      WritePrefs(text);
    else {
      std::filesystem::remove(root_ / "resources" / "prefs.ini");
      // Removing the file is not enough: values read earlier would still be held and would answer
      // in its place.
      ProjectPrefs::ResetForTests();
    }
    engine::log::Capture capture;
    ASSERT_NO_THROW(Managers::RegisterManagers());
    EXPECT_EQ(Managers::Services().size(), 11u);
    // The broken text sets 800 before its bad line, yet the caller's 1000 is returned: a file that
    // fails to parse gives no values at all, not those read up to the fault.
    EXPECT_EQ(Configs::GetInt("UnlockLevel", 1000), 1000);
    // One line says what is wrong (the engine names a missing file itself).
    auto errors = capture.Texts(engine::log::Level::Error);
    ASSERT_FALSE(errors.empty());
    // The last entry is the one checked, because for a missing file the engine may log its own
    // error first.
    EXPECT_NE(errors.back().find(text ? "Could not parse asset prefs.ini: line 3" : "Could not load asset prefs.ini"),
              std::string::npos)
        << errors.back();
  }
}

// The prefs.ini the game ships: every key the game reads, with its type.
TEST_F(ProjectPrefsTest, ShippedPrefsHoldEveryKeyTheGameReads) {
  // Reads the real asset from the source tree in place of the test's folder. The reset that
  // follows drops anything read from the old root.
  engine::io::Resources::SetRoot(std::filesystem::path(TDQ_SOURCE_DIR) / "assets");
  ProjectPrefs::ResetForTests();
  engine::log::Capture capture;
  // The defaults of -1 and the empty string differ from the expected values, so a missing key
  // cannot pass unnoticed.
  EXPECT_EQ(ProjectPrefs::GetInt("RateUs_MinSessions", -1), 3);
  EXPECT_EQ(ProjectPrefs::GetString("RateUs_MinTimespan", ""), "2.00:00:00");
  EXPECT_EQ(ProjectPrefs::GetInt("UnlockLevel", -1), 1000);
  EXPECT_EQ(ProjectPrefs::GetInt("UnlockWorld", -1), 1500);
  for (const auto& member : Assets::Scripts::Model::CandiesMembers()) {
    // The key is built from the member's name, so a candy added to the model needs a matching
    // "Candy_" key in the file with a value above 0.
    std::string key = "Candy_" + std::string(member.name);
    SCOPED_TRACE(key);
    EXPECT_GT(ProjectPrefs::GetInt(key, -1), 0);
  }
  // A fixed total also catches keys that are in the file but not checked above; it has to change
  // along with the file.
  EXPECT_EQ(ProjectPrefs::GetPrefs().size(), 10u);
  // An empty log shows that every key could be typed, since a key without a usable type comment
  // would have been reported.
  EXPECT_TRUE(capture.entries().empty());
}

}  // namespace
