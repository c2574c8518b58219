/*
 * Writes integers and floating-point numbers as text, following .NET's standard format letters and
 * custom patterns. Apart from the plain, D and X forms of integers, a finite value first becomes a
 * Decimal, so that rounding and layout work on its digits. ParseStandard then decides the route. A
 * standard letter chooses how many digits are taken and which text function lays them out. Any
 * custom pattern goes to FormatCustom, which splits it into sections, scans one, rounds the number
 * for it and renders it, in that order. An empty result tells the caller that the format is not
 * accepted.
 */
#include "engine/text/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace engine::text {
namespace {

// A decimal number as .NET's formatter holds it: value = 0.digits x 10^scale,
// digits without leading or trailing zeros (empty for zero).
struct Decimal {
  // Kept apart from the digits, so a zero can still be negative.
  bool negative = false;
  std::string digits;
  // 123.45 is held as "12345" with scale 3, and 0.0012 as "12" with scale -2.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
};

// Each leading zero dropped lowers the scale by one, while trailing zeros do not change the value:
// "0012" with scale 2 becomes "12" with scale 0. Zero must end with scale 0, since FixedText
// writes one integer digit for each step of a positive scale.
void Normalise(Decimal& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

// Reads the text std::to_chars writes in scientific form: [-]d[.ddd]e[+-]xx.
Decimal FromScientific(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  int exponent = 0;
  if (i < text.size()) {
    std::string_view e = text.substr(i + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!e.empty() && e.front() == '+') e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), exponent);
  }
  // The text has one digit before its point and Decimal has none, hence the added one: 1.25e-03
  // becomes "125" with scale -2.
  d.scale = exponent + 1;
  Normalise(d);
  return d;
}

// Without a precision, std::to_chars writes the fewest digits that read back as the same value of
// type F. The float nearest 0.1 therefore gives the single digit 1, which widening it to double
// first would spoil.
template <class F>
Decimal Shortest(F value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  Decimal d = FromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
  d.negative = std::signbit(value);
  return d;
}

// `significant` digits, correctly rounded (ties to even on the exact value).
template <class F>
Decimal Significant(F value, int significant) {
  // The 32 spare characters hold the sign, the point and the exponent. The precision passed on
  // counts digits after the point, so it is one less than `significant`.
  std::vector<char> buf(static_cast<std::size_t>(significant) + 32);
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific,
                         std::max(0, significant - 1));
  Decimal d = FromScientific(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
  d.negative = std::signbit(value);
  return d;
}

// `decimals` digits after the point, correctly rounded.
template <class F>
Decimal Fixed(F value, int decimals) {
  // The largest double has 309 integer digits; the spare 420 characters cover them with the sign
  // and the point.
  std::vector<char> buf(static_cast<std::size_t>(decimals) + 420);
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  Decimal d;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  int int_digits = 0;
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      point = true;
      continue;
    }
    d.digits.push_back(c);
    if (!point) ++int_digits;
  }
  // The digits before the point give the scale, and Normalise corrects it for leading zeros:
  // "0.05" is collected as "005" with scale 1 and ends as "5" with scale -1.
  d.scale = int_digits;
  Normalise(d);
  // The sign survives rounding to zero: -0.001 at two decimals comes out of the F format as
  // "-0.00".
  d.negative = std::signbit(value);
  return d;
}

Decimal FromInteger(std::int64_t value) {
  Decimal d;
  d.negative = value < 0;
  // Negating as unsigned also works for the lowest 64-bit value, whose magnitude does not fit a
  // signed one.
  std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  d.digits = std::to_string(magnitude);
  // Set before Normalise strips trailing zeros, so 1200 becomes "12" and keeps scale 4.
  d.scale = static_cast<int>(d.digits.size());
  Normalise(d);
  return d;
}

// Keeps the first `pos` digits, rounding half away from zero on the digits
// held (.NET's RoundNumber).
void RoundHalfUp(Decimal& d, int pos) {
  if (d.IsZero() || pos >= static_cast<int>(d.digits.size())) return;
  // The cut lies left of the first digit's neighbour, so the value is under half a unit: 0.004 to
  // one decimal has `pos` -1 and becomes zero. At `pos` 0 the first digit still decides, and 0.6
  // rounds to 1.
  if (pos < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  bool up = d.digits[static_cast<std::size_t>(pos)] >= '5';
  d.digits.resize(static_cast<std::size_t>(pos));
  if (up) {
    int i = pos - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran through every kept digit. For 9.95 cut to two digits, "99" turns into "00",
    // then "100" with scale 2, and Normalise leaves "1", which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.scale += 1;
    } else {
      d.digits[static_cast<std::size_t>(i)] += 1;
    }
  }
  Normalise(d);
}

