#include "OrbelOld/Basics/Registrations.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace dadozur {

namespace {

std::ostream* g_defaultErrorStream = &std::cerr;
std::ostream* g_defaultTraceStream = &std::cerr;
ErrorRegistration* g_currentRegistration = nullptr;

template <class T> int32_t exchange(T& field, T value)
{
    T old = field;
    field = value;
    return old;
}

} // namespace

ErrorRegistration::ErrorRegistration(const char* name) : m_name(name) {}

int32_t ErrorRegistration::setReportMode(int32_t mode) { return exchange(m_reportMode, mode); }
int32_t ErrorRegistration::setEnabled(int32_t enabled) { return exchange(m_enabled, enabled); }
int32_t ErrorRegistration::setExitKind(int32_t kind) { return exchange(m_exitKind, kind); }
int32_t ErrorRegistration::setExitCode(int32_t code) { return exchange(m_exitCode, code); }

std::ostream& ErrorRegistration::stream() const
{
    return m_stream ? *m_stream : *g_defaultErrorStream;
}

void ErrorRegistration::raise() const
{
    stream().flush();
    if (m_exitKind == 1)
        _exit(m_exitCode);
    std::exit(m_exitCode);
}

void ErrorRegistration::raiseUnlessReporting() const
{
    if (m_reportMode == 0)
        raise();
}

std::ostream& operator<<(std::ostream& out, const ErrorRegistration& reg)
{
    return out << (reg.getName() ? reg.getName() : "");
}

std::ostream* getDefaultErrorStream() { return g_defaultErrorStream; }
std::ostream* setDefaultErrorStream(std::ostream* stream)
{
    std::ostream* old = g_defaultErrorStream;
    g_defaultErrorStream = stream;
    return old;
}
ErrorRegistration* getCurrentErrorRegistration() { return g_currentRegistration; }
void setCurrentErrorRegistration(ErrorRegistration* reg) { g_currentRegistration = reg; }

Tracer::Tracer(const char* name, int32_t level) : m_level(level), m_name(name), m_parent(nullptr) {}
Tracer::Tracer(const char* name, Tracer* parent) : m_level(1), m_name(name), m_parent(parent) {}

bool Tracer::isEnabled() const
{
    return m_level == 1 && (!m_parent || m_parent->isEnabled());
}

std::ostream& Tracer::stream() const
{
    for (const Tracer* t = this; t; t = t->m_parent)
        if (t->m_stream)
            return *t->m_stream;
    return *g_defaultTraceStream;
}

std::ostream* getDefaultTraceStream() { return g_defaultTraceStream; }
std::ostream* setDefaultTraceStream(std::ostream* stream)
{
    std::ostream* old = g_defaultTraceStream;
    g_defaultTraceStream = stream;
    return old;
}

namespace {

ErrorRegistration g_errors[] = {
    ErrorRegistration("Double2_errors"), ErrorRegistration("Double3_errors"), ErrorRegistration("Double4_errors"),
    ErrorRegistration("Float2_errors"),  ErrorRegistration("Float3_errors"),  ErrorRegistration("Float4_errors"),
    ErrorRegistration("Long2_errors"),   ErrorRegistration("Long3_errors"),   ErrorRegistration("Long4_errors"),
    ErrorRegistration("Short2_errors"),  ErrorRegistration("Short3_errors"),  ErrorRegistration("Short4_errors"),
    ErrorRegistration("Range_errors"),   ErrorRegistration("Crc32_errors"),   ErrorRegistration("Option_errors"),
    ErrorRegistration("Test_errors"),    ErrorRegistration("Memory_errors"),
};

Tracer g_world("World", 0);
Tracer g_mathGroup("ORBEL_Math_tracers", 0);
Tracer g_basicsGroup("ORBEL_Basics_tracers", 0);

Tracer g_members[] = {
    Tracer("Constants_tracer", &g_mathGroup),     Tracer("Double2_constructors", &g_mathGroup),
    Tracer("Double3_constructors", &g_mathGroup), Tracer("Double4_constructors", &g_mathGroup),
    Tracer("Float2_constructors", &g_mathGroup),  Tracer("Float3_constructors", &g_mathGroup),
    Tracer("Float4_constructors", &g_mathGroup),  Tracer("Long2_constructors", &g_mathGroup),
    Tracer("Long3_constructors", &g_mathGroup),   Tracer("Long4_constructors", &g_mathGroup),
    Tracer("Short2_constructors", &g_mathGroup),  Tracer("Short3_constructors", &g_mathGroup),
    Tracer("Short4_constructors", &g_mathGroup),  Tracer("Functions_tracer", &g_mathGroup),
    Tracer("Option_tracer", &g_basicsGroup),      Tracer("Crc32_constructors", &g_basicsGroup),
};

} // namespace

ErrorRegistration* findErrorRegistration(const char* name)
{
    if (!name)
        return nullptr;
    for (ErrorRegistration& r : g_errors)
        if (std::strcmp(r.getName(), name) == 0)
            return &r;
    return nullptr;
}

Tracer* findTracer(const char* name)
{
    if (!name)
        return nullptr;
    for (Tracer* group : {&g_world, &g_mathGroup, &g_basicsGroup})
        if (std::strcmp(group->getName(), name) == 0)
            return group;
    for (Tracer& t : g_members)
        if (std::strcmp(t.getName(), name) == 0)
            return &t;
    return nullptr;
}

ErrorRegistration& crc32Errors() { return *findErrorRegistration("Crc32_errors"); }

} // namespace dadozur
