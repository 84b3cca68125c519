#pragma once

#include <cstdint>
#include <string>

// The pictures of library symbols: a definition rendered by the real-time
// view's engine into a 256 x 256 picture from the camera that frames it
// (ComputePreviewCamera), on the background of the settings
// "PreviewBibl_bgR", "..._bgG", "..._bgB", with the render mode
// "Maximale Leistung", no reflections and the default ambient light; the
// parameters, the current storey and the scene are as before afterwards
// (the scene left empty). 0 written, -1 when no scene could be built (no
// active real-time view, or the building was cancelled).
int32_t RenderSymbolPicture(int32_t definition, const std::string& path);
// The same into a picture (24 bits, rows bottom-up, blue, green, red).
class MPic32;
int32_t RenderSymbolPictureInto(int32_t definition, MPic32& picture);

// Makes the library's pictures render through RenderSymbolPicture; the
// activation is asked first to give the real-time view its context when it
// has none yet (the program's windows install it).
void InstallSymbolPictures(bool (*activate)() = nullptr);
