#include "DataStructures/Url.h"

#include "DataStructures/CFormat.h"
#include "File/Path.h"
#include "OrbelOld/Basics/Crc32.h"

namespace dadozur {

Url::Url() = default;
Url::Url(const char* text) { parse(String(text)); }
Url::Url(const String& text) { parse(text); }

uint32_t Url::hash() const { return crc32Text(toString().c_str()); }

void Url::parse(String text)
{
    m_kind = kOther;
    m_port = 0;
    if (text.length() == 0) {
        m_valid = false;
        return;
    }
    m_valid = true;
    text.replace('\\', '/');

    const int32_t a = text.find("://");
    if (a < 0) {
        m_protocol = "FILE";
        m_kind = kFile;
    } else {
        m_protocol = text.substring(0, a);
        m_protocol.toUpper();
        text = text.substring(a + 3);
        if (m_protocol == "FILE") {
            m_kind = kFile;
        } else if (m_protocol == "HTTP") {
            m_kind = kHttp;
            m_port = 80;
        }
    }

    if (m_kind == kFile) {
        m_host = "";
        m_port = 0;
    } else {
        const int32_t b = text.find(':');
        if (b >= 0) {
            m_host = text.substring(0, b);
            text = text.substring(b + 1);
            const int32_t c = text.find('/');
            if (c >= 0) {
                m_port = parseIntC(text.substring(0, c).c_str());
                text = text.substring(c + 1);
            } else {
                m_port = parseIntC(text.c_str());
                text = "";
            }
        } else {
            const int32_t c = text.find('/');
            if (c >= 0) {
                m_host = text.substring(0, c);
                text = text.substring(c);
            } else {
                m_host = text;
                m_fileName = "";
                return;
            }
        }
    }

    const int32_t slash = text.findLast('/');
    if (slash >= 0) {
        m_directory = text.substring(0, slash + 1);
        m_fileName = text.substring(slash + 1);
    } else {
        m_directory = "";
        m_fileName = text;
    }
}

void Url::setDirectory(const String& text)
{
    m_directory = text;
    m_directory.replace('\\', '/');
}

void Url::setPath(const String& text)
{
    String path(text);
    path.replace('\\', '/');
    const int32_t slash = path.findLast('/');
    if (slash >= 0) {
        m_directory = path.substring(0, slash + 1);
        m_fileName = path.substring(slash + 1);
    } else {
        m_fileName = path;
    }
}

String Url::getExtension() const
{
    const int32_t dot = m_fileName.findLast('.');
    return dot >= 0 ? m_fileName.substring(dot) : String();
}

String Url::getBaseName() const
{
    const int32_t dot = m_fileName.findLast('.');
    return dot >= 0 ? m_fileName.substring(0, dot) : m_fileName;
}

String Url::toString() const
{
    if (!m_valid)
        return String();
    String text = m_protocol + "://" + m_host;
    if (m_port != 0) {
        text += ':';
        text += m_port;
    }
    if (m_kind == kHttp)
        text += '/';
    text += m_directory;
    text += m_fileName;
    return text;
}

bool Url::exists(const String& path) { return pathExists(path); }

std::ostream& operator<<(std::ostream& out, const Url& url)
{
    if (!url.isValid())
        return out << "Invalid URL";
    out << url.getProtocol() << "://" << url.getHost();
    if (url.getPort() != 0)
        out << ":" << url.getPort();
    return out << url.getDirectory() << url.getFileName();
}

} // namespace dadozur
