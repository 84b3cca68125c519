#pragma once

#include "DataStructures/String.h"

#include <cstdint>
#include <ostream>

// The name of a resource the engine reads or writes: a plain path or a
// locator with protocol, host, port, directory and file name. Backslashes
// become '/'. Only file names are used; web locators are never fetched.
namespace dadozur {

class Url : public HashInterface {
public:
    static constexpr int32_t kOther = 0;
    static constexpr int32_t kFile = 1;
    static constexpr int32_t kHttp = 2;

    Url();
    Url(const char* text);
    Url(const String& text);
    Url(const Url& other) = default;
    Url& operator=(const Url& other) = default;
    virtual ~Url() = default;

    uint32_t hash() const override;

    bool isValid() const { return m_valid; }
    const String& getProtocol() const { return m_protocol; }
    const String& getHost() const { return m_host; }
    const String& getDirectory() const { return m_directory; }
    const String& getFileName() const { return m_fileName; }
    int32_t getPort() const { return m_port; }
    int32_t getKind() const { return m_kind; }
    bool isFile() const { return m_kind == kFile; }
    bool isHttp() const { return m_kind == kHttp; }
    bool hasNoKind() const { return m_kind == kOther; }

    void setDirectory(const String& text);
    void setDirectory(const char* text) { setDirectory(String(text)); }
    void setPath(const String& text);
    void setPath(const char* text) { setPath(String(text)); }

    String getExtension() const;
    String getBaseName() const;
    // Directory followed by file name.
    String getPath() const { return m_directory + m_fileName; }
    String toString() const;

    static bool exists(const String& path);

private:
    void parse(String text);

    bool m_valid = false;
    String m_protocol;
    int32_t m_kind = kOther;
    String m_host;
    String m_directory;
    String m_fileName;
    int32_t m_port = 0;
};

std::ostream& operator<<(std::ostream& out, const Url& url);

} // namespace dadozur