// Indexes outside the digits read as zero. This supplies the trailing zeros that Normalise removed
// and, for negative indexes, the zeros between the point and the first digit.
char DigitAt(const Decimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

void AppendGrouped(std::string& out, std::string_view integer_digits, bool group) {
  const int n = static_cast<int>(integer_digits.size());
  for (int i = 0; i < n; ++i) {
    out.push_back(integer_digits[static_cast<std::size_t>(i)]);
    int remaining = n - 1 - i;
    // The comma depends on how many digits still follow, so it counts from the right: 1234567
    // becomes 1,234,567.
    if (group && remaining > 0 && remaining % 3 == 0) out.push_back(',');
  }
}

// Integer part and `decimals` fraction digits, grouped by thousands if asked.
std::string FixedText(const Decimal& d, int decimals, bool group) {
  // Does no rounding: digits past `decimals` are simply left out, so callers with a fraction round
  // first. For 0.05 at two decimals the integer part is empty and becomes "0", and the indexes -1
  // and 0 give "05".
  std::string integer;
  for (int i = 0; i < d.scale; ++i) integer.push_back(DigitAt(d, i));
  if (integer.empty()) integer = "0";
  std::string out;
  AppendGrouped(out, integer, group);
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
  }
  return out;
}

std::string ExponentText(int exponent, char e, int min_digits, bool always_sign) {
  std::string out(1, e);
  if (exponent < 0) {
    out.push_back('-');
  } else if (always_sign) {
    out.push_back('+');
  }
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // Pads the exponent with zeros: 5 with at least three digits and a forced sign gives "E+005".
  if (static_cast<int>(digits.size()) < min_digits) out.append(static_cast<std::size_t>(min_digits) - digits.size(), '0');
  return out + digits;
}

std::string ScientificText(const Decimal& d, int decimals, char e, int min_exp_digits) {
  std::string out(1, DigitAt(d, 0));
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(d, i));
  }
  // Zero has scale 0, which would otherwise give an exponent of -1.
  int exponent = d.IsZero() ? 0 : d.scale - 1;
  return out + ExponentText(exponent, e, min_exp_digits, true);
}

// The G format: fixed notation unless the exponent is large or small.
std::string GeneralText(const Decimal& d, int max_digits, char e) {
  if (d.IsZero()) return "0";
  int scale = d.scale;
  // 0.0001 has scale -3 and stays in fixed notation; 0.00001 has scale -4 and becomes "1E-05".
  bool scientific = scale > max_digits || scale < -3;
  std::string out;
  int digit_pos = scientific ? 1 : scale;
  int index = 0;
  const int count = static_cast<int>(d.digits.size());
  if (digit_pos > 0) {
    // Places left of the point with no digit remaining get a zero, so "12" with scale 4 becomes
    // 1200.
    for (int i = 0; i < digit_pos; ++i) out.push_back(index < count ? d.digits[static_cast<std::size_t>(index++)] : '0');
  } else {
    out.push_back('0');
  }
  if (index < count || digit_pos < 0) {
    out.push_back('.');
    for (int i = digit_pos; i < 0; ++i) out.push_back('0');
    while (index < count) out.push_back(d.digits[static_cast<std::size_t>(index++)]);
  }
  if (scientific) out += ExponentText(scale - 1, e, 2, true);
  return out;
}

// Looks only at the flag, so a negative zero also gets its minus sign.
std::string Signed(const Decimal& d, std::string body) { return d.negative ? "-" + body : body; }

// --- custom patterns ---------------------------------------------------------

