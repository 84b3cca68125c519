#pragma once

// What the OpenGL driver offers, as the engine's start-up report lists it.

#include <cstdint>
#include <ostream>
#include <string>

namespace dadozur {

class Runtime;

struct GraphicsCapabilities {
    std::string versionString;
    bool version12 = false;
    bool version13 = false;
    bool version14 = false;
    bool multitexture = false;
    bool vertexBufferObjects = false;
    int32_t maxTextureCoords = 0;
    int32_t maxTextureUnits = 0;
    int32_t maxIndexElements = 0;
    int32_t maxVertexElements = 0;
    bool occlusionQuery = false;
};

// Asks the current context (GLEW loaded).
GraphicsCapabilities queryGraphicsCapabilities();

// Writes the report and adjusts the runtime's buffer-object switches to what
// the driver offers.
void writeCapabilityReport(std::ostream& out, const GraphicsCapabilities& caps, Runtime& runtime);

// The two texts kept for the report (name and version, credits).
const std::string& reportedNameAndVersion();
const std::string& reportedCredits();

// Installs writeCrashDump for the fatal signals; the folder of the crash
// files is taken from the temporary folder at this moment.
void installCrashHandler();

} // namespace dadozur
