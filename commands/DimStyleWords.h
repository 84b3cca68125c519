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
// parameter of their own.
inline constexpr StyleField kChainStyleFields[] = {
    {0, 340, 40, Form::Half},    {1, 341, 7, Form::Byte},     {2, 342, 72, Form::Length},
    {3, 343, 64, Form::Length},  {4, 344, 84, Form::Length},  {5, 345, 88, Form::Length},
    {6, 346, 46, Form::Half},    {7, 347, 6, Form::Byte},     {8, 348, 68, Form::Length},
    {9, 349, 60, Form::Length},  {10, 350, 100, Form::Length}, {11, 351, 104, Form::Length},
    {12, 352, 108, Form::Length}, {13, 353, 79, Form::Byte},  {15, 355, 2, Form::Byte},
    {16, 356, 3, Form::Byte},    {17, 357, 4, Form::Byte},    {18, 359, 5, Form::Byte},
    {19, 360, 77, Form::Byte},   {20, 361, 76, Form::Byte},   {22, 363, 44, Form::Half},
    {25, 365, 52, Form::Length}, {28, 369, 42, Form::Half},
};
inline constexpr StyleField kHeightStyleFields[] = {
    {1, 382, 40, Form::Length},  {2, 383, 44, Form::Length},  {3, 386, 52, Form::Half},
    {4, 387, 54, Form::Half},    {5, 384, 56, Form::Half},    {6, 385, 48, Form::Length},
    {7, 391, 72, Form::Length},  {8, 381, 20, Form::Length},  {9, 389, 28, Form::Length},
    {10, 388, 24, Form::Length}, {11, 370, 0, Form::Byte},    {12, 371, 1, Form::Byte},
    {13, 372, 2, Form::Byte},    {14, 374, 5, Form::Byte},    {15, 375, 4, Form::Byte},
    {16, 377, 34, Form::Half},   {19, 378, 12, Form::Length}, {22, 376, 32, Form::Half},
};
inline constexpr StyleField kAngleStyleFields[] = {
    {0, 412, 48, Form::Half},   {1, 408, 52, Form::Half},    {2, 409, 44, Form::Length},
    {3, 410, 40, Form::Length}, {4, 406, 56, Form::Length},  {5, 411, 50, Form::Half},
    {6, 405, 54, Form::Half},   {7, 407, 36, Form::Length},  {8, 404, 24, Form::Length},
    {9, 403, 20, Form::Length}, {10, 413, 0, Form::Byte},    {11, 414, 1, Form::Byte},
    {12, 395, 2, Form::Byte},   {13, 396, 5, Form::Byte},    {14, 397, 4, Form::Byte},
    {15, 399, 30, Form::Half},  {18, 400, 12, Form::Length}, {21, 398, 28, Form::Half},
};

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
