/*
 * Drives PreferencesStore through real files in a temporary folder. A store reads its file when it
 * is constructed, hands out views on two separate key spaces through Plain() and Documents(), and
 * writes on Save or SaveIfChanged. To see what reached the disk, tests open another store on the
 * same path. Others damage the file or make writing fail, and check that the old data stays in
 * place or is moved aside whole.
 */
#include "engine/io/preferences_store.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/text_file.hpp"
#include "temp_dir.hpp"

namespace engine::io {
namespace {

TEST(PreferencesStore, TypedValuesSurviveASaveAndAReload) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    // The inner scope destroys this store before the second one opens the file, so the values read
    // below come from disk and not from memory.
    PreferencesStore store(file);
    auto plain = store.Plain();
    plain.SetInt("World", 2);
    plain.SetFloat("MusicVolume", 0.1f);
    plain.SetString("lang", "pt");
    // The smallest 32-bit int. It is written as a subtraction because 2147483648 does not fit an
    // int, so -2147483648 would be a negated wider number.
    plain.SetInt("RateUs.OpenCount", -2147483647 - 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  PreferencesStore store(file);
  auto plain = store.Plain();
  EXPECT_EQ(plain.GetInt("World"), 2);
  // The comparison is exact: 0.1f is not exactly one tenth, so this fails if the file keeps too
  // few digits to restore the same float.
  EXPECT_EQ(plain.GetFloat("MusicVolume", 1.0f), 0.1f);
  EXPECT_EQ(plain.GetString("lang"), "pt");
  EXPECT_EQ(plain.GetInt("RateUs.OpenCount"), -2147483647 - 1);
  EXPECT_EQ(plain.GetFloat("SFXVolume", 1.0f), 1.0f);
  // Another type than the stored one reads as the default.
  EXPECT_EQ(plain.GetInt("lang", 7), 7);
  EXPECT_EQ(plain.GetString("World", "none"), "none");
  EXPECT_EQ(plain.GetFloat("World", 0.5f), 0.5f);
}

// A quit saves only what changed: setting the value a key already holds
// leaves nothing to write, and SaveIfChanged then leaves the file alone.
TEST(PreferencesStore, OnlyAChangeIsSavedAgain) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  PreferencesStore store(file);
  EXPECT_TRUE(store.SaveIfChanged());
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing set, nothing written";
  auto plain = store.Plain();
  plain.SetInt("World", 2);
  plain.SetFloat("MusicVolume", 0.0f);
  plain.SetString("lang", "pt");
  ASSERT_TRUE(store.SaveIfChanged());
  ASSERT_TRUE(std::filesystem::exists(file));

