#pragma once

#include <cstdint>

class CadFile;

namespace AoPar {

// False only when no material naming a texture map was stored or rewritten
// since the word store was last emptied: then no area of the drawing has a
// texture, and the walks that look for textures have nothing to find.
bool TexturedMaterialsMayExist();

// The surface material of an area: colour, transparency, reflection, a
// surface structure with its scale and depth, and the handle of a texture
// map (TexturMap). Its record in the word store is the object's image; the
// area holds the record's handle (attribute 20), 0 for no material, which
// every reader sees as the clear state: white, opaque, smooth, no texture.
class FlMat {
 public:
  FlMat() = default;
  explicit FlMat(int32_t record) { Load(record); }

  static constexpr int32_t RecordSize() { return kImageBytes; }
  // Record 0: the clear state.
  int32_t Load(int32_t record);
  int32_t Store();
  void Update();
  // Frees the record and its texture map.
  void Delete();
  void SetColour(int16_t r, int16_t g, int16_t b) { red = r, green = g, blue = b; }

  // Reads one material block of the drawing being read and stores it: the
  // new handle, 0 for "no material", -1 for a bad block.
  static int32_t Read(CadFile& file);
  // Reads past one material block; a bad flag raises the read error.
  static void Skip(CadFile& file);

  int32_t handle = 0;
  int16_t red = 255, green = 255, blue = 255;
  int16_t transparency = 0, reflection = 0, structure = 0;
  int32_t texture = 0;
  float structureScale = 0, structureDepth = 0;

 private:
  static constexpr int32_t kImageBytes = 32;
};

}  // namespace AoPar

// Kernel-callable routines of the surface material.
void GETFLMAT(const int32_t& record, int16_t values[6], int32_t& texture);
void PUTFLMAT(int32_t& record, const int16_t values[5], const int32_t& texture);
void DELFLMAT(int32_t& record);
void COPYFLMAT(int32_t& record);
// For a freshly copied area under the current manipulation: turns the
// texture direction in place.
void KOPFLMATTRAF(const int32_t& outline, const int32_t& record);
// Under the current manipulation: a new material (with a new texture map)
// when the texture direction turns, else the old handle.
void MANPFLMATTRAF(const int32_t& outline, const int32_t& record, int32_t& result);
int32_t VERGLFLMAT(const int32_t& a, const int32_t& b);
// Writes the material block to the drawing file being written: 0 or -1.
int32_t SICHFLMAT(const int32_t& record);
// Fits the texture of a material to the plane of an area's outline: an
// angle still to be derived is taken from the plane.
void MAPFLAECHE(const int32_t& texture, const int32_t& outline);
// The direction of the texture's angle in the plane of the area, written
// into the texture map of the area's material; nothing without a texture or
// with an angle still to be derived.
void FLTEXLAGE(const int32_t& area);
// Reads a material block of the drawing being read: the handle (0 none),
// below 0 for a bad block.
int32_t LESFLMAT(int32_t& record);
int32_t FlMatWritten(int32_t record);
// The record-table form of MANPFLMATTRAF: the new handle, 0 when unchanged.
int32_t FlMatTransformed(int32_t record);
void FlMatFit(int32_t record, int32_t outline);
int32_t FlMatCopied(int32_t record);
