#pragma once

#include <cstdint>

struct Box;
struct Punkt3D;

// The library's services above the drawing files (io/library/Bibliothek.h):
// the used layers of the elements a symbol stores, and the vector preview
// of a loaded definition. Installed by the screen's start; the symbol
// pictures come with the real-time view (graphics/realtime/SymbolPicture).
void InstallLibraryDrawing();

// The preview of a definition: view kind 1 plan, 2 front, 3 side, 4 the box
// of the front view in the oblique projection; the frame drawn, then the
// definition in one primitive, then a circle marker at the reference point;
// other kinds draw the definition and the marker without a frame or view
// matrix. Draws on the current output (g_curOutput).
void DrawSymbolPreview(int32_t definition, int32_t viewKind, const Box& box, const Punkt3D& reference,
                       const Punkt3D& minimum, const Punkt3D& maximum);