  struct Case {
    const char* what;
    void (*set)(PreferenceKeys&);
    bool changes;
  };
  // The rows share one store and run in order, so each starts from what the rows before it left:
  // World is 3 by the time the string "2" replaces it. The row with -0.0f needs more than ==,
  // since 0.0f == -0.0f is true although the stored value changes.
  const Case cases[] = {
      {"the same int", [](PreferenceKeys& p) { p.SetInt("World", 2); }, false},
      {"the same string", [](PreferenceKeys& p) { p.SetString("lang", "pt"); }, false},
      {"the same float", [](PreferenceKeys& p) { p.SetFloat("MusicVolume", 0.0f); }, false},
      {"another int", [](PreferenceKeys& p) { p.SetInt("World", 3); }, true},
      {"a float of another sign", [](PreferenceKeys& p) { p.SetFloat("MusicVolume", -0.0f); }, true},
      {"another type", [](PreferenceKeys& p) { p.SetString("World", "2"); }, true},
      {"a new key", [](PreferenceKeys& p) { p.SetInt("Fresh", 0); }, true},
      {"a deleted key", [](PreferenceKeys& p) { p.DeleteKey("lang"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the file first makes its existence afterwards show whether SaveIfChanged wrote
    // anything.
    std::filesystem::remove(file);
    c.set(plain);
    EXPECT_EQ(store.HasUnsavedChanges(), c.changes);
    ASSERT_TRUE(store.SaveIfChanged());
    EXPECT_EQ(std::filesystem::exists(file), c.changes);
    ASSERT_TRUE(store.Save());  // the next case starts from a saved file
  }
}

TEST(PreferencesStore, HasDeleteAndDeleteAll) {
  TempDir dir;
  PreferencesStore store(dir.path() / "prefs.json");
  auto plain = store.Plain();
  plain.SetString("RateUs.WasRequestedToRateUs", "True");
  EXPECT_TRUE(plain.HasKey("RateUs.WasRequestedToRateUs"));
  plain.DeleteKey("RateUs.WasRequestedToRateUs");
  EXPECT_FALSE(plain.HasKey("RateUs.WasRequestedToRateUs"));
  plain.DeleteKey("never-there");
  plain.SetInt("a", 1);
  plain.SetInt("b", 2);
  EXPECT_EQ(plain.Keys(), (std::vector<std::string>{"a", "b"}));
  plain.DeleteAll();
  EXPECT_TRUE(plain.Keys().empty());
}

// The save service keeps its JSON document under "saveData" in one space and
// finds an older XML document under the same text in the other.
TEST(PreferencesStore, TheTwoKeySpacesNeverCollide) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  const std::string json = R"({"Sugar":0,"Levels":[]})";
  const std::string xml = "<SaveData><LevelData/></SaveData>";
  {
    PreferencesStore store(file);
    store.Documents().SetString("saveData", json);
    EXPECT_FALSE(store.Plain().HasKey("saveData"));
    store.Plain().SetString("saveData", xml);
    store.Plain().SetInt("World", 3);
    EXPECT_EQ(store.Documents().GetString("saveData"), json);
    EXPECT_FALSE(store.Documents().HasKey("World"));
    ASSERT_TRUE(store.Save());
  }
  PreferencesStore store(file);
  EXPECT_EQ(store.Documents().GetString("saveData"), json);
  EXPECT_EQ(store.Plain().GetString("saveData"), xml);
  // Each view changes its own space: deleting the plain entry leaves the document of the same
  // name, and DeleteAll on the documents leaves World.
  store.Plain().DeleteKey("saveData");
  EXPECT_EQ(store.Documents().GetString("saveData"), json);
  store.Documents().DeleteAll();
  EXPECT_EQ(store.Plain().GetInt("World"), 3);
}

// A save writes a temporary file and then renames it over the real one, so an interruption before
// the rename leaves the last complete file. The injected fault stops the write after a chosen
// number of bytes, or once it is complete but not yet renamed.
TEST(PreferencesStore, AFailedSaveKeepsTheLastSavedFile) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  PreferencesStore store(file);
  store.Plain().SetInt("World", 1);
  ASSERT_TRUE(store.Save());
  const std::optional<std::string> saved = ReadBinaryFile(file);

  store.Plain().SetInt("World", 2);
  // The 4096 characters push the new content past 4000 bytes, so even the largest stop below cuts
  // the write short.
  store.Documents().SetString("saveData", std::string(4096, 'x'));
  log::Capture capture;
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{4000}}) {
    store.SetWriteFault(WriteFault{.stop_after_bytes = n});
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBinaryFile(file), saved);
  }
  store.SetWriteFault(WriteFault{.stop_before_rename = true});
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(capture.Contains("Preferences not saved"));
  // A failed save keeps the changes pending, which lets the same values go out once the fault is
  // cleared below, without being set again.
  EXPECT_TRUE(store.HasUnsavedChanges());

  // What a crash left behind is ignored at the next start.
  PreferencesStore after_crash(file);
  EXPECT_EQ(after_crash.Plain().GetInt("World"), 1);
  EXPECT_FALSE(after_crash.Documents().HasKey("saveData"));
  EXPECT_FALSE(after_crash.MovedAside());

  store.SetWriteFault(std::nullopt);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferencesStore(file).Plain().GetInt("World"), 2);
}

