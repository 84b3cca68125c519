#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

// Numbers written as "%.6lf" writes them in the C locale, at a fraction of
// its cost: the writers of large text files (scenes, exchange files) put
// millions of them.
namespace tirk::platform {

namespace fixed6_detail {

inline constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline char* PutTwo(char* p, uint32_t n) {
  std::memcpy(p, kTwoDigits + 2 * n, 2);
  return p + 2;
}

// The digits of a whole number, two at a time.
inline char* PutWhole(char* p, uint32_t w) {
  const int digits = 1 + (w >= 10) + (w >= 100) + (w >= 1000) + (w >= 10000) + (w >= 100000) + (w >= 1000000) +
                     (w >= 10000000) + (w >= 100000000) + (w >= 1000000000);
  char* d = p + digits;
  while (w >= 100) {
    d -= 2;
    std::memcpy(d, kTwoDigits + 2 * (w % 100), 2);
    w /= 100;
  }
  if (w >= 10) {
    d -= 2;
    std::memcpy(d, kTwoDigits + 2 * w, 2);
  } else {
    *--d = static_cast<char>('0' + w);
  }
  return p + digits;
}

inline char* PutWhole64(char* p, uint64_t w) {
  char digits[24];
  char* d = digits + sizeof digits;
  do {
    *--d = static_cast<char>('0' + w % 10);
    w /= 10;
  } while (w != 0);
  const std::size_t n = static_cast<std::size_t>(digits + sizeof digits - d);
  std::memcpy(p, d, n);
  return p + n;
}

}  // namespace fixed6_detail

// Writes v at p with six decimals, as "%.6lf" does (the C locale's point,
// the sign of a negative number that rounds to zero kept); the end. At most
// 340 characters. The millionths are rounded in integers, unless the
// product lies too near a half (or the number is too large) to be sure of
// the rounding; those go the long way.
inline char* PutFixed6(char* p, double v) {
  using namespace fixed6_detail;
  const double scaled = std::fabs(v) * 1e6 + 0.5;
  if (scaled < 9e15) {
    const uint64_t n = static_cast<uint64_t>(scaled);
    const double rest = scaled - static_cast<double>(n);
    if (rest > 1e-4 && rest < 1 - 1e-4) {
      if (std::signbit(v)) *p++ = '-';
      const uint64_t whole = n / 1000000;
      const uint32_t millionths = static_cast<uint32_t>(n - whole * 1000000);
      p = whole < 4000000000u ? PutWhole(p, static_cast<uint32_t>(whole)) : PutWhole64(p, whole);
      *p++ = '.';
      p = PutTwo(p, millionths / 10000);
      p = PutTwo(p, millionths / 100 % 100);
      return PutTwo(p, millionths % 100);
    }
  }
  const auto r = std::to_chars(p, p + 340, v, std::chars_format::fixed, 6);
  return r.ec == std::errc() ? r.ptr : p;
}

// The texts of the numbers written lately, by their bits: a large text
// file repeats most of its numbers (the corners that triangles share, the
// heights of a storey), and a repeat is copied rather than formatted again.
// What it writes is what PutFixed6 writes.
class Fixed6Cache {
 public:
  // As PutFixed6 (at most 340 characters at p).
  char* Put(char* p, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Slot& s = slots_[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kBits))];
    if (s.length != 0 && s.bits == bits) {
      std::memcpy(p, s.text, sizeof s.text);
      return p + s.length;
    }
    char* const end = PutFixed6(p, v);
    const std::size_t n = static_cast<std::size_t>(end - p);
    if (n <= sizeof s.text) {
      s.bits = bits;
      s.length = static_cast<uint32_t>(n);
      std::memcpy(s.text, p, n);
    }
    return end;
  }

 private:
  static constexpr int kBits = 10;
  // A text is at least "0.000000": length 0 marks an empty slot.
  struct Slot {
    uint64_t bits = 0;
    uint32_t length = 0;
    char text[20] = {};
  };
  std::array<Slot, std::size_t{1} << kBits> slots_{};
};

}  // namespace tirk::platform
