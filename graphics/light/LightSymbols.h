#pragma once

#include <cstdint>

class VisitorGraf;
namespace Ao {
class OTyp;
}

// The symbols of the light sources in the drawing: an area light is its
// rectangle with the two diagonals, a spot a cone from the light to its
// opening circle, a point light a wire sphere about it. Lights that shine
// are drawn in the colour of parameter 5687, switched-off ones in that of
// 5688, always in line type 1. Mode 0 draws (the draw-kind mask, the layer
// and the colour decide), 1 snaps (the layer decides), 2 snaps for points
// only (an area light without its diagonals, a spot or point light as its
// position alone).
void DrawLightSymbol(VisitorGraf& visitor, Ao::OTyp& light, int32_t mode);

// Installs the symbol as the light kinds' drawing (model/ModelVisitors).
void InstallLightSymbols();