// Damage to the file as a whole leaves the store empty. The original bytes are kept under another
// name in the same folder, which frees the usual path so that saving works again.
TEST(PreferencesStore, AnUnreadableFileIsMovedAsideWholeAndReported) {
  const char* contents[] = {
      "{\"plain\": {\"World\": 2",            // cut short
      "",                                     // empty
      "[1, 2, 3]",                            // not an object
      R"({"plain": [1]})",                    // wrong shape
      R"({"version": "one", "plain": {}})",   // a version that is no number
      // A whole number beyond 64 bits cannot even be read exactly.
      R"({"plain": {"World": 18446744073709551616}})",
  };
  std::vector<std::string> texts(std::begin(contents), std::end(contents));
  // Nested far deeper than any file of ours: refused before it is built.
  texts.push_back(R"({"plain": {"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}}");
  for (const std::string& text : texts) {
    TempDir dir;
    auto file = dir.path() / "prefs.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(file) << text;
    log::Capture capture;
    PreferencesStore store(file);
    EXPECT_TRUE(store.Plain().Keys().empty()) << text;
    ASSERT_TRUE(store.MovedAside()) << text;
    EXPECT_EQ(store.MovedAside()->parent_path(), dir.path());
    EXPECT_EQ(ReadBinaryFile(*store.MovedAside()), text);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(capture.Texts(log::Level::Warning).size(), 1u) << text;
    EXPECT_NE(capture.Texts(log::Level::Warning)[0].find(store.MovedAside()->filename().string()), std::string::npos);

    // The game goes on and saves a fresh file beside the kept one.
    store.Plain().SetInt("World", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadBinaryFile(*store.MovedAside()), text);
  }
}

// One value the store cannot hold costs only that key, and the file keeps
// it as it was: the next start does not lose every preference over it.
TEST(PreferencesStore, AValueTheStoreCannotHoldIsRefusedForItsKeyAndKeptAsItWas) {
  // Each of these is valid JSON, but not a value the store offers. 18446744073709551615 is 2^64 -
  // 1 and still fits an unsigned 64-bit number, so only its key is refused; one more, as in the
  // test above, and the whole file is moved aside. 1e39 and -3.5e38 lie outside the float range,
  // which ends near 3.4e38 on either side of zero.
  const std::vector<std::pair<std::string, std::string>> values = {
      {"a float beyond the float range", "1e39"},
      {"a negative one", "-3.5e38"},
      {"beyond 32 bits", "99999999999"},
      {"beyond 63 bits", "18446744073709551615"},
      {"below 63 bits", "-9223372036854775808"},
      {"of no stored type", "true"},
      {"a list", "[1, 2]"},
      {"none", "null"},
  };
  for (const auto& [what, value] : values) {
    SCOPED_TRACE(what);
    TempDir dir;
    auto file = dir.path() / "prefs.json";
    std::ofstream(file) << R"({"version": 1, "plain": {"World": 2, "Odd": )" << value << R"(}, "documents": {}})";
    log::Capture capture;
    PreferencesStore store(file);
    EXPECT_FALSE(store.MovedAside());
    EXPECT_EQ(store.Plain().GetInt("World"), 2);
    // The key is hidden from the game although the store still carries its original value for the
    // next save.
    EXPECT_FALSE(store.Plain().HasKey("Odd"));
    EXPECT_EQ(store.Plain().GetFloat("Odd", 7.0f), 7.0f);
    EXPECT_TRUE(capture.Contains("plain \"Odd\""));
    store.Plain().SetInt("World", 3);
    ASSERT_TRUE(store.Save());
    nlohmann::json saved = nlohmann::json::parse(*ReadBinaryFile(file));
    EXPECT_EQ(saved["plain"]["Odd"], nlohmann::json::parse(value));
    EXPECT_EQ(saved["plain"]["World"], 3);
    // Written by the game, the key is the game's again.
    store.Plain().SetFloat("Odd", 0.5f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(file).Plain().GetFloat("Odd"), 0.5f);
  }
}

