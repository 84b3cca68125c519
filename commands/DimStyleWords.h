#pragma once

#include <cstdint>
#include <cstring>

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

}  // namespace dimstyle
