#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

// The engine's own 8-bit text type and the name table.
namespace dadozur {

class HashInterface {
public:
    virtual uint32_t hash() const = 0;

protected:
    ~HashInterface() = default;
};

class String : public HashInterface {
public:
    String();
    String(const char* text);
    String(const char* text, uint32_t count);
    String(const String& other);
    String(const std::string& text);
    explicit String(int32_t v);
    explicit String(uint32_t v);
    explicit String(long v);
    explicit String(unsigned long v);
    explicit String(unsigned long long v);
    explicit String(float v);
    explicit String(double v);
    explicit String(const void* p);
    virtual ~String();

    uint32_t hash() const override;

    uint32_t length() const { return m_length; }
    int32_t capacity() const { return m_capacity; }
    const char* c_str() const { return m_buffer; }
    bool isNotEmpty() const { return m_length != 0; }
    std::string toStdString() const { return std::string(m_buffer, m_length); }

    // Out-of-range indices are reported on stderr and answered with the first character.
    char& operator[](int32_t i);
    const char& operator[](int32_t i) const;

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const char* text);

    String& operator+=(const String& other);
    String& operator+=(const char* text) { return *this += String(text); }
    String& operator+=(const std::string& text) { return *this += String(text); }
    String& operator+=(char c);
    String& operator+=(int32_t v) { return *this += String(v); }
    String& operator+=(uint32_t v) { return *this += String(v); }
    String& operator+=(long v) { return *this += String(v); }
    String& operator+=(unsigned long v) { return *this += String(v); }
    String& operator+=(unsigned long long v) { return *this += String(v); }
    String& operator+=(float v) { return *this += String(v); }
    String& operator+=(double v) { return *this += String(v); }
    String& appendBytes(const void* data, uint32_t n);

    void toUpper();
    void toLower();

    int32_t find(char c) const { return find(c, 0); }
    int32_t find(char c, int32_t start) const;
    int32_t find(const String& text, int32_t start = 0) const;
    int32_t find(const char* text, int32_t start = 0) const { return find(String(text), start); }
    int32_t findLast(char c) const { return findLast(c, static_cast<int32_t>(m_length) - 1); }
    int32_t findLast(char c, int32_t start) const;
    int32_t findLast(const String& text) const { return findLast(text, static_cast<int32_t>(m_length) - 1); }
    int32_t findLast(const String& text, int32_t start) const;
    int32_t findLast(const char* text) const { return findLast(String(text)); }
    int32_t findLast(const char* text, int32_t start) const { return findLast(String(text), start); }
    int32_t findNot(char c, int32_t start = 0) const;
    int32_t findNot(const String& text, int32_t start = 0) const;
    int32_t findNot(const char* text, int32_t start = 0) const { return findNot(String(text), start); }
    int32_t findLastNot(char c) const { return findLastNot(c, static_cast<int32_t>(m_length) - 1); }
    int32_t findLastNot(char c, int32_t start) const;
    int32_t findLastNot(const String& text) const { return findLastNot(text, static_cast<int32_t>(m_length) - 1); }
    int32_t findLastNot(const String& text, int32_t start) const;
    int32_t findLastNot(const char* text) const { return findLastNot(String(text)); }
    int32_t findLastNot(const char* text, int32_t start) const { return findLastNot(String(text), start); }
    bool startsWith(const String& text) const;
    bool startsWith(const char* text) const { return startsWith(String(text)); }
    bool endsWith(const String& text) const;
    bool endsWith(const char* text) const { return endsWith(String(text)); }

    void replace(char a, char b);
    void replaceAll(const String& what, const String& with);
    void replaceAll(const char* what, const char* with) { replaceAll(String(what), String(with)); }

    String substring(int32_t from) const;
    String substring(int32_t from, int32_t to) const;
    // [-]from:[-]to, either number may be left out.
    String slice(const char* pattern) const;

    int toInt() const;
    long toLong() const;
    float toFloat() const;
    double toDouble() const;
    bool toBool() const;

private:
    void adopt(char* buffer, uint32_t length, int32_t capacity);
    void appendRaw(const char* data, uint32_t n);
    static char* allocate(size_t bytes, int line);
    int32_t lastTextStart(const String& text) const;

    char* m_buffer;
    uint32_t m_length;
    int32_t m_capacity;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
bool operator==(const String& a, const String& b);
bool operator==(const String& a, const char* b);
bool operator==(const char* a, const String& b);
inline bool operator!=(const String& a, const String& b) { return !(a == b); }
inline bool operator!=(const String& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const String& b) { return !(a == b); }
std::ostream& operator<<(std::ostream& out, const String& s);

// One stored copy per distinct name: equal names give the same pointer, so
// interned names are compared by address. Null gives null.
const char* internName(const char* name);

} // namespace dadozur