// JSON has no way to write infinity or NaN, so storing one would leave a value that the next start
// could not read back. The call is dropped with a warning and the earlier 0.5 stays.
TEST(PreferencesStore, AFloatThatIsNoNumberIsNeverSet) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  PreferencesStore store(file);
  store.Plain().SetFloat("MusicVolume", 0.5f);
  log::Capture capture;
  store.Plain().SetFloat("MusicVolume", std::numeric_limits<float>::infinity());
  store.Plain().SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.Plain().GetFloat("MusicVolume"), 0.5f);
  EXPECT_EQ(capture.Texts(log::Level::Warning).size(), 2u);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferencesStore(file).Plain().GetFloat("MusicVolume"), 0.5f);
}

// Saving replaces the file, so the unknown cloud section has to travel along from what was loaded.
// The mode needs the same care, because a file put in place by a rename brings its own permissions
// rather than those of the one it replaces.
TEST(PreferencesStore, KeysThisVersionDoesNotKnowAndTheFilesModeAreKept) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  std::ofstream(file) << R"({"version": 1, "cloud": {"token": "abc"}, "plain": {"World": 2}, "documents": {}})";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  PreferencesStore store(file);
  store.Plain().SetInt("World", 3);
  ASSERT_TRUE(store.Save());
  nlohmann::json saved = nlohmann::json::parse(*ReadBinaryFile(file));
  EXPECT_EQ(saved["cloud"], nlohmann::json::parse(R"({"token": "abc"})"));
  EXPECT_EQ(saved["version"], 1);
  EXPECT_EQ(saved["plain"]["World"], 3);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Saving rewrites the file as layout 1, so the exact bytes of the layout 3 file are first copied
// to a name with that version in it. Until then the values that can be read are used as they are,
// and the unknown shop key is carried over.
TEST(PreferencesStore, AFileOfANewerVersionIsCopiedAsideBeforeItIsWrittenOver) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  const std::string newer = R"({"version": 3, "plain": {"World": 2}, "documents": {}, "shop": [1]})";
  std::ofstream(file) << newer;
  log::Capture capture;
  PreferencesStore store(file);
  EXPECT_EQ(store.Plain().GetInt("World"), 2);
  EXPECT_TRUE(capture.Contains("written by a newer version of the game (layout 3)"));
  store.Plain().SetInt("World", 4);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBinaryFile(dir.path() / "prefs.json.version-3"), newer);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.version-3-1")) << "kept once";
  nlohmann::json saved = nlohmann::json::parse(*ReadBinaryFile(file));
  EXPECT_EQ(saved["version"], 1);
  EXPECT_EQ(saved["shop"], nlohmann::json::parse("[1]"));
  EXPECT_TRUE(capture.Contains("is kept as " + (dir.path() / "prefs.json.version-3").string()));
}

// A FIFO, a device or a huge file where prefs.json should be: refused with
// a message at once (never read without end), and never written over.
TEST(PreferencesStore, AFileThatIsNoRegularFileOrTooLargeIsRefusedAndLeftAlone) {
  // Opening a FIFO for reading normally blocks while it has no writer, and /dev/zero never reaches
  // an end, so a plain read could hang the start of the program in both cases.
  for (const char* what : {"fifo", "device", "huge"}) {
    SCOPED_TRACE(what);
    TempDir dir;
    auto file = dir.path() / "prefs.json";
    if (std::string(what) == "fifo") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else if (std::string(what) == "device") {
      std::filesystem::create_symlink("/dev/zero", file);
    } else {
      std::ofstream(file) << "{";
      std::filesystem::resize_file(file, PreferencesStore::kMaxFileBytes + 1);
    }
    log::Capture capture;
    PreferencesStore store(file);
    EXPECT_TRUE(store.Plain().Keys().empty());
    EXPECT_TRUE(capture.Contains("cannot be read"));
    store.Plain().SetInt("World", 1);
    EXPECT_FALSE(store.Save());
  }
}

