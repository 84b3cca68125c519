#include "File/File.h"

#include "DataStructures/CFormat.h"
#include "Status/Exception.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <utility>

namespace dadozur {

namespace {
constexpr const char* kSource = "File/File";

// The first write error of this thread's files since it was last taken.
thread_local int t_writeError = 0;

void noteWriteError()
{
    if (t_writeError == 0)
        t_writeError = errno != 0 ? errno : EIO;
}

const char* fopenMode(int mode)
{
    switch (mode) {
    case File::kRead:
        return "rb";
    case File::kWrite:
        return "wb";
    case File::kAppend:
        return "ab";
    default:
        return nullptr;
    }
}
} // namespace

String escapeXml(const char* text)
{
    String out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            // Other control characters cannot appear in XML 1.0 at all.
            if (static_cast<unsigned char>(*p) < 0x20)
                out += '?';
            else
                out += *p;
        }
    }
    return out;
}

namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F; 0 where it has none.
constexpr uint32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a character, or -1.
int windows1252Byte(uint32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] != 0 && kWindows1252High[i] == c)
            return 0x80 + i;
    return -1;
}

// The character of the UTF-8 sequence at p and its length, or length 0
// when no well-formed sequence begins there.
std::pair<uint32_t, int> decodeUtf8(const unsigned char* p)
{
    const unsigned char b = p[0];
    int length = 0;
    uint32_t c = 0;
    uint32_t least = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        c = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        c = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        c = b & 0x07;
        least = 0x10000;
    } else {
        return {0, 0};
    }
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return {0, 0};
        c = c << 6 | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

} // namespace

String escapeXmlWindows1252(const char* text)
{
    String out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        if (*p < 0x80) {
            const char ascii[2] = {static_cast<char>(*p), 0};
            out += escapeXml(ascii);
            ++p;
            continue;
        }
        const std::pair<uint32_t, int> decoded = decodeUtf8(p);
        uint32_t c = decoded.first;
        if (decoded.second == 0) {
            // Not UTF-8: the byte is taken as the Windows-1252 character.
            c = *p >= 0xA0 ? *p : kWindows1252High[*p - 0x80];
            if (c == 0)
                c = *p;
            ++p;
        } else {
            p += decoded.second;
        }
        const int byte = windows1252Byte(c);
        if (byte >= 0)
            out += static_cast<char>(byte);
        else if (c == 0xFFFE || c == 0xFFFF)
            out += '?'; // not characters of XML 1.0
        else
            out += formatCString("&#%u;", static_cast<unsigned>(c)).c_str();
    }
    return out;
}

std::string toWindows1252(const char* text)
{
    std::string out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const std::pair<uint32_t, int> decoded = *p < 0x80 ? std::pair<uint32_t, int>(*p, 1) : decodeUtf8(p);
        const int byte = decoded.second ? windows1252Byte(decoded.first) : -1;
        if (byte < 0)
            return std::string();
        out += static_cast<char>(byte);
        p += decoded.second;
    }
    return out;
}

File::File(const char* path, int mode) : m_path(path)
{
    m_lineBuffer[0] = 0;
    if (mode > 0)
        open(mode);
}

File::File(const Url& url, int mode) : m_path(url.getDirectory() + url.getFileName())
{
    m_lineBuffer[0] = 0;
    if (mode > 0)
        open(mode);
}

File::~File() { close(); }

void File::open(int mode)
{
    // Opening an open file starts afresh with the new mode.
    close();
    const Url url(m_path);
    if (url.isFile() && url.getDirectory().isNotEmpty() && !pathExists(url.getDirectory()))
        makeDirectories(url.getDirectory());
    m_mode = mode;
    if (const char* how = fopenMode(mode))
        m_stream = std::fopen(m_path.c_str(), how);
    if (!m_stream)
        throw new FileException(kSource, 69, "Can not open file.", this);
}

int File::close()
{
    if (!m_stream)
        return 0;
    const int result = std::fclose(m_stream);
    m_stream = nullptr;
    if (result != 0 && m_mode != kRead)
        noteWriteError();
    return result;
}

