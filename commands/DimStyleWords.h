#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

// Writers of the dimension style records' fields at their byte offsets.
namespace dimstyle {

inline void PutByte(unsigned char* w, int off, int v) { w[off] = static_cast<unsigned char>(static_cast<int8_t>(v)); }
inline void PutInt16(unsigned char* w, int off, int v) {
  const auto s = static_cast<int16_t>(v);
  std::memcpy(w + off, &s, sizeof s);
}
inline void PutFloat(unsigned char* w, int off, double v) {
  const auto f = static_cast<float>(v);
  std::memcpy(w + off, &f, sizeof f);
}
inline void PutDouble(unsigned char* w, int off, double v) { std::memcpy(w + off, &v, sizeof v); }

// The slant factor of a text slanted by deg degrees: its tangent, 1 where that has none.
inline double SlantFactor(double deg) {
  const double slant = deg * std::numbers::pi / 180.0;
  return std::fabs(std::cos(slant)) < 1e-6 ? 1.0 : std::tan(slant);
}
// A text's shape as three float32 from off: its width (the expansion times
// the height), its height and its slant factor.
inline void PutTextShape(unsigned char* w, int off, double height, double expansion, double slantDegrees) {
  PutFloat(w, off, expansion * height);
  PutFloat(w, off + 4, height);
  PutFloat(w, off + 8, SlantFactor(slantDegrees));
}

}  // namespace dimstyle
