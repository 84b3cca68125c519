#include "DataStructures/String.h"

#include "DataStructures/CFormat.h"
#include "DataStructures/HashTable.h"
#include "OrbelOld/Basics/Crc32.h"
#include "Status/Exception.h"
#include "Thread/Semaphore.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

namespace dadozur {

namespace {
constexpr const char* kSource = "DataStructures/String";

// Whether the text stands at `at`; an empty text stands nowhere. The caller
// keeps at least one character, and the text's length, behind `at`.
bool TextAt(const String& text, const char* at)
{
    const int32_t m = static_cast<int32_t>(text.length());
    for (int32_t k = 0; k < (m > 0 ? m : 1); ++k) {
        if (text[k] != at[k] || m == 0)
            return false;
    }
    return true;
}

// Whether every character of the text differs from the one at the same place
// from `at`. An empty text differs everywhere; its first character is still
// asked for, as for a match.
bool DiffersAt(const String& text, const char* at)
{
    const int32_t m = static_cast<int32_t>(text.length());
    for (int32_t k = 0; k < m; ++k) {
        if (text[k] == at[k])
            return false;
    }
    if (m == 0)
        (void)text[0];
    return true;
}

// The first position from start on (a negative start counts from 0) and
// before end where the test holds, -1 if none.
template <class Test>
int32_t FirstFrom(int32_t start, int32_t end, Test&& holds)
{
    for (int32_t i = start < 0 ? 0 : start; i < end; ++i)
        if (holds(i))
            return i;
    return -1;
}

// The last position from start back (a start past last counts from last)
// where the test holds, -1 if none.
template <class Test>
int32_t LastFrom(int32_t start, int32_t last, Test&& holds)
{
    for (int32_t i = start > last ? last : start; i >= 0; --i)
        if (holds(i))
            return i;
    return -1;
}
}

char* String::allocate(size_t bytes, int line)
{
    auto* p = static_cast<char*>(std::malloc(bytes));
    if (!p)
        throw new OutOfMemoryException(kSource, line);
    return p;
}

void String::adopt(char* buffer, uint32_t length, int32_t capacity)
{
    m_buffer = buffer;
    m_length = length;
    m_capacity = capacity;
}

String::String() : m_buffer(nullptr), m_length(0), m_capacity(4)
{
    m_buffer = allocate(5, 0);
    m_buffer[0] = 0;
}

String::String(const char* text) : m_buffer(nullptr), m_length(0), m_capacity(0)
{
    const size_t n = text ? std::strlen(text) : 0;
    m_buffer = allocate(n + 1, 53);
    if (n)
        std::memcpy(m_buffer, text, n);
    m_buffer[n] = 0;
    m_length = static_cast<uint32_t>(n);
    m_capacity = static_cast<int32_t>(n);
}

String::String(const char* text, uint32_t count) : m_buffer(nullptr), m_length(0), m_capacity(0)
{
    m_buffer = allocate(size_t(count) + 1, 64);
    if (count && text)
        std::memcpy(m_buffer, text, count);
    else if (count)
        std::memset(m_buffer, 0, count);
    m_buffer[count] = 0;
    m_length = count;
    m_capacity = static_cast<int32_t>(count);
}

String::String(const String& other) : HashInterface(other), m_buffer(nullptr), m_length(0), m_capacity(0)
{
    m_buffer = allocate(size_t(other.m_length) + 1, 79);
    std::memcpy(m_buffer, other.m_buffer, other.m_length + 1);
    m_length = other.m_length;
    m_capacity = static_cast<int32_t>(other.m_length);
}

String::String(const std::string& text) : m_buffer(nullptr), m_length(0), m_capacity(0)
{
    m_buffer = allocate(text.size() + 1, 105);
    std::memcpy(m_buffer, text.c_str(), text.size() + 1);
    m_length = static_cast<uint32_t>(text.size());
    m_capacity = static_cast<int32_t>(text.size());
}

namespace {
// Number texts are formatted in the C locale, at their exact size.
char* formatNumber(int line, uint32_t& length, const char* format, ...) __attribute__((format(printf, 3, 4)));
char* formatNumber(int line, uint32_t& length, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    char work[256];
    const int n = vformatC(work, sizeof work, format, args);
    va_end(args);
    const size_t len = n < 0 ? 0 : static_cast<size_t>(n);
    auto* p = static_cast<char*>(std::malloc(len + 1));
    if (!p) {
        va_end(copy);
        throw new OutOfMemoryException(kSource, line);
    }
    if (len < sizeof work)
        std::memcpy(p, work, len + 1);
    else
        vformatC(p, len + 1, format, copy);
    p[len] = 0;
    va_end(copy);
    length = static_cast<uint32_t>(len);
    return p;
}
} // namespace

#define DADOZUR_NUMBER_CTOR(T, LINE, FMT, ARG)                                   \
    String::String(T v) : m_buffer(nullptr), m_length(0), m_capacity(0)          \
    {                                                                            \
        m_buffer = formatNumber(LINE, m_length, FMT, ARG);                       \
        m_capacity = static_cast<int32_t>(m_length);                             \
    }
DADOZUR_NUMBER_CTOR(int32_t, 134, "%d", v)
DADOZUR_NUMBER_CTOR(uint32_t, 149, "%u", v)
DADOZUR_NUMBER_CTOR(long, 164, "%ld", v)
DADOZUR_NUMBER_CTOR(unsigned long, 179, "%lu", v)
DADOZUR_NUMBER_CTOR(unsigned long long, 195, "%llu", v)
DADOZUR_NUMBER_CTOR(float, 210, "%f", static_cast<double>(v))
DADOZUR_NUMBER_CTOR(double, 225, "%lf", v)
DADOZUR_NUMBER_CTOR(const void*, 240, "%p", v)
#undef DADOZUR_NUMBER_CTOR

String::~String() { std::free(m_buffer); }

uint32_t String::hash() const { return crc32Text(m_buffer); }

char& String::operator[](int32_t i)
{
    if (i >= 0 && static_cast<uint32_t>(i) < m_length)
        return m_buffer[i];
    std::fprintf(stderr, "String::operator[%d] out of range\n", i);
    return m_buffer[0];
}

const char& String::operator[](int32_t i) const
{
    if (i >= 0 && static_cast<uint32_t>(i) < m_length)
        return m_buffer[i];
    std::fprintf(stderr, "String::operator[%d] out of range\n", i);
    return m_buffer[0];
}

String& String::operator=(const String& other)
{
    if (this == &other)
        return *this;
    if (m_capacity < 0 || static_cast<uint32_t>(m_capacity) < other.m_length) {
        char* p = allocate(size_t(other.m_length) + 1, 0);
        std::free(m_buffer);
        m_buffer = p;
        m_capacity = static_cast<int32_t>(other.m_length);
    }
    std::memcpy(m_buffer, other.m_buffer, other.m_length + 1);
    m_length = other.m_length;
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    std::swap(m_buffer, other.m_buffer);
    std::swap(m_length, other.m_length);
    std::swap(m_capacity, other.m_capacity);
    return *this;
}

String& String::operator=(const char* text)
{
    const size_t n = text ? std::strlen(text) : 0;
    if (text >= m_buffer && text <= m_buffer + m_length)
        return *this = String(text);
    if (static_cast<size_t>(m_capacity) < n) {
        char* p = allocate(n + 1, 0);
        std::free(m_buffer);
        m_buffer = p;
        m_capacity = static_cast<int32_t>(n);
    }
    if (n)
        std::memcpy(m_buffer, text, n);
    m_buffer[n] = 0;
    m_length = static_cast<uint32_t>(n);
    return *this;
}

void String::appendRaw(const char* data, uint32_t n)
{
    const size_t newLength = size_t(m_length) + n;
    if (newLength > static_cast<size_t>(INT32_MAX))
        throw new OutOfMemoryException(kSource, 0);
    if (static_cast<size_t>(m_capacity) < newLength) {
        auto* p = static_cast<char*>(std::realloc(m_buffer, newLength + 1));
        if (!p)
            throw new OutOfMemoryException(kSource, 0);
        m_buffer = p;
        m_capacity = static_cast<int32_t>(newLength);
    }
    if (n)
        std::memmove(m_buffer + m_length, data, n);
    m_length = static_cast<uint32_t>(newLength);
    m_buffer[m_length] = 0;
}

String& String::operator+=(const String& other)
{
    if (&other == this) {
        const String copy(other);
        appendRaw(copy.m_buffer, copy.m_length);
    } else {
        appendRaw(other.m_buffer, other.m_length);
    }
    return *this;
}

String& String::operator+=(char c)
{
    if (static_cast<int64_t>(m_capacity) >= static_cast<int64_t>(m_length) + 1) {
        m_buffer[m_length++] = c;
        m_buffer[m_length] = 0;
        return *this;
    }
    const char text[2] = {c, 0};
    return *this += String(text, 1);
}

String& String::appendBytes(const void* data, uint32_t n)
{
    appendRaw(static_cast<const char*>(data), n);
    return *this;
}

void String::toUpper()
{
    for (uint32_t i = 0; i < m_length; ++i)
        m_buffer[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_buffer[i])));
}