// One section of a custom pattern, pre-scanned as .NET does.
struct PatternInfo {
  // For "#,##0.0#" the scan gives four integer placeholders, a first zero at index 3, two fraction
  // placeholders and a fraction minimum of 1, with grouping on.
  int int_placeholders = 0;  // '0' and '#' before the point
  int first_zero = -1;       // index among them of the first '0'
  int frac_placeholders = 0;
  int frac_min = 0;          // index after the last '0' after the point
  bool has_point = false;
  bool grouping = false;
  int scale_adjust = 0;      // from %, per mille and scaling commas
  bool scientific = false;
};

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Collects what must be known before a digit is written. `thousand_pos` holds the number of
// placeholders seen at the latest run of commas, and `thousand_count` the length of that run. Its
// meaning is settled after the loop, once it is known whether more placeholders followed.
PatternInfo ScanSection(std::string_view s) {
  PatternInfo p;
  int thousand_pos = -1;
  int thousand_count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    switch (c) {
      case '#':
      case '0':
        if (p.has_point) {
          ++p.frac_placeholders;
          if (c == '0') p.frac_min = p.frac_placeholders;
        } else {
          if (c == '0' && p.first_zero < 0) p.first_zero = p.int_placeholders;
          ++p.int_placeholders;
        }
        break;
      case '.':
        if (!p.has_point) p.has_point = true;
        break;
      case ',':
        if (p.int_placeholders > 0 && !p.has_point) {
          if (thousand_pos >= 0) {
            if (thousand_pos == p.int_placeholders) {
              ++thousand_count;
              break;
            }
            // A comma at a new position proves that digits followed the earlier one, so that one
            // meant grouping.
            p.grouping = true;
          }
          thousand_pos = p.int_placeholders;
          thousand_count = 1;
        }
        break;
      case '%':
        p.scale_adjust += 2;
        break;
      case '\'':
      case '"':
        // Quoted text is stepped over, so a '0' or ',' inside it has no effect on the layout.
        while (++i < s.size() && s[i] != c) {
        }
        break;
      case '\\':
        ++i;
        break;
      case 'E':
      case 'e':
        // Only E0, E+0 and E-0 start an exponent; any other 'E' is a plain letter. RenderSection
        // repeats this test, and the two must agree.
        if (i + 1 < s.size() && (s[i + 1] == '0' || ((s[i + 1] == '+' || s[i + 1] == '-') && i + 2 < s.size() && s[i + 2] == '0'))) {
          p.scientific = true;
          ++i;
          if (s[i] == '+' || s[i] == '-') ++i;
          while (i + 1 < s.size() && s[i + 1] == '0') ++i;
        }
        break;
      default:
        if (s.substr(i, kPerMille.size()) == kPerMille) {
          p.scale_adjust += 3;
          i += kPerMille.size() - 1;
        }
        break;
    }
  }
  if (thousand_pos >= 0) {
    if (thousand_pos == p.int_placeholders) {
      // Commas right after the last integer placeholder each divide by a thousand: "0,," lowers
      // the scale by 6 and shows millions.
      p.scale_adjust -= thousand_count * 3;
    } else {
      p.grouping = true;
    }
  }
  return p;
}

// Splits at semicolons outside quotes and escapes. At least one section comes back, even for an
// empty pattern, which FormatCustom relies on when it takes the first. Sections beyond the third
// are dropped.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '\'' || c == '"') {
      while (++i < format.size() && format[i] != c) {
      }
    } else if (c == '\\') {
      ++i;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(std::min(start, format.size())));
  if (sections.size() > 3) sections.resize(3);
  return sections;
}

// Rounds `d` as the section asks and returns the exponent (scientific only).
int PrepareForSection(Decimal& d, const PatternInfo& p) {
  // Percent signs and scaling commas only move the point, and do so before rounding: 0.256 under
  // "0%" becomes 25.6 and then 26.
  if (!d.IsZero()) d.scale += p.scale_adjust;
  int exponent = 0;
  if (p.scientific) {
    int int_digits = std::max(p.int_placeholders, 1);
    RoundHalfUp(d, int_digits + p.frac_placeholders);
    if (!d.IsZero()) {
      // Taken after rounding because a carry raises the scale. Under "0.0E+0", 1234 keeps "12" and
      // gets exponent 3, while 9.96 rounds up to 10 and gives 1.0E+1.
      exponent = d.scale - int_digits;
      d.scale = int_digits;
    }
  } else {
    RoundHalfUp(d, d.scale + p.frac_placeholders);
  }
  return exponent;
}

