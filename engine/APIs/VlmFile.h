#pragma once

// The light-map scene file: a package of "scene.xml", the payload files its
// elements write beside it and, last, the host's own block "zzz.tirk".
// Results 0x3100 success, 0x3103 failure.

#include "Vexa/VexaExport.h"

#include <cstdint>

// Writes the light-map scene (per-context state, textures, light-map
// manager, world) into a package at path; a failed save leaves an existing
// file as it was.
VEXA_EXPORT int vlmSaveToFile(const char* path);
// Replaces the light-map scene by the package's. The scene is cleared first,
// also when reading fails later. With checkMemory, textures that may be
// subsampled shrink until the scene fits the available memory (0x3103 when
// it cannot fit at all).
VEXA_EXPORT int vlmLoadFromFile(const char* path, bool checkMemory);
VEXA_EXPORT int vlmLoadFromFile(const char* path);
// Replaces the host's block (the last entry) of an existing package.
VEXA_EXPORT int vlmSaveInfo(const char* path, unsigned char* data, int length);
// Copies at most length bytes of the host's block into buffer.
VEXA_EXPORT int vlmLoadInfo(const char* path, unsigned char* buffer, int length);

namespace dadozur {

// What a package needs: its fixed part and the textures that may be subsampled.
struct SceneMemory {
    uint64_t nonSubsampleTextures = 0; // N
    uint64_t rttmFallbackTextures = 0; // F
    uint64_t subsampleTextures = 0;    // T
    uint64_t subsampleTexturesHalf = 0; // H
    uint64_t payloadBytes = 0;          // S: scene.xml and the cluster files
};
// Reflections forced on, and every mirror's objects part of the scene, for
// the scope's lifetime (saving, light mapping); the switch and the mirrors
// follow the saved state again at its end.
class ReflectivityOn {
public:
    ReflectivityOn();
    ~ReflectivityOn();
    ReflectivityOn(const ReflectivityOn&) = delete;
    ReflectivityOn& operator=(const ReflectivityOn&) = delete;

private:
    bool m_saved = true;
};

// The factor by which subsampled textures shrink on loading so that the scene
// fits into the available memory: 1, 2, 4 ... 32, or 0 when it cannot fit.
VEXA_EXPORT int32_t sceneSubsampleFactor(const SceneMemory& need, bool halfFloatTextures, int64_t available);

} // namespace dadozur