void String::toLower()
{
    for (uint32_t i = 0; i < m_length; ++i)
        m_buffer[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_buffer[i])));
}

int32_t String::find(char c, int32_t start) const
{
    return FirstFrom(start, static_cast<int32_t>(m_length), [&](int32_t i) { return m_buffer[i] == c; });
}

// The text forms read the text through the index operation, so an empty text
// reports its index 0 as out of range once for every position tried.
int32_t String::find(const String& text, int32_t start) const
{
    return FirstFrom(start, lastTextStart(text) + 1, [&](int32_t i) { return TextAt(text, m_buffer + i); });
}

int32_t String::findLast(char c, int32_t start) const
{
    return LastFrom(start, static_cast<int32_t>(m_length) - 1, [&](int32_t i) { return m_buffer[i] == c; });
}

int32_t String::findLast(const String& text, int32_t start) const
{
    return LastFrom(start, lastTextStart(text), [&](int32_t i) { return TextAt(text, m_buffer + i); });
}

int32_t String::findNot(char c, int32_t start) const
{
    return FirstFrom(start, static_cast<int32_t>(m_length), [&](int32_t i) { return m_buffer[i] != c; });
}

int32_t String::findNot(const String& text, int32_t start) const
{
    return FirstFrom(start, lastTextStart(text) + 1, [&](int32_t i) { return DiffersAt(text, m_buffer + i); });
}

