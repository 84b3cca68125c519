#pragma once

#include <cstdint>
#include <cstring>

// Fields of a style or element record in kernel words, set by byte offset.
inline void SetByte(int32_t* words, int off, int8_t v) { reinterpret_cast<int8_t*>(words)[off] = v; }
inline void SetHalf(int32_t* words, int off, int16_t v) { std::memcpy(reinterpret_cast<char*>(words) + off, &v, 2); }
inline void SetReal(int32_t* words, int off, float v) { std::memcpy(reinterpret_cast<char*>(words) + off, &v, 4); }
