#pragma once

#include <cstdint>

// Installs the display visitors as what the model objects' Draw reaches:
// the drawing visitor's pass bits, layer, attributes, primitives, list
// walks, view tests and body faces. Idempotent.
void InstallModelDrawOps();

class VisitorGraf;
// The identification number's label point of a body: for the snap walk the
// point itself, so it can be snapped; nothing for a label point below 1.
void DrawElementLabel(VisitorGraf& v, int32_t labelPoint, int32_t number);