// The name aside carries a stamp, so two damaged files met within one second could claim the same
// one. The first store has already moved its file when the second text is written to the same
// path, and the second move has to pick a free name instead of replacing the first copy.
TEST(PreferencesStore, TwoUnreadableFilesInOneSecondAreBothKept) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  log::Capture capture;
  std::ofstream(file) << "first";
  PreferencesStore a(file);
  std::ofstream(file) << "second";
  PreferencesStore b(file);
  ASSERT_TRUE(a.MovedAside() && b.MovedAside());
  EXPECT_NE(*a.MovedAside(), *b.MovedAside());
  EXPECT_EQ(ReadBinaryFile(*a.MovedAside()), "first");
  EXPECT_EQ(ReadBinaryFile(*b.MovedAside()), "second");
}

TEST(PreferencesStore, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
  // A name so long that the file fits in its folder but its copy aside
  // (".unreadable-<stamp>", 27 more bytes) does not, while a save's
  // temporary (".tmp-<pid>-<n>") still would: the move fails for every
  // user, root too, and only the store's refusal keeps the file.
  TempDir dir;
  // The name is 240 bytes long. Adding 27 gives 267, over the usual 255-byte limit for a file
  // name, while a temporary with a seven-digit process id and a one-digit counter adds 14 and
  // gives 254.
  auto file = dir.path() / (std::string(235, 'p') + ".json");
  std::ofstream(file) << "garbage";
  ASSERT_EQ(ReadBinaryFile(file), "garbage");
  log::Capture capture;
  PreferencesStore store(file);
  EXPECT_FALSE(store.MovedAside());
  EXPECT_TRUE(capture.Contains("could not be moved aside"));
  store.Plain().SetInt("World", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBinaryFile(file), "garbage");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
      << "nothing is left beside it";
}

TEST(PreferencesStore, AFileTheSystemCannotReadIsLeftAlone) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  std::filesystem::create_directory(file);  // reading it fails
  std::ofstream(file / "inside") << "kept";
  log::Capture capture;
  PreferencesStore store(file);
  EXPECT_TRUE(capture.Contains("cannot be read"));
  store.Plain().SetInt("World", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBinaryFile(file / "inside"), "kept");
}

TEST(PreferencesStore, TheProcessWideStoreLivesInTheDataDirectory) {
  TempDir dir;
  SetDataDirectory(dir.path() / "nested");
  // The instance is dropped after the directory is changed, so that the next Instance() call
  // builds a store for the new place.
  PreferencesStore::ResetInstance();
  PreferencesStore::Instance().Plain().SetString("lang", "fr");
  ASSERT_TRUE(PreferencesStore::Instance().Save());
  EXPECT_EQ(PreferencesStore::Instance().File(), dir.path() / "nested" / "prefs.json");
  PreferencesStore::ResetInstance();
  EXPECT_EQ(PreferencesStore::Instance().Plain().GetString("lang"), "fr");
  PreferencesStore::ResetInstance();
  ResetDataDirectory();
}

// A directory given to SetDataDirectory wins over the environment, so it is cleared first. The
// variables are looked up again on later calls, as the results change here without a reset in
// between.
TEST(DataDirectory, FollowsXdgDataHomeAndHome) {
  ResetDataDirectory();
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DataDirectory(), std::filesystem::path("/data/xdg/tuxadruvqub"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", "/home/player", 1);
  // A relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask, so HOME
  // decides.
  EXPECT_EQ(DataDirectory(), std::filesystem::path("/home/player/.local/share/tuxadruvqub"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataDirectory(), std::filesystem::path("/home/player/.local/share/tuxadruvqub"));
  SetDataDirectory("/somewhere/else");
  EXPECT_EQ(DataDirectory(), std::filesystem::path("/somewhere/else"));
  ResetDataDirectory();
}

}  // namespace
}  // namespace engine::io
