/*
 * Checks which addresses are accepted, what is recorded when nothing is launched, and how an
 * accepted address reaches xdg-open. Refused requests are logged and noted but do not join the
 * list of opened addresses. The launching test puts its own xdg-open first on PATH and reads back
 * the arguments it received.
 */
#include "platform/url_opener.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.hpp"
#include "service_fixture.hpp"

namespace platform {
namespace {

using UrlOpenerTest = ServiceTest;

TEST(UrlOpener, OnlyHttpAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/studio", true},
      {"HTTP://example.com", true},
      {"https://example.com/?q=a;b$(touch%20x)", true},  // passed as data, never to a shell
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"http://a b", false},
      {"https://x\n--help", false},
      {"-https://x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsAcceptableUrl(c.url), c.ok) << c.url;
}

TEST_F(UrlOpenerTest, HeadlessTheAddressIsOnlyRecorded) {
  UrlOpener& opener = UrlOpener::Instance();
  EXPECT_TRUE(opener.Open("https://example.com/studio"));
  EXPECT_TRUE(opener.OpenStorePage("com.example.tuxadruvqub"));
  engine::log::Capture capture;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  // The "&" would end the id and add a second parameter to the store page's address.
  EXPECT_FALSE(opener.OpenStorePage("com.x&evil=1"));
  EXPECT_FALSE(opener.OpenStorePage(""));
  EXPECT_EQ(opener.Opened(), (std::vector<std::string>{
                                 "https://example.com/studio",
                                 "https://play.google.com/store/apps/details?id=com.example.tuxadruvqub"}));
  EXPECT_TRUE(opener.Requests().Contains("Open refused: file:///etc/passwd"));
  // One warning for each of the three refusals; the two accepted requests came before the capture.
  EXPECT_EQ(capture.Texts(engine::log::Level::Warning).size(), 3u);
}

// With launching on, xdg-open gets the address as its one argument, with no
// shell in between. A stand-in xdg-open on PATH writes what it was given.
TEST_F(UrlOpenerTest, XdgOpenGetsTheAddressAsOneArgument) {
  auto bin = dir() / "bin";
  std::filesystem::create_directories(bin);
  auto out = dir() / "args.txt";
  {
    // The inner block closes the script before it is run: Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream script(bin / "xdg-open");
    // Writes the argument count and the first argument to a temporary name, then renames it, so
    // args.txt never exists half written and the loop below can wait for its mere existence.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (out.string() + ".tmp") << "\"\nmv \""
           << (out.string() + ".tmp") << "\" \"" << out.string() << "\"\n";
  }
  ::chmod((bin / "xdg-open").c_str(), 0755);
  // Copied into a string because the setenv that follows may invalidate the pointer getenv
  // returned.
  std::string old_path = ::getenv("PATH") ? ::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);

  // A shell would split this at ";" and "&" and run the parts in "$(...)" and backquotes, so the
  // address arrives unchanged only if no shell reads it.
  const std::string url = "https://example.com/?q=a;b$(touch%20pwned)&x=`id`";
  UrlOpener::Instance().SetLaunching(true);
  EXPECT_TRUE(UrlOpener::Instance().Open(url));
  ::setenv("PATH", old_path.c_str(), 1);

  // Wait for the child to finish writing (bounded; this checks no timing).
  for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i) {
    // At most 1000 waits of 10 ms, about ten seconds; if the file never appears, the comparison
    // below fails on an empty text.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

}  // namespace
}  // namespace platform
