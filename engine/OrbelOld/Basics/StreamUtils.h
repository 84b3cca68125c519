#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

// Literal matching and raw-byte helpers for the text forms of vertices and triangles.
namespace dadozur {

// A blank in the pattern accepts any one white-space character.
std::istream& matchLiteral(std::istream& in, const char* pattern);
// buffer must hold 256 bytes.
std::istream& readIdentifier(std::istream& in, char* buffer);

std::ostream& writeRawInt32(std::ostream& out, int32_t v);
std::ostream& writeRawInt16(std::ostream& out, int16_t v);
std::ostream& writeRawFloat(std::ostream& out, float v);
std::ostream& writeRawUInt32(std::ostream& out, uint32_t v);
std::istream& readRawInt32(std::istream& in, int32_t& v);
std::istream& readRawInt16(std::istream& in, int16_t& v);
std::istream& readRawFloat(std::istream& in, float& v);
std::istream& readRawUInt32(std::istream& in, uint32_t& v);

} // namespace dadozur
