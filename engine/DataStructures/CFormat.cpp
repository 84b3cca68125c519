#include "DataStructures/CFormat.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace dadozur {

namespace {

locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Switches the calling thread to the C locale for the lifetime of the guard.
class CLocaleScope {
public:
    CLocaleScope() : m_old(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_old); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old;
};

} // namespace

int vformatC(char* buffer, size_t size, const char* format, va_list args)
{
    CLocaleScope scope;
    return std::vsnprintf(buffer, size, format, args);
}

int formatC(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = vformatC(buffer, size, format, args);
    va_end(args);
    return n;
}

std::string formatCString(const char* format, ...)
{
    char small[256];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = vformatC(small, sizeof small, format, args);
    va_end(args);
    std::string result;
    if (n < 0) {
        va_end(copy);
        return result;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        result.assign(small, static_cast<size_t>(n));
    } else {
        result.resize(static_cast<size_t>(n) + 1);
        vformatC(result.data(), result.size(), format, copy);
        result.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return result;
}

double parseDoubleC(const char* text)
{
    if (!text)
        return 0.0;
    return strtod_l(text, nullptr, cLocale());
}

long parseLongC(const char* text)
{
    if (!text)
        return 0;
    const int saved = errno;
    const long v = strtol_l(text, nullptr, 10, cLocale());
    errno = saved;
    return v;
}

int parseIntC(const char* text)
{
    const long v = parseLongC(text);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

unsigned long parseULongC(const char* text)
{
    if (!text)
        return 0;
    const int saved = errno;
    const unsigned long v = strtoul_l(text, nullptr, 10, cLocale());
    errno = saved;
    return v;
}

unsigned long long parseUInt64C(const char* text)
{
    if (!text)
        return 0;
    const int saved = errno;
    const unsigned long long v = strtoull_l(text, nullptr, 10, cLocale());
    errno = saved;
    return v;
}

} // namespace dadozur