int File::takeWriteError()
{
    return std::exchange(t_writeError, 0);
}

int32_t File::size()
{
    struct stat st;
    if (::stat(m_path.c_str(), &st) != 0)
        throw new FileException(kSource, 92, m_path + "; " + "File::size() failed.", this);
    return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

bool File::eof() const { return !m_stream || std::feof(m_stream) != 0; }

int64_t File::bytesLeft()
{
    if (!m_stream)
        return 0;
    const long position = std::ftell(m_stream);
    struct stat st;
    if (position < 0 || ::fstat(fileno(m_stream), &st) != 0)
        return 0;
    return st.st_size > position ? static_cast<int64_t>(st.st_size - position) : 0;
}

int File::seekFromCurrentPos(int32_t offset)
{
    if (!m_stream || std::fseek(m_stream, offset, SEEK_CUR) != 0)
        throw new FileException(kSource, 109, "File::seekFromCurrentPos failed.", this);
    return 0;
}

int File::seekFromBegin(int32_t offset)
{
    if (!m_stream || std::fseek(m_stream, offset, SEEK_SET) != 0)
        throw new FileException(kSource, 119, "File::seekFromBegin failed.", this);
    return 0;
}

int File::read(int n, void* buffer)
{
    if (n <= 0)
        return 0;
    if (!m_stream)
        return 0;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(n), m_stream);
    if (got == static_cast<size_t>(n))
        return n;
    if (std::feof(m_stream)) {
        String message = m_path;
        message += " ";
        message += "File::read(";
        message += static_cast<int32_t>(n);
        message += ") failed.";
        throw new FileException(kSource, 132, message, this);
    }
    return 0;
}

int File::write(int n, const void* bytes)
{
    if (!m_stream)
        return -1;
    errno = 0;
    if ((n > 0 && std::fwrite(bytes, 1, static_cast<size_t>(n), m_stream) != static_cast<size_t>(n))
        || std::fflush(m_stream) != 0) {
        noteWriteError();
        return -1;
    }
    return 0;
}

int File::readChar() { return m_stream ? std::getc(m_stream) : EOF; }

int File::writeChar(int c)
{
    if (!m_stream)
        return -1;
    errno = 0;
    if (std::putc(c & 0xFF, m_stream) == EOF || std::fflush(m_stream) != 0) {
        noteWriteError();
        return -1;
    }
    return 0;
}

int File::write(const char* text) { return text ? write(static_cast<int>(std::strlen(text)), text) : 0; }
int File::write(const String& text) { return write(static_cast<int>(text.length()), text.c_str()); }

int File::writeLine(const char* text)
{
    const int r = write(text);
    const int l = writeChar(10);
    return r != 0 ? r : l;
}

int File::writeLine(const String& text) { return writeLine(text.c_str()); }

int File::writeFormatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = vformatC(m_lineBuffer, sizeof m_lineBuffer, format, args);
    va_end(args);
    int result;
    if (n < 0) {
        result = -1;
    } else if (n < kLineBufferSize) {
        result = write(n, m_lineBuffer);
    } else {
        // Longer than the line buffer (a huge double): format at full size.
        std::string big(static_cast<size_t>(n) + 1, '\0');
        vformatC(big.data(), big.size(), format, copy);
        result = write(n, big.data());
    }
    va_end(copy);
    return result;
}

int File::writeAttributeText(const String& name, const char* valueText, bool escape)
{
    String text(name);
    text += "=\"";
    // Attributes are written into the scene file only, which is Windows-1252.
    if (escape)
        text += escapeXmlWindows1252(valueText);
    else
        text += valueText;
    text += "\" ";
    return write(text);
}

int File::writeAttribute(const String& name, bool value)
{
    return writeAttributeText(name, value ? "true" : "false", false);
}

int File::writeAttribute(const String& name, int32_t value)
{
    return writeAttributeText(name, formatCString("%d", value).c_str(), false);
}

int File::writeAttribute(const String& name, uint32_t value)
{
    return writeAttributeText(name, formatCString("%u", value).c_str(), false);
}