std::string RenderSection(std::string_view s, const PatternInfo& p, const Decimal& d, int exponent) {
  // The integer digits to write, padded to the placeholders from the first '0'.
  std::string integer;
  for (int i = 0; i < d.scale; ++i) integer.push_back(DigitAt(d, i));
  // Zeros are forced from the first '0' on, even across a later '#': "#00" needs two digits, so 5
  // is written as 05.
  int min_int = p.first_zero < 0 ? 0 : p.int_placeholders - p.first_zero;
  if (static_cast<int>(integer.size()) < min_int) integer.insert(0, static_cast<std::size_t>(min_int) - integer.size(), '0');
  const int int_len = static_cast<int>(integer.size());

  std::string fraction;
  for (int i = 0; i < p.frac_placeholders; ++i) fraction.push_back(DigitAt(d, d.scale + i));
  // Trailing zeros go only as far back as the last '0' placeholder: under "0.0#", 1.5 keeps one
  // decimal.
  int frac_len = p.frac_placeholders;
  while (frac_len > p.frac_min && fraction[static_cast<std::size_t>(frac_len) - 1] == '0') --frac_len;

  std::string out;
  int int_seen = 0;
  int frac_seen = 0;
  bool after_point = false;
  auto emit_int_digit = [&](int index) {
    out.push_back(integer[static_cast<std::size_t>(index)]);
    int remaining = int_len - 1 - index;
    if (p.grouping && remaining > 0 && remaining % 3 == 0) out.push_back(',');
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    switch (c) {
      case '#':
      case '0':
        if (!after_point) {
          int remaining = p.int_placeholders - int_seen;  // this one included
          // The first placeholder also writes the digits that have no placeholder of their own:
          // 12345 under "00" writes 123 here, and the two placeholders then write 4 and 5.
          if (int_seen == 0) {
            for (int k = 0; k < int_len - p.int_placeholders; ++k) emit_int_digit(k);
          }
          // Placeholders line up with the digits from the right, so 7 under "###" is written by
          // the last one alone.
          if (remaining <= int_len) emit_int_digit(int_len - remaining);
          ++int_seen;
        } else {
          if (frac_seen < frac_len) out.push_back(fraction[static_cast<std::size_t>(frac_seen)]);
          ++frac_seen;
        }
        break;
      case '.':
        if (!after_point) {
          // With no integer placeholder the point has to bring the integer digits along: ".00"
          // shows 12.5 as 12.50 and 0.5 as .50.
          if (p.int_placeholders == 0 && int_len > 0) {
            for (int k = 0; k < int_len; ++k) emit_int_digit(k);
          }
          after_point = true;
          // The point is left out when no decimals remain, so "0.##" shows 3 without one.
          if (frac_len > 0) out.push_back('.');
        }
        break;
      // Commas write nothing here; ScanSection has already turned them into grouping or scaling.
      case ',':
        break;
      case '%':
        out.push_back('%');
        break;
      case '\'':
      case '"':
        while (++i < s.size() && s[i] != c) out.push_back(s[i]);
        break;
      case '\\':
        if (i + 1 < s.size()) out.push_back(s[++i]);
        break;
      case 'E':
      case 'e':
        if (p.scientific && i + 1 < s.size() &&
            (s[i + 1] == '0' || ((s[i + 1] == '+' || s[i + 1] == '-') && i + 2 < s.size() && s[i + 2] == '0'))) {
          bool always_sign = s[i + 1] == '+';
          ++i;
          if (s[i] == '+' || s[i] == '-') ++i;
          // The index already stands on the first zero, so the count starts at one. It sets the
          // least number of exponent digits: "E+00" writes 3 as E+03.
          int zeros = 1;
          while (i + 1 < s.size() && s[i + 1] == '0') {
            ++i;
            ++zeros;
          }
          out += ExponentText(exponent, c, zeros, always_sign);
        } else {
          out.push_back(c);
        }
        break;
      default:
        out.push_back(c);
        break;
    }
  }
  // A pattern without any digit placeholder still shows nothing of the
  // number; one with only fraction placeholders shows the integer digits
  // before the point (handled above).
  return out;
}

