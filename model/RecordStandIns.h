#pragma once

#include <cstdint>

// The least that the element records reach of subsystems not built yet,
// each named by the routine it stands for; every one is replaced when its
// owner lands. No menu entry or button leads a user to them: the commands
// that would (the render menu's materials and foreground, the 2D export,
// the point-file export) are not in the program yet.
namespace Ao::standin {

// Surface materials of areas (AoPar::FlMat): a material read from an older
// drawing is kept as the counted words of its block and written back as
// read; the program makes none of its own, so an area written by it holds
// the "no material" block (a single 0). SICHFLMAT (0 or -1), LESFLMAT
// (handle out; below 0 for a block of more than 64 words), COPYFLMAT,
// FLMATTRAF (no texture placement to turn: 0), FLMATFIG and FLLISMAT
// (nothing to fit or to look for).
int32_t WriteSurfaceMaterial(int32_t handle);
int32_t ReadSurfaceMaterial(int32_t& handle);
int32_t CopySurfaceMaterial(int32_t handle);
int32_t TransformSurfaceMaterial(int32_t handle);
void FitSurfaceMaterial(int32_t handle, int32_t outline);
void AreaListMaterials(int32_t areaList);
// The current surface material of the input parameters given to the areas
// of a list: there is none yet, so the areas keep theirs.
void ApplyCurrentMaterial(int32_t areaList);

// Foreground objects (Ao::VGrd): PUTVGRD and GETVGRD on a record of two
// words (value, figure list) under class 6, type 58.
int32_t PutForeground(int32_t value, int32_t figures);
void GetForeground(int32_t record, int32_t& value, int32_t& figures);

// PKTFL of the point-file export: the first point of every outline figure
// as x, y, z.
void PointFileArea(int32_t area, int32_t file, int32_t& error);
// Export2dWriteAttribs of the 2D export: kind, layer, pen and line type as
// four int32.
int32_t Export2DAttributes(int32_t file, int32_t kind, int32_t layer, int32_t pen, int32_t lineType);

}  // namespace Ao::standin
