#include "Status/Exception.h"

#include <cstdio>

namespace dadozur {

Exception::Exception(const String& sourceFile, int32_t line) : m_sourceFile(sourceFile), m_line(line) {}

Exception::~Exception() = default;

String Exception::getName() const { return "Exception"; }
String Exception::getDetails() const { return String(); }

String Exception::describe() const
{
    String text("[");
    text += getName();
    text += " in ";
    text += m_sourceFile;
    text += ", line ";
    text += m_line;
    text += "] ";
    text += getDetails();
    return text;
}

void Exception::logToFile() const
{
    std::FILE* f = std::fopen("exceptions.txt", "ab");
    if (!f)
        return;
    const String text = describe();
    std::fwrite(text.c_str(), 1, text.length(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

std::ostream& operator<<(std::ostream& out, const Exception& e) { return out << e.describe(); }

String InvalidPointerException::getDetails() const { return String("pointer: ") + String(m_pointer); }
String IndexOutOfRangeException::getDetails() const { return String("index: ") + String(m_index); }
String UnknownParameterException::getDetails() const
{
    return String("parameter name: ") + (m_key ? m_key : "");
}

} // namespace dadozur
