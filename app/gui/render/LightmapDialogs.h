#pragma once

#include <cstdint>

// The light-map side of the program's windows: the wait strip of the
// computation, save and load, the intensity dialog "Intensitäten
// Beleuchtungsdaten" (1728) with one slider per light group, and the host
// through which the light-map commands reach the real-time view's bridge.
void InstallLightmapHost();

// Runs the intensity dialog on the parameters 5243 onward; 1 OK, 2 cancel.
int32_t RunLightmapIntensityDialog();
