#include "OrbelOld/Basics/StreamUtils.h"

#include <cctype>

namespace dadozur {

std::istream& matchLiteral(std::istream& in, const char* pattern)
{
    for (const char* p = pattern; p && *p; ++p) {
        if (!in)
            return in;
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::failbit);
            return in;
        }
        const bool ok = (*p == ' ') ? std::isspace(c) != 0 : c == static_cast<unsigned char>(*p);
        if (!ok) {
            in.setstate(std::ios::failbit);
            return in;
        }
    }
    return in;
}

std::istream& readIdentifier(std::istream& in, char* buffer)
{
    int n = 0;
    buffer[0] = 0;
    int c = in.get();
    if (c == std::char_traits<char>::eof())
        return in;
    if (std::isalpha(c) || c == '_')
        buffer[n++] = static_cast<char>(c);
    while (true) {
        c = in.peek();
        if (c == std::char_traits<char>::eof() || !(std::isalnum(c) || c == '_'))
            break;
        if (n >= 255) {
            buffer[n] = 0;
            in.setstate(std::ios::failbit);
            return in;
        }
        buffer[n++] = static_cast<char>(in.get());
    }
    buffer[n] = 0;
    if (in.eof())
        in.clear(in.rdstate() & ~std::ios::eofbit & ~std::ios::failbit);
    return in;
}

namespace {
template <class T> std::ostream& writeRaw(std::ostream& out, T v)
{
    return out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T> std::istream& readRaw(std::istream& in, T& v)
{
    return in.read(reinterpret_cast<char*>(&v), sizeof v);
}
} // namespace

std::ostream& writeRawInt32(std::ostream& out, int32_t v) { return writeRaw(out, v); }
std::ostream& writeRawInt16(std::ostream& out, int16_t v) { return writeRaw(out, v); }
std::ostream& writeRawFloat(std::ostream& out, float v) { return writeRaw(out, v); }
std::ostream& writeRawUInt32(std::ostream& out, uint32_t v) { return writeRaw(out, v); }
std::istream& readRawInt32(std::istream& in, int32_t& v) { return readRaw(in, v); }
std::istream& readRawInt16(std::istream& in, int16_t& v) { return readRaw(in, v); }
std::istream& readRawFloat(std::istream& in, float& v) { return readRaw(in, v); }
std::istream& readRawUInt32(std::istream& in, uint32_t& v) { return readRaw(in, v); }

} // namespace dadozur
