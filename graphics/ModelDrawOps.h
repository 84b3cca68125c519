#pragma once

#include <cstdint>

// Installs the display visitors as what the model objects' Draw reaches:
// the drawing visitor's pass bits, layer, attributes, primitives, list
// walks, view tests and body faces. Idempotent.
void InstallModelDrawOps();


// Whether the operations a line's drawing goes through (pass bits, colour
// and line type, the line by its points) are those InstallModelDrawOps set.
bool ScreenLineOpsInstalled();