int32_t String::findLastNot(char c, int32_t start) const
{
    return LastFrom(start, static_cast<int32_t>(m_length) - 1, [&](int32_t i) { return m_buffer[i] != c; });
}

int32_t String::findLastNot(const String& text, int32_t start) const
{
    return LastFrom(start, lastTextStart(text), [&](int32_t i) { return DiffersAt(text, m_buffer + i); });
}

// The last position a text can stand at: its length, at least one
// character, fits behind it.
int32_t String::lastTextStart(const String& text) const
{
    const int32_t m = static_cast<int32_t>(text.m_length);
    return static_cast<int32_t>(m_length) - (m > 0 ? m : 1);
}

bool String::startsWith(const String& text) const
{
    return text.m_length <= m_length && std::memcmp(m_buffer, text.m_buffer, text.m_length) == 0;
}

bool String::endsWith(const String& text) const
{
    return text.m_length <= m_length &&
           std::memcmp(m_buffer + (m_length - text.m_length), text.m_buffer, text.m_length) == 0;
}

void String::replace(char a, char b)
{
    for (uint32_t i = 0; i < m_length; ++i)
        if (m_buffer[i] == a)
            m_buffer[i] = b;
}

void String::replaceAll(const String& what, const String& with)
{
    if (what.m_length == 0)
        return; // an empty pattern occurs nowhere
    String result;
    int32_t p = 0;
    int32_t a = find(what, p);
    while (a >= 0) {
        result += substring(p, a);
        result += with;
        p = a + static_cast<int32_t>(what.m_length);
        a = find(what, p);
    }
    result += substring(p, static_cast<int32_t>(m_length));
    *this = result;
}

String String::substring(int32_t from) const
{
    if (from < 0)
        from = 0;
    if (static_cast<uint32_t>(from) >= m_length)
        return String();
    try {
        return String(m_buffer + from, m_length - static_cast<uint32_t>(from));
    } catch (OutOfMemoryException* e) {
        delete e;
        throw new OutOfMemoryException(kSource, 701);
    }
}