std::string FormatCustom(Decimal d, std::string_view format) {
  std::vector<std::string_view> sections = SplitSections(format);
  const bool negative = d.negative && !d.IsZero();
  std::size_t index = 0;
  // An empty second section is passed over, and the first one then serves negative numbers with a
  // minus sign in front.
  if (negative && sections.size() >= 2 && !sections[1].empty()) index = 1;
  if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) index = 2;

  PatternInfo info = ScanSection(sections[index]);
  // Rounding works on a copy because the zero section may take over below and must start from the
  // unrounded value.
  Decimal work = d;
  int exponent = PrepareForSection(work, info);
  // A value can become zero only through rounding: 0.3 under "0;-0;none" rounds to zero and so
  // shows "none".
  if (work.IsZero() && index != 2 && sections.size() >= 3 && !sections[2].empty()) {
    index = 2;
    info = ScanSection(sections[2]);
    work = d;
    exponent = PrepareForSection(work, info);
  }
  std::string body = RenderSection(sections[index], info, work, exponent);
  // The first section of a negative number gets the sign; a negative section
  // writes its own. A value rounded to zero shows no sign.
  if (index == 0 && negative && !work.IsZero()) return "-" + body;
  return body;
}

// --- standard formats ---------------------------------------------------------

struct Standard {
  char letter = 0;
  // -1 means that no precision was written; each format then uses its own default.
  int precision = -1;
};

// "G", "F2", "N1"...: one letter and up to three digits. Anything else is a
// custom pattern.
std::optional<Standard> ParseStandard(std::string_view format, bool& invalid) {
  // There are three outcomes: a standard format, nothing for a custom pattern, and nothing with
  // `invalid` set for a letter with more than three digits. Callers must look at `invalid` before
  // treating an empty result as custom.
  invalid = false;
  if (format.empty()) return Standard{'G', -1};
  char c = format.front();
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  std::string_view rest = format.substr(1);
  if (!std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return std::nullopt;
  Standard s{c, -1};
  if (!rest.empty()) {
    if (rest.size() > 3) {
      invalid = true;
      return std::nullopt;
    }
    s.precision = std::stoi(std::string(rest));
  }
  return s;
}

std::string Currency(const Decimal& d, int decimals) {
  // A negative amount stands in parentheses and has no minus sign.
  std::string body = "\xC2\xA4" + FixedText(d, decimals, true);
  return d.negative ? "(" + body + ")" : body;
}

// Expects the number already multiplied by 100, which callers do by raising the scale by two.
std::string Percent(const Decimal& d, int decimals) { return Signed(d, FixedText(d, decimals, true) + " %"); }

template <class F>
std::optional<std::string> FormatFloating(F value, std::string_view format, int round_trip_digits,
                                          int custom_digits) {
  // NaN and the infinities return before the format is read, so even an invalid format succeeds
  // for them.
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
  bool invalid = false;
  std::optional<Standard> standard = ParseStandard(format, invalid);
  if (invalid) return std::nullopt;
  // A custom pattern sees the value cut to `custom_digits` first, then rounds again. A double of
  // 2.675 under "0.00" thus gives 2.68, while "F2" rounds the exact binary value, slightly lower,
  // to 2.67.
  if (!standard) return FormatCustom(Significant(value, custom_digits), format);

  const int p = standard->precision;
  // Clearing this bit makes an ASCII letter upper case; ParseStandard lets nothing but letters
  // through.
  const char upper = static_cast<char>(standard->letter & ~0x20);
  const bool lower = standard->letter != upper;
  switch (upper) {
    case 'R':
    case 'G': {
      if (p <= 0 || upper == 'R') {
        Decimal d = Shortest(value);
        // The limit for fixed notation does not shrink with short digits: a double of 1e16 has
        // scale 17 and is written in full, while 1e17 becomes 1E+17.
        int max_digits = std::max(static_cast<int>(d.digits.size()), round_trip_digits);
        return Signed(d, GeneralText(d, max_digits, lower ? 'e' : 'E'));
      }
      Decimal d = Significant(value, p);
      return Signed(d, GeneralText(d, p, lower ? 'e' : 'E'));
    }
    case 'F':
    case 'N': {
      int decimals = p < 0 ? 2 : p;
      Decimal d = Fixed(value, decimals);
      return Signed(d, FixedText(d, decimals, upper == 'N'));
    }
    case 'E': {
      int decimals = p < 0 ? 6 : p;
      Decimal d = Significant(value, decimals + 1);
      return Signed(d, ScientificText(d, decimals, lower ? 'e' : 'E', 3));
    }
    case 'P': {
      int decimals = p < 0 ? 2 : p;
      // The shift by two places moves two decimals in front of the point, so two more are asked
      // for: 0.12345 under "P1" is taken as 0.123 and shown as 12.3 %.
      Decimal d = Fixed(value, decimals + 2);
      if (!d.IsZero()) d.scale += 2;
      return Percent(d, decimals);
    }
    case 'C': {
      int decimals = p < 0 ? 2 : p;
      return Currency(Fixed(value, decimals), decimals);
    }
    default:
      return std::nullopt;  // D and X take integers only; other letters are unknown
  }
}

}  // namespace

