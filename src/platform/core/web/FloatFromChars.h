// std::from_chars and the shortest std::to_chars for float and double, which emscripten's C++
// library lacks (a float argument would pick its deleted bool overload). Force-included in
// the browser build only (cmake/web.cmake), so the game reads and writes numbers there
// exactly as on the desktop. Reading: "C"-locale decimal and exponent forms, no leading
// spaces or '+', no hexadecimal, the value untouched on failure, result_out_of_range when it
// does not fit. Writing: the fewest digits that read back as the same value, in fixed or
// scientific form. The helpers build everywhere, so the desktop tests hold them to
// libstdc++'s own; only the std overloads are the browser build's.
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace dh::web {

template <typename T, T (*Parse)(const char*, char**)>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;
  if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    value = negative ? -T(0) : T(0);  // no hexadecimal: the number is the "0" before the x
    return {p + 1, std::errc()};
  }
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' ||
                     *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  char small[64];
  std::string big;
  const size_t n = static_cast<size_t>(last - first);
  const char* text = small;
  if (n < sizeof small) {
    std::copy(first, last, small);
    small[n] = '\0';
  } else {
    big.assign(first, last);
    text = big.c_str();
  }
  char* end = nullptr;
  errno = 0;
  const T parsed = Parse(text, &end);
  if (end == text) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text);
  // strto* flag subnormal results too; only a value that became 0 or infinite is out of range.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed)))
    return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

// The shortest round-trip digits of `value` (finite, not negative): "d.ddd" -> `digits`
// "dddd" and the decimal exponent of the first digit.
template <typename T, T (*Parse)(const char*, char**)>
void ShortestDigits(T value, char (&digits)[32], int& exponent) {
  char buf[48];
  const int most = sizeof(T) == 4 ? 9 : 17;
  for (int p = 0; p < most; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p, static_cast<double>(value));
    if (Parse(buf, nullptr) == value) break;
  }
  size_t n = 0;
  const char* c = buf;
  for (; *c && *c != 'e'; ++c)
    if (*c != '.') digits[n++] = *c;
  digits[n] = '\0';
  exponent = *c == 'e' ? std::atoi(c + 1) : 0;
}

template <typename T, T (*Parse)(const char*, char**)>
std::to_chars_result FloatToChars(char* first, char* last, T value, std::chars_format fmt) {
  std::string out;
  if (std::signbit(value)) out += '-';
  if (std::isnan(value)) {
    out = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    out += "inf";
  } else {
    char digits[32];
    int exp = 0;
    ShortestDigits<T, Parse>(std::fabs(value), digits, exp);
    const int n = static_cast<int>(std::strlen(digits));
    std::string sci = out, fixed = out;
    sci += digits[0];
    if (n > 1) sci.append(".").append(digits + 1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    sci += e;
    if (exp + 1 > n) {
      // Whole numbers past the shortest digits print exactly, as the desktop's library does
      // ("100000002004087734272" for 1e20f, not a padded "1" and zeros).
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
      fixed += whole;
    } else if (exp >= 0) {
      for (int i = 0; i < n; ++i) {
        if (i == exp + 1) fixed += '.';
        fixed += digits[i];
      }
    } else {
      fixed += "0.";
      fixed.append(static_cast<size_t>(-exp - 1), '0').append(digits);
    }
    // Without a format (general): the shorter form, fixed when they tie.
    out = fmt == std::chars_format::scientific ? sci
          : fmt == std::chars_format::fixed   ? fixed
          : sci.size() < fixed.size()        ? sci
                                              : fixed;
  }
  if (out.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

}  // namespace dh::web

#ifdef __EMSCRIPTEN__
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return dh::web::FloatFromChars<float, std::strtof>(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return dh::web::FloatFromChars<double, std::strtod>(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, float value,
                                chars_format fmt = chars_format::general) {
  return dh::web::FloatToChars<float, std::strtof>(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value,
                                chars_format fmt = chars_format::general) {
  return dh::web::FloatToChars<double, std::strtod>(first, last, value, fmt);
}

}  // namespace std
#endif  // __EMSCRIPTEN__
#endif  // __cplusplus