int File::writeAttribute(const String& name, uint64_t value)
{
    return writeAttributeText(name, formatCString("%llu", static_cast<unsigned long long>(value)).c_str(), false);
}

int File::writeAttribute(const String& name, float value)
{
    return writeAttribute(name, static_cast<double>(value));
}

int File::writeAttribute(const String& name, double value)
{
    return writeAttributeText(name, formatCString("%f", value).c_str(), false);
}

int File::writeAttribute(const String& name, const Vec2i& v) { return writeVectorAttribute(name, v); }
int File::writeAttribute(const String& name, const Vec2f& v) { return writeVectorAttribute(name, v); }
int File::writeAttribute(const String& name, const Vec2d& v) { return writeVectorAttribute(name, v); }
int File::writeAttribute(const String& name, const Vec3i& v) { return writeVectorAttribute(name, v); }
int File::writeAttribute(const String& name, const Vec3f& v) { return writeVectorAttribute(name, v); }
int File::writeAttribute(const String& name, const Vec3d& v) { return writeVectorAttribute(name, v); }
int File::writeAttribute(const String& name, const Color3f& v) { return writeVectorAttribute(name, v); }
int File::writeAttribute(const String& name, const Color4f& v) { return writeVectorAttribute(name, v); }

int File::writeAttribute(const String& name, const Matrix33d& m)
{
    // Column by column.
    return writeAttributeText(name,
                              formatCString("%f %f %f %f %f %f %f %f %f", m.x[0][0], m.x[1][0], m.x[2][0], m.x[0][1],
                                            m.x[1][1], m.x[2][1], m.x[0][2], m.x[1][2], m.x[2][2])
                                  .c_str(),
                              false);
}

int File::writeAttribute(const String& name, const char* value)
{
    return writeAttributeText(name, value ? value : "", true);
}

int File::writeAttribute(const String& name, const String& value) { return writeAttributeText(name, value.c_str(), true); }

template <class T> void File::writeRaw(const T& v) { write(static_cast<int>(sizeof v), &v); }

template <class T> T File::readRaw()
{
    T v{};
    read(static_cast<int>(sizeof v), &v);
    return v;
}

void File::writeBool(bool v, bool binary)
{
    if (binary)
        writeChar(v ? 1 : 0);
    else
        write(v ? "true" : "false");
}

