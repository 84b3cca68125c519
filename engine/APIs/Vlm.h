#pragma once

// The host's access to light mapping: lights and light groups under integer
// ids, their properties and the light mapper's parameters set by numeric
// keys. Results 0x3100 success, 0x3103 failure.

#include "Vexa/VexaExport.h"

#include <cstdint>

VEXA_EXPORT int vlmCreateLight(int type);
VEXA_EXPORT void vlmDeleteLight(int id);
VEXA_EXPORT void vlmDeleteLights();
VEXA_EXPORT int vlmCreateLightGroup();
VEXA_EXPORT bool vlmDeleteLightGroup(int id);
VEXA_EXPORT bool vlmAddLightToGroup(int groupId, int lightId);
VEXA_EXPORT bool vlmRemoveLightFromGroup(int groupId, int lightId);
VEXA_EXPORT void vlmEnable(int key, int groupId);
VEXA_EXPORT void vlmDisable(int key, int groupId);

// Light-mapper keys.
VEXA_EXPORT void vlmSet(int key, int value);
VEXA_EXPORT void vlmSet(int key, double value);
VEXA_EXPORT void vlmSet(int key, bool value);
VEXA_EXPORT void vlmSet(int key, double x, double y, double z);
// Light and light-group keys (id: light or group).
VEXA_EXPORT void vlmSet(int key, int id, int value);
VEXA_EXPORT void vlmSet(int key, int id, bool value);
VEXA_EXPORT void vlmSet(int key, int id, double value);
VEXA_EXPORT void vlmSet(int key, int id, double x, double y, double z);

// A sky light's picture: BGRA pixels, 4 bytes each (key 0x2114, layouts 0x4000, 0x4100).
VEXA_EXPORT bool vlmSetImage(int key, int lightId, void* pixels, int width, int height, int layout1, int layout2);
// The active world's sky box from a sky light scaled by (r, g, b); size 0 removes it.
VEXA_EXPORT bool vlmCreateSkyBox(int lightId, int size, double r, double g, double b);
// The same, a constant sky scaled by its own power (clipped to 1).
VEXA_EXPORT bool vlmCreateSkyBox(int lightId, int size);

// The host's progress callback: (phase, pointer to the progress double);
// answering 0x3105 stops the computation. Null removes it.
VEXA_EXPORT void vlmRegisterCallback(int (*callback)(int phase, void* data));
// Photon map and light maps of every light group over the active world:
// 0x3100 (also when the host cancelled) or 0x3103 (not enough memory, engine error).
VEXA_EXPORT int vlmCreatePhotonMap();
VEXA_EXPORT int vlmCreateLightmaps();
VEXA_EXPORT int vlmCreateLightmaps(int key);
VEXA_EXPORT void vlmDeletePhotonMap();
VEXA_EXPORT void vlmDeleteLightmaps();
VEXA_EXPORT void vlmDeleteLightmaps(int key);
// Inside the host callback: kind 0 (phase, overall progress) or kind 1 (the
// 32-byte record of phase, three levels, job and task counters); 0x3103 outside.
// Kinds 16-18 (CPU clock) and 20-22 (wall clock) give a level's times: start,
// elapsed, total, remaining and end in seconds (-1 while the level has no progress).
VEXA_EXPORT int vlmGetProgressInfo(int kind, void* out);

namespace dadozur {
struct ProgressTimes {
    int64_t start, elapsed, total, remaining, end;
};
// The times of a level from its start, elapsed seconds and progress fraction.
VEXA_EXPORT ProgressTimes vlmFillTimes(int64_t start, int64_t elapsed, float fraction);
} // namespace dadozur

// The overloads without effect.
VEXA_EXPORT void vlmSet(int key, bool a, bool b);
VEXA_EXPORT void vlmSet(int key, bool a, bool b, bool c);
VEXA_EXPORT void vlmSet(int key, double a, double b);
VEXA_EXPORT void vlmSet(int key, int a, int b, int c);
VEXA_EXPORT void vlmSet(int key, int a, int b, int c, int d);
VEXA_EXPORT void vlmSet(int key, int id, bool a, bool b);
VEXA_EXPORT void vlmSet(int key, int id, bool a, bool b, bool c);
VEXA_EXPORT void vlmSet(int key, int id, double a, double b);
VEXA_EXPORT void vlmSet(int key, int id, int* values);
VEXA_EXPORT void vlmSet(int key, int id, double* values);
VEXA_EXPORT void vlmSet(int key, int id, bool* values);
VEXA_EXPORT void vlmSet(int key, int id, int a, int* values);
VEXA_EXPORT void vlmSet(int key, int id, int a, double* values);
VEXA_EXPORT void vlmSet(int key, int id, int a, bool* values);
// The memory figures of the last computation: ten 32-bit words.
VEXA_EXPORT void vlmGetMemoryNeeds(void* out);

// Clears lights, groups and the light mapper's scene.
VEXA_EXPORT void vlmClear();