// An empty format is read as G, which always yields a text, so the result can be dereferenced
// unchecked.
std::string FormatNumber(double value) { return *FormatNumber(value, ""); }
std::string FormatNumber(float value) { return *FormatNumber(value, ""); }
std::string FormatNumber(std::int64_t value) { return std::to_string(value); }

std::optional<std::string> FormatNumber(double value, std::string_view format) {
  // 17 significant digits are enough to restore any double, as 9 are for a float; custom patterns
  // work from 15 and 7.
  return FormatFloating(value, format, 17, 15);
}

std::optional<std::string> FormatNumber(float value, std::string_view format) {
  return FormatFloating(value, format, 9, 7);
}

std::optional<std::string> FormatNumber(std::int64_t value, std::string_view format) {
  bool invalid = false;
  std::optional<Standard> standard = ParseStandard(format, invalid);
  if (invalid) return std::nullopt;
  Decimal d = FromInteger(value);
  if (!standard) return FormatCustom(d, format);

  const int p = standard->precision;
  const char upper = static_cast<char>(standard->letter & ~0x20);
  const bool lower = standard->letter != upper;
  switch (upper) {
    case 'G':
    case 'R': {
      if (p > 0) RoundHalfUp(d, p);
      // Without a precision the limit is at least the scale, so an integer is never put in
      // scientific form. With one it can be: 12345 under "G2" gives 1.2E+04.
      int max_digits = p > 0 ? p : std::max(static_cast<int>(d.digits.size()), d.scale);
      return Signed(d, GeneralText(d, max_digits, lower ? 'e' : 'E'));
    }
    case 'D': {
      // The minus sign is cut from the text instead of negating the value, which the lowest 64-bit
      // number would not survive. Padding then counts digits only: -5 under "D3" is -005.
      std::string digits = value < 0 ? std::to_string(value).substr(1) : std::to_string(value);
      if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<std::size_t>(p) - digits.size(), '0');
      return value < 0 ? "-" + digits : digits;
    }
    case 'X': {
      static constexpr char kUpper[] = "0123456789ABCDEF";
      static constexpr char kLower[] = "0123456789abcdef";
      const char* table = lower ? kLower : kUpper;
      // Negative numbers show their 64-bit two's complement form, so -1 gives sixteen F digits.
      auto bits = static_cast<std::uint64_t>(value);
      std::string digits;
      // The body runs at least once, so zero still gets a digit.
      do {
        digits.insert(digits.begin(), table[bits & 0xF]);
        bits >>= 4;
      } while (bits != 0);
      if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<std::size_t>(p) - digits.size(), '0');
      return digits;
    }
    case 'F':
      return Signed(d, FixedText(d, p < 0 ? 2 : p, false));
    case 'N':
      return Signed(d, FixedText(d, p < 0 ? 2 : p, true));
    case 'E': {
      int decimals = p < 0 ? 6 : p;
      // Ties round away from zero here, so the integer 1250 under "E1" gives 1.3E+003; the same
      // value as a double ties to even and gives 1.2E+003.
      RoundHalfUp(d, decimals + 1);
      return Signed(d, ScientificText(d, decimals, lower ? 'e' : 'E', 3));
    }
    case 'P':
      if (!d.IsZero()) d.scale += 2;
      return Percent(d, p < 0 ? 2 : p);
    case 'C':
      return Currency(d, p < 0 ? 2 : p);
    default:
      return std::nullopt;
  }
}

}  // namespace engine::text