String String::substring(int32_t from, int32_t to) const
{
    if (from < 0 || from > to || to > static_cast<int32_t>(m_length))
        return String();
    try {
        return String(m_buffer + from, static_cast<uint32_t>(to - from));
    } catch (OutOfMemoryException* e) {
        delete e;
        throw new OutOfMemoryException(kSource, 720);
    }
}

String String::slice(const char* pattern) const
{
    if (!pattern)
        return String();
    bool fromEnd = false, toEnd = false, colon = false, early = false, toGiven = false;
    int64_t from = 0, to = m_length;
    for (const char* p = pattern; *p; ++p) {
        const char c = *p;
        if (!colon) {
            if (c == '-') {
                if (fromEnd) {
                    early = true;
                    break;
                }
                fromEnd = true;
            } else if (c >= '0' && c <= '9') {
                from = std::min<int64_t>(from * 10 + (c - '0'), INT32_MAX);
            } else if (c == ':') {
                colon = true;
            } else {
                early = true;
                break;
            }
        } else {
            if (c == '-') {
                if (toEnd) {
                    early = true;
                    break;
                }
                toEnd = true;
            } else if (c >= '0' && c <= '9') {
                if (!toGiven) {
                    to = 0;
                    toGiven = true;
                }
                to = std::min<int64_t>(to * 10 + (c - '0'), INT32_MAX);
            } else {
                early = true;
                break;
            }
        }
    }
    if (early || !colon)
        return String();
    const int64_t len = m_length;
    if (fromEnd)
        from = len - from;
    if (toEnd)
        to = len - to;
    from = std::clamp<int64_t>(from, 0, len);
    to = std::clamp<int64_t>(to, 0, len);
    if (from >= to)
        return String();
    return substring(static_cast<int32_t>(from), static_cast<int32_t>(to));
}

int String::toInt() const { return parseIntC(m_buffer); }
long String::toLong() const { return parseLongC(m_buffer); }
float String::toFloat() const { return static_cast<float>(parseDoubleC(m_buffer)); }
double String::toDouble() const { return parseDoubleC(m_buffer); }

bool String::toBool() const
{
    String upper(*this);
    upper.toUpper();
    if (upper == "TRUE")
        return true;
    if (upper == "FALSE")
        return false;
    return parseLongC(m_buffer) != 0;
}

String operator+(const String& a, const String& b)
{
    String r(a);
    r += b;
    return r;
}

String operator+(const String& a, const char* b)
{
    String r(a);
    r += b;
    return r;
}

String operator+(const char* a, const String& b)
{
    String r(a);
    r += b;
    return r;
}

bool operator==(const String& a, const String& b)
{
    return a.length() == b.length() && std::memcmp(a.c_str(), b.c_str(), a.length()) == 0;
}

bool operator==(const String& a, const char* b)
{
    if (!b)
        return false;
    const size_t n = std::strlen(b);
    return a.length() == n && std::memcmp(a.c_str(), b, n) == 0;
}

bool operator==(const char* a, const String& b) { return b == a; }

std::ostream& operator<<(std::ostream& out, const String& s)
{
    if (s.length() != 0)
        out.write(s.c_str(), s.length());
    return out;
}

// ---------------------------------------------------------------------------
// Name table. Names are filed under their CRC-32; the chain of a CRC is
// searched by text, so two different names with the same checksum still get
// copies of their own. Copies live until the process ends.

namespace {

struct NameTable {
    HashTable<uint32_t, char*> table;
    Semaphore semaphore;
};

NameTable& nameTable()
{
    // Never destroyed: interned pointers stay valid in every static destructor.
    static NameTable* table = new NameTable();
    return *table;
}

// Created when the engine is loaded, as the other load-time objects are.
[[maybe_unused]] const bool g_nameTableCreated = (nameTable(), true);

} // namespace

const char* internName(const char* name)
{
    if (!name)
        return nullptr;
    NameTable& nt = nameTable();
    const uint32_t key = crc32Text(name);
    SemaphoreLock lock(&nt.semaphore);
    lock.acquire(kSemaphoreInfinite, "");
    for (auto* e = nt.table.find(key); e; e = nt.table.findNext(e, key))
        if (std::strcmp(e->value, name) == 0)
            return e->value;
    char* copy = strdup(name);
    if (!copy)
        throw new OutOfMemoryException("DataStructures/HashTable", 0);
    nt.table.insert(key, copy);
    return copy;
}

} // namespace dadozur
