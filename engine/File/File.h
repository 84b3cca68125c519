#pragma once

#include "DataStructures/String.h"
#include "DataStructures/Url.h"
#include "File/Path.h"
#include "Vexa/Types.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The engine's file stream: XML element text of the scene file and the binary
// payload files. Every typed reader and writer takes the encoding per call:
// binary (raw little-endian bytes) or text (C-locale printf forms).
namespace dadozur {

class FileInterface {
public:
    virtual void open(int mode) = 0;
    virtual int close() = 0;
    virtual bool isOpen() const = 0;
    virtual int32_t size() = 0;
    virtual bool eof() const = 0;
    virtual int seekFromCurrentPos(int32_t offset) = 0;
    virtual int seekFromBegin(int32_t offset) = 0;
    virtual int read(int n, void* buffer) = 0;
    virtual int write(int n, const void* bytes) = 0;
    virtual int readChar() = 0;
    virtual int writeChar(int c) = 0;

protected:
    ~FileInterface() = default;
};

// Text safe inside a double-quoted XML attribute value or element content.
String escapeXml(const char* text);

// The engine's UTF-8 text escaped as escapeXml does, in Windows-1252, the
// encoding the scene file declares: a character Windows-1252 has is its
// byte, any other a character reference. A byte that begins no UTF-8
// character stands for the Windows-1252 character it is.
String escapeXmlWindows1252(const char* text);

// The engine's UTF-8 text as the Windows-1252 bytes it would be, or the
// empty text when a character has none.
std::string toWindows1252(const char* text);

class File : public FileInterface {
public:
    static constexpr int kNoOpen = 0;
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;
    static constexpr int kAppend = 3;

    File(const char* path, int mode);
    File(const Url& url, int mode);
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    void open(int mode) override;
    int close() override;
    bool isOpen() const override { return m_stream != nullptr; }
    int32_t size() override;
    bool eof() const override;
    int seekFromCurrentPos(int32_t offset) override;
    int seekFromBegin(int32_t offset) override;
    int read(int n, void* buffer) override;
    int write(int n, const void* bytes) override;
    int readChar() override;
    int writeChar(int c) override;

    // The errno of the first write, flush or close of a written file that
    // failed on this thread since the last call (0 when none did), and
    // forgets it: a writer of several files checks them all at once.
    static int takeWriteError();

    const String& getPath() const { return m_path; }
    int getMode() const { return m_mode; }
    // Bytes between the current position and the end of the file (0 when closed).
    int64_t bytesLeft();

    // Raw text, no escaping: element names and markup.
    int write(const char* text);
    int write(const String& text);
    int writeLine(const char* text);
    int writeLine(const String& text);

    // name="value" followed by one blank. Text values are XML-escaped.
    int writeAttribute(const String& name, bool value);
    int writeAttribute(const String& name, int32_t value);
    int writeAttribute(const String& name, uint32_t value);
    int writeAttribute(const String& name, uint64_t value);
    int writeAttribute(const String& name, float value);
    int writeAttribute(const String& name, double value);
    int writeAttribute(const String& name, const Vec2i& value);
    int writeAttribute(const String& name, const Vec2f& value);
    int writeAttribute(const String& name, const Vec2d& value);
    int writeAttribute(const String& name, const Vec3i& value);
    int writeAttribute(const String& name, const Vec3f& value);
    int writeAttribute(const String& name, const Vec3d& value);
    int writeAttribute(const String& name, const Color3f& value);
    int writeAttribute(const String& name, const Color4f& value);
    int writeAttribute(const String& name, const Matrix33d& value);
    int writeAttribute(const String& name, const char* value);
    int writeAttribute(const String& name, const String& value);

    void writeBool(bool v, bool binary);
    void writeInt8(int8_t v, bool binary);
    void writeUInt8(uint8_t v, bool binary);
    void writeInt16(int16_t v, bool binary);
    void writeUInt16(uint16_t v, bool binary);
    void writeInt(int32_t v, bool binary);
    void writeUInt(uint32_t v, bool binary);
    void writeFloat(float v, bool binary);
    void writeDouble(double v, bool binary);
    void writeVec2i(const Vec2i& v, bool binary);
    void writeVec2f(const Vec2f& v, bool binary);
    void writeVec2d(const Vec2d& v, bool binary);
    void writeVec3i(const Vec3i& v, bool binary);
    void writeVec3f(const Vec3f& v, bool binary);
    void writeVec3d(const Vec3d& v, bool binary);

    bool readBool(bool binary);
    int8_t readInt8(bool binary);
    uint8_t readUInt8(bool binary);
    int16_t readInt16(bool binary);
    uint16_t readUInt16(bool binary);
    int32_t readInt(bool binary);
    uint32_t readUInt(bool binary);
    float readFloat(bool binary);
    double readDouble(bool binary);
    Vec2i readVec2i(bool binary);
    Vec2f readVec2f(bool binary);
    Vec2d readVec2d(bool binary);
    Vec3i readVec3i(bool binary);
    Vec3f readVec3f(bool binary);
    Vec3d readVec3d(bool binary);

    // The next token (delimited by white space or commas) into the line buffer.
    const char* readToken();
    // Characters up to a zero byte (consumed) or the end of the file.
    String readString();

private:
    int writeFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int writeAttributeText(const String& name, const char* valueText, bool escape);
    template <class T> void writeRaw(const T& v);
    template <class T> T readRaw();
    void readPrefix();
    void readSuffix();
    template <class Component> void writeComponent(Component c, bool binary);
    template <class Component> Component readComponent(bool binary);
    template <class Vector> void writeVector(const Vector& v, const char* kind, bool binary);
    template <class Vector> Vector readVector(bool binary);
    template <class Vector> int writeVectorAttribute(const String& name, const Vector& v);

    static constexpr int kLineBufferSize = 256;
    char m_lineBuffer[kLineBufferSize];
    String m_path;
    std::FILE* m_stream = nullptr;
    int m_mode = 0;
};

} // namespace dadozur
