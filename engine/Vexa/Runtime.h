#pragma once

// The engine's one process-wide object: the switches every drawing path
// consults, the version texts, the default textures, the lock under which
// rendering contexts are made one at a time, and the current world. Made by
// the exported initialisation (ensureRuntime), deleted by the exported
// release (destroyRuntime).

#include "Vexa/Object.h"

#include <cstdint>
#include <string>

namespace dadozur {

class CoreTexture;
class Semaphore;
class World;

struct RuntimeSettings {
    bool cullBackFaces = true;
    bool useDisplayLists = false;
    bool useVertexBufferObjects = false;
    double nearPlane = 0.1;
    double farPlane = 20000.0;
    bool useOrderingTree = true;
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool useLighting = true;
    float lightAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float lightDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    bool useBaseTextures = true;
    bool useLightmaps = true;
    bool drawLines = true;
    bool normalizeNormals = false;
    bool drawOverlays = true;
    bool drawPoints = true;
    bool forcePointAttenuation = false;
    bool drawReflections = true;
    bool drawShapes = true;
    bool useTextures = true;
    bool drawTriangles = true;
    bool useVertexColors = true;
    bool wireframe = false;
};

class Runtime : public virtual VexaObject {
public:
    VEXA_CLASS_NAME(Runtime)

    Runtime();
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    RuntimeSettings settings;

    std::string version;        // "1.8.2.0"
    std::string rightsNotice;
    std::string nameAndVersion; // "Dadozur " + version
    std::string credits;

    // The NoTexture singleton, uncounted.
    CoreTexture* defaultTexture = nullptr;
    // Rendering contexts are created one at a time under this lock (5000 ms).
    Semaphore* renderingContextLock = nullptr;
    bool capabilitiesReported = false;
    World* currentWorld = nullptr;
    CoreTexture* whiteTexture = nullptr;
    CoreTexture* grayTexture = nullptr;
};

// The one runtime, or null.
extern Runtime* runtimeInstance;

// Creates the runtime on its first call, afterwards nothing.
void ensureRuntime();
// Makes the runtime, stores it in runtimeInstance and marks it uncounted.
Runtime* createRuntime();
// Deletes the runtime (if any) and clears runtimeInstance.
void destroyRuntime();

// Plain 2 x 2 textures made on first request (runtime created when missing).
CoreTexture* getWhiteTexture();
CoreTexture* getGrayTexture();

// Called by every view when its viewport is set up: the first call in the
// process loads the OpenGL extensions (GLEW) on the current context and
// prints the capability report; later calls do nothing. Needs a current
// context. Returns whether the extensions are loaded.
bool initialiseGraphicsOnce();
// Before the first OpenGL context of the process (the driver reads its
// settings when it starts): when the user has chosen no number of raster
// threads for Mesa's software renderer (LP_NUM_THREADS) and the process may
// use at least kProcessorsToKeepOneForDrawing processors, the renderer is
// given one raster thread fewer than those processors, so that the thread
// that hands it the triangles keeps a processor of its own. Other drivers
// do not read the setting. Returns the number chosen, or 0 when the
// setting was left as it stands.
int32_t prepareSoftwareRenderer();
// The raster threads prepareSoftwareRenderer chooses for a process that may
// use the given number of processors (0: the renderer's own choice).
int32_t softwareRasterThreads(int32_t processors);
constexpr int32_t kProcessorsToKeepOneForDrawing = 8;
// Installs the crash handler and prints the build and OpenGL report to the
// standard output stream; switches buffer objects off when the driver has none.
void reportCapabilities();

// The crash handler: writes a backtrace of the failing thread to a new
// crash file ("vexa-<process>.dmp", mode 0600) in the user's private
// temporary folder and a message to the standard error stream. Returns 1
// after a saved dump (the process then ends), else 0 (the next handler runs).
int32_t writeCrashDump(int signalNumber);
// The folder writeCrashDump writes into: "Tirk3d-<user id>" in $TMPDIR (or
// /tmp), the program's private temporary folder; a crash file is written
// only while it is the user's own folder that no one else may enter.
std::string crashDumpFolder();
// The crash file writeCrashDump wrote last (empty when it wrote none).
std::string lastCrashDump();

} // namespace dadozur
