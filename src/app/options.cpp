/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text. Parsing stops at the first mistake and returns with the error set and the options read so
 * far, so a caller must test the error before using them. A repeated option keeps its last value.
 * Whether a named scene, file or language exists is not checked here.
 */
#include "app/options.hpp"

#include <charconv>

namespace app {
namespace {

// Succeeds only if the number fills the whole text: "60" passes, while "60x", " 60", an empty text
// or a value too large for T fails.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// Written by hand, so an option added to ParseOptions needs its line here too.
std::string Usage() {
  return "Usage: tuxadruvqub [options]\n"
         "  --headless         run without a window or sound (fixed 1/60 s frames)\n"
         "  --frames N         stop after N frames\n"
         "  --scene NAME       start in this scene instead of the first of the build list\n"
         "  --script FILE      play an input script (see docs/input-scripts.md)\n"
         "  --screenshot FILE  write a PNG of the last frame\n"
         "  --report FILE      write a JSON report of every object at the end of the run\n"
         "  --assets DIR       the assets folder (default: beside the executable or the source tree)\n"
         "  --data-dir DIR     where preferences and saves live (default: $XDG_DATA_HOME/tuxadruvqub)\n"
         "  --lang CODE        the language (en, pt, es, fr, zh)\n"
         "  --seed N           seed of the random numbers\n"
         "  --check-scene NAME load the scene, print what looks wrong in its data and exit\n"
         "                     (0: nothing, 1: warnings, 2: the scene does not load)\n"
         "  --help             this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i past it, so the loop doesn't read it as an
    // option. On failure it has already set r.error and the caller only returns.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = "Option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      // Every option's value names something; an empty one would quietly
      // mean "not given" (--data-dir "" the player's real folder).
      if (out.empty()) {
        r.error = "Option " + a + " needs a value, not an empty text";
        return false;
      }
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a mistake after --help is still reported.
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      std::int64_t n = 0;
      // from_chars accepts a minus sign for signed types, hence the range test. Zero is valid and
      // ends a run before its first frame.
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--frames takes a whole number of frames, not '" + v + "'";
        return r;
      }
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t n = 0;
      // An unsigned target makes from_chars refuse "-1" by itself.
      if (!ParseNumber(v, n)) {
        r.error = "--seed takes a whole number, not '" + v + "'";
        return r;
      }
      o.seed = n;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--report") {
      if (!value(o.report)) return r;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--check-scene") {
      if (!value(o.checkScene)) return r;
    } else if (a == "--lang") {
      if (!value(o.language)) return r;
    } else {
      r.error = "Unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace app
