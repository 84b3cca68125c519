#pragma once

#include <cstdint>
#include <string>

class GraphikOutput;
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

// The reference point and the frame of a symbol as the view kind shows
// them, in place (nine values: reference, minimum, maximum): 2 front with y
// and z exchanged, 3 right as (y, z, x), 4 the extents of the oblique
// parallel projection of the frame; other kinds unchanged.
void PreviewViewPoints(int32_t& viewKind, double points[9]);

// The vector preview of a symbol of the library file in the folder on the
// output (view kinds 1 to 4; 0 draws nothing): the frame with a margin of
// one twentieth of its larger extent, centred and filled with colour 0,
// then the symbol drawn by the library. Path slot 5, the current output and
// the layer table are as before afterwards; a symbol that cannot be read
// leaves the fill only.
void DrawSymbolPreviewPicture(GraphikOutput& output, const std::string& folder, const std::u16string& library,
                              const std::u16string& symbol, int32_t viewKind);
