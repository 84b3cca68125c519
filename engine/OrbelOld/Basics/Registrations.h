#pragma once

#include <cstdint>
#include <ostream>

// Named error categories and trace switches of the oldest engine layer.
namespace dadozur {

class ErrorRegistration {
public:
    explicit ErrorRegistration(const char* name);

    const char* getName() const { return m_name; }
    int32_t setReportMode(int32_t mode);
    int32_t setEnabled(int32_t enabled);
    int32_t setExitKind(int32_t kind);
    int32_t setExitCode(int32_t code);
    int32_t getReportMode() const { return m_reportMode; }
    int32_t isEnabled() const { return m_enabled; }
    int32_t getExitKind() const { return m_exitKind; }
    int32_t getExitCode() const { return m_exitCode; }

    // Its own stream, or the default error stream when it has none.
    std::ostream& stream() const;
    void setStream(std::ostream* stream) { m_stream = stream; }

    // Ends the process with the exit code; exit kind 1 skips the clean-up.
    [[noreturn]] void raise() const;
    void raiseUnlessReporting() const;

private:
    const char* m_name;
    std::ostream* m_stream = nullptr;
    int32_t m_reportMode = 0;
    int32_t m_enabled = 1;
    int32_t m_exitKind = 0;
    int32_t m_exitCode = -1;
};

std::ostream& operator<<(std::ostream& out, const ErrorRegistration& reg);

std::ostream* getDefaultErrorStream();
std::ostream* setDefaultErrorStream(std::ostream* stream);
ErrorRegistration* getCurrentErrorRegistration();
void setCurrentErrorRegistration(ErrorRegistration* reg);

class Tracer {
public:
    // A group: name and level, no parent.
    Tracer(const char* name, int32_t level);
    // A member of a group, level 1.
    Tracer(const char* name, Tracer* parent);

    const char* getName() const { return m_name; }
    int32_t getLevel() const { return m_level; }
    void setLevel(int32_t level) { m_level = level; }
    Tracer* getParent() const { return m_parent; }
    bool isEnabled() const;

    // Own stream, else the nearest ancestor's, else the default trace stream.
    std::ostream& stream() const;
    void setStream(std::ostream* stream) { m_stream = stream; }
    void clearStream() { m_stream = nullptr; }

private:
    int32_t m_level;
    const char* m_name;
    std::ostream* m_stream = nullptr;
    Tracer* m_parent;
};

std::ostream* getDefaultTraceStream();
std::ostream* setDefaultTraceStream(std::ostream* stream); // returns the old one

// The registrations made when the engine is loaded, found by name (null when unknown).
ErrorRegistration* findErrorRegistration(const char* name);
Tracer* findTracer(const char* name);
ErrorRegistration& crc32Errors();

} // namespace dadozur
