#pragma once

#include <cstdint>
#include <string>

class CadFile;

// One storey of a storey table: its name, number, flags and nine heights.
// Entry 0 of every table is the pseudo-storey "Alles".
class AGeschoss {
 public:
  // Flag bits.
  static constexpr int32_t kCurrent = 0x1;  // the table's current storey
  static constexpr int32_t kShown = 0x2;    // shown together with the current storey

  AGeschoss() = default;
  AGeschoss(const AGeschoss&) = default;
  AGeschoss& operator=(const AGeschoss&) = default;
  virtual ~AGeschoss() = default;

  // Reads one storey record of a drawing file's storey part (the name ends
  // at its first NUL, so the table name that follows it is not taken).
  void Read(CadFile& file);

  std::u16string name;
  int32_t number = 0;
  int32_t flags = 0;
  double floorLevel = 0.0;     // raw floor level
  double floorBuildUp = 0.0;   // floor build-up above it
  double slabThickness = 0.0;  // slab above the walls
  double wallHeight = 0.0;     // raw floor to the underside of the slab above
  double sectionHeight = 0.0;  // where the floor plan cuts
  double from3D = 0.0;
  double to3D = 0.0;
  double from2D = 0.0;
  double to2D = 0.0;
};
