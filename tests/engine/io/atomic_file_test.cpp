/*
 * Checks that a file is replaced whole or not at all, and that text in several encodings is read
 * as UTF-8. A write goes to a temporary file, which is then renamed over the target. WriteFault
 * stops a write at a chosen point to imitate a crash, and TemporaryFilesOf shows what was left
 * behind. Each test works in a directory of its own.
 */
#include "engine/io/atomic_file.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/io/text_file.hpp"
#include "temp_dir.hpp"

namespace engine::io {
namespace {

TEST(WriteFileAtomically, WritesAndReplaces) {
  TempDir dir;
  auto file = dir.path() / "a.json";
  ASSERT_TRUE(WriteFileAtomically(file, "first").ok);
  EXPECT_EQ(ReadBinaryFile(file), "first");
  ASSERT_TRUE(WriteFileAtomically(file, "second, longer").ok);
  EXPECT_EQ(ReadBinaryFile(file), "second, longer");
  EXPECT_TRUE(TemporaryFilesOf(file).empty());
}

// A write stopped after any number of bytes, or just before the rename,
// leaves the previous file exactly as it was.
TEST(WriteFileAtomically, AnInterruptedWriteLeavesThePreviousFileWhole) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  const std::string before = R"({"plain":{"World":2}})";
  const std::string after = R"({"plain":{"World":3,"lang":"pt"},"documents":{}})";
  ASSERT_TRUE(WriteFileAtomically(file, before).ok);
  // Runs one past the last byte: with n equal to the size, everything is written and only the
  // rename is missing.
  for (std::size_t n = 0; n <= after.size(); ++n) {
    // Tries both endings: a crash that leaves its temporary file, and a failure that cleans up
    // after itself.
    for (bool leave : {true, false}) {
      WriteFault fault;
      if (n < after.size()) {
        fault.stop_after_bytes = n;
      } else {
        fault.stop_before_rename = true;
      }
      fault.leave_temporary = leave;
      WriteResult r = WriteFileAtomically(file, after, &fault);
      ASSERT_FALSE(r.ok) << n;
      EXPECT_FALSE(r.error.empty());
      ASSERT_EQ(ReadBinaryFile(file), before) << "interrupted after " << n << " bytes";
      EXPECT_EQ(TemporaryFilesOf(file).empty(), !leave);
      // Cleared so that the next round counts only its own leftovers.
      for (const auto& tmp : TemporaryFilesOf(file)) std::filesystem::remove(tmp);
    }
  }
  // A later write over a leftover temporary file still succeeds.
  ASSERT_TRUE(WriteFileAtomically(file, after).ok);
  EXPECT_EQ(ReadBinaryFile(file), after);
}

TEST(WriteFileAtomically, TheReplacedFileKeepsItsPermissions) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  ASSERT_TRUE(WriteFileAtomically(file, "first").ok);
  // Narrowed to owner only. The replacement is a new file with default permissions of its own, so
  // the old ones have to be carried over or private data could become readable to others.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomically(file, "second").ok);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Two writers of one file (two instances of the game on one data folder)
// never share a temporary file: every write lands whole or fails alone.
TEST(WriteFileAtomically, TwoWritersNeverMixTheirBytes) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  // Different letters and lengths, so a mixed or cut file equals neither text.
  const std::string a(20000, 'a'), b(30000, 'b');
  // Counted by both threads at once, hence atomic.
  std::atomic<int> failures{0};
  auto writer = [&](const std::string& text) {
    for (int i = 0; i < 50; ++i)
      if (!WriteFileAtomically(file, text).ok) ++failures;
  };
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  std::optional<std::string> last = ReadBinaryFile(file);
  // Which writer finishes last is left to chance; the result only has to be one text in full.
  EXPECT_TRUE(last == a || last == b);
  EXPECT_TRUE(TemporaryFilesOf(file).empty());
}

TEST(WriteFileAtomically, OnlyOldLeftoversAreRemoved) {
  TempDir dir;
  auto file = dir.path() / "prefs.json";
  // Stops with the data written but not renamed, which leaves one temporary file, as the check
  // below confirms.
  WriteFault crash{.stop_before_rename = true};
  ASSERT_FALSE(WriteFileAtomically(file, "cut short", &crash).ok);
  ASSERT_EQ(TemporaryFilesOf(file).size(), 1u);
  RemoveStaleTemporaries(file, std::chrono::seconds(60));
  EXPECT_EQ(TemporaryFilesOf(file).size(), 1u) << "a young one may be a write under way";
  // Dated back five minutes, past the limit of 60 seconds, so the test need not wait.
  std::filesystem::last_write_time(TemporaryFilesOf(file)[0],
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  RemoveStaleTemporaries(file, std::chrono::seconds(60));
  EXPECT_TRUE(TemporaryFilesOf(file).empty());
}

TEST(WriteFileAtomically, ReportsADirectoryThatCannotBeWritten) {
  TempDir dir;
  // The parent directory does not exist, and the write must report that with the path and not
  // create it.
  WriteResult r = WriteFileAtomically(dir.path() / "missing" / "x.json", "x");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("missing"), std::string::npos);
}

TEST(DecodeText, ByteOrderMarks) {
  using namespace std::string_literals;
  // Without a mark, text is taken as UTF-8 and passes unchanged. The s suffix on the samples below
  // keeps their zero bytes, which would otherwise end the string. Some literals are split so that
  // a following letter is not read as part of the hex escape.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBFkey = 1"), "key = 1");
  EXPECT_EQ(DecodeText("plain \xC3\xA7"), "plain \xC3\xA7");
  EXPECT_EQ(DecodeText("\xFF\xFE" "a\0\xE7\0"s), "a\xC3\xA7");                     // UTF-16 LE
  // The two halves of the pair join into one four-byte UTF-8 character.
  EXPECT_EQ(DecodeText("\xFE\xFF\0a\xD8\x3D\xDE\x00"s), "a\xF0\x9F\x98\x80");       // UTF-16 BE, a pair
  // This mark begins with the same two bytes as the UTF-16 LE one, so the longer mark has to be
  // tried first.
  EXPECT_EQ(DecodeText("\xFF\xFE\0\0" "a\0\0\0"s), "a");                            // UTF-32 LE
  // Half a pair has no character, so it becomes the replacement character and decoding goes on
  // with the next letter.
  EXPECT_EQ(DecodeText("\xFF\xFE\x00\xD8" "b\0"s), "\xEF\xBF\xBD" "b");             // lone surrogate
  EXPECT_EQ(DecodeText(""), "");
}

TEST(ReadTextFile, ReadsAndReportsMissingFiles) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "prefs.ini", "\xEF\xBB\xBF; Int32\nUnlockLevel = 1000\n").ok);
  // The mark is gone from the result, so a parser sees the comment sign as the first character.
  EXPECT_EQ(ReadTextFile(dir.path() / "prefs.ini"), "; Int32\nUnlockLevel = 1000\n");
  std::string error;
  // A missing file gives no text at all, which differs from the empty text of an empty file.
  EXPECT_FALSE(ReadTextFile(dir.path() / "nope.ini", &error));
  EXPECT_NE(error.find("nope.ini"), std::string::npos);
}

}  // namespace
}  // namespace engine::io