void File::writeInt8(int8_t v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%d", v); }
void File::writeUInt8(uint8_t v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%u", v); }
void File::writeInt16(int16_t v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%d", v); }
void File::writeUInt16(uint16_t v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%u", v); }
void File::writeInt(int32_t v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%d", v); }
void File::writeUInt(uint32_t v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%u", v); }
void File::writeFloat(float v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%f", double(v)); }
void File::writeDouble(double v, bool binary) { binary ? writeRaw(v) : (void)writeFormatted("%f", v); }

// A component as the scalar writer writes it.
template <class Component> void File::writeComponent(Component c, bool binary)
{
    if constexpr (std::is_same_v<Component, float>)
        writeFloat(c, binary);
    else if constexpr (std::is_same_v<Component, double>)
        writeDouble(c, binary);
    else
        writeInt(c, binary);
}

template <class Component> Component File::readComponent(bool binary)
{
    if constexpr (std::is_same_v<Component, float>)
        return readFloat(binary);
    else if constexpr (std::is_same_v<Component, double>)
        return readDouble(binary);
    else
        return readInt(binary);
}

// In binary the components one after the other; as text the kind's name
// ("V3f"), then "( ", each component and a blank, ")".
template <class Vector> void File::writeVector(const Vector& v, const char* kind, bool binary)
{
    if (!binary) {
        write(kind);
        write("( ");
    }
    for (unsigned i = 0; i < Vector::dimensions(); ++i) {
        writeComponent(v[i], binary);
        if (!binary)
            write(" ");
    }
    if (!binary)
        write(")");
}

template <class Vector> Vector File::readVector(bool binary)
{
    Vector v;
    if (!binary)
        readPrefix();
    for (unsigned i = 0; i < Vector::dimensions(); ++i)
        v[i] = readComponent<std::remove_cvref_t<decltype(v[i])>>(binary);
    if (!binary)
        readSuffix();
    return v;
}

// The components as the scalar attributes give them, one blank between.
template <class Vector> int File::writeVectorAttribute(const String& name, const Vector& v)
{
    std::string text;
    for (unsigned i = 0; i < Vector::dimensions(); ++i) {
        if (i > 0)
            text += ' ';
        if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(v[i])>>)
            text += formatCString("%d", v[i]);
        else
            text += formatCString("%f", double(v[i]));
    }
    return writeAttributeText(name, text.c_str(), false);
}

void File::writeVec2i(const Vec2i& v, bool binary) { writeVector(v, "V2i", binary); }
void File::writeVec2f(const Vec2f& v, bool binary) { writeVector(v, "V2f", binary); }
void File::writeVec2d(const Vec2d& v, bool binary) { writeVector(v, "V2d", binary); }
void File::writeVec3i(const Vec3i& v, bool binary) { writeVector(v, "V3i", binary); }
void File::writeVec3f(const Vec3f& v, bool binary) { writeVector(v, "V3f", binary); }
void File::writeVec3d(const Vec3d& v, bool binary) { writeVector(v, "V3d", binary); }

const char* File::readToken()
{
    int i = 0;
    while (!eof()) {
        const int c = readChar();
        if (c == EOF)
            break;
        if (std::isspace(c) || c == ',') {
            if (i > 0)
                break;
            continue;
        }
        // Characters beyond the buffer are consumed but not kept.
        if (i < kLineBufferSize - 1)
            m_lineBuffer[i] = static_cast<char>(c);
        ++i;
    }
    m_lineBuffer[i < kLineBufferSize - 1 ? i : kLineBufferSize - 1] = 0;
    return m_lineBuffer;
}

String File::readString()
{
    String text;
    while (!eof()) {
        const int c = readChar();
        if (c == EOF || c == 0)
            break;
        text += static_cast<char>(c);
    }
    return text;
}

bool File::readBool(bool binary)
{
    if (binary) {
        const int c = readChar();
        if (c == EOF)
            throw new FileException(kSource, 132, m_path + " File::read(1) failed.", this);
        return c != 0;
    }
    const char* t = readToken();
    return t[0] == 't' || t[0] == 'T';
}

int8_t File::readInt8(bool binary) { return binary ? readRaw<int8_t>() : static_cast<int8_t>(parseIntC(readToken())); }
uint8_t File::readUInt8(bool binary)
{
    return binary ? readRaw<uint8_t>() : static_cast<uint8_t>(parseIntC(readToken()));
}
int16_t File::readInt16(bool binary)
{
    return binary ? readRaw<int16_t>() : static_cast<int16_t>(parseIntC(readToken()));
}
uint16_t File::readUInt16(bool binary)
{
    return binary ? readRaw<uint16_t>() : static_cast<uint16_t>(parseIntC(readToken()));
}
int32_t File::readInt(bool binary) { return binary ? readRaw<int32_t>() : parseIntC(readToken()); }
uint32_t File::readUInt(bool binary)
{
    return binary ? readRaw<uint32_t>() : static_cast<uint32_t>(parseULongC(readToken()));
}
float File::readFloat(bool binary)
{
    return binary ? readRaw<float>() : static_cast<float>(parseDoubleC(readToken()));
}
double File::readDouble(bool binary) { return binary ? readRaw<double>() : parseDoubleC(readToken()); }

void File::readPrefix()
{
    char prefix[4];
    read(4, prefix);
}

void File::readSuffix()
{
    char suffix;
    read(1, &suffix);
}

Vec2i File::readVec2i(bool binary) { return readVector<Vec2i>(binary); }
Vec2f File::readVec2f(bool binary) { return readVector<Vec2f>(binary); }
Vec2d File::readVec2d(bool binary) { return readVector<Vec2d>(binary); }
Vec3i File::readVec3i(bool binary) { return readVector<Vec3i>(binary); }
Vec3f File::readVec3f(bool binary) { return readVector<Vec3f>(binary); }
Vec3d File::readVec3d(bool binary) { return readVector<Vec3d>(binary); }

} // namespace dadozur
