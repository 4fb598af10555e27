// The browser build's float parsing and printing must match the desktop's exactly: a save
// written in one reads the same in the other. Held to libstdc++'s std::from_chars/to_chars.
#include "core/web/FloatFromChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The text ends at r.ptr, not at a terminator. "<error>" equals no printed number, so a failed
// conversion fails the comparison.
std::string OursF(float v, std::chars_format fmt) {
  char buf[512];
  auto r = dh::web::FloatToChars<float, std::strtof>(buf, buf + sizeof buf, v, fmt);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}
std::string OursD(double v, std::chars_format fmt) {
  // The longest texts here are the tiny doubles in fixed form: 5e-324 takes "0.", 323 zeros and a
  // 5, 326 characters in all.
  char buf[512];
  auto r = dh::web::FloatToChars<double, std::strtod>(buf, buf + sizeof buf, v, fmt);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}
template <typename T>
std::string Theirs(T v, std::chars_format fmt) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, fmt);
  return std::string(buf, r.ptr);
}
// Without a format, std::to_chars picks the shorter of fixed and scientific, and fixed on a tie:
// 100 stays "100", while 1e20f becomes "1e+20". The tests hold our general form to this overload.
template <typename T>
std::string TheirsPlain(T v) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

TEST(FloatToChars, MatchesTheStandardLibraryInEveryForm) {
  // Includes the sign of negative zero, the largest float, the smallest normal and subnormal ones,
  // and both infinities.
  const float floats[] = {0.0f, -0.0f, 0.4f, 1.0f, 0.1f, 1.5f, 100.0f, 123456.789f, 1e20f,
                          3.4028235e38f, 1e-7f, 1.17549435e-38f, 1e-45f, -2.5f, 0.3f, 16777216.0f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float v : floats) {
    for (auto fmt : {std::chars_format::fixed, std::chars_format::scientific})
      EXPECT_EQ(OursF(v, fmt), Theirs(v, fmt)) << v;
    EXPECT_EQ(OursF(v, std::chars_format::general), TheirsPlain(v)) << v;
  }
  // 0.1 + 0.2 needs 17 digits, 0.4f widened to double no longer prints as 0.4, and
  // 9007199254740993 has no exact double, so it is rounded before it is printed.
  const double doubles[] = {0.0, 0.4, 0.1 + 0.2, 1e300, 5e-324, 2.2250738585072014e-308, -1234.5678,
                            static_cast<double>(0.4f), 9007199254740993.0, 1e22, 123.0};
  for (double v : doubles) {
    for (auto fmt : {std::chars_format::fixed, std::chars_format::scientific})
      EXPECT_EQ(OursD(v, fmt), Theirs(v, fmt)) << v;
    EXPECT_EQ(OursD(v, std::chars_format::general), TheirsPlain(v)) << v;
  }
}

TEST(FloatToChars, ABufferTooSmallIsAnErrorNotAnOverrun) {
  // The call is given only the first two bytes, while "123.5" needs five. The third is a guard
  // that shows any write past the end.
  char buf[3] = {'x', 'x', 'x'};
  auto r = dh::web::FloatToChars<float, std::strtof>(buf, buf + 2, 123.5f, std::chars_format::fixed);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(buf[2], 'x');
}

TEST(FloatFromChars, MatchesTheStandardLibrary) {
  // Accepted, partly accepted and refused texts alike: value, end and error all agree.
  const char* texts[] = {"0.4", "-1.5e3", "1e-45", "3.4028235e38", "1e39", "1e-50", "12abc", ".5",
                         "-.25", "inf", "-inf", "nan", "5.", "+1", " 1", "0x10", "", "-", "e5",
                         "1e", "1e+", "00012.5000", "123456789012345678901234567890"};
  for (const char* t : texts) {
    const std::string text(t);
    // -7 is a value none of the texts spell, so a write on failure would show.
    float ours = -7.0f, theirs = -7.0f;
    auto a = dh::web::FloatFromChars<float, std::strtof>(text.data(), text.data() + text.size(), ours);
    auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << t << '"';
    // Ends are compared as offsets: "12abc" stops at 2, and "1e+" at 1 because an exponent without
    // digits is not part of the number.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << t << '"';
    // NaN is unequal even to itself, so for "nan" only the error and the end are compared.
    if (b.ec == std::errc() && !std::isnan(theirs)) {
      EXPECT_EQ(ours, theirs) << '"' << t << '"';
    }
    if (b.ec != std::errc()) {
      EXPECT_EQ(ours, -7.0f) << "untouched on failure: \"" << t << '"';
    }
    // Run again for double because the verdict can differ: 1e39 is out of range for a float but
    // not for a double.
    double od = -7.0, td = -7.0;
    auto c = dh::web::FloatFromChars<double, std::strtod>(text.data(), text.data() + text.size(), od);
    auto d = std::from_chars(text.data(), text.data() + text.size(), td);
    EXPECT_EQ(c.ec, d.ec) << '"' << t << '"';
    EXPECT_EQ(c.ptr - text.data(), d.ptr - text.data()) << '"' << t << '"';
    if (d.ec == std::errc() && !std::isnan(td)) {
      EXPECT_EQ(od, td) << '"' << t << '"';
    }
  }
}

TEST(FloatFromChars, StopsAtTheEndGivenNotAtATerminator) {
  // Read up to its terminator this is 25; the end given below leaves out "e1", so the answer must
  // be 2.5.
  const std::string text = "2.5e1";
  float v = 0;
  auto r = dh::web::FloatFromChars<float, std::strtof>(text.data(), text.data() + 3, v);  // "2.5"
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text.data() + 3);
  EXPECT_EQ(v, 2.5f);
}

}  // namespace
