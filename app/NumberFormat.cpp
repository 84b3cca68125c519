#include "app/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The fixed-point digit conversion: the digits of |value| rounded to n
// decimals without leading zeros, and the position of the decimal point
// relative to the first digit. Empty digits: the value rounds to zero.
struct FixedDigits {
  std::string digits;
  int dec = 0;
};

// to_chars rounds exactly as printf does but never looks at the locale.
FixedDigits ToFixed(double a, int n) {
  char buf[400];  // the largest double has 309 integer digits, n is at most 60
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, n);
  std::string_view s(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
  FixedDigits f;
  int intDigits = 0;
  bool inFraction = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      f.digits += c;
      if (!inFraction) ++intDigits;
    } else {
      inFraction = true;
    }
  }
  f.dec = intDigits;
  std::size_t zeros = f.digits.find_first_not_of('0');
  if (zeros == std::string::npos) {
    f.digits.clear();
    f.dec = -n;
    return f;
  }
  f.digits.erase(0, zeros);
  f.dec -= static_cast<int>(zeros);
  return f;
}

}  // namespace

void FormatNumber(double value, int n, std::string& out) {
  out.clear();
  bool negative = std::signbit(value);
  double a = std::fabs(value);
  if (!std::isfinite(value)) {
    out = std::isnan(value) ? "nan" : (negative ? "-inf" : "inf");
    return;
  }
  if (n < 0) n = 0;
  if (n > 60) n = 60;
  std::string d;
  int dec;
  if (a == 0) {
    d = "0";
    dec = 1;
  } else {
    FixedDigits f = ToFixed(a, n);
    d = std::move(f.digits);
    dec = f.dec;
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  int m = static_cast<int>(d.size());
  char buf[64];
  if (dec >= 1 && m > dec) {
    out = d.substr(0, static_cast<std::size_t>(dec)) + "." + d.substr(static_cast<std::size_t>(dec));
  } else if (dec >= 1 && m == dec) {
    out = d;
  } else if (dec >= 1 && dec <= 4) {
    out = d + std::string(static_cast<std::size_t>(dec - m), '0');
  } else if (dec >= 5) {
    out = d + "e" + std::to_string(dec - m);
  } else if (d.empty()) {
    // Rounds to zero at n decimals: two significant digits and an exponent.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 1);
    (void)ec;
    *end = '\0';
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    out = std::string(1, buf[0]) + "." + std::string(1, buf[2]) + "e" + std::to_string(exponent);
  } else if (dec == 0) {
    out = "0." + d;
  } else if (dec >= -3) {
    out = "0." + std::string(static_cast<std::size_t>(-dec), '0') + d;
  } else {
    out = d.substr(0, 1) + "." + d.substr(1) + "e" + std::to_string(dec - 1);
  }
  if (negative) out.insert(out.begin(), '-');
}

std::string FormatNumber(double value, int n) {
  std::string out;
  FormatNumber(value, n, out);
  return out;
}

double RoundToDecimals(const double* value, int n) {
  double scale = 1.0, base = 10.0;
  for (unsigned e = static_cast<unsigned>(n < 0 ? -n : n); e != 0; e >>= 1) {
    if (e & 1u) scale *= base;
    base *= base;
  }
  if (n < 0) scale = 1.0 / scale;
  double sign = *value < 0 ? -1.0 : 1.0;
  return sign * std::floor(std::fabs(*value) * scale + 0.5000005) / scale;
}

bool ParseIntStrict(std::string_view text, int* out) {
  enum { kBefore, kAfterSign, kDigits, kTrailing } state = kBefore;
  bool found = false;
  for (char c : text) {
    bool digit = c >= '0' && c <= '9';
    if (state == kBefore) {
      if (c == ' ') continue;
      if (c == '+' || c == '-') {
        state = kAfterSign;
      } else if (digit) {
        found = true;
        state = kDigits;
      } else {
        break;
      }
    } else if (state == kAfterSign) {
      if (!digit) break;
      found = true;
      state = kDigits;
    } else if (state == kDigits) {
      if (digit) continue;
      if (c != ' ') return false;
      state = kTrailing;
    } else if (c != ' ') {
      return false;
    }
  }
  if (!found) return false;
  std::size_t b = text.find_first_not_of(' ');
  std::string_view t = text.substr(b);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  (void)ptr;
  // A number beyond 32 bits is refused rather than wrapped.
  if (ec != std::errc()) return false;
  *out = v;
  return true;
}

namespace {
template <typename S>
S& Trim(S& text, int flags) {
  using C = typename S::value_type;
  if (flags & kTrimAll) {
    std::erase(text, C(' '));
    return text;
  }
  if (flags & kTrimLeading) text.erase(0, std::min(text.find_first_not_of(C(' ')), text.size()));
  if (flags & kTrimTrailing) {
    std::size_t last = text.find_last_not_of(C(' '));
    text.erase(last == S::npos ? 0 : last + 1);
  }
  return text;
}
}  // namespace

std::string& TrimBlanks(std::string& text, int flags) { return Trim(text, flags); }
std::u16string& TrimBlanks(std::u16string& text, int flags) { return Trim(text, flags); }

char16_t* CopyStrN(char16_t* dest, const char16_t* src, std::size_t n) {
  if (n == 0) return dest;
  std::size_t i = 0;
  for (; i + 1 < n && src[i] != u'\0'; ++i) dest[i] = src[i];
  for (; i < n; ++i) dest[i] = u'\0';
  return dest;
}
