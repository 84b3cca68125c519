#include "Vexa/GraphicsCapabilities.h"

#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include <sched.h>

namespace dadozur {

namespace {

std::string g_reportedNameAndVersion;
std::string g_reportedCredits;
bool g_graphicsInitialised = false;

const std::string dashes(78, '-');

void flagLine(std::ostream& out, bool on, const char* text)
{
    out << (on ? "[X] " : "[ ] ") << text << "\n";
}

int32_t glInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

const std::string& reportedNameAndVersion()
{
    return g_reportedNameAndVersion;
}

const std::string& reportedCredits()
{
    return g_reportedCredits;
}

GraphicsCapabilities queryGraphicsCapabilities()
{
    GraphicsCapabilities caps;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    caps.versionString = version ? version : "";
    caps.version12 = GLEW_VERSION_1_2;
    caps.version13 = GLEW_VERSION_1_3;
    caps.version14 = GLEW_VERSION_1_4;
    caps.multitexture = GLEW_ARB_multitexture;
    caps.vertexBufferObjects = GLEW_ARB_vertex_buffer_object;
    if (caps.multitexture) {
        caps.maxTextureCoords = glInteger(GL_MAX_TEXTURE_COORDS_ARB);
        caps.maxTextureUnits = glInteger(GL_MAX_TEXTURE_UNITS_ARB);
    }
    caps.maxIndexElements = glInteger(GL_MAX_ELEMENTS_INDICES);
    caps.maxVertexElements = glInteger(GL_MAX_ELEMENTS_VERTICES);
    caps.occlusionQuery = GLEW_NV_occlusion_query;
    return caps;
}

void writeCapabilityReport(std::ostream& out, const GraphicsCapabilities& caps, Runtime& runtime)
{
    out << dashes << "\n" << runtime.nameAndVersion << "\n" << runtime.credits << "\n" << dashes << "\n";
    out << "compiled with GCC " << __VERSION__ << "\n" << "compiled for TIRK" << "\n" << dashes << "\n";
    out << "OpenGL Version String = " << caps.versionString << "\n";
    out << "[" << (caps.version12 ? "X" : " ") << "] OpenGL Version 1.2" << "\n";
    out << "[" << (caps.version13 ? "X" : " ") << "] OpenGL Version 1.3" << "\n";
    out << "[" << (caps.version14 ? "X" : " ") << "] OpenGL Version 1.4" << "\n";
    flagLine(out, caps.multitexture, "arb_multitexture");
    flagLine(out, caps.vertexBufferObjects, "arb_vertex_buffer_object");
    if (caps.multitexture) {
        out << "[X] max texture coords         " << caps.maxTextureCoords << "\n";
        out << "[X] max texture units          " << caps.maxTextureUnits << "\n";
    } else {
        out << "[ ] max texture coords" << "\n";
        out << "[ ] max texture units" << "\n";
    }
    out << "[X] max index elements         " << caps.maxIndexElements << "\n";
    out << "[X] max vertex elements        " << caps.maxVertexElements << "\n";
    flagLine(out, caps.occlusionQuery, "nv_occlusion_query");
    out << dashes << "\n";
    out << "[X] memory bgra support" << "\n";
    out << "[X] png support" << "\n";
    if (caps.vertexBufferObjects) {
        out << "[X] vertex buffer objects" << "\n";
    } else {
        out << "[ ] vertex buffer objects -> using display lists" << "\n";
        runtime.settings.useDisplayLists = runtime.settings.useVertexBufferObjects;
        runtime.settings.useVertexBufferObjects = false;
    }
    out << "[X] xml support" << "\n";
    out << dashes << std::endl;
}

void reportCapabilities()
{
    ensureRuntime();
    Runtime& runtime = *runtimeInstance;
    runtime.capabilitiesReported = true;
    g_reportedNameAndVersion = runtime.nameAndVersion;
    g_reportedCredits = runtime.credits;
    installCrashHandler();
    writeCapabilityReport(std::cout, queryGraphicsCapabilities(), runtime);
}

int32_t softwareRasterThreads(int32_t processors)
{
    // The frame waits for the thread that transforms and bins the
    // triangles. With one raster thread a processor it shares a processor
    // with one of them; one fewer drew the real-time frame faster on eight
    // processors (about a tenth) and a little faster on fourteen when the
    // machine was otherwise quiet, and about as fast with every processor
    // busy with other work as well. On four the gain was not steady; on two
    // and three the renderer's own choice drew faster.
    return processors >= kProcessorsToKeepOneForDrawing ? processors - 1 : 0;
}

int32_t prepareSoftwareRenderer()
{
    if (std::getenv("LP_NUM_THREADS") != nullptr)
        return 0;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 0;
    const int32_t threads = softwareRasterThreads(CPU_COUNT(&allowed));
    if (threads > 0)
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    return threads;
}

bool initialiseGraphicsOnce()
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (g_graphicsInitialised)
        return true;
    // Debian's GLEW is built for GLX: on an EGL context glewInit answers
    // GLEW_ERROR_NO_GLX_DISPLAY after every entry point and extension flag
    // is loaded. A context that gives a version string is good enough.
    const GLenum result = glewInit();
    if (result != GLEW_OK && glGetString(GL_VERSION) == nullptr)
        return false;
    g_graphicsInitialised = true;
    reportCapabilities();
    return true;
}

} // namespace dadozur
