#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "commands/DimKernelAccess.h"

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

// One field of a style record: its bit in the change masks, the kernel
// number of its parameter, its byte offset and its form.
enum class Form { Byte, Half, Length };
struct StyleField {
  int32_t bit, param, offset;
  Form form;
};
inline constexpr int32_t kAllFields = -1;

// The fields of the chain, height-mark and angle styles that come from a
// parameter of their own, from dimension_style_words.txt.
#include "dimension_style_words.inc"

// Writes the fields of a style record whose bits the mask sets (every
// field with kAllFields) from their parameters; lengths are scaled by c.
template <std::size_t N>
inline void WriteStyleFields(unsigned char* w, const StyleField (&fields)[N], int32_t mask, double c) {
  for (const StyleField& f : fields) {
    if ((mask & (1 << f.bit)) == 0) continue;
    const int32_t n = f.param;
    switch (f.form) {
      case Form::Byte: PutByte(w, f.offset, dimkernel::IPar(n)); break;
      case Form::Half: PutInt16(w, f.offset, dimkernel::IPar(n)); break;
      case Form::Length: PutFloat(w, f.offset, dimkernel::Par(n) * c); break;
    }
  }
}

}  // namespace dimstyle
